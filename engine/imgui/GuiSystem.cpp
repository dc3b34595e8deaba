/*
 * Prepares and closes each pass of the immediate-mode interface, decides who gets a press, and
 * turns backgrounds and texts into draw commands. OnLateFrame clears the last pass and copies the
 * pointer and keys from Input; the controls then run and fill one list for themselves and one per
 * window; OnFrameEnd forgets windows that were not drawn. The hot control, keyboard focus, window
 * order and window rectangles survive between passes, which is how a press in one frame can become
 * a click in a later one. DrawnList joins the lists in drawing order.
 */
#include "engine/imgui/GuiSystem.h"

#include "engine/input/Input.h"
#include "engine/render/Affine2D.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace engine {

namespace {

/// Tabs become spaces up to the next stop of four characters (counted per
/// line, by code point): the fonts have no glyph for a tab, and a text that
/// lines up its columns with tabs stays lined up.
std::string ExpandTabs(std::string_view text) {
    constexpr int kTabStop = 4;
    std::string out;
    out.reserve(text.size());
    int column = 0;
    for (char c : text) {
        if (c == '\t') {
            // A tab always gives at least one space: after "ab" it adds 2, after "abcd" it adds 4.
            const int spaces = kTabStop - column % kTabStop;
            out.append(static_cast<std::size_t>(spaces), ' ');
            column += spaces;
            continue;
        }
        out.push_back(c);
        if (c == '\n') column = 0;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;  // not a UTF-8 continuation byte
    }
    return out;
}

}  // namespace

GuiSkin::GuiSkin() {
    box.alignment = TextAnchor::UpperCenter;
    label.drawBackground = false;
    label.alignment = TextAnchor::UpperLeft;
    label.wordWrap = true;
    textField.alignment = TextAnchor::MiddleLeft;
    textField.background = Color::Bytes(20, 22, 26, 240);
    window.alignment = TextAnchor::UpperCenter;
    window.background = Color::Bytes(30, 34, 42, 235);
}

GuiSystem* GuiSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSubsystem<GuiSystem>() : nullptr;
}

// Must run before any control of the pass. Ids restart from 1 here, which is what lets the same
// control get the same id again.
void GuiSystem::OnLateFrame(World& world) {
    main_.Clear();
    windows_.clear();
    lastId_ = 0;
    offsets.clear();
    layout.clear();
    windowsSeen.clear();
    currentWindow = -1;
    pressTaken = false;
    color = backgroundColor = contentColor = Color::White();
    enabled = true;

    auto* input = world.GetSubsystem<Input>();
    // Static, so that typed never points at nothing, even in a world without Input.
    static const std::string kNothing;
    pointer = {};
    typed = &kNothing;
    backspace = enter = false;
    if (input) {
        pointer.position = input->mousePosition();
        // While presses are held back only the position is passed on. With held and up both false,
        // the check at the end then drops a hot button without a click.
        if (!pressesHeld)
            pointer = {pointer.position, input->GetMouseButtonDown(0), input->GetMouseButton(0),
                       input->GetMouseButtonUp(0)};
        typed = &input->inputString();
        backspace = input->GetKeyDown("Backspace");
        enter = input->GetKeyDown("Return") || input->GetKeyDown("Keypad Enter");
    }
    // A press belongs to the topmost window under it, as the windows stood.
    pressWindow = -1;
    // Walks from the top window down, using the rectangles of the previous pass, since this pass
    // has not placed its windows yet.
    if (pointer.down)
        for (auto it = windowOrder.rbegin(); it != windowOrder.rend(); ++it)
            if (windowRects[*it].Contains(pointer.position)) {
                pressWindow = *it;
                break;
            }
    // The pass of the release is left out, because buttons still need hot to report their click;
    // OnFrameEnd clears it afterwards.
    if (!pointer.held && !pointer.up) {
        hot = 0;
        dragWindow = -1;
    }
}

void GuiSystem::OnFrameEnd(World&) {
    // Windows not drawn in this pass are gone.
    std::erase_if(windowOrder, [this](int id) {
        // A window that skips a pass loses its place and comes back on top.
        return std::find(windowsSeen.begin(), windowsSeen.end(), id) == windowsSeen.end();
    });
    // Also covers a hot control that was not drawn in the release pass and so could not clear
    // itself.
    if (pointer.up) {
        hot = 0;
        dragWindow = -1;
    }
}

DrawList GuiSystem::DrawnList() const {
    DrawList all = main_;
    for (int id : windowOrder)
        if (auto it = windows_.find(id); it != windows_.end())
            all.commands.insert(all.commands.end(), it->second.commands.begin(), it->second.commands.end());
    return all;
}

Rect GuiSystem::ToScreen(Rect r) const {
    Vec2 o = offsets.empty() ? Vec2{} : offsets.back();
    return {r.x + o.x, r.y + o.y, r.width, r.height};
}

// The first control to ask wins, so of two overlapping controls the one called earlier gets the
// press, even though the later one is drawn over it. Outside windows both window ids are -1 and
// match.
bool GuiSystem::TakePress(Rect screen) {
    if (!pointer.down || pressTaken || !enabled || currentWindow != pressWindow) return false;
    if (!screen.Contains(pointer.position)) return false;
    pressTaken = true;
    return true;
}

// Ids below 0 count as no window. References to a window's list stay valid when other windows add
// theirs, as std::map does not move its elements.
DrawList& GuiSystem::List() { return currentWindow < 0 ? main_ : windows_[currentWindow]; }

Color GuiSystem::Tint(Color c, bool content) const {
    Color t = c * color * (content ? contentColor : backgroundColor);
    // Only the alpha is halved, so a disabled control fades: 0.9 becomes 0.45.
    if (!enabled) t.a *= 0.5f;
    return t;
}

void GuiSystem::DrawBackground(Rect s, const GuiStyle& style, bool pressed) {
    if (!style.drawBackground) return;
    DrawList& list = List();
    auto quad = [&](Rect r, Color c) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Quad;
        cmd.color = Tint(c, false);
        cmd.corners[0] = {r.x, r.y};
        cmd.corners[1] = {r.xMax(), r.y};
        cmd.corners[2] = {r.xMax(), r.yMax()};
        cmd.corners[3] = {r.x, r.yMax()};
        list.commands.push_back(std::move(cmd));
    };
    // Text fields pass their focus as pressed, so a focused field shows the pressed colour. The
    // one-pixel edges come after the fill in order to lie on top of it.
    quad(s, pressed ? style.pressedBackground : style.background);
    const Color b = style.border;
    quad({s.x, s.y, s.width, 1}, b);
    quad({s.x, s.yMax() - 1, s.width, 1}, b);
    quad({s.x, s.y, 1, s.height}, b);
    quad({s.xMax() - 1, s.y, 1, s.height}, b);
}

void GuiSystem::DrawText(Rect s, std::string_view text, const GuiStyle& style, bool clip) {
    if (text.empty()) return;
    DrawList& list = List();
    if (clip) list.commands.push_back(DrawCommand::PushClip(s));
    // Texts are laid out bottom-up, so the rectangle's frame is flipped here.
    DrawContext ctx{Affine2D{1, 0, 0, -1, s.x, s.yMax()}, {}, 1, Color::White(), measure_};
    const float p = style.padding;
    TextLook look{style.fontSize, style.bold, style.alignment, style.wordWrap, 1};
    const std::string shown = text.find('\t') == std::string_view::npos ? std::string(text) : ExpandTabs(text);
    // The rectangle is local to the flipped frame and shrunk by the padding on every side: 100 by
    // 30 with a padding of 4 leaves 92 by 22.
    DrawTextInRect(list, ctx, nullptr, {p, p, s.width - 2 * p, s.height - 2 * p}, shown, Tint(style.text, true), look);
    // Pushed and popped under the same condition, or later commands would stay clipped.
    if (clip) list.commands.push_back(DrawCommand::PopClip());
}

}  // namespace engine
