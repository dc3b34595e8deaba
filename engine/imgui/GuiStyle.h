#pragma once
#include "engine/render/Color.h"
#include "engine/ui/widgets/Text.h"

namespace engine {

/// How one kind of immediate-mode control looks. Sizes are screen pixels.
struct GuiStyle {
    Color background = Color::Bytes(40, 44, 52, 230);
    Color pressedBackground = Color::Bytes(80, 110, 160, 240);
    Color border = Color::Bytes(120, 130, 150, 255);
    Color text = Color::White();
    float fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;
    float padding = 4;
    /// When above 0, the layout gives the control this size.
    float fixedWidth = 0, fixedHeight = 0;
    bool drawBackground = true;
};

/// The styles of every control kind; changing one changes every later control
/// of its kind (the debug bar sizes its buttons this way).
struct GuiSkin {
    GuiStyle box, button, label, textField, window;
    GuiSkin();
};

}  // namespace engine
