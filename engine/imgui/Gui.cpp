/*
 * Draws the debug controls and answers presses on them in one call each, keeping what must last
 * between passes in the world's GuiSystem. A control takes an id, turns its rectangle into screen
 * coordinates, tries to take the press, then adds its background and text to the current draw
 * list. The GUILayout calls first work out a rectangle from the innermost layout group, then hand
 * over to the GUI control of the same name. Ids come from the order of calls, so a held button or
 * focused text field is recognised in the next pass only if the same controls come before it.
 * Begin and End calls must pair up, since they push and pop shared stacks.
 */
#include "engine/imgui/Gui.h"

#include "engine/imgui/GuiSystem.h"
#include "engine/text/Utf8.h"

#include <algorithm>

namespace engine {
namespace {

// Returns a reference, so the chosen style must outlive its use; the skin's styles live in the
// GuiSystem.
const GuiStyle& Pick(const GuiStyle* given, const GuiStyle& fallback) { return given ? *given : fallback; }

// Shared by the one-line and multi-line fields. Edits happen only at the end of the text, and the
// caller must keep the returned string and pass it in again, because the GuiSystem stores which
// field has the keyboard but not its text.
std::string EditText(GuiSystem& g, int id, Rect r, const std::string& text, int maxLength, const GuiStyle& style,
                     bool multiline) {
    Rect s = g.ToScreen(r);
    // The press that gives focus is taken, while losing focus only looks at the pointer, so a
    // press that another control took still ends the editing.
    if (g.TakePress(s)) g.keyboard = id;
    else if (g.pointer.down && g.keyboard == id && !s.Contains(g.pointer.position)) g.keyboard = 0;
    std::string out = text;
    const bool focused = g.keyboard == id && g.enabled;
    if (focused) {
        // The cast matters: bytes of a multi-byte UTF-8 character would be negative as signed char
        // and be dropped along with the control characters.
        for (char c : *g.typed)
            if (static_cast<unsigned char>(c) >= 0x20 || (c == '\n' && multiline)) out += c;
        if (g.backspace) PopUtf8(out);
        if (g.enter) {
            if (multiline) out += '\n';
            else g.keyboard = 0;
        }
        // Cutting comes after all edits, so with a limit of 3, typing "d" after "abc" gives "abc"
        // again. A negative limit means none, and a field without focus returns its text uncut.
        if (maxLength >= 0) TruncateUtf8(out, static_cast<std::size_t>(maxLength));
    }
    g.DrawBackground(s, style, focused);
    // The caret is added to the drawn text only and never reaches the returned string.
    g.DrawText(s, focused ? out + "|" : out, style);
    return out;
}

// The next place in the current layout group for a control of this text and style.
Rect LayoutRect(GuiSystem& g, std::string_view text, const GuiStyle& style, std::initializer_list<GUILayout::Option> options) {
    // Sizes are settled in order: the style's fixed size, then the options over it, then a
    // computed size for whatever is still 0 or less.
    float w = style.fixedWidth, h = style.fixedHeight;
    for (auto& o : options) (o.kind == GUILayout::Option::Kind::Width ? w : h) = o.value;
    // Layout calls made outside any area get a column of practically endless size at the origin.
    if (g.layout.empty()) g.layout.push_back({{0, 0, 100000, 100000}, false, {}, 0});
    auto& group = g.layout.back();
    // In a row a control is as wide as its text plus padding on both sides; in a column it fills
    // the width that is left.
    if (w <= 0) {
        w = group.horizontal ? g.textMeasure()(text, style.fontSize, style.bold).x + 2 * style.padding
                             : group.area.width - group.cursor.x;
    }
    // The height comes from a sample line, so it does not change with the text.
    if (h <= 0) h = g.textMeasure()("Ag", style.fontSize, style.bold).y + 2 * style.padding;
    Rect r{group.area.x + group.cursor.x, group.area.y + group.cursor.y, w, h};
    constexpr float kSpacing = 4;
    // The cursor moves along the group's direction and extent keeps the largest size across it. In
    // a fresh row, controls 50 and 30 wide land at x 0 and 54 and leave the cursor at 88.
    if (group.horizontal) {
        group.cursor.x += w + kSpacing;
        group.extent = std::max(group.extent, h);
    } else {
        group.cursor.y += h + kSpacing;
        group.extent = std::max(group.extent, w);
    }
    return r;
}

// Opens a row or column at the parent's cursor with the space left there. The parent's cursor
// stays put until EndGroupLayout knows how big the group became.
void BeginGroupLayout(bool horizontal, std::initializer_list<GUILayout::Option> options) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return;
    if (g->layout.empty()) g->layout.push_back({{0, 0, 100000, 100000}, false, {}, 0});
    auto& parent = g->layout.back();
    Rect area{parent.area.x + parent.cursor.x, parent.area.y + parent.cursor.y, parent.area.width - parent.cursor.x,
              parent.area.height - parent.cursor.y};
    for (auto& o : options) (o.kind == GUILayout::Option::Kind::Width ? area.width : area.height) = o.value;
    g->layout.push_back({area, horizontal, {}, 0});
}

void EndGroupLayout() {
    GuiSystem* g = GuiSystem::Current();
    // The outermost group is never popped here, as there would be no parent to place it in.
    if (!g || g->layout.size() < 2) return;
    // A copy, since the pop destroys the original.
    auto done = g->layout.back();
    g->layout.pop_back();
    auto& parent = g->layout.back();
    constexpr float kSpacing = 4;
    // The finished row or column takes its place in the parent like one control.
    const float along = done.horizontal ? std::max(done.cursor.x - kSpacing, 0.0f) : done.extent;
    // The cursor has counted a gap after the last control, which is taken off again. A row of two
    // 50 by 20 buttons ends with its cursor at 108, so it measures 104 by 20 and moves a parent
    // column down by 24.
    const float across = done.horizontal ? done.extent : std::max(done.cursor.y - kSpacing, 0.0f);
    if (parent.horizontal) {
        parent.cursor.x += along + kSpacing;
        parent.extent = std::max(parent.extent, across);
    } else {
        parent.cursor.y += across + kSpacing;
        parent.extent = std::max(parent.extent, along);
    }
}

}  // namespace

namespace GUI {

namespace {
// A control that only shows: it takes an id like every control, so the ids
// of the controls after it do not depend on which kinds came before.
void Static(Rect r, std::string_view text, const GuiStyle* style, GuiStyle GuiSkin::*fallback) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return;
    g->NextId();
    const GuiStyle& s = Pick(style, g->skin.*fallback);
    Rect sr = g->ToScreen(r);
    g->DrawBackground(sr, s, false);
    g->DrawText(sr, text, s);
}
}  // namespace

void Box(Rect r, std::string_view text, const GuiStyle* style) { Static(r, text, style, &GuiSkin::box); }

void Label(Rect r, std::string_view text, const GuiStyle* style) { Static(r, text, style, &GuiSkin::label); }

// The press marks the button as hot, and the click comes in the later pass that sees the release.
// Sliding off before lifting cancels it, and sliding back in before lifting restores it.
bool Button(Rect r, std::string_view text, const GuiStyle* style) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return false;
    const int id = g->NextId();
    const GuiStyle& s = Pick(style, g->skin.button);
    Rect sr = g->ToScreen(r);
    if (g->TakePress(sr)) g->hot = id;
    const bool inside = sr.Contains(g->pointer.position);
    bool clicked = false;
    if (g->hot == id && g->pointer.up) {
        // Cleared before drawing, so the button already looks released in the pass that reports
        // the click.
        g->hot = 0;
        clicked = inside && g->enabled;
    }
    g->DrawBackground(sr, s, g->hot == id && inside);
    g->DrawText(sr, text, s);
    return clicked;
}

bool RepeatButton(Rect r, std::string_view text, const GuiStyle* style) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return false;
    const int id = g->NextId();
    const GuiStyle& s = Pick(style, g->skin.button);
    Rect sr = g->ToScreen(r);
    if (g->TakePress(sr)) g->hot = id;
    const bool inside = sr.Contains(g->pointer.position);
    // Worked out before hot is cleared. It pauses while the finger is outside and resumes when it
    // returns, because hot stays set until the release.
    const bool firing = g->hot == id && g->pointer.held && inside && g->enabled;
    if (g->hot == id && g->pointer.up) g->hot = 0;
    g->DrawBackground(sr, s, firing);
    g->DrawText(sr, text, s);
    return firing;
}

std::string TextField(Rect r, const std::string& text, int maxLength, const GuiStyle* style) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return text;
    const int id = g->NextId();
    return EditText(*g, id, r, text, maxLength, Pick(style, g->skin.textField), false);
}

std::string TextArea(Rect r, const std::string& text, int maxLength, const GuiStyle* style) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return text;
    const int id = g->NextId();
    // A copy, so that the forced alignment and wrapping do not leak into the skin or the caller's
    // style.
    GuiStyle s = Pick(style, g->skin.textField);
    s.alignment = TextAnchor::UpperLeft;
    s.wordWrap = true;
    return EditText(*g, id, r, text, maxLength, s, true);
}

// Runs the content at once, with its own offsets, layout and draw list, and restores the outer
// ones afterwards. The caller should pass the returned rectangle in the next pass, or the window
// jumps back to its old place when the drag ends.
Rect Window(int id, Rect r, const std::function<void(int)>& content, std::string_view title, const GuiStyle* style) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return r;
    g->NextId();
    // A new window starts on top. Being listed in windowsSeen is what keeps its place in the order
    // at the end of the frame.
    if (std::find(g->windowOrder.begin(), g->windowOrder.end(), id) == g->windowOrder.end()) g->windowOrder.push_back(id);
    g->windowsSeen.push_back(id);
    // A press on a window brings it to the top.
    if (g->pointer.down && g->pressWindow == id) {
        std::erase(g->windowOrder, id);
        g->windowOrder.push_back(id);
    }
    const int outerWindow = g->currentWindow;
    Rect* outerResult = g->windowResult;
    auto outerOffsets = g->offsets;
    auto outerLayout = std::move(g->layout);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    g->layout.clear();
    g->currentWindow = id;
    Rect result = r;
    g->windowResult = &result;
    // The grab point stays under the pointer: a window at (100, 50) pressed at (130, 60) has a
    // grab of (30, 10), so with the pointer at (150, 90) it moves to (120, 80).
    if (g->dragWindow == id && g->pointer.held) {
        result.x = g->pointer.position.x - g->dragGrab.x;
        result.y = g->pointer.position.y - g->dragGrab.y;
    }
    const GuiStyle& s = Pick(style, g->skin.window);
    g->DrawBackground(result, s, false);
    GuiStyle titleStyle = s;
    titleStyle.drawBackground = false;
    g->DrawText({result.x, result.y, result.width, s.fontSize * 1.2f + 2 * s.padding}, title, titleStyle);
    // Replaces the whole stack instead of adding to it: a window's rectangle is in screen pixels
    // even when it is called inside a group.
    g->offsets = {Vec2{result.x, result.y}};
    g->List().commands.push_back(DrawCommand::PushClip(result));
    if (content) content(id);
    g->List().commands.push_back(DrawCommand::PopClip());
    // A press inside the window that no control took still belongs to it.
    if (g->pointer.down && g->pressWindow == id) g->pressTaken = true;
    // The next pass looks up which window lies under a press from this rectangle.
    g->windowRects[id] = result;
    g->currentWindow = outerWindow;
    // Must be restored before returning, as it points at the local result.
    g->windowResult = outerResult;
    g->offsets = std::move(outerOffsets);
    g->layout = std::move(outerLayout);
    return result;
}

// Takes whatever press is left, so content should call it after its buttons; called first, it
// would take their presses too. The move itself starts in the next pass, when Window reads
// dragWindow.
void DragWindow(Rect area) {
    GuiSystem* g = GuiSystem::Current();
    if (!g || g->currentWindow < 0 || !g->windowResult) return;
    Rect* win = g->windowResult;
    Rect s{win->x + area.x, win->y + area.y, area.width, area.height};
    if (g->TakePress(s)) {
        g->dragWindow = g->currentWindow;
        g->dragGrab = g->pointer.position - Vec2{win->x, win->y};
    }
}

// The area may reach far beyond the window, because TakePress only accepts a press that belongs to
// the current window.
void DragWindow() { DragWindow({0, 0, 1e6f, 1e6f}); }

void BeginGroup(Rect r) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return;
    Rect s = g->ToScreen(r);
    // Stores the sum of all outer offsets, since ToScreen reads only the last entry.
    g->offsets.push_back({s.x, s.y});
}

void EndGroup() {
    GuiSystem* g = GuiSystem::Current();
    if (g && !g->offsets.empty()) g->offsets.pop_back();
}

// Without a GUI, callers still get a valid reference, to a shared stand-by object that no control
// draws with. The skin keeps changes from pass to pass, while the colours and the enabled flag
// below are reset at the start of each.
GuiSkin& skin() {
    static GuiSkin none;
    GuiSystem* g = GuiSystem::Current();
    return g ? g->skin : none;
}
Color& color() {
    static Color none;
    GuiSystem* g = GuiSystem::Current();
    return g ? g->color : none;
}
Color& backgroundColor() {
    static Color none;
    GuiSystem* g = GuiSystem::Current();
    return g ? g->backgroundColor : none;
}
Color& contentColor() {
    static Color none;
    GuiSystem* g = GuiSystem::Current();
    return g ? g->contentColor : none;
}
bool& enabled() {
    static bool none = true;
    GuiSystem* g = GuiSystem::Current();
    return g ? g->enabled : none;
}

}  // namespace GUI

namespace GUILayout {

void BeginArea(Rect r) {
    GUI::BeginGroup(r);
    // The group starts at (0, 0) because BeginGroup already adds the area's corner to every
    // control.
    if (GuiSystem* g = GuiSystem::Current()) g->layout.push_back({{0, 0, r.width, r.height}, false, {}, 0});
}

void EndArea() {
    if (GuiSystem* g = GuiSystem::Current()) g->layout.clear();
    GUI::EndGroup();
}

void BeginHorizontal(std::initializer_list<Option> options) { BeginGroupLayout(true, options); }
void EndHorizontal() { EndGroupLayout(); }
void BeginVertical(std::initializer_list<Option> options) { BeginGroupLayout(false, options); }
void EndVertical() { EndGroupLayout(); }

// Moves the cursor by exactly this much, without the gap that follows a control.
void Space(float pixels) {
    GuiSystem* g = GuiSystem::Current();
    if (!g || g->layout.empty()) return;
    auto& group = g->layout.back();
    (group.horizontal ? group.cursor.x : group.cursor.y) += pixels;
}

bool Button(std::string_view text, const GuiStyle* style, std::initializer_list<Option> options) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return false;
    // Resolved once, so the size is measured with the same style that draws the control.
    const GuiStyle& s = Pick(style, g->skin.button);
    return GUI::Button(LayoutRect(*g, text, s, options), text, &s);
}

bool RepeatButton(std::string_view text, const GuiStyle* style, std::initializer_list<Option> options) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return false;
    const GuiStyle& s = Pick(style, g->skin.button);
    return GUI::RepeatButton(LayoutRect(*g, text, s, options), text, &s);
}

void Label(std::string_view text, const GuiStyle* style, std::initializer_list<Option> options) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return;
    const GuiStyle& s = Pick(style, g->skin.label);
    GUI::Label(LayoutRect(*g, text, s, options), text, &s);
}

std::string TextField(const std::string& text, const GuiStyle* style, std::initializer_list<Option> options) {
    GuiSystem* g = GuiSystem::Current();
    if (!g) return text;
    const GuiStyle& s = Pick(style, g->skin.textField);
    // An empty field is measured as one letter, so that in a row it keeps a width that can be
    // pressed. There is no length limit.
    return GUI::TextField(LayoutRect(*g, text.empty() ? "W" : text, s, options), text, -1, &s);
}

}  // namespace GUILayout
}  // namespace engine
