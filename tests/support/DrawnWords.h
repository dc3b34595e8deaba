#pragma once
// Where a drawn line of text's words are on the screen, and whether two
// screen boxes cover each other: for tests that check what a player sees
// over what.
#include "engine/math/Rect.h"
#include "engine/ui/DrawList.h"

#include <algorithm>

namespace testing_support {

/// The box of a text command's words (pixels, y down): its measured width
/// placed by its alignment, one font size tall from its top edge.
inline engine::Rect DrawnWords(const engine::DrawCommand& cmd, const engine::TextMeasure& measure) {
    const float width = measure(cmd.text, cmd.fontPixels, cmd.bold).x;
    const float left = cmd.align == engine::TextAlignH::Left     ? cmd.at.x
                       : cmd.align == engine::TextAlignH::Center ? cmd.at.x - width / 2
                                                                 : cmd.at.x - width;
    return {left, cmd.at.y, width, cmd.fontPixels};
}

/// The two boxes share more than an edge.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.xMax(), b.xMax()) > std::max(a.x, b.x) && std::min(a.yMax(), b.yMax()) > std::max(a.y, b.y);
}

}  // namespace testing_support
