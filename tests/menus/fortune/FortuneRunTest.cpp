// The wheel closing under a quick tap, played by the real binary headless:
// over the garage the wheel is opened, a back closes it and its coin spin is
// tapped a tenth of a second later, while it shrinks away; car select's
// wheel then takes a coin spin of its own. Only that spin is charged and it
// pays its prize: no coins go to a spin that never turned.
#include "menus/rewards/fortune/FortuneSettings.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::Events;
using testing_support::IntField;
using testing_support::RunGame;
using testing_support::TempDir;

// 1280x720: the garage's and car select's wheel buttons, the wheel's coin
// spin (where its STOP comes).
constexpr const char* kGarageWheel = "0.0714 0.1652";
constexpr const char* kCarSelectWheel = "0.219 0.086";
constexpr const char* kCoinSpin = "0.758 0.789";

TEST(FortuneRun, ACoinSpinTappedAsTheWheelClosesIsNeitherChargedNorLost) {
    const auto dir = TempDir("fortune_run");
    const std::string script = std::string("at 1.0 tap ") + kGarageWheel + "\nat 1.5 back\nat 1.6 tap " + kCoinSpin +
                               "\nat 2.5 back\nat 5.0 tap " + kCarSelectWheel + "\nat 6.0 tap " + kCoinSpin +
                               "\nat 7.5 tap " + kCoinSpin + "\n";
    std::ofstream(dir / "script.txt") << script;
    const auto prefs = (dir / "prefs").string();
    const auto run = RunGame({"--headless", "--trace", "--prefs", prefs, "--script", (dir / "script.txt").string(),
                              "--scene", "ShopNew 2", "--pref-int", "tutorRace=1", "--pref-int", "tutorShop=1",
                              "--pref-string", "ProgressManager+Game+p_game=<Game><currency>5000</currency></Game>",
                              "--seconds", "14"});
    const auto store = RunGame({"--prefs", prefs, "--print-prefs"}).out;
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> spins;
    for (const auto& e : Events(run.out))
        if (e.text.rfind("spin ", 0) == 0) spins.push_back(e.text);
    ASSERT_EQ(spins.size(), 1u) << "car select's spin, and only it: " << run.out.substr(0, 4000);
    // "spin coins SECTOR coins|fuel|none AMOUNT"
    std::istringstream words(spins[0]);
    std::string spin, kind, sector, pays;
    int amount = 0;
    words >> spin >> kind >> sector >> pays >> amount;
    EXPECT_EQ(kind, "coins");
    const int won = pays == "coins" ? amount : 0;
    const auto game = testing_support::PrintedEntry(store, "ProgressManager+Game+p_game");
    EXPECT_EQ(IntField(game, "currency"), 5000 - FortuneSettings::Load().pTicketPrice + won) << spins[0];
    EXPECT_EQ(testing_support::PrintedEntry(store, "fortuneUnpaidPrize"), "") << "nothing owed";
}

}  // namespace
