/*
 * Turns queued raw events into the touch, mouse and key state that the rest of a frame reads.
 * OnFrameBegin drops last frame's one-frame facts, lets the feeders run, then passes queued events
 * to Apply until one has to wait for the next frame. Down and up facts last one frame, while held
 * keys, the held mouse button and the tilt stay until an event changes them. Finger 0 doubles as
 * mouse button 0.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

// Key names are stored in lower case, so lookups must be too. The cast is needed because tolower
// is undefined for negative values.
std::string Input::Normalize(std::string_view key) {
    std::string k(key);
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

bool Input::Holds(const KeySet& keys, std::string_view name) {
    // Asked of several names every frame, mostly while no key is down.
    if (keys.empty()) return false;
    // Names of up to 32 bytes are lowered on the stack, which saves building a string for each
    // question; longer ones take the slower way.
    char lower[32];
    if (name.size() > sizeof lower) return keys.count(Normalize(name)) > 0;
    for (std::size_t i = 0; i < name.size(); ++i)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return keys.count(std::string_view(lower, name.size())) > 0;
}

// The pointer goes into the touch list, so it must not be kept past the next change to that list.
// A touch that ended this frame is still found.
const Touch* Input::FindTouch(int fingerId) const {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
bool Input::GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
bool Input::GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
bool Input::GetKey(std::string_view name) const { return Holds(held_, name); }
bool Input::GetKeyDown(std::string_view name) const { return Holds(down_, name); }
bool Input::GetKeyUp(std::string_view name) const { return Holds(up_, name); }

// Gives -1 unless the key went down this frame with a stamp of 0 or more.
double Input::KeyDownStamp(std::string_view name) const {
    if (downStamps_.empty()) return -1;
    auto it = downStamps_.find(Normalize(name));
    return it == downStamps_.end() ? -1 : it->second;
}

float Input::GetAxis(const std::string& name) const {
    // Looks in the set directly, without lowering, so the names below must be written in lower
    // case.
    auto held = [&](const char* k) { return held_.count(k) > 0; };
    // Opposite keys cancel out, and two keys for the same side still count as 1: "d" with "left"
    // gives 0, "d" with "right" gives 1.
    if (name == "Horizontal") return (held("right") || held("d") ? 1.0f : 0.0f) - (held("left") || held("a") ? 1.0f : 0.0f);
    if (name == "Vertical") return (held("up") || held("w") ? 1.0f : 0.0f) - (held("down") || held("s") ? 1.0f : 0.0f);
    return 0;
}

Vec2 Input::acceleration() const {
    float keys = (held_.count("e") ? 1.0f : 0.0f) - (held_.count("q") ? 1.0f : 0.0f);
    // Any of the two keys overrides the tilt; both together give 0, not the tilt.
    if (held_.count("e") || held_.count("q")) return {keys, 0};
    return {tilt_, 0};
}

void Input::Apply(const RawEvent& e) {
    switch (e.kind) {
        case RawEvent::Kind::Down: {
            // A Down for a finger already listed restarts its entry, so an id appears only once.
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](auto& t) { return t.fingerId == e.id; });
            if (it == touches_.end()) touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
            else *it = {e.id, e.position, {}, TouchPhase::Began};
            if (e.id == 0) {
                mouseHeld_ = mouseDown_ = true;
                mousePosition_ = e.position;
            }
            break;
        }
        case RawEvent::Kind::Move:
            for (auto& t : touches_)
                if (t.fingerId == e.id && t.phase != TouchPhase::Ended) {
                    // Moves within a frame add up: from x 10 to 13 to 18 gives a delta of 8.
                    t.deltaPosition = t.deltaPosition + (e.position - t.position);
                    t.position = e.position;
                    // A touch that began this frame keeps that phase, or readers would miss its
                    // start.
                    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                }
            if (e.id == 0) mousePosition_ = e.position;
            break;
        case RawEvent::Kind::Up:
            // The touch stays listed as ended for the rest of this frame and is removed at the
            // start of the next one.
            for (auto& t : touches_)
                if (t.fingerId == e.id) t.phase = TouchPhase::Ended;
            if (e.id == 0 && mouseHeld_) {
                mouseHeld_ = false;
                mouseUp_ = true;
            }
            break;
        case RawEvent::Kind::KeyDown: {
            auto k = Normalize(e.key);
            // A repeated KeyDown for a held key changes nothing, so GetKeyDown is true only in the
            // frame of the first one.
            if (!held_.count(k)) {
                down_.insert(k);
                if (e.stamp >= 0) downStamps_[k] = e.stamp;
            }
            held_.insert(k);
            break;
        }
        case RawEvent::Kind::KeyUp: {
            auto k = Normalize(e.key);
            // A release counts only if the key was held.
            if (held_.erase(k)) up_.insert(k);
            break;
        }
        case RawEvent::Kind::Tilt: tilt_ = std::clamp(e.value, -1.0f, 1.0f); break;
        // Text is kept as it came, unlike key names, and several pieces in one frame are joined.
        case RawEvent::Kind::Text: inputString_ += e.key; break;
    }
}

void Input::OnFrameBegin(World& world) {
    // Last frame's ended touches go; the rest settle to stationary.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](auto& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Cleared before the feeders run, so that nothing they bring in for this frame is lost.
    down_.clear();
    downStamps_.clear();
    up_.clear();
    inputString_.clear();
    mouseDown_ = mouseUp_ = false;

    for (auto& f : feeders_) f(*this, world);
    if (queue_.empty()) return;  // most frames: nothing to settle, nothing to make for it

    // Apply queued events; an event for a finger or key that already changed
    // this frame waits for the next frame, so a down and an up are both seen.
    std::set<int> touched;
    std::set<std::string> keyed;
    std::deque<RawEvent> later;
    while (!queue_.empty()) {
        RawEvent e = std::move(queue_.front());
        queue_.pop_front();
        bool isTouchPhase = e.kind == RawEvent::Kind::Down || e.kind == RawEvent::Kind::Up;
        bool isKey = e.kind == RawEvent::Kind::KeyDown || e.kind == RawEvent::Kind::KeyUp;
        // Once one event waits, all later ones wait too, which keeps their order. With Down, Up,
        // Down, Up queued for one finger, each frame applies one, so the two taps take four
        // frames.
        if (!later.empty() ||
            (isTouchPhase && touched.count(e.id)) || (isKey && keyed.count(Normalize(e.key)))) {
            later.push_back(std::move(e));
            continue;
        }
        // Moves, text and tilt are not recorded, so any number of them can apply in one frame as
        // long as nothing is waiting.
        if (isTouchPhase) touched.insert(e.id);
        if (isKey) keyed.insert(Normalize(e.key));
        Apply(e);
    }
    queue_ = std::move(later);
}

}  // namespace engine
