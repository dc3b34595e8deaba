#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Text;
class Templates;
}  // namespace engine

namespace Plonkar::DebugModule::Console {

/// The on-screen log of the debug module, made from the template
/// "ConsoleTemplate": a strip along the bottom of the screen, as wide as the
/// screen, showing the newest lines at its bottom (older ones go out of its
/// top). It takes no touches, so the game under it plays on.
class DebugConsole : public engine::Component {
public:
    static constexpr const char* kTemplateName = "ConsoleTemplate";
    /// The strip's share of the screen's height.
    static constexpr float kHeightShare = 0.4f;
    static constexpr int kSortingOrder = 990;

    engine::Handle<engine::Text> text;

    /// The text area's width: the screen's width in pixels, taken on the first read.
    int fixedSizeX();

    void Awake() override;
    void Toggle();
    void AddText(const std::string& addText);
    void ClearText();
    void UpdateSize();

    static void RegisterTemplate(engine::Templates& templates);

private:
    int _fixedSizeX = 0;
};

}  // namespace Plonkar::DebugModule::Console
