#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Subsystem.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger (or the mouse, as finger 0). Positions are in screen pixels
/// from the top-left corner.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// The player's input for the current frame: touches, keys, named axes, the
/// back key and the tilt. The window, the `--script` player and tests all
/// feed it the same raw events; each frame's state is settled at the frame's
/// start, so one touch changes phase at most once per frame.
class Input : public Subsystem {
public:
    struct RawEvent {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, Tilt, Text } kind;
        int id = 0;
        Vec2 position;
        std::string key;
        float value = 0;
        /// When the platform took it in, in seconds of its own clock (the one
        /// World::FramePresented is told in); below 0 when unknown (a script's
        /// events, tests).
        double stamp = -1;
    };
    using Feeder = std::function<void(Input&, World&)>;
    /// Touch ids run from 0 (the mouse) through the fingers from 1, ten at most.
    static constexpr int kMaxTouchId = 10;

    // -- queries --
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* FindTouch(int fingerId) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    /// Key names as SDL spells them, case-insensitive: "Left", "A", "Escape", "Space".
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    /// "Horizontal" (Left/Right, A/D) and "Vertical" (Down/Up, S/W): -1, 0 or 1.
    float GetAxis(const std::string& name) const;
    /// The characters typed this frame (UTF-8).
    const std::string& inputString() const { return inputString_; }
    /// The back key (Escape, or Android's back) went down this frame.
    bool backPressed() const { return GetKeyDown("Escape"); }
    /// When a key that went down this frame was pressed, on the platform's
    /// clock; below 0 when that is unknown or the key did not go down.
    double KeyDownStamp(std::string_view name) const;
    double backPressedStamp() const { return KeyDownStamp("Escape"); }
    /// Sideways tilt, -1 (left) .. 1 (right), as the accelerometer's x. On a
    /// desktop the keys Q (left) and E (right) tilt fully while held.
    Vec2 acceleration() const;

    // -- feeding --
    void Push(RawEvent e) { queue_.push_back(std::move(e)); }
    void PushDown(int id, Vec2 px) { Push({RawEvent::Kind::Down, id, px, {}, 0}); }
    void PushMove(int id, Vec2 px) { Push({RawEvent::Kind::Move, id, px, {}, 0}); }
    void PushUp(int id) { Push({RawEvent::Kind::Up, id, {}, {}, 0}); }
    void PushKey(const std::string& name, bool down, double stamp = -1) {
        Push({down ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp, 0, {}, name, 0, stamp});
    }
    void PushTilt(float x) { Push({RawEvent::Kind::Tilt, 0, {}, {}, x}); }
    /// Typed characters (UTF-8), for text fields.
    void PushText(const std::string& utf8) { Push({RawEvent::Kind::Text, 0, {}, utf8, 0}); }
    /// Feeders run at the start of every frame, before the queue is settled.
    void AddFeeder(Feeder f) { feeders_.push_back(std::move(f)); }

    void OnFrameBegin(World& world) override;

private:
    // Ordered with std::less<>, so that a name is looked up without a string made for it.
    using KeySet = std::set<std::string, std::less<>>;
    static std::string Normalize(std::string_view key);
    /// Whether the set holds the name, in any case.
    static bool Holds(const KeySet& keys, std::string_view name);
    void Apply(const RawEvent& e);

    std::vector<Feeder> feeders_;
    std::deque<RawEvent> queue_;
    std::vector<Touch> touches_;
    KeySet held_, down_, up_;
    std::map<std::string, double, std::less<>> downStamps_;  ///< of the keys in down_ with a stamp
    Vec2 mousePosition_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    float tilt_ = 0;
    std::string inputString_;
};

}  // namespace engine
