// A whole race played by the real binary headless, read from its trace and
// its store, the way a player's session unfolds.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::GameRun;
using testing_support::RunGame;
using testing_support::TempDir;

using testing_support::TraceLine;

std::vector<TraceLine> Lines(const std::string& out) { return testing_support::TraceLines(out); }

const TraceLine* First(const std::vector<TraceLine>& lines, const std::string& kind, const std::string& details = "") {
    for (const auto& l : lines)
        if (l.kind == kind && (details.empty() || l.details == details)) return &l;
    return nullptr;
}

GameRun Race(const std::filesystem::path& prefs, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--headless", "--prefs", prefs.string(), "--pref-int", "tutorRace=1",
                                     "--level", "1:1", "--autopilot", "--trace", "--seconds", "105"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args);
}

std::string Prefs(const std::filesystem::path& prefs) {
    return RunGame({"--prefs", prefs.string(), "--print-prefs"}).out;
}

/// The flags of level `level` of pack 1 in the printed store.
std::map<std::string, std::string> LevelFlags(const std::string& printed, int level) {
    std::string levels = printed.substr(printed.find("p_levels"));
    levels = std::regex_replace(levels, std::regex("\\\\n"), "\n");
    std::vector<std::string> infos;
    std::regex info("<LevelInfo>([\\s\\S]*?)</LevelInfo>");
    for (auto it = std::sregex_iterator(levels.begin(), levels.end(), info); it != std::sregex_iterator(); ++it)
        infos.push_back((*it)[1]);
    std::map<std::string, std::string> flags;
    if (static_cast<int>(infos.size()) < level) return flags;
    std::regex flag("<(is\\w+)>(\\w+)<");
    const std::string& text = infos[static_cast<std::size_t>(level - 1)];
    for (auto it = std::sregex_iterator(text.begin(), text.end(), flag); it != std::sregex_iterator(); ++it)
        flags[(*it)[1]] = (*it)[2];
    return flags;
}

int Currency(const std::string& printed) {
    std::smatch m;
    return std::regex_search(printed, m, std::regex("<currency>(-?\\d+)</currency>")) ? std::stoi(m[1]) : -1;
}

TEST(RaceRun, TheFirstLevelPlaysToAWinAndPaysIntoTheStore) {
    auto prefs = TempDir("race-1-1");
    GameRun run = Race(prefs);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto lines = Lines(run.out);

    // The countdown: 3, 2, 1 0.85 s apart, the go at 2.55 s, the state Race at 3.75 s.
    const TraceLine* three = First(lines, "countdown", "3");
    ASSERT_NE(three, nullptr);
    const TraceLine* todo = First(lines, "state", "None -> ToDoList");
    ASSERT_NE(todo, nullptr);
    EXPECT_EQ(three->frame - todo->frame, 4) << "the briefing step waits four frames";
    EXPECT_EQ(First(lines, "countdown", "2")->frame - three->frame, 51);
    EXPECT_EQ(First(lines, "countdown", "1")->frame - three->frame, 102);
    EXPECT_EQ(First(lines, "countdown", "go")->frame - three->frame, 153);
    const TraceLine* race = First(lines, "state", "StartCounting -> Race");
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->frame - three->frame, 225);
    const TraceLine* start = First(lines, "race", "start");
    ASSERT_NE(start, nullptr);
    EXPECT_LE(start->frame - race->frame, 1);

    EXPECT_NE(First(lines, "place"), nullptr);
    const TraceLine* finish = First(lines, "finish");
    ASSERT_NE(finish, nullptr);
    const TraceLine* outcome = First(lines, "outcome");
    ASSERT_NE(outcome, nullptr);
    EXPECT_NE(outcome->details.find("pack=1 level=1 mission=Coins"), std::string::npos) << outcome->details;
    EXPECT_NE(outcome->details.find("alive=1"), std::string::npos);
    const TraceLine* reward = First(lines, "reward");
    ASSERT_NE(reward, nullptr);
    std::smatch total;
    ASSERT_TRUE(std::regex_search(reward->details, total, std::regex("total=(\\d+)")));
    const TraceLine* result = First(lines, "result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->details, "win");
    EXPECT_EQ(result->frame - finish->frame, 60) << "the results window opens 1 s after the finish";

    std::string printed = Prefs(prefs);
    EXPECT_EQ(LevelFlags(printed, 1)["isComplete"], "true");
    EXPECT_EQ(LevelFlags(printed, 2)["isOpen"], "true");
    EXPECT_EQ(Currency(printed), std::stoi(total[1]));
    std::filesystem::remove_all(prefs);
}

// Pickups, salvos, hits and kills along the first level; every rival death
// the race counts has its `kill` line, so the outcome agrees with them.
TEST(RaceRun, TheFirstLevelShowsPickupsSalvosHitsAndKillsThatTheOutcomeCounts) {
    auto prefs = TempDir("race-weapons");
    GameRun run = Race(prefs);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto lines = Lines(run.out);
    std::map<std::string, int> pickups;
    int kills = 0, rivalHits = 0, playerSalvos = 0;
    for (const auto& l : lines) {
        if (l.kind == "pickup") ++pickups[l.details];
        if (l.kind == "kill") ++kills;
        if (l.kind == "rocket" && l.details.rfind("hit Car_Enemy", 0) == 0) ++rivalHits;
        if (l.kind == "fire" && l.details.rfind("Car_Player_0 ", 0) == 0) ++playerSalvos;
    }
    EXPECT_GT(pickups["Coin"], 10);
    EXPECT_GT(pickups["Nitro"] + pickups["Health"] + pickups["Rocket"], 0);
    EXPECT_GT(playerSalvos, 0);
    EXPECT_GT(rivalHits, 0);
    EXPECT_GT(kills, 0);
    const TraceLine* outcome = First(lines, "outcome");
    ASSERT_NE(outcome, nullptr);
    std::smatch counted;
    ASSERT_TRUE(std::regex_search(outcome->details, counted, std::regex(" kills=(\\d+)")));
    EXPECT_EQ(std::stoi(counted[1]), kills);
    // The coins the trace shows taken are the coins the race counted.
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(outcome->details, coins, std::regex(" coins=(\\d+)")));
    EXPECT_EQ(std::stoi(coins[1]), pickups["Coin"]);
    std::filesystem::remove_all(prefs);
}

// A won race stores its run under the level's key; the next race of that
// level on the same profile replays it as the ghost car.
TEST(RaceRun, AWonRaceIsReplayedAsTheGhostOfTheNextRaceOfItsLevel) {
    auto prefs = TempDir("race-ghost");
    GameRun first = Race(prefs);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto won = Lines(first.out);
    ASSERT_NE(First(won, "result", "win"), nullptr) << "the autopilot wins 1-1";
    const TraceLine* saved = First(won, "ghost");
    ASSERT_NE(saved, nullptr);
    std::smatch key;
    ASSERT_TRUE(std::regex_match(saved->details, key, std::regex("saved (\\S+) ([1-9]\\d*)"))) << saved->details;
    EXPECT_EQ(First(won, "ghost", "replay " + key[1].str()), nullptr) << "no record before the first win";

    GameRun second = Race(prefs);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto replayed = Lines(second.out);
    const TraceLine* replay = First(replayed, "ghost", "replay " + key[1].str());
    ASSERT_NE(replay, nullptr);
    const TraceLine* start = First(replayed, "race", "start");
    ASSERT_NE(start, nullptr);
    EXPECT_LE(replay->frame, start->frame) << "the ghost stands at the start with the cars";
    EXPECT_NE(First(replayed, "result"), nullptr);
    std::filesystem::remove_all(prefs);
}

TEST(RaceRun, TheSameRaceTwiceGivesTheSameTraceAndStore) {
    auto a = TempDir("race-a"), b = TempDir("race-b");
    GameRun first = Race(a), second = Race(b);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(testing_support::ReadFile(a / "prefs.json"), testing_support::ReadFile(b / "prefs.json"));
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

TEST(RaceRun, APauseStopsTheRaceClockAndTheResumeGoesOn) {
    auto plain = TempDir("race-plain"), paused = TempDir("race-paused");
    auto script = paused / "pause.txt";
    // Paused by the back key, resumed by the pause window's resume button.
    std::ofstream(script) << "at 20 back\nat 23 tap 0.6875 0.764\n";
    GameRun straight = Race(plain);
    GameRun withPause = Race(paused, {"--script", script.string()});
    ASSERT_EQ(withPause.exitCode, 0) << withPause.err;
    auto a = Lines(straight.out), b = Lines(withPause.out);
    const TraceLine* pause = First(b, "state", "Race -> Pause");
    const TraceLine* resume = First(b, "state", "Pause -> Race");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(resume, nullptr);
    EXPECT_NEAR(static_cast<double>(resume->frame - pause->frame), 180, 2);
    // The race clock stood still while paused: the finish comes the pause
    // later plus whatever the race itself took longer or shorter (a frame
    // or two of the switches can change how the race goes).
    auto seconds = [](const std::vector<TraceLine>& lines) {
        std::smatch m;
        const std::string& d = First(lines, "outcome")->details;
        return std::regex_search(d, m, std::regex(" time=([0-9.]+)")) ? std::stod(m[1]) : -1.0;
    };
    ASSERT_NE(First(a, "outcome"), nullptr);
    ASSERT_NE(First(b, "outcome"), nullptr);
    const double later = static_cast<double>(First(b, "finish")->frame - First(a, "finish")->frame);
    EXPECT_NEAR(later, 180 + (seconds(b) - seconds(a)) * 60, 3);
    std::filesystem::remove_all(plain);
    std::filesystem::remove_all(paused);
}

TEST(RaceRun, AMissingRivalTemplateEndsTheRunWithAReason) {
    auto data = TempDir("race-data"), prefs = TempDir("race-missing");
    std::filesystem::copy(GRUMBOLD_DATA, data, std::filesystem::copy_options::recursive);
    std::string levels = testing_support::ReadFile(data / "LevelData.xml");
    levels.replace(levels.find("<enemies>a:1</enemies>"), 22, "<enemies>z:1</enemies>");
    std::ofstream(data / "LevelData.xml", std::ios::trunc) << levels;
    GameRun run = Race(prefs, {"--data", data.string()});
    // The player is taken back to the level gallery, which is in the build.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto reason = run.out.find("missing the rival template \"Car_Enemy_1_z\"");
    ASSERT_NE(reason, std::string::npos);
    EXPECT_NE(run.out.find("scene Levels single", reason), std::string::npos);
    EXPECT_EQ(First(Lines(run.out), "countdown"), nullptr);
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(prefs);
}

// Start values far past what a car can use: a million rockets (each made when
// the car is built), a spring far stiffer than the physics step can follow, a
// torque that would throw the car off the world. The file's one line names
// each value and the shipped value used instead, and the race runs as it
// always does, in its usual memory.
TEST(RaceRun, StartValuesPastWhatACarCanUseAreHeldToItAndTheRaceRuns) {
    auto data = TempDir("race-data"), prefs = TempDir("race-values");
    std::filesystem::copy(GRUMBOLD_DATA, data, std::filesystem::copy_options::recursive);
    std::string start = testing_support::ReadFile(data / "CarStartValue_0.xml");
    auto replace = [&start](const std::string& from, const std::string& to) {
        const auto at = start.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        start.replace(at, from.size(), to);
    };
    replace("<MaxValue>25</MaxValue>", "<MaxValue>1000000</MaxValue>");
    replace("<Frequency>6.5</Frequency>", "<Frequency>1e24</Frequency>");
    replace("<Torque>30</Torque>", "<Torque>1e30</Torque>");
    std::ofstream(data / "CarStartValue_0.xml", std::ios::trunc) << start;
    GameRun run = RunGame({"--headless", "--prefs", prefs.string(), "--pref-int", "tutorRace=1", "--level", "1:1",
                           "--autopilot", "--trace", "--seconds", "105", "--data", data.string()},
                          {120, 2048});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    EXPECT_NE(First(lines, "race", "start"), nullptr) << run.err;
    EXPECT_NE(First(lines, "outcome"), nullptr) << "the race ends as the autopilot drives it";
    for (const char* used : {"_rockets/MaxValue 1000000 is outside 0..500; the shipped 25 is used",
                             "_suspansion/Frequency 1e+24 is outside 0.1..30; the shipped 6.5 is used",
                             "_engine/Torque 1e+30 is outside 0..1000; the shipped 30 is used"})
        EXPECT_NE(run.err.find(used), std::string::npos) << run.err;
    std::size_t said = 0;
    for (auto at = run.err.find("data file \"CarStartValue_0\""); at != std::string::npos;
         at = run.err.find("data file \"CarStartValue_0\"", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << "one line for the file, however often it is read: " << run.err;
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(prefs);
}

TEST(RaceRun, ARefusedLayoutTakesThePlayerBackToTheGallery) {
    struct Case {
        const char* name;
        std::string (*spoil)(std::string);
        const char* why;
    };
    const Case kCases[] = {
        {"not a layout at all", [](std::string) { return std::string("<raceLayout"); }, "layout refused"},
        {"the layout of another scene",
         [](std::string text) { return text.replace(text.find("scene=\"1_1\""), 11, "scene=\"1_2\""); },
         "its layout file is for scene 1_2"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto data = TempDir("race-data"), prefs = TempDir("race-layout");
        std::filesystem::copy(GRUMBOLD_DATA, data, std::filesystem::copy_options::recursive);
        const auto layout = data / "race" / "1_1.xml";
        const std::string spoiled = c.spoil(testing_support::ReadFile(layout));
        std::ofstream(layout, std::ios::trunc) << spoiled;
        GameRun run = RunGame({"--headless", "--prefs", prefs.string(), "--pref-int", "tutorRace=1", "--level", "1:1",
                               "--trace", "--seconds", "5", "--data", data.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto reason = run.out.find(c.why);
        ASSERT_NE(reason, std::string::npos) << run.out;
        EXPECT_NE(run.out.find("race set-up: race scene 1_1 has no layout to build; the race cannot start", reason),
                  std::string::npos);
        EXPECT_NE(run.out.find("scene Levels single", reason), std::string::npos) << "back in the gallery";
        EXPECT_EQ(First(Lines(run.out), "countdown"), nullptr);
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(prefs);
    }
}

TEST(RaceRun, TheTutorialRaceHoldsNoRocketBeforeItsLessons) {
    // A new profile's first race: the fire key pressed as soon as the car
    // goes, and again, before the first lesson stops time.
    auto prefs = TempDir("race-tutorial");
    std::ofstream(prefs / "space.txt") << "at 4.5 key down Space\nat 4.6 key up Space\n"
                                          "at 5.5 key down Space\nat 5.6 key up Space\n";
    GameRun run = RunGame({"--headless", "--prefs", (prefs / "p").string(), "--level", "1:1", "--trace", "--script",
                           (prefs / "space.txt").string(), "--seconds", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto lines = Lines(run.out);
    const TraceLine* start = First(lines, "race", "start");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(First(lines, "input", "key down Space"), nullptr);
    EXPECT_GT(First(lines, "input", "key down Space")->frame, start->frame) << "the key came in the race";
    EXPECT_EQ(First(lines, "fire"), nullptr) << "a rocket before the rocket lesson";
    std::filesystem::remove_all(prefs);
}

TEST(RaceRun, TheKeysAloneDriveTheFirstRaceToTheFinish) {
    // No autopilot: the car drives forward by itself, the script holds up
    // (push) and fires the turbo now and then, as a player at a keyboard.
    auto prefs = TempDir("race-keys");
    GameRun run = RunGame({"--headless", "--prefs", prefs.string(), "--pref-int", "tutorRace=1", "--level", "1:1",
                           "--script", std::string(GRUMBOLD_FIXTURES) + "/race/keys_game_1_1.txt", "--trace",
                           "--seconds", "150"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto lines = Lines(run.out);
    EXPECT_NE(First(lines, "finish"), nullptr);
    EXPECT_EQ(First(lines, "death"), nullptr);
    ASSERT_NE(First(lines, "outcome"), nullptr);
    EXPECT_NE(First(lines, "outcome")->details.find("alive=1"), std::string::npos);
    std::filesystem::remove_all(prefs);
}

// A save whose checksum holds but whose car record names levels the car's
// table or the garage's prices do not have (edited, or from a build with
// longer tables): the levels are clamped when the store is read, and every
// race still starts.
TEST(RaceRun, AStoredUpgradeLevelPastTheCarsTableIsClampedAndTheRaceStarts) {
    const auto dir = TempDir("race_stored_levels");
    const std::string cars = "<ArrayOfCarUpgrades><CarUpgrades><engineActLev>2147483647</engineActLev>"
                             "<activeWeapon>-4</activeWeapon><activeDecal>11</activeDecal></CarUpgrades>"
                             "</ArrayOfCarUpgrades>";
    auto run = RunGame({"--headless", "--prefs", (dir / "p").string(), "--pref-int", "tutorRace=1", "--pref-string",
                        "ProgressManager+CarUpgrades[]+p_cars=" + cars, "--level", "1:1", "--autopilot", "--trace",
                        "--seconds", "8"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    EXPECT_NE(First(lines, "race", "start"), nullptr) << run.err;
    for (const char* field : {"car 0 engineActLev 2147483647 is outside 0..5; 5 is used",
                              "car 0 activeWeapon -4 is outside 0..5; 0 is used",
                              "car 0 activeDecal 11 is outside -1..3; 3 is used"})
        EXPECT_NE(run.err.find(field), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("not assembled"), std::string::npos) << run.err;
    std::filesystem::remove_all(dir);
}

TEST(RaceRun, TheRaceFlagsAreListedAndCheckedAtTheCommandLine) {
    GameRun help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--level"), std::string::npos);
    EXPECT_NE(help.out.find("--autopilot"), std::string::npos);
    for (const char* bad : {"0:1", "6:1", "1:13", "1-1", "1:1x", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(RunGame({"--headless", "--level", bad, "--frames", "1"}).exitCode, 2);
    }
}

}  // namespace
