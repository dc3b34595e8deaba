// The windows over the gallery played by the real binary headless, as a
// player's taps reach them: the wheel's close button closes the wheel (and
// opens nothing behind it), the wheel's coin spin spins on a portrait screen
// where the gift bar lies under it, and a start with too little fuel shows
// the fuel shop in front of the briefing, whose close button closes it.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using testing_support::Count;
using testing_support::Events;
using testing_support::FrameOf;
using testing_support::FrameStarting;
using testing_support::ReadFile;
using testing_support::RunGame;
using testing_support::TempDir;

std::string Fixture(const std::string& name) { return ReadFile(std::string(GRUMBOLD_FIXTURES) + "/gallery/" + name); }

// Screen points: the wheel's button on the gallery's top bar, the wheel's
// close button and coin spin (its stop button takes its place), a level
// cell, the briefing's start and the fuel shop's close button.
constexpr const char* kWheelButton = "0.891 0.174";
constexpr const char* kWheelButtonPortrait = "0.836 0.131";
constexpr const char* kWheelClose = "0.942 0.094";
constexpr const char* kCoinSpinPortrait = "0.5 0.879";
constexpr const char* kLevel1_2 = "0.303 0.688";
constexpr const char* kStart = "0.68 0.84";
constexpr const char* kShopClose = "0.778 0.156";

/// Whether `event` comes within a second of frame `tap` (a window's closing
/// animation is shorter; the end of a run closes every window too).
bool SoonAfter(const std::vector<testing_support::Event>& events, const std::string& event, long tap) {
    const long at = FrameOf(events, event, tap - 1);
    return at >= tap && at <= tap + 60;
}

struct WindowsOverGallery : ::testing::Test {
    std::filesystem::path dir = TempDir("windows_over_gallery");
    ~WindowsOverGallery() override { std::filesystem::remove_all(dir); }

    /// The gallery of a returning player (420 coins, `fuel` in the tank).
    std::vector<testing_support::Event> Run(const std::string& script, double seconds, int fuel = 12,
                                            const std::string& size = "1280x720") {
        std::ofstream(dir / "script.txt") << script;
        const std::string game =
            std::regex_replace(Fixture("p_game.xml"), std::regex("<energy>\\d+</energy>"),
                               "<energy>" + std::to_string(fuel) + "</energy>");
        auto run = RunGame({"--headless", "--prefs", (dir / "prefs").string(), "--size", size, "--clock",
                            "2027-01-15T08:00:00", "--trace", "--scene", "Levels", "--script",
                            (dir / "script.txt").string(), "--seconds", std::to_string(seconds), "--pref-int",
                            "tutorRace=1", "--pref-int", "tutorShop=1", "--pref-string",
                            "ProgressManager+Game+p_game=" + game, "--pref-string",
                            "ProgressManager+Levels+p_levels=" + Fixture("p_levels.xml")});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Events(run.out);
    }
};

TEST_F(WindowsOverGallery, TheWheelsCloseButtonClosesTheWheel) {
    const auto events = Run(std::string("at 1.5 tap ") + kWheelButton + "\nat 3.0 tap " + kWheelClose + "\n", 5);
    const long open = FrameOf(events, "window Fortune open");
    ASSERT_GE(open, 0);
    const long tap = FrameOf(events, std::string("input tap ") + kWheelClose);
    ASSERT_GT(tap, open);
    EXPECT_TRUE(SoonAfter(events, "window Fortune close", tap)) << "the tap did not reach the wheel's X";
    EXPECT_EQ(Count(events, "window SettingsView"), 0) << "the tap reached the settings button behind the wheel";
}

TEST_F(WindowsOverGallery, OnAPortraitScreenTheCoinSpinSpinsTheWheel) {
    const auto events = Run(std::string("at 1.5 tap ") + kWheelButtonPortrait + "\nat 3.0 tap " + kCoinSpinPortrait +
                                "\nat 4.5 tap " + kCoinSpinPortrait + "\n",
                            13, 12, "720x1280");
    ASSERT_GE(FrameOf(events, "window Fortune open"), 0);
    EXPECT_GE(FrameStarting(events, "spin coins "), 0) << "no spin for coins";
    EXPECT_EQ(Count(events, "window GoldPanel"), 0) << "the tap reached the gift bar behind the wheel";
}

TEST_F(WindowsOverGallery, AStartWithTooLittleFuelShowsTheFuelShopInFrontAndItsCloseButtonClosesIt) {
    const auto events = Run(std::string("at 1.5 tap ") + kLevel1_2 + "\nat 2.5 tap " + kStart + "\nat 4.0 tap " +
                                kShopClose + "\n",
                            6, 3);
    const long start = FrameOf(events, std::string("input tap ") + kStart);
    ASSERT_GE(FrameOf(events, "window Briefing open"), 0);
    ASSERT_GE(start, 0);
    EXPECT_TRUE(SoonAfter(events, "window ShopFuel open", start));
    const long close = FrameOf(events, std::string("input tap ") + kShopClose);
    ASSERT_GT(close, start);
    EXPECT_TRUE(SoonAfter(events, "window ShopFuel close", close)) << "the tap did not reach the shop's X";
    EXPECT_EQ(Count(events, "launch"), 0);
}

}  // namespace
