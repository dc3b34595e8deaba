#pragma once
#include "engine/imgui/GuiStyle.h"
#include "engine/math/Rect.h"
#include "engine/scene/Subsystem.h"
#include "engine/ui/DrawList.h"

#include <map>
#include <vector>

namespace engine {

/// The state behind the immediate-mode interface (engine/imgui/Gui.h): which
/// control is held, which text field has the keyboard, where the windows are,
/// and what the current pass draws. A pass starts after the frame's late
/// update and is over when the frame ends.
class GuiSystem : public Subsystem {
public:
    GuiSkin skin;
    Color color = Color::White();
    Color backgroundColor = Color::White();
    Color contentColor = Color::White();
    bool enabled = true;
    /// While set, no control and no window sees the finger: something
    /// covers the whole screen and takes its taps (the touch guard after
    /// focus returns). A press already held is let go without a click.
    bool pressesHeld = false;

    /// The world's GUI, or none (then every control does nothing).
    static GuiSystem* Current();

    /// What this pass drew so far: the controls, then the windows from the
    /// bottom one to the top one.
    DrawList DrawnList() const;
    void SetTextMeasure(TextMeasure measure) { measure_ = measure ? std::move(measure) : TextMeasure(EstimateText); }
    const TextMeasure& textMeasure() const { return measure_; }
    /// The id of the text field that has the keyboard, 0 for none.
    int keyboardControl() const { return keyboard; }

    void OnLateFrame(World& world) override;
    void OnFrameEnd(World& world) override;

    // -- used by the controls --
    struct Pointer {
        Vec2 position;
        bool down = false, held = false, up = false;
    };
    struct LayoutGroup {
        Rect area;
        bool horizontal = false;
        Vec2 cursor;
        float extent = 0;  ///< the largest size across the direction
    };
    int NextId() { return ++lastId_; }
    Rect ToScreen(Rect r) const;
    /// Whether this control may take this pass's press.
    bool TakePress(Rect screen);
    DrawList& List();
    void DrawBackground(Rect screen, const GuiStyle& s, bool pressed);
    void DrawText(Rect screen, std::string_view text, const GuiStyle& s, bool clip = true);
    Color Tint(Color c, bool content) const;

    Pointer pointer;
    const std::string* typed = nullptr;
    bool backspace = false, enter = false;
    int hot = 0;
    int keyboard = 0;
    int currentWindow = -1;
    int pressWindow = -1;  ///< the window under this pass's press, -1 for none
    bool pressTaken = false;
    std::vector<Vec2> offsets;
    std::vector<LayoutGroup> layout;
    std::map<int, Rect> windowRects;  ///< as of their last pass
    std::vector<int> windowOrder;     ///< bottom to top
    std::vector<int> windowsSeen;
    Rect* windowResult = nullptr;
    int dragWindow = -1;
    Vec2 dragGrab;

private:
    int lastId_ = 0;
    DrawList main_;
    std::map<int, DrawList> windows_;
    TextMeasure measure_ = EstimateText;
};

}  // namespace engine
