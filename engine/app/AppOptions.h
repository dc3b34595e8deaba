#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// What the command line asked for. The flags are a contract that tests and
/// scripts rely on: they are added to, never changed.
struct AppOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    int width = 1280;
    int height = 720;
    std::string prefsDir;  ///< empty: the user's data folder
    std::string dataDir;   ///< empty: the shipped data folder
    std::uint64_t seed = 0;
    std::optional<std::string> clock;  ///< YYYY-MM-DDTHH:MM:SS
    std::string scene = "PreSplash";
    std::string script;
    bool trace = false;
    bool verbose = false;  ///< info lines of the log on stderr too
    std::vector<std::pair<std::string, std::string>> prefInts, prefFloats, prefStrings;
    bool printPrefs = false;
    std::vector<std::pair<std::int64_t, std::string>> screenshots;  ///< frame, file
    std::string level;  ///< P:L, a race to start in
    bool autopilot = false;
    std::optional<bool> network;  ///< reachable or not; unset: off headless, the system's answer in a window
    std::vector<std::pair<std::string, std::string>> netAddresses;  ///< NAME=URL overrides
    std::vector<std::string> withoutScenes;  ///< scenes left out of the build for this run
    bool timing = false;  ///< the renderer, frame rate, CPU a frame and start-up times on stderr
};

}  // namespace engine
