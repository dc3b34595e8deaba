// The play-time gift bar played by the real binary headless, from the tap
// screen to the first location's gallery with the network on and the time
// service a loopback server: gift 0 is not there before a quarter of the
// shipped 600 s is played, then pays 3 rockets once; without the network
// the same taps pay nothing.
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace testing_support;

// 1280x720 (see the README): the tap screen, the first location's card, the
// gift bar's first gift.
constexpr const char* kTapScreen = "0.5 0.5";
constexpr const char* kLocation1 = "0.11 0.5";
constexpr const char* kGift0 = "0.439 0.283";

struct Printed {
    std::string out;
    std::string operator[](const std::string& key) const {
        const std::string entry = PrintedEntry(out, key);
        return entry.empty() ? "0" : entry;
    }
};

// The gallery is up about 9 s in, where the play-time clock starts: 140 s
// played before make 150 s about 19 s in.
std::pair<GameRun, Printed> Play(bool network, const std::string& timeUrl) {
    const auto dir = TempDir("gift_run");
    std::ofstream(dir / "script.txt") << "at 4.0 tap " << kTapScreen << "\nat 7.5 tap " << kLocation1 << "\nat 13 tap "
                                      << kGift0 << "\nat 24 tap " << kGift0 << "\nat 27 tap " << kGift0 << "\n";
    std::vector<std::string> args = {"--headless", "--prefs", (dir / "prefs").string(), "--trace", "--script",
                                     (dir / "script.txt").string(), "--seconds", "30", "--clock",
                                     "2027-01-15T08:00:00", "--pref-int", "tutorRace=1", "--pref-int", "tutorShop=1",
                                     "--pref-string", "_SaveFistTimeOnSecond=140", "--net-address", "time=" + timeUrl};
    if (network) args.insert(args.end(), {"--network", "on"});
    auto run = RunGame(args);
    Printed store{RunGame({"--prefs", (dir / "prefs").string(), "--print-prefs"}).out};
    std::filesystem::remove_all(dir);
    return {run, store};
}

TEST(GiftBarRun, WithTheNetworkTheFirstGiftPaysThreeRocketsOnceAQuarterIsPlayed) {
    FixedAnswerServer time("/api/ip", 200, R"({"datetime": "2027-01-15T08:00:00.000000+00:00"})");
    const auto [run, store] = Play(true, time.Url());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    EXPECT_GT(FrameOf(ev, "http time 200"), 0);
    const long gallery = FrameOf(ev, "scene Levels single");
    ASSERT_GT(gallery, 0) << run.out;
    const long early = FrameStarting(ev, std::string("input tap ") + kGift0);
    const long late = FrameStarting(ev, std::string("input tap ") + kGift0, early);
    ASSERT_GT(early, gallery);
    ASSERT_GT(late, early);
    EXPECT_EQ(FrameOf(ev, "window GoldPanel open", early), FrameOf(ev, "window GoldPanel open", late - 1))
        << "the tap before a quarter is played opens nothing";
    EXPECT_GT(FrameOf(ev, "window GoldPanel open", late - 1), late - 1);
    EXPECT_EQ(Count(ev, "window GoldPanel open"), 1) << "the third tap pays nothing more";
    EXPECT_EQ(Count(ev, "analytics CanvasBitcoins 1 1"), 1);
    EXPECT_EQ(store["numRocket"], "3");
    EXPECT_EQ(store["_isActiveGift_0"], "1");
    EXPECT_EQ(store["key_isActivedGift_0"], "1");
    EXPECT_EQ(store["_isActiveGift_1"], "0");
}

TEST(GiftBarRun, WithoutTheNetworkTheBarStandsStillAndPaysNothing) {
    FixedAnswerServer time("/api/ip", 200, R"({"datetime": "2027-01-15T08:00:00.000000+00:00"})");
    const auto [run, store] = Play(false, time.Url());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    EXPECT_GT(FrameOf(ev, "scene Levels single"), 0);
    EXPECT_EQ(FrameStarting(ev, "http time"), -1);
    EXPECT_EQ(Count(ev, "window GoldPanel open"), 0);
    EXPECT_EQ(store["numRocket"], "0");
    EXPECT_EQ(store["_isActiveGift_0"], "0");
    EXPECT_EQ(store["_SaveFistTimeOnSecond"], "140") << "an offline run counts no play time";
}

}  // namespace
