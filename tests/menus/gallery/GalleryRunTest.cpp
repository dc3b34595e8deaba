// The menus' main road played by the real binary headless, as a returning
// player: the tap screen, the locations, the gallery, a level's briefing,
// the race it launches and its result leading back to the gallery; and the
// tournament, locked and then opened, which races for a video.
#include "tests/support/BuildPaths.h"
#include "tests/support/Png.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::ReadFile;
using testing_support::RunGame;
using testing_support::TempDir;

using testing_support::Count;
using testing_support::Events;
using testing_support::FrameStarting;

int Field(const std::string& text, const std::string& field) { return testing_support::IntField(text, field); }
bool Flag(const std::string& text, const std::string& field) {
    return text.find("<" + field + ">true</" + field + ">") != std::string::npos;
}

std::string Entry(const std::string& printed, const std::string& key) {
    return testing_support::PrintedEntry(printed, key);
}

std::string Fixture(const std::string& name) { return ReadFile(std::string(GRUMBOLD_FIXTURES) + "/gallery/" + name); }

// The fuel one race start takes, as the shipped tuning says.
int EachStart() {
    return Field(ReadFile(std::string(GRUMBOLD_DATA) + "/PriceConfigSettings.xml"), "eachStart");
}

// Screen points on 1280x720: the first location's card, the level cells
// on the gallery's map (1-2 with the map at level 2, 1-3 at level 3, 5-1 after
// the drags below), the briefing's start button and the result's "next".
constexpr const char* kLocation1 = "0.11 0.5";
constexpr const char* kLevel1_2 = "0.303 0.688";
constexpr const char* kLevel1_3 = "0.369 0.576";
constexpr const char* kLevel5_1 = "0.237 0.772";
// Five swipes to the left carry the map from the second location to the tournament.
constexpr const char* kSwipesToTheTournament =
    "at 1.0 drag 0.9 0.3 0.1 0.3 0.2\nat 1.4 drag 0.9 0.3 0.1 0.3 0.2\nat 1.8 drag 0.9 0.3 0.1 0.3 0.2\n"
    "at 2.2 drag 0.9 0.3 0.1 0.3 0.2\nat 2.6 drag 0.9 0.3 0.1 0.3 0.2\n";
constexpr const char* kStart = "0.68 0.84";
constexpr const char* kTournament = "0.086 0.288";
// The OK of the window that announces the opened tournament.
constexpr const char* kTournamentOpenedOk = "0.5 0.694";
constexpr const char* kNext = "0.609 0.769";

struct GalleryRun : ::testing::Test {
    std::filesystem::path dir = TempDir("gallery_run");
    std::filesystem::path prefs = dir / "prefs";

    testing_support::GameRun Run(const std::string& script, const std::string& levels, std::vector<std::string> extra) {
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args = {
            "--headless", "--prefs", prefs.string(), "--clock", "2027-01-15T08:00:00", "--trace", "--script",
            (dir / "script.txt").string(), "--pref-int", "tutorRace=1", "--pref-int", "tutorShop=1", "--pref-int",
            "noads=0", "--pref-string", "ProgressManager+Game+p_game=" + Fixture("p_game.xml"), "--pref-string",
            "ProgressManager+Levels+p_levels=" + Fixture(levels)};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }
    std::string Store() { return RunGame({"--prefs", prefs.string(), "--print-prefs"}).out; }
};

TEST_F(GalleryRun, FromTheTapScreenThroughABriefingAndARaceBackToTheGallery) {
    const std::string script = std::string("at 4.0 tap 0.5 0.5\n") + "at 7.5 tap " + kLocation1 + "\n" +
                               "at 11.0 tap " + kLevel1_2 + "\n" + "at 12.5 tap " + kStart + "\n" +
                               "at 115.0 tap " + kNext + "\n" + "at 119.0 tap " + kLevel1_3 + "\n";
    const auto run = Run(script, "p_levels.xml", {"--autopilot", "--seconds", "121"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);

    const long locations = FrameStarting(ev, "scene Locations single");
    const long gallery = FrameStarting(ev, "scene Levels single", locations);
    const long briefing = FrameStarting(ev, "window Briefing open", gallery);
    ASSERT_GT(locations, 0);
    ASSERT_GT(gallery, locations);
    ASSERT_GT(briefing, gallery);
    EXPECT_GT(FrameStarting(ev, "scene LevelsViewCanvasWindows additive", gallery), gallery);

    const long start = FrameStarting(ev, std::string("input tap ") + kStart);
    const long launch = FrameStarting(ev, "launch ", start);
    ASSERT_GT(start, briefing);
    ASSERT_GT(launch, start);
    EXPECT_EQ(FrameStarting(ev, "launch 1_2 fuel=" + std::to_string(EachStart()), start), launch);
    EXPECT_EQ(FrameStarting(ev, "ads ShowIntertitial", start), launch) << "the interstitial is asked as the race starts";
    EXPECT_EQ(FrameStarting(ev, "sound car_gas", start), launch);
    const long race = FrameStarting(ev, "scene 1_2 single", launch);
    EXPECT_GT(FrameStarting(ev, "scene Preloader single", launch), -1) << "through the transit scene";
    ASSERT_GT(race, launch);
    EXPECT_EQ(Count(ev, "launch "), 1);
    EXPECT_GT(FrameStarting(ev, "window Briefing close", launch), launch) << "the briefing goes with the gallery";

    const long won = FrameStarting(ev, "result win", race);
    ASSERT_GT(won, race) << "the autopilot wins level 1-2";
    const long back = FrameStarting(ev, "scene Levels single", won);
    ASSERT_GT(back, won);
    // The next level is open: a tap on it opens its briefing, not a refusal.
    const long tap3 = FrameStarting(ev, std::string("input tap ") + kLevel1_3, back);
    ASSERT_GT(tap3, back);
    EXPECT_GT(FrameStarting(ev, "window Briefing open", tap3), tap3);
    EXPECT_EQ(FrameStarting(ev, "sound access_denied", back), -1);

    const auto store = Store();
    const auto game = Entry(store, "ProgressManager+Game+p_game");
    const auto levels = Entry(store, "ProgressManager+Levels+p_levels");
    EXPECT_EQ(Field(game, "energy"), Field(Fixture("p_game.xml"), "energy") - EachStart());
    EXPECT_FALSE(Flag(game, "isInfinite"));
    EXPECT_EQ(Field(levels, "activePack"), 1);
    EXPECT_EQ(Field(levels, "activeLevel"), 3);
}

TEST_F(GalleryRun, TheTournamentStaysLockedUntilPackTwoLevelThreeIsComplete) {
    const std::string script =
        std::string(kSwipesToTheTournament) + "at 3.9 tap " + kLevel5_1 + "\nat 4.3 tap " + kTournament + "\n";
    const auto run = Run(script, "p_levels_tournament_locked.xml", {"--scene", "Levels", "--seconds", "5.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    const long tap = FrameStarting(ev, std::string("input tap ") + kLevel5_1);
    ASSERT_GT(tap, 0);
    EXPECT_GT(FrameStarting(ev, "sound access_denied", tap), tap);
    EXPECT_EQ(FrameStarting(ev, "window Briefing open"), -1);
    const auto game = Entry(Store(), "ProgressManager+Game+p_game");
    EXPECT_FALSE(Flag(game, "turnireShowed"));
    EXPECT_EQ(Field(game, "activeCar"), 0);
}

TEST_F(GalleryRun, TheOpenedTournamentLendsItsCarAndRacesForAVideo) {
    const std::string script = std::string("at 1.5 tap ") + kTournamentOpenedOk + "\nat 2.0 tap " + kTournament +
                               "\nat 3.0 tap " + kStart + "\n";
    const auto run = Run(script, "p_levels_tournament_due.xml", {"--scene", "Levels", "--seconds", "6"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    const long announced = FrameStarting(ev, "window TurnireOpenedWindow open");
    ASSERT_GT(announced, 0) << "the opening is announced";
    EXPECT_GT(FrameStarting(ev, "window TurnireOpenedWindow close", announced), announced);
    const long button = FrameStarting(ev, std::string("input tap ") + kTournament);
    const long briefing = FrameStarting(ev, "window Briefing open", button);
    ASSERT_GT(button, 0);
    ASSERT_GT(briefing, button) << "the tournament button opens the first tournament level";
    const long start = FrameStarting(ev, std::string("input tap ") + kStart);
    const long video = FrameStarting(ev, "ads ShowVideoRewared", start);
    ASSERT_GT(video, start);
    const long launch = FrameStarting(ev, "launch 5_1 fuel=0", video);
    EXPECT_GT(launch, video) << "the race loads once the video is watched";
    EXPECT_GT(FrameStarting(ev, "scene 5_1 single", launch), launch);
    EXPECT_EQ(FrameStarting(ev, "ads ShowIntertitial", start), -1) << "no interstitial in the tournament";

    const auto store = Store();
    const auto game = Entry(store, "ProgressManager+Game+p_game");
    const auto levels = Entry(store, "ProgressManager+Levels+p_levels");
    EXPECT_TRUE(Flag(game, "turnireShowed"));
    EXPECT_EQ(Field(game, "activeCar"), 4) << "the tournament car is lent";
    EXPECT_EQ(Field(game, "realActiveCar"), 0);
    EXPECT_EQ(Field(game, "energy"), Field(Fixture("p_game.xml"), "energy")) << "no fuel taken";
    EXPECT_TRUE(Flag(levels, "isTurnire"));
    EXPECT_EQ(Field(levels, "activePack"), 5);
}

TEST(GalleryPicture, TheLandsJoinWithoutAHardSeam) {
    // The map dragged so the desert meets the ice fields in the middle of a
    // landscape screen; below the road and clear of the video buttons, the
    // ground's colour must change over many columns, not from one to the next.
    auto dir = TempDir("gallery-seam");
    std::ofstream(dir / "drag.txt") << "at 1.5 drag 0.8 0.5 0.2 0.5 0.5\n";
    const auto shot = dir / "map.png";
    auto run = RunGame({"--headless", "--prefs", (dir / "p").string(), "--pref-int", "tutorRace=1", "--scene",
                        "Levels", "--script", (dir / "drag.txt").string(), "--frames", "241", "--screenshot",
                        "240:" + shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    testing_support::Picture picture;
    ASSERT_TRUE(testing_support::LoadPng(shot.string(), picture));
    ASSERT_EQ(picture.width, 1280);
    std::vector<std::array<double, 3>> columns;
    for (int x = 280; x < 1000; ++x) {
        std::array<double, 3> mean{};
        for (int y = 630; y < 700; ++y)
            for (int k = 0; k < 3; ++k) mean[k] += picture.At(x, y)[k] / 70.0;
        columns.push_back(mean);
    }
    double hardest = 0, across = 0;
    for (std::size_t i = 1; i < columns.size(); ++i)
        for (int k = 0; k < 3; ++k) hardest = std::max(hardest, std::abs(columns[i][k] - columns[i - 1][k]));
    for (int k = 0; k < 3; ++k) across = std::max(across, std::abs(columns.back()[k] - columns.front()[k]));
    EXPECT_GT(across, 60) << "two lands on the screen";
    EXPECT_LT(hardest, 12) << "a seam between the lands";
    std::filesystem::remove_all(dir);
}

// The middle colour of a run of pixels, channel by channel: a cloud, a post
// or a level's cell over part of the run leaves it as it was.
std::array<int, 3> Median(std::vector<std::array<int, 3>> run) {
    std::array<int, 3> out{};
    for (int k = 0; k < 3; ++k) {
        std::vector<int> channel;
        for (const auto& p : run) channel.push_back(p[k]);
        std::nth_element(channel.begin(), channel.begin() + channel.size() / 2, channel.end());
        out[k] = channel[channel.size() / 2];
    }
    return out;
}

int HardestStep(const std::vector<std::array<int, 3>>& line, int* where) {
    int hardest = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (std::abs(line[i][k] - line[i - 1][k]) > hardest) {
                hardest = std::abs(line[i][k] - line[i - 1][k]);
                *where = static_cast<int>(i);
            }
    return hardest;
}

testing_support::Picture PortraitGallery(const std::string& script, int frame) {
    auto dir = TempDir("gallery-portrait");
    std::ofstream(dir / "script.txt") << script;
    const auto shot = dir / "map.png";
    auto run = RunGame({"--headless", "--prefs", (dir / "p").string(), "--size", "720x1280", "--pref-int",
                        "tutorRace=1", "--scene", "Levels", "--script", (dir / "script.txt").string(), "--frames",
                        std::to_string(frame + 1), "--screenshot", std::to_string(frame) + ":" + shot.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    testing_support::Picture picture;
    EXPECT_TRUE(testing_support::LoadPng(shot.string(), picture));
    std::filesystem::remove_all(dir);
    return picture;
}

TEST(GalleryPicture, OnAPortraitScreenTheMapsSkyGoesOnUnderTheBarsWithoutAnEdge) {
    // From under the bar of buttons down into the map: row by row, the
    // sky's colour changes a little at a time.
    const auto picture = PortraitGallery("", 120);
    ASSERT_EQ(picture.width, 720);
    std::vector<std::array<int, 3>> rows;
    for (int y = 205; y < 330; ++y) {
        std::vector<std::array<int, 3>> row;
        for (int x = 0; x < 720; ++x) row.push_back({picture.At(x, y)[0], picture.At(x, y)[1], picture.At(x, y)[2]});
        rows.push_back(Median(row));
    }
    int at = 0;
    EXPECT_LT(HardestStep(rows, &at), 12) << "an edge across the sky at y " << 205 + at;
}

TEST(GalleryPicture, AMapPulledPastItsEndGoesOnWithoutAnEdge) {
    // The map at its right end, then pulled on to the left and held: column
    // by column, below the bars and above the gift bar, no edge appears
    // where the map ends.
    std::string script;
    for (int i = 0; i < 15; ++i) script += "at " + std::to_string(1 + i * 0.4) + " drag 0.9 0.5 0.1 0.5 0.2\n";
    script += "at 8 down 0.9 0.5 1\nat 8.3 move 0.5 0.5 1\nat 8.6 move 0.2 0.5 1\n";
    // Headless frames come at 60 a second of the script's clock or faster.
    const auto picture = PortraitGallery(script, 9 * 60);
    ASSERT_EQ(picture.width, 720);
    std::vector<std::array<int, 3>> columns;
    for (int x = 0; x < 720; ++x) {
        std::vector<std::array<int, 3>> column;
        for (int y = 300; y < 1050; ++y) column.push_back({picture.At(x, y)[0], picture.At(x, y)[1], picture.At(x, y)[2]});
        columns.push_back(Median(column));
    }
    int at = 0;
    EXPECT_LT(HardestStep(columns, &at), 24) << "an edge down the map at x " << at;
}

}  // namespace
