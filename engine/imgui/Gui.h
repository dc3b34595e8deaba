#pragma once
#include "engine/imgui/GuiStyle.h"
#include "engine/math/Rect.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The immediate-mode interface of the debug tools. Called from
/// Component::OnGUI, which the world runs every frame after drawing; every
/// control is drawn anew in every pass at a fixed pixel rectangle (from the
/// screen's top-left, y down), and a press acts in the pass that sees it.
/// Only the mouse (finger 0) works these controls.
namespace GUI {

void Box(Rect r, std::string_view text = {}, const GuiStyle* style = nullptr);
void Label(Rect r, std::string_view text, const GuiStyle* style = nullptr);
/// True in the pass where the finger is lifted inside after pressing inside.
bool Button(Rect r, std::string_view text, const GuiStyle* style = nullptr);
/// True in every pass while held down inside, from the pass of the press.
bool RepeatButton(Rect r, std::string_view text, const GuiStyle* style = nullptr);
/// A one-line text box; a press in it takes the keyboard; Return or a press
/// elsewhere lets go. Returns the text as edited, at most `maxLength`
/// characters (not bytes) when that is not negative.
std::string TextField(Rect r, const std::string& text, int maxLength = -1, const GuiStyle* style = nullptr);
/// The same over several lines; Return adds a line.
std::string TextArea(Rect r, const std::string& text, int maxLength = -1, const GuiStyle* style = nullptr);
/// A window: its content runs inside with coordinates from the window's
/// top-left; windows draw above other controls and take presses first.
/// Returns the window's rectangle, moved when its content called DragWindow.
Rect Window(int id, Rect r, const std::function<void(int)>& content, std::string_view title,
            const GuiStyle* style = nullptr);
/// Inside a window's content: pressing in the area (window coordinates)
/// drags the window; with no area the whole window drags.
void DragWindow(Rect area);
void DragWindow();

/// Offsets the controls inside by the rectangle's corner.
void BeginGroup(Rect r);
void EndGroup();

GuiSkin& skin();
/// Multiplies everything drawn (the FPS window tints itself with it).
Color& color();
Color& backgroundColor();
Color& contentColor();
/// Controls drawn while false are dimmed and take no presses.
bool& enabled();

}  // namespace GUI

/// Controls placed one after another inside an area, in rows or columns,
/// each as big as its style's fixed size, its options or its text.
namespace GUILayout {

struct Option {
    enum class Kind { Width, Height } kind;
    float value;
};
inline Option Width(float w) { return {Option::Kind::Width, w}; }
inline Option Height(float h) { return {Option::Kind::Height, h}; }

void BeginArea(Rect r);
void EndArea();
void BeginHorizontal(std::initializer_list<Option> options = {});
void EndHorizontal();
void BeginVertical(std::initializer_list<Option> options = {});
void EndVertical();
void Space(float pixels);
bool Button(std::string_view text, const GuiStyle* style = nullptr, std::initializer_list<Option> options = {});
bool RepeatButton(std::string_view text, const GuiStyle* style = nullptr, std::initializer_list<Option> options = {});
void Label(std::string_view text, const GuiStyle* style = nullptr, std::initializer_list<Option> options = {});
std::string TextField(const std::string& text, const GuiStyle* style = nullptr,
                      std::initializer_list<Option> options = {});

}  // namespace GUILayout
}  // namespace engine
