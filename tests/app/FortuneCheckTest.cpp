// The wheel of fortune driven through the real binary as a player's taps
// drive it, on the check scene that opens it over a menu screen: a new
// profile's free and video spins, the free spin's wait on the clock, a
// video that fails to show, and the coin spin at exactly its price.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// The buttons on a 1280x720 screen; a stop button takes its spin button's place.
constexpr const char* kFree = "0.7578 0.4222";
constexpr const char* kVideo = "0.7578 0.6056";
constexpr const char* kBuy = "0.7578 0.7889";
constexpr const char* kClock = "2026-03-14T10:00:00";

// std::to_string writes six decimals, so Tap(1, kFree) gives "at 1.000000 tap 0.7578 0.4222" with
// a line end. That line end is what lets scripts be joined with a plain +.
std::string Tap(double at, const char* where) { return "at " + std::to_string(at) + " tap " + where + "\n"; }
/// A spin and its stop tapped 1.5 s later.
std::string Spin(double at, const char* where) { return Tap(at, where) + Tap(at + 1.5, where); }

// One player's profile in a temporary folder. Runs on the same Wheel share its prefs, so a later
// run meets what an earlier one stored; a test that needs a fresh profile makes a new Wheel. The
// destructor deletes the folder, so Run and Stored must be called while the Wheel lives.
struct Wheel {
    std::filesystem::path dir = TempDir("fortune");
    std::string prefs() const { return (dir / "prefs").string(); }
    ~Wheel() { std::filesystem::remove_all(dir); }

    testing_support::GameRun Run(const std::string& script, double seconds, const std::string& clock = kClock,
                                 std::vector<std::string> extra = {}) {
        // The unnamed stream closes at the end of this statement, so the script is whole on disk
        // before the game starts. Each run overwrites the script of the one before.
        std::ofstream(dir / "s.txt") << script;
        std::vector<std::string> args{"--headless", "--trace", "--scene", "FortuneCheck", "--prefs", prefs(),
                                      "--clock", clock, "--script", (dir / "s.txt").string(), "--seconds",
                                      std::to_string(seconds)};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }
    // Starts the program once more just to print the prefs, so the checks see what reached the
    // disk and not what the spinning run held in memory.
    std::string Stored() { return RunGame({"--prefs", prefs(), "--print-prefs"}).out; }
};

// Keeps the trace order, so spins[0] is the first spin made. Each entry is the line's details,
// beginning with how the spin was paid for.
std::vector<std::string> Spins(const std::string& out) {
    std::vector<std::string> spins;
    for (const auto& line : testing_support::TraceLines(out))
        if (line.kind == "spin") spins.push_back(line.details);
    return spins;
}

/// The coins a spin line paid: "free 3 coins 200" gives 200, a fuel prize 0.
int CoinsPaid(const std::string& spin) {
    // The space in front and the anchor at the end pick out the prize even when the spin itself
    // was bought with coins: "coins 3 fuel 5" gives 0 and "coins 3 coins 200" gives 200.
    std::smatch m;
    return std::regex_search(spin, m, std::regex(" coins (\\d+)$")) ? std::stoi(m[1]) : 0;
}

int FreeFortuneSeconds() {
    std::ifstream in(std::string(GRUMBOLD_DATA) + "/PriceConfigSettings.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return testing_support::IntField(text, "freeFortune");
}

TEST(FortuneCheck, ANewProfileTakesTheFreeAndTheVideoSpinOneAfterTheOther) {
    Wheel wheel;
    // Taps fall at 1 and 2.5 s, then at 11 and 12.5 s, which leaves the first wheel 8.5 s to come
    // to rest before the video button is tapped.
    auto run = wheel.Run(Spin(1, kFree) + Spin(11, kVideo), 24);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto spins = Spins(run.out);
    ASSERT_EQ(spins.size(), 2u) << run.out;
    EXPECT_EQ(spins[0].rfind("free ", 0), 0u) << spins[0];
    EXPECT_EQ(spins[1].rfind("video ", 0), 0u) << spins[1];
    EXPECT_TRUE(std::regex_match(spins[0], std::regex("free \\d+ (coins|fuel|none) \\d+"))) << spins[0];
    EXPECT_NE(run.out.find(" window Fortune open\n"), std::string::npos);
    const auto stored = wheel.Stored();
    // Dates are stored as year.day.month. The free spin must fall within the first ten seconds of
    // the clock, while the video spin, tapped at 11 s, may have any second of that minute.
    EXPECT_NE(stored.find("fortuneLastFreeSpin = 2026.14.03 10:00:0"), std::string::npos) << stored;
    EXPECT_NE(stored.find("fortuneLastVideoSpin = 2026.14.03 10:00:"), std::string::npos) << stored;
    EXPECT_EQ(testing_support::IntField(stored, "currency"), CoinsPaid(spins[0]) + CoinsPaid(spins[1]));
}

TEST(FortuneCheck, AFreeSpinWaitsTheFreeTimerOnTheClock) {
    const int wait = FreeFortuneSeconds();
    // With a wait over 120 s, the early run below starts more than a minute after 10:00:00, so its
    // clock is still later than the whole 12 s first run.
    ASSERT_GT(wait, 120);
    Wheel wheel;
    ASSERT_EQ(Spins(wheel.Run(Spin(1, kFree), 12).out).size(), 1u);
    // 10:00:02 or so plus the wait, less and more a minute.
    auto at = [](int seconds) {
        char text[32];
        // For example, 3660 seconds give 11:01:00. The day is fixed, so the sum must stay under 14
        // hours (50400 s) to remain a valid time.
        std::snprintf(text, sizeof text, "2026-03-14T%02d:%02d:%02d", 10 + seconds / 3600, seconds / 60 % 60, seconds % 60);
        return std::string(text);
    };
    // The tap comes about a minute before the wait is over. As no spin is made, the stored time
    // stays that of the first run, and the due run below is measured from it too.
    auto early = wheel.Run(Spin(1, kFree), 12, at(wait - 60));
    EXPECT_TRUE(Spins(early.out).empty()) << early.out;
    auto due = wheel.Run(Spin(1, kFree), 12, at(wait + 60));
    ASSERT_EQ(Spins(due.out).size(), 1u) << due.out;
    EXPECT_EQ(Spins(due.out)[0].rfind("free ", 0), 0u);
}

TEST(FortuneCheck, AVideoThatFailsToShowGivesNoSpinAndStoresNothing) {
    Wheel wheel;
    // An output stream creates no folders, and no run has made the prefs folder yet.
    std::filesystem::create_directories(wheel.dir / "prefs");
    std::ifstream shipped(std::string(GRUMBOLD_DATA) + "/services/ads_standin.json");
    std::string settings((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    settings = std::regex_replace(settings, std::regex("\"videoOutcome\": \"complete\""),
                                  "\"videoOutcome\": \"fail-to-show\"");
    // regex_replace returns the text unchanged when nothing matches, so without this check a
    // reworded settings file would leave the video completing.
    ASSERT_NE(settings.find("fail-to-show"), std::string::npos);
    std::ofstream(wheel.dir / "prefs" / "ads_standin.json") << settings;
    auto run = wheel.Run(Spin(1, kVideo), 10);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(" ads ShowVideoRewared false\n"), std::string::npos) << run.out;
    EXPECT_TRUE(Spins(run.out).empty());
    EXPECT_EQ(wheel.Stored().find("fortuneLastVideoSpin"), std::string::npos);
}

TEST(FortuneCheck, CoinsOfExactlyTheTicketPriceBuyOneSpinAndLeaveNothing) {
    std::ifstream in(std::string(GRUMBOLD_DATA) + "/FortuneSettings.xml");
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int price = testing_support::IntField(data, "pTicketPrice");
    ASSERT_GT(price, 0);
    // The price itself and one coin less, each on its own new profile, pin the border from both
    // sides.
    for (int coins : {price, price - 1}) {
        SCOPED_TRACE(coins);
        Wheel wheel;
        auto run = wheel.Run(Spin(1, kBuy) + Spin(12, kBuy), 22, kClock,
                             {"--pref-string", "ProgressManager+Game+p_game=<Game><currency>" + std::to_string(coins) +
                                                   "</currency></Game>"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto spins = Spins(run.out);
        const int stored = testing_support::IntField(wheel.Stored(), "currency");
        if (coins < price) {
            EXPECT_TRUE(spins.empty()) << run.out;
            EXPECT_EQ(stored, coins);
            continue;
        }
        ASSERT_FALSE(spins.empty()) << run.out;
        EXPECT_EQ(spins[0].rfind("coins ", 0), 0u) << spins[0];
        EXPECT_NE(run.out.find(" fortune callback 0\n"), std::string::npos) << "nothing left at the spin's end";
        // A second spin only if the prize paid for it.
        EXPECT_EQ(spins.size(), CoinsPaid(spins[0]) >= price ? 2u : 1u);
        // The starting coins cancel against the first ticket, so one spin leaves just its prize. A
        // second spin costs one more ticket: with a price of 300 and prizes of 500 and 200, 300 -
        // 300 + 500 - 300 + 200 leaves 400, which is 700 - 300.
        int expected = 0;
        for (const auto& s : spins) expected += CoinsPaid(s);
        if (spins.size() == 2) expected -= price;
        EXPECT_EQ(stored, expected);
    }
}

}  // namespace
