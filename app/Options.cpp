#include "app/Options.h"

#include "engine/time/WallClock.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace grumbold {
namespace {

bool SplitKeyValue(const std::string& text, std::pair<std::string, std::string>& out) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    out = {text.substr(0, eq), text.substr(eq + 1)};
    return true;
}

}  // namespace

int ParseOptions(int argc, char** argv, engine::AppOptions& o) {
    CLI::App cli{"Grumbold: a 2D physics truck-racing game"};
    cli.set_help_flag("--help,-h", "List every flag and exit");

    long long frames = -1;
    double seconds = -1;
    std::string size, clock, network;
    std::vector<std::string> netAddresses;
    std::vector<std::string> prefInts, prefFloats, prefStrings, screenshots;

    cli.add_flag("--headless", o.headless, "Run without a window or sound device, as fast as the CPU allows");
    cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", seconds, "Stop after S simulated seconds (real seconds in a window)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--size", size, "Screen size WxH in pixels (default 1280x720; 720x1280 is portrait)");
    cli.add_option("--prefs", o.prefsDir, "Folder of the preferences store (default: the user's data folder)");
    cli.add_option("--data", o.dataDir, "Folder of the game's data files");
    cli.add_option("--seed", o.seed, "Seed of the random numbers");
    cli.add_option("--clock", clock, "Wall clock at start, YYYY-MM-DDTHH:MM:SS (default: the machine's clock)");
    cli.add_option("--scene", o.scene, "First scene to load (default PreSplash)");
    cli.add_option("--script", o.script, "Timed input events, one per line: at T VERB ARGS");
    cli.add_flag("--trace", o.trace, "Print one line per event: trace FRAME KIND DETAILS");
    cli.add_option("--pref-int", prefInts, "Set an integer store entry KEY=V before the run (repeatable)")->allow_extra_args(false);
    cli.add_option("--pref-float", prefFloats, "Set a float store entry KEY=V before the run (repeatable)")->allow_extra_args(false);
    cli.add_option("--pref-string", prefStrings, "Set a string store entry KEY=V before the run (repeatable)")->allow_extra_args(false);
    cli.add_flag("--print-prefs", o.printPrefs, "Print every store entry as key = value, sorted, and exit");
    cli.add_option("--screenshot", screenshots,
                   "Write frame FRAME as a PNG picture, FRAME:FILE.png, also headless, at --size (repeatable)")
        ->allow_extra_args(false);
    cli.add_option("--network", network, "Whether the network is reachable: on or off (default: off headless, "
                                         "the system's answer in a window)")
        ->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--net-address", netAddresses, "Set a service address NAME=URL (repeatable), e.g. time=http://127.0.0.1:8080")
        ->allow_extra_args(false);

    cli.add_option("--level", o.level, "Race level P:L (pack 1-5, level 1-12): stored as the active level, and the run "
                                       "starts in its race scene unless --scene is given");
    cli.add_flag("--autopilot", o.autopilot,
                 "A simple driver drives the player's car in any race (forward, level in the air, turbo, rockets)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    if (cli.count("--level") > 0) {
        int pack = 0, level = 0;
        char colon = 0, extra = 0;
        if (std::sscanf(o.level.c_str(), "%d%c%d%c", &pack, &colon, &level, &extra) != 3 || colon != ':' ||
            pack < 1 || pack > 5 || level < 1 || level > 12) {
            std::cerr << "--level: \"" << o.level << "\" is not P:L with a pack 1-5 and a level 1-12\n";
            return 2;
        }
        if (cli.count("--scene") == 0) o.scene = "LevelStart";
    }
    if (frames >= 0) o.frames = frames;
    if (seconds >= 0) o.seconds = seconds;
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
            h < 16 || w > 16384 || h > 16384) {
            std::cerr << "--size: \"" << size << "\" is not WxH\n";
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    if (!clock.empty()) {
        engine::DateTime t;
        if (!engine::DateTime::ParseIso(clock, t)) {
            std::cerr << "--clock: \"" << clock << "\" is not YYYY-MM-DDTHH:MM:SS\n";
            return 2;
        }
        o.clock = clock;
    }
    auto pairs = [](const std::vector<std::string>& in, const char* flag, auto& out) {
        for (auto& text : in) {
            std::pair<std::string, std::string> kv;
            if (!SplitKeyValue(text, kv)) {
                std::cerr << flag << ": \"" << text << "\" is not KEY=V\n";
                return false;
            }
            out.push_back(kv);
        }
        return true;
    };
    if (!pairs(prefInts, "--pref-int", o.prefInts) || !pairs(prefFloats, "--pref-float", o.prefFloats) ||
        !pairs(prefStrings, "--pref-string", o.prefStrings) || !pairs(netAddresses, "--net-address", o.netAddresses))
        return 2;
    if (!network.empty()) o.network = network == "on";
    for (auto& text : screenshots) {
        auto colon = text.find(':');
        long long frame = 0;
        char extra = 0;
        if (colon == std::string::npos || colon + 1 >= text.size() ||
            std::sscanf(text.substr(0, colon).c_str(), "%lld%c", &frame, &extra) != 1 || frame < 1) {
            std::cerr << "--screenshot: \"" << text << "\" is not FRAME:FILE.png (frames count from 1)\n";
            return 2;
        }
        o.screenshots.push_back({frame, text.substr(colon + 1)});
    }
    return -1;
}

}  // namespace grumbold
