#pragma once
#include "engine/math/Rect.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Color.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class Picture;

/// Horizontal placement of a line of text at its anchor point.
enum class TextAlignH { Left, Center, Right };

/// What the widgets and the debug GUI ask the renderer to draw, in screen
/// pixels from the top-left. Plain data: tests read it, the renderer draws it
/// in order.
struct DrawCommand {
    enum class Kind {
        Quad,       ///< four corners, a colour, optionally a sprite over a texture window
        Sliced,     ///< a nine-patch sprite over an upright box
        Triangles,  ///< coloured (and maybe sprite-textured) triangles: radial fills
        Text,       ///< one line of text whose top edge is at `at.y`
        Picture,    ///< a run-time picture over four corners
        PushClip,   ///< limit drawing to `box` until the matching PopClip
        PopClip,
    };
    Kind kind = Kind::Quad;
    /// Top-left, top-right, bottom-right, bottom-left.
    Vec2 corners[4];
    Rect box;
    Color color = Color::White();
    std::string sprite;
    Vec2 uvOffset{0, 0}, uvScale{1, 1};
    float borderScale = 1;
    std::vector<Vec2> points, uvs;
    /// Triangles: a colour per point, in place of `color`, when given.
    std::vector<Color> colors;
    std::vector<int> indices;
    std::string text;
    Vec2 at;
    float fontPixels = 0;
    TextAlignH align = TextAlignH::Left;
    bool bold = false;
    const Picture* picture = nullptr;
    /// The widget that asked for it (tests and tools).
    const Object* source = nullptr;

    static DrawCommand PushClip(Rect box) {
        DrawCommand c;
        c.kind = Kind::PushClip;
        c.box = box;
        return c;
    }
    static DrawCommand PopClip() {
        DrawCommand c;
        c.kind = Kind::PopClip;
        return c;
    }
};

struct DrawList {
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
    /// Texts drawn, in order (what a player would read).
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& c : commands)
            if (c.kind == DrawCommand::Kind::Text) out.push_back(c.text);
        return out;
    }
};

/// Size in pixels of one line of text at a pixel height.
using TextMeasure = std::function<Vec2(std::string_view text, float pixelSize, bool bold)>;
/// A rough measure for when no font is at hand (headless runs).
Vec2 EstimateText(std::string_view text, float pixelSize, bool bold);

}  // namespace engine
