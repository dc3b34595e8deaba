#pragma once
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// How a block of text is set (shared by Text and UILabel).
struct TextLook {
    float fontSize = 24;  ///< canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    /// A line wider than the rectangle, or wrapped lines taller than it,
    /// shrink the whole block until it fits (never below a quarter).
    bool shrinkToFit = true;
};

/// Lines of the text: broken at "\n" and, when wrapping, at the last space
/// that keeps a line within `width` (a longer word stays whole).
std::vector<std::string> LayoutLines(const std::string& text, float width, const TextLook& look,
                                     const TextMeasure& measure);
/// The font size at which the text fits the rectangle: `look.fontSize`, or
/// smaller when it does not fit and the look may shrink.
float FittedFontSize(const std::string& text, Rect r, const TextLook& look, const TextMeasure& measure);
/// Draws a block of text inside a local rectangle.
void DrawTextInRect(DrawList& list, const DrawContext& ctx, const Object* source, Rect r, const std::string& text,
                    Color color, const TextLook& look);

/// A label. Its words come from `text`, or, when `localizationKey` is set,
/// from the world's text source (the language tables) with `text` as the
/// fallback.
class Text : public Graphic {
public:
    std::string text;
    std::string localizationKey;
    float fontSize = 24;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    bool shrinkToFit = true;

    Text() { raycastTarget = false; }

    /// What the label shows now.
    std::string displayedText() const;
    TextLook look() const { return {fontSize, bold, alignment, wrap, lineSpacing, shrinkToFit}; }
    /// The height the text needs at the rectangle's width, in canvas units.
    float preferredHeight() const;
    float preferredWidth() const;

    void Draw(DrawList& list, const DrawContext& ctx) const override;
};

}  // namespace engine
