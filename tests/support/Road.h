#pragma once
// A player's road through the game as a list of steps: when a trace line
// shows up, do these taps and keys a little later. Headless, the steps turn
// into one script, found by playing the road again with each step added (a
// headless run repeats itself exactly, so what came before stays as it was);
// in a window the same steps are taken as the trace comes in.
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

struct RoadAction {
    double after;        ///< seconds after the step's line
    std::string action;  ///< a script line's words: "tap X Y", "key down NAME", "key up NAME"
};

struct RoadStep {
    const char* what;  ///< for the failure message
    const char* when;  ///< the first trace line starting so, after the previous step's
    std::vector<RoadAction> does;
};

/// Where each step's line came in a run's trace: its index among the lines,
/// -1 for a step not reached.
inline std::vector<int> StepLines(const std::vector<RoadStep>& road, const std::vector<Event>& events) {
    std::vector<int> at;
    int from = 0;
    for (const auto& step : road) {
        int found = -1;
        for (int i = from; found < 0 && i < static_cast<int>(events.size()); ++i)
            if (events[i].text.rfind(step.when, 0) == 0) found = i;
        at.push_back(found);
        if (found < 0) break;
        from = found + 1;
    }
    at.resize(road.size(), -1);
    return at;
}

/// The script line of an action at a time.
inline std::string ScriptLine(double seconds, const std::string& action) {
    char at[32];
    std::snprintf(at, sizeof at, "at %.3f ", seconds);
    return at + action + "\n";
}

struct RoadRun {
    std::string script;
    GameRun run;
    std::vector<Event> events;
    std::vector<int> steps;  ///< as StepLines
};

/// Plays the road headless on a fresh profile in `prefs` (removed first),
/// adding one step's actions at a time. `flags` go to every run.
inline RoadRun PlayRoad(const std::vector<RoadStep>& road, const std::filesystem::path& dir,
                        const std::vector<std::string>& flags, double seconds) {
    RoadRun r;
    for (std::size_t taken = 0;; ++taken) {
        std::ofstream(dir / "road.txt", std::ios::trunc) << r.script;
        std::filesystem::remove_all(dir / "prefs");
        std::vector<std::string> args = {"--headless", "--prefs", (dir / "prefs").string(), "--trace", "--script",
                                         (dir / "road.txt").string(), "--seconds", std::to_string(seconds)};
        args.insert(args.end(), flags.begin(), flags.end());
        r.run = RunGame(args);
        r.events = Events(r.run.out);
        r.steps = StepLines(road, r.events);
        if (taken >= road.size() || r.steps[taken] < 0) return r;
        const double t = static_cast<double>(r.events[r.steps[taken]].frame) / 60.0;
        for (const auto& a : road[taken].does) r.script += ScriptLine(t + a.after, a.action);
    }
}

}  // namespace testing_support
