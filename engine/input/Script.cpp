/*
 * Turns script text into timed input events and plays them back frame by frame. ParseScript checks
 * the whole text up front and gives either events sorted by time or the first error, so
 * ScriptPlayer::Feed can index an event's numbers without checking them again. Feed walks the
 * sorted list with a cursor that only moves forward and pushes raw events into Input. A drag
 * outlives the call that starts it: it is kept in a list and moved on by later calls until its
 * time is up.
 */
#include "engine/input/Script.h"

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"
#include "engine/log/LogQuote.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// Finite numbers only: "nan" and "inf" parse, but an event at such a time or
// place would never fire.
bool ParseNumber(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be consumed, so "1.5s" is refused rather than read as 1.5.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Whole word only, as above; a value too large for int comes back as an error code and is refused.
bool ParseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Returns an error text, or "" when the line is good.
std::string ParseLine(const std::vector<std::string>& w, ScriptEvent& e) {
    // At least three words also makes the begin() + 3 below valid; "at 1 back" has exactly three
    // and leaves args empty.
    if (w.size() < 3 || w[0] != "at") return "expected \"at T VERB ARGS\"";
    if (!ParseNumber(w[1], e.at) || e.at < 0) return "bad time " + LogQuote(w[1]) + " (a finite number of seconds from 0)";
    e.verb = w[2];
    std::vector<std::string> args(w.begin() + 3, w.end());
    // Reads args without a bounds check, so a verb must test its argument count first. Values are
    // appended in order, and Feed relies on those positions.
    auto numbers = [&](std::size_t from, std::size_t count, bool fractions) -> std::string {
        for (std::size_t i = from; i < from + count; ++i) {
            double v;
            if (!ParseNumber(args[i], v)) return "bad number " + LogQuote(args[i]) + " (numbers must be finite)";
            if (fractions && (v < 0 || v > 1)) return "point " + args[i] + " is outside the screen (0..1)";
            e.numbers.push_back(v);
        }
        return "";
    };
    auto optionalId = [&](std::size_t index) -> std::string {
        // A missing id keeps the default 0, which passes the range test below, so args[index] is
        // read there only when it was given.
        if (args.size() > index && !ParseInt(args[index], e.id)) return "bad touch id " + LogQuote(args[index]);
        if (e.id < 0 || e.id > Input::kMaxTouchId)
            return "touch id " + args[index] + " is outside 0.." + std::to_string(Input::kMaxTouchId);
        return "";
    };
    if (e.verb == "tap") {
        if (args.size() != 2) return "tap takes X Y";
        return numbers(0, 2, true);
    }
    if (e.verb == "down" || e.verb == "move") {
        if (args.size() != 2 && args.size() != 3) return e.verb + " takes X Y [ID]";
        auto err = numbers(0, 2, true);
        return err.empty() ? optionalId(2) : err;
    }
    if (e.verb == "up") {
        if (args.size() > 1) return "up takes [ID]";
        return optionalId(0);
    }
    if (e.verb == "drag") {
        if (args.size() != 5) return "drag takes X1 Y1 X2 Y2 SECONDS";
        auto err = numbers(0, 4, true);
        if (!err.empty()) return err;
        // Read apart from the four coordinates, because seconds may exceed 1 and the screen range
        // would refuse them.
        err = numbers(4, 1, false);
        if (!err.empty()) return err;
        if (e.numbers[4] < 0) return "drag seconds must not be negative";
        return "";
    }
    if (e.verb == "key") {
        if (args.size() < 2 || (args[0] != "down" && args[0] != "up")) return "key takes down|up NAME";
        e.word = args[0];
        // Key names may hold spaces ("Left Shift", the turbo).
        e.name = args[1];
        // The line was split at whitespace, so the rest is joined again with single spaces: "key
        // down Left Shift" gives the name "Left Shift".
        for (std::size_t i = 2; i < args.size(); ++i) e.name += " " + args[i];
        if (!IsKeyName(e.name)) return "unknown key name " + LogQuote(e.name);
        return "";
    }
    if (e.verb == "tilt") {
        if (args.size() != 1) return "tilt takes X";
        auto err = numbers(0, 1, false);
        // Tilt reaches below zero, so it is read without the 0..1 test and held to its own range
        // here.
        if (err.empty() && (e.numbers[0] < -1 || e.numbers[0] > 1)) return "tilt must be within -1..1";
        return err;
    }
    if (e.verb == "back") {
        if (!args.empty()) return "back takes no arguments";
        return "";
    }
    if (e.verb == "focus") {
        if (args.size() != 1 || (args[0] != "lost" && args[0] != "back")) return "focus takes lost|back";
        e.word = args[0];
        return "";
    }
    return "unknown verb " + LogQuote(e.verb);
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the script.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ws(line);
        std::vector<std::string> words;
        for (std::string w; ws >> w;) words.push_back(w);
        if (words.empty() || words[0][0] == '#') continue;
        ScriptEvent e;
        e.line = number;
        std::string err = ParseLine(words, e);
        if (!err.empty()) {
            result.error = "line " + std::to_string(number) + ": " + err;
            // Drops the events read so far, so a refused script never plays in part.
            result.events.clear();
            return result;
        }
        // Skips "at" and the time: "at 2 tap 0.5 0.5" is kept as "tap 0.5 0.5", the text Feed
        // traces.
        for (std::size_t i = 2; i < words.size(); ++i) e.text += (i > 2 ? " " : "") + words[i];
        result.events.push_back(std::move(e));
    }
    // Feed stops at the first event not yet due, so the order must be by time. The sort is stable
    // so that lines with equal times, such as a down and an up, keep their order in the script.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return result;
}

// Expects the events in time order, as ParseScript returns them.
ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

// Scales by the screen size at the moment of the call: 0.5 across a screen 800 wide gives 400. A
// drag converts both ends when it starts, so a later change of size does not move its path.
Vec2 ScriptPlayer::ToPixels(World& world, double fx, double fy) const {
    return {static_cast<float>(fx * world.screen().width), static_cast<float>(fy * world.screen().height)};
}

void ScriptPlayer::Feed(Input& input, World& world) {
    // Takes the frame's length off the current time: at 2.016 with a delta of 0.016 the frame
    // started at 2.0, and an event at 2.0 is due.
    const double frameStart = world.time().realtimeSinceStartup - world.time().unscaledDeltaTime;
    // Drags move every frame until their time is up.
    for (auto it = drags_.begin(); it != drags_.end();) {
        // A drag of zero seconds counts as finished at once, which also avoids dividing by zero.
        double t = it->duration > 0 ? (frameStart - it->start) / it->duration : 1.0;
        if (t >= 1.0) {
            // Goes to the exact end point before lifting, since the last interpolated move usually
            // falls short of it.
            input.PushMove(0, it->to);
            input.PushUp(0);
            it = drags_.erase(it);
        } else {
            input.PushMove(0, Vec2::Lerp(it->from, it->to, static_cast<float>(t)));
            ++it;
        }
    }
    // Plays everything due, so a long frame catches up on several events in one call. The small
    // margin lets an event through when rounding puts the frame start a hair before its time.
    while (next_ < events_.size() && events_[next_].at <= frameStart + 1e-9) {
        const ScriptEvent& e = events_[next_++];
        Trace::Emit("input", e.text);
        const auto& n = e.numbers;
        if (e.verb == "tap") {
            input.PushDown(0, ToPixels(world, n[0], n[1]));
            input.PushUp(0);
        } else if (e.verb == "down") {
            input.PushDown(e.id, ToPixels(world, n[0], n[1]));
        } else if (e.verb == "move") {
            input.PushMove(e.id, ToPixels(world, n[0], n[1]));
        } else if (e.verb == "up") {
            input.PushUp(e.id);
        } else if (e.verb == "drag") {
            Vec2 from = ToPixels(world, n[0], n[1]), to = ToPixels(world, n[2], n[3]);
            input.PushDown(0, from);
            // Drags were already advanced above, so the first move comes with the next call. The
            // start is the scripted time, not the frame's: a drag at 1.0 lasting 0.5 seconds is
            // halfway when a frame starts at 1.25.
            drags_.push_back({from, to, e.at, n[4]});
        } else if (e.verb == "key") {
            input.PushKey(e.name, e.word == "down");
        } else if (e.verb == "tilt") {
            input.PushTilt(static_cast<float>(n[0]));
        } else if (e.verb == "back") {
            input.PushKey("Escape", true);
            input.PushKey("Escape", false);
        } else if (e.verb == "focus") {
            // Goes straight to the world instead of the input queue, so it takes effect before
            // input pushed earlier in this same call. Coming back undoes the two steps in reverse
            // order.
            if (e.word == "lost") {
                world.SendApplicationFocus(false);
                world.SendApplicationPause(true);
            } else {
                world.SendApplicationPause(false);
                world.SendApplicationFocus(true);
            }
        }
    }
}

}  // namespace engine
