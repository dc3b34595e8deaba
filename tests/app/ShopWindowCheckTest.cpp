// The shop window's check scene run by the real binary: a player's taps buy
// a fuel pack and close the window (the host hears of both), a tap as focus
// comes back does nothing, and the screenshots of both tabs show the shop's
// widgets where they belong.
#include "tests/support/Png.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// Collects what follows each " shop callback " marker up to the end of its line, in printed order
// and with repeats kept, so a test compares both the values and how often the host was called. The
// marker is 15 characters long, hence the offset. If the last line has no newline, substr clamps
// the huge count and takes the rest.
std::vector<std::string> Callbacks(const std::string& out) {
    std::vector<std::string> got;
    for (auto at = out.find(" shop callback "); at != std::string::npos; at = out.find(" shop callback ", at + 1))
        got.push_back(out.substr(at + 15, out.find('\n', at) - at - 15));
    return got;
}

TEST(ShopWindowCheck, TapsBuyAPackAndCloseTheWindow) {
    struct Case {
        const char* name;
        const char* mode;
        const char* script;
        std::vector<std::string> callbacks;
    };
    // Script times are seconds and taps are fractions of the screen: 672 / 1280 = 0.525, 400 / 720
    // = 0.556. The greyed pack gets the same tap as pack 3 in the first case, so the mode alone
    // accounts for the silence. The last two cases work as a pair: one shows that the tap at 1.2
    // calls nothing, so the single 2450 of the other comes from the tap at 1.5.
    const Case cases[] = {
        // Pack 3's card is at (672, 400) and the close button at (994, 113) of 1280x720.
        {"pack 3 for 650 coins, then close", "fuel", "at 1.0 tap 0.525 0.556\nat 1.5 tap 0.7766 0.157\n",
         {"1800", "1800"}},
        {"a greyed pack sells nothing", "infinite", "at 1.0 tap 0.525 0.556\n", {}},
        {"close on the coins tab", "coins", "at 1.0 tap 0.7766 0.157\n", {"2450"}},
        {"a tap as focus comes back is taken by the guard", "coins",
         "at 1.0 focus lost\nat 1.2 focus back\nat 1.2 tap 0.7766 0.157\n", {}},
        {"a tap after the guard closes the window", "coins",
         "at 1.0 focus lost\nat 1.2 focus back\nat 1.2 tap 0.7766 0.157\nat 1.5 tap 0.7766 0.157\n", {"2450"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = TempDir("shopcheck");
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the game starts.
        std::ofstream(dir / "s.txt") << c.script;
        // At 60 frames a second 150 frames are 2.5 s, a full second more than the latest tap at
        // 1.5 needs to be played.
        auto run = RunGame({"--headless", "--trace", "--scene", "ShopWindowCheck", "--frames", "150", "--prefs",
                            (dir / "prefs").string(), "--pref-string", std::string("ShopWindowCheck=") + c.mode,
                            "--script", (dir / "s.txt").string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Callbacks(run.out), c.callbacks) << run.out;
        std::filesystem::remove_all(dir);
    }
}

TEST(ShopWindowCheck, TheScreenshotsShowEachTab) {
    struct Probe {
        const char* what;
        int x, y;
        bool (*looks)(const std::uint8_t*);
    };
    // The colour tests capture nothing, which is what lets them convert to the plain function
    // pointer in Probe. They read red, green and blue in that order: (60, 160, 70) counts as green
    // because 160 exceeds both 60 + 40 and 70 + 40.
    auto green = [](const std::uint8_t* p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; };
    auto red = [](const std::uint8_t* p) { return p[0] > 170 && p[1] < 120 && p[2] < 110; };
    auto gold = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 120; };
    auto orange = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 80 && p[1] < 200 && p[2] < 100; };
    auto boardBlue = [](const std::uint8_t* p) { return p[2] > p[0] + 25 && p[0] < 80; };
    struct Shot {
        const char* mode;
        std::vector<Probe> probes;
    };
    const Shot shots[] = {
        {"coins",
         {{"the green video button", 690, 505, green},
          {"the coin pile", 350, 440, gold},
          {"the window's board", 200, 600, boardBlue}}},
        {"fuel",
         {{"pack 4's jerrycan", 876, 400, red},
          {"pack 3's green price plate", 700, 520, green},
          {"the refill countdown's filling", 265, 405, orange},
          {"the window's board", 200, 600, boardBlue}}},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.mode);
        auto dir = TempDir("shopshot");
        auto file = (dir / "shop.png").string();
        // Without a script the window is pictured untouched at frame 50, and without --size in the
        // default size, for which the probes' pixel positions are written.
        auto run = RunGame({"--headless", "--scene", "ShopWindowCheck", "--screenshot", "50:" + file, "--prefs",
                            (dir / "prefs").string(), "--pref-string", std::string("ShopWindowCheck=") + s.mode});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        testing_support::Picture shot;
        ASSERT_TRUE(testing_support::LoadPng(file, shot));
        for (const auto& p : s.probes) {
            const auto* px = shot.At(p.x, p.y);
            EXPECT_TRUE(p.looks(px)) << p.what << " (" << int(px[0]) << "," << int(px[1]) << "," << int(px[2]) << ")";
        }
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
