// The garage and car select played by the real binary headless: a new
// player's first win leads to the garage, where the coins won buy an engine
// level, and a briefing's road through car select and the garage races with
// it; car select buys car 1 on entry once its level is won, and otherwise
// opens the shop window or the locked-car window.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::Events;
using testing_support::FrameStarting;
using testing_support::IntField;
using testing_support::ReadFile;
using testing_support::RunGame;
using testing_support::TempDir;

// Screen points on 1280x720 (see the README): the result's "next", the
// garage's engine and armor buy buttons (the shop tutorial lifts the armor
// row's) and Play (Levels in its place when no level is chosen, the
// tutorial's race button over it), level 1-1 on the gallery's map after 1-1
// is won, the briefing's car button, the gallery's car button, the cards
// of car select, and the shop window's coin video.
constexpr const char* kNext = "0.609 0.769";
constexpr const char* kEngineBuy = "0.944 0.179";
constexpr const char* kCoinVideo = "0.5375 0.657";
constexpr const char* kArmorBuy = "0.944 0.385";
constexpr const char* kGalleryCars = "0.961 0.178";
constexpr const char* kPlay = "0.752 0.889";
constexpr const char* kLevel1_1 = "0.238 0.768";
constexpr const char* kBriefingCars = "0.324 0.840";
const char* const kCard[] = {"0.109 0.569", "0.305 0.569", "0.5 0.569", "0.695 0.569", "0.891 0.569"};

std::string Fixture(const std::string& name) { return ReadFile(std::string(GRUMBOLD_FIXTURES) + "/garage/" + name); }

/// The printed store's value of a key.
std::string Entry(const std::string& printed, const std::string& key) {
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
    return "";
}

struct GarageRun : ::testing::Test {
    std::filesystem::path dir = TempDir("garage_run");
    std::filesystem::path prefs = dir / "prefs";

    testing_support::GameRun Run(const std::string& script, std::vector<std::string> args) {
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> all = {"--headless", "--prefs", prefs.string(), "--trace", "--script",
                                        (dir / "script.txt").string(), "--pref-int", "tutorRace=1"};
        all.insert(all.end(), args.begin(), args.end());
        return RunGame(all);
    }
    std::string Game() { return Entry(RunGame({"--prefs", prefs.string(), "--print-prefs"}).out, "ProgressManager+Game+p_game"); }
    std::string Cars() {
        return Entry(RunGame({"--prefs", prefs.string(), "--print-prefs"}).out, "ProgressManager+CarUpgrades[]+p_cars");
    }
};

TEST_F(GarageRun, ANewPlayersFirstWinLeadsToTheGarageWhereTheCoinsBuyAnEngineLevelForTheNextRace) {
    // The first visit plays the shop tutorial through (armor, then its race
    // button to the gallery); the engine is bought on the way back through
    // the gallery's car button and car select.
    const std::string first = std::string("at 99 tap ") + kNext + "\nat 102 tap " + kArmorBuy + "\nat 103.5 tap " +
                              kPlay + "\nat 106 tap " + kGalleryCars + "\nat 108.5 tap " + kCard[0] +
                              "\nat 111 tap " + kEngineBuy + "\n";
    const auto run = Run(first, {"--level", "1:1", "--autopilot", "--seconds", "113"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    const long won = FrameStarting(ev, "result win");
    ASSERT_GT(won, 0) << "the autopilot wins level 1-1";
    const long garage = FrameStarting(ev, "scene ShopNew 2 single", won);
    ASSERT_GT(garage, won) << "the shop tutorial is not done: \"next\" leads to the garage";
    const long tutorial = FrameStarting(ev, "buy armor 1 100", garage);
    ASSERT_GT(tutorial, garage) << "the shop tutorial's first upgrade";
    const long bought = FrameStarting(ev, "buy engine 1 ", tutorial);
    ASSERT_GT(bought, tutorial);
    int total = -1, price = -1;
    for (const auto& e : ev) {
        if (e.text.rfind("reward ", 0) == 0) total = std::stoi(e.text.substr(e.text.find("total=") + 6));
        if (e.text.rfind("buy engine 1 ", 0) == 0) price = std::stoi(e.text.substr(13));
    }
    ASSERT_GT(price, 0);
    ASSERT_GE(total, price + 100);
    const auto game = Game();
    EXPECT_EQ(IntField(game, "currency"), total - 100 - price);
    const auto cars = Cars();
    EXPECT_EQ(IntField(cars, "engineActLev"), 1) << "car 0's record comes first";

    // The garage after a result offers only the levels; through a level's
    // briefing and car select it offers Play.
    const std::string second = std::string("at 2 tap ") + kLevel1_1 + "\nat 3.5 tap " + kBriefingCars +
                               "\nat 6 tap " + kCard[0] + "\nat 8 tap " + kPlay + "\n";
    const auto road = Run(second, {"--scene", "Levels", "--seconds", "10"});
    ASSERT_EQ(road.exitCode, 0) << road.err;
    const auto ev2 = Events(road.out);
    const long briefing = FrameStarting(ev2, "window Briefing open");
    const long cars2 = FrameStarting(ev2, "scene CarSelect single", briefing);
    const long chosen = FrameStarting(ev2, "car select 0", cars2);
    const long launch = FrameStarting(ev2, "launch 1_1 fuel=0", chosen);
    ASSERT_GT(briefing, 0);
    ASSERT_GT(cars2, briefing);
    ASSERT_GT(chosen, cars2);
    EXPECT_EQ(FrameStarting(ev2, "scene ShopNew 2 single", chosen - 1), chosen);
    ASSERT_GT(launch, chosen) << "unlimited fuel: none taken";
    EXPECT_GT(FrameStarting(ev2, "scene 1_1 single", launch), launch);
}

// A run started in the garage on a new profile: the engine's buy button
// with no coins opens the shop window, whose coin video pays what the same
// video pays on the player's road there (the first tier, 50 coins).
TEST_F(GarageRun, AGarageStartedOnANewProfileOffersAndPaysTheCoinVideosFirstTier) {
    const auto run = Run(std::string("at 1.5 tap ") + kEngineBuy + "\nat 3 tap " + kCoinVideo + "\n",
                         {"--pref-int", "tutorShop=1", "--scene", "ShopNew 2", "--seconds", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    const long shop = FrameStarting(ev, "window ShopCoins open");
    ASSERT_GT(shop, 0);
    EXPECT_GT(FrameStarting(ev, "analytics video watched coins", shop), shop);
    EXPECT_EQ(IntField(Game(), "currency"), 50);
}

TEST_F(GarageRun, EnteringCarSelectBuysCarOneOnceItsLevelIsWonAndTheCoinsCoverIt) {
    const auto run = Run("", {"--scene", "CarSelect", "--frames", "60", "--pref-string",
                              "ProgressManager+Levels+p_levels=" + Fixture("p_levels_level_9_won.xml"),
                              "--pref-string", "ProgressManager+Game+p_game=<Game><currency>4000</currency></Game>"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    EXPECT_EQ(testing_support::Count(ev, "buy car 1 4000"), 1);
    EXPECT_GT(FrameStarting(ev, "analytics car2 unlocked predator"), 0);
    const auto game = Game();
    EXPECT_EQ(IntField(game, "currency"), 0);
    EXPECT_EQ(IntField(game, "activeCar"), 0) << "bought on entry, not chosen";
    EXPECT_NE(game.find("<boughtCars>\\n    <boolean>true</boolean>\\n    <boolean>true</boolean>"), std::string::npos)
        << game;
}

TEST_F(GarageRun, CarOneBeyondTheCoinsOpensTheShopWindowAndBeforeItsLevelTheLockedWindow) {
    struct Case {
        const char* name;
        const char* levels;
        const char* window;
    };
    const Case cases[] = {
        {"level 9 won, one coin short", "p_levels_level_9_won.xml", "window ShopCoins open"},
        {"only level 8 won", "p_levels_level_8_won.xml", "window LockedWindow open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(prefs);
        const auto run = Run(std::string("at 1.5 tap ") + kCard[1] + "\n",
                             {"--scene", "CarSelect", "--seconds", "3", "--pref-string",
                              std::string("ProgressManager+Levels+p_levels=") + Fixture(c.levels), "--pref-string",
                              "ProgressManager+Game+p_game=<Game><currency>3999</currency></Game>"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto ev = Events(run.out);
        const long tap = FrameStarting(ev, std::string("input tap ") + kCard[1]);
        ASSERT_GT(tap, 0);
        EXPECT_GT(FrameStarting(ev, c.window, tap), tap);
        EXPECT_EQ(FrameStarting(ev, "buy "), -1);
        EXPECT_EQ(IntField(Game(), "currency"), 3999);
    }
}

TEST_F(GarageRun, AnOwnedCarsCardChoosesItAndOpensTheGarage) {
    const auto run = Run(std::string("at 1.5 tap ") + kCard[2] + "\n", {"--scene", "CarSelect", "--seconds", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    const long chosen = FrameStarting(ev, "car select 2");
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(FrameStarting(ev, "scene ShopNew 2 single", chosen - 1), chosen);
    const auto game = Game();
    EXPECT_EQ(IntField(game, "activeCar"), 2);
    EXPECT_EQ(IntField(game, "realActiveCar"), 2);
}

// Both screens' wheel button opens the wheel over them, its free spin pays
// into the purse, and its close button hands the player back to the screen.
TEST_F(GarageRun, TheWheelButtonOpensTheWheelWhoseFreeSpinPaysOnBothScreens) {
    struct Case {
        const char* scene;
        const char* wheelButton;
    };
    // The wheel's own buttons on 1280x720 (see the README): its free spin,
    // whose stop button takes its place, and its close button.
    constexpr const char* kFreeSpin = "0.758 0.422";
    constexpr const char* kClose = "0.942 0.094";
    for (const Case& c : {Case{"ShopNew 2", "0.056 0.21"}, Case{"CarSelect", "0.219 0.086"}}) {
        SCOPED_TRACE(c.scene);
        std::filesystem::remove_all(prefs);
        const auto run = Run(std::string("at 1.5 tap ") + c.wheelButton + "\nat 3 tap " + kFreeSpin + "\nat 4.5 tap " +
                                 kFreeSpin + "\nat 16 tap " + kClose + "\n",
                             {"--scene", c.scene, "--clock", "2026-03-14T10:00:00", "--seconds", "18"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto ev = Events(run.out);
        const long opened = FrameStarting(ev, "window Fortune open");
        ASSERT_GT(opened, 0) << run.out;
        const long spun = FrameStarting(ev, "spin free ", opened);
        ASSERT_GT(spun, opened);
        EXPECT_GT(FrameStarting(ev, "window Fortune close", spun), spun);
        EXPECT_EQ(FrameStarting(ev, "scene ", 1), -1) << "the player stays on the screen";
        const auto& line = std::find_if(ev.begin(), ev.end(), [](const auto& e) { return e.text.rfind("spin free ", 0) == 0; })->text;
        std::istringstream words(line.substr(std::string("spin free ").size()));
        int sector = -1, amount = -1;
        std::string kind;
        words >> sector >> kind >> amount;
        if (kind == "coins") EXPECT_EQ(IntField(Game(), "currency"), amount);
    }
}

}  // namespace
