/*
 * Breaks a label's text into lines, finds a font size at which they fit, and turns them into draw
 * commands. Drawing resolves the words first, then shrinks the font, lays the lines out again at
 * that size and places them from the top down. Layout and fitting take the measure as a parameter,
 * so drawing and the preferred height break lines by the same rule.
 */
#include "engine/ui/widgets/Text.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <sstream>

namespace engine {
namespace {
TextMeasure MeasureOf(const World& world) {
    if (auto* ui = world.GetSubsystem<UISystem>()) return ui->textMeasure();
    return EstimateText;
}
}  // namespace

// Wraps greedily, word by word: at ten units a character and a width of 50, "aa bb cc" gives "aa
// bb" (exactly 50 still fits) and "cc".
std::vector<std::string> LayoutLines(const std::string& text, float width, const TextLook& look,
                                     const TextMeasure& measure) {
    std::vector<std::string> out;
    std::istringstream paragraphs(text);
    for (std::string para; std::getline(paragraphs, para);) {
        if (!look.wrap || width <= 0) {
            out.push_back(para);
            continue;
        }
        std::string line;
        std::size_t i = 0;
        while (i <= para.size()) {
            std::size_t sp = para.find(' ', i);
            if (sp == std::string::npos) sp = para.size();
            std::string word = para.substr(i, sp - i);
            std::string candidate = line.empty() ? word : line + " " + word;
            // An empty line takes a word of any width, so no blank line is pushed ahead of a
            // too-long one.
            if (!line.empty() && measure(candidate, look.fontSize, look.bold).x > width) {
                out.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = sp + 1;
        }
        out.push_back(line);
    }
    // getline yields nothing for empty text; one empty line keeps the count at 1, so an empty
    // label still has a preferred height.
    if (out.empty()) out.emplace_back();
    return out;
}

float FittedFontSize(const std::string& text, Rect r, const TextLook& look, const TextMeasure& measure) {
    if (!look.shrinkToFit || r.width <= 0 || text.empty()) return look.fontSize;
    TextLook fitted = look;
    // Re-wrapping at the smaller size can change the lines, so a few rounds.
    for (int round = 0; round < 4; ++round) {
        auto lines = LayoutLines(text, r.width, fitted, measure);
        float widest = 0;
        for (const auto& line : lines) widest = std::max(widest, measure(line, fitted.fontSize, fitted.bold).x);
        float k = widest > r.width ? r.width / widest : 1.0f;
        // A single line is fitted by width alone, even when it is taller than the rectangle.
        if (lines.size() > 1 && r.height > 0) {
            const float tall = static_cast<float>(lines.size()) * measure("Ag", fitted.fontSize, fitted.bold).y *
                               fitted.lineSpacing;
            if (tall > r.height) k = std::min(k, r.height / tall);
        }
        if (k >= 0.999f) break;
        fitted.fontSize = std::max(look.fontSize * 0.25f, fitted.fontSize * k * 0.995f);
    }
    return fitted.fontSize;
}

void DrawTextInRect(DrawList& list, const DrawContext& ctx, const Object* source, Rect r, const std::string& text,
                    Color color, const TextLook& designed) {
    if (color.a <= 0 || text.empty()) return;
    // Words shrunk below a pixel (a window popping in from nothing) are not drawn.
    if (ctx.screenScale * designed.fontSize < 1) return;
    // Laid out in canvas units; the measure works in pixels.
    const float scale = ctx.screenScale;
    // At scale 2, size 24 is measured as 48 pixels and a result of 90 pixels comes back as 45
    // units. The return above also keeps a zero scale from reaching this division.
    TextMeasure units = [&](std::string_view s, float size, bool b) { return ctx.measure(s, size * scale, b) / scale; };
    TextLook look = designed;
    look.fontSize = FittedFontSize(text, r, designed, units);
    auto lines = LayoutLines(text, r.width, look, units);
    const float lineHeight = units("Ag", look.fontSize, look.bold).y * look.lineSpacing;
    const float total = lineHeight * static_cast<float>(lines.size());
    const int a = static_cast<int>(look.alignment);
    // Relies on TextAnchor's order, three columns to a row: MiddleRight is 5, so column 2, row 1.
    const int column = a % 3, row = a / 3;
    // Y grows upward. A block 60 tall in a rectangle from 0 to 100 starts at 100, 80 or 60.
    const float top = row == 0 ? r.yMax() : (row == 1 ? r.center().y + total / 2 : r.y + total);
    const float x = column == 0 ? r.x : (column == 1 ? r.center().x : r.xMax());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Skipped lines still count in i, so a blank line leaves its gap.
        if (lines[i].empty()) continue;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Text;
        cmd.source = source;
        cmd.text = lines[i];
        cmd.color = color;
        cmd.fontPixels = look.fontSize * scale;
        cmd.bold = look.bold;
        cmd.align = column == 0 ? TextAlignH::Left : (column == 1 ? TextAlignH::Center : TextAlignH::Right);
        cmd.at = ctx.toScreen.Apply({x, top - lineHeight * static_cast<float>(i)});
        list.commands.push_back(std::move(cmd));
    }
}

std::string Text::displayedText() const {
    if (localizationKey.empty()) return text;
    if (auto* ui = world().GetSubsystem<UISystem>())
        if (auto word = ui->Localize(localizationKey)) return *word;
    return text;
}

float Text::preferredHeight() const {
    auto measure = MeasureOf(world());
    auto lines = LayoutLines(displayedText(), LocalRect().width, look(), measure);
    return static_cast<float>(lines.size()) * measure("Ag", fontSize, bold).y * lineSpacing;
}

// Ignores wrapping and shrinking: the widest paragraph at the full font size, or 0 for empty text.
float Text::preferredWidth() const {
    auto measure = MeasureOf(world());
    float w = 0;
    std::istringstream paragraphs(displayedText());
    for (std::string para; std::getline(paragraphs, para);) w = std::max(w, measure(para, fontSize, bold).x);
    return w;
}

void Text::Draw(DrawList& list, const DrawContext& ctx) const {
    DrawTextInRect(list, ctx, &gameObject(), ctx.rect, displayedText(), ColorIn(ctx), look());
}

}  // namespace engine
