// The daily bonus and the challenges played by the real binary headless on
// one profile: the bonus's entry, five days of collections and a broken
// streak over successive runs with their own clocks; and a daily challenge
// rolled on goals one race meets, started from its row, raced by the
// autopilot and claimed.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using testing_support::Events;
using testing_support::FrameStarting;
using testing_support::ReadFile;
using testing_support::RunGame;
using testing_support::TempDir;

// 1280x720: the daily bonus's collect button, the top bar's challenges
// button, the first daily row's Go, the result window's "next".
constexpr const char* kCollect = "0.5 0.744";
// Taps are given as fractions of the window's width and height, so "0.8203 0.178" is roughly pixel
// 1050, 128 at 1280x720.
constexpr const char* kTasks = "0.8203 0.178";
constexpr const char* kFirstDailyGo = "0.836 0.264";
constexpr const char* kNext = "0.609 0.769";

std::string Entry(const std::string& printed, const std::string& key) {
    return testing_support::PrintedEntry(printed, key);
}

// Each test gets one temporary directory whose prefs live through all its runs. Every Run is a new
// process, so whatever one run leaves for the next has to pass through that directory.
struct RewardsRun : ::testing::Test {
    // The directory must stay declared before prefs, because members are initialised in
    // declaration order and prefs is built from it.
    std::filesystem::path dir = TempDir("rewards_run");
    std::filesystem::path prefs = dir / "prefs";
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Plays the gallery once on the shared profile. Both tutorials are set as done so that they
    // don't get in the way of scripted taps, and the extra arguments go last, after the common
    // ones.
    testing_support::GameRun Run(const std::string& clock, const std::string& script, std::vector<std::string> extra) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game is started to read it. Each run overwrites the script of the
        // one before.
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args = {"--headless", "--prefs", prefs.string(), "--clock", clock, "--trace",
                                         "--script", (dir / "script.txt").string(), "--pref-int", "tutorRace=1",
                                         "--pref-int", "tutorShop=1", "--scene", "Levels"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }
    std::string Store() { return RunGame({"--prefs", prefs.string(), "--print-prefs"}).out; }
    // Collects the payment lines in trace order. The rfind from position 0 matches only texts that
    // begin with "bonus ", so a line that merely mentions a bonus further on is left out.
    std::vector<std::string> Bonuses(const std::string& out) {
        std::vector<std::string> paid;
        for (const auto& e : Events(out))
            if (e.text.rfind("bonus ", 0) == 0) paid.push_back(e.text);
        return paid;
    }
};

// The clocks carry the logic. The first visit at 08:00 stores a collection of 08:30 the day
// before, which makes day 1 due at 08:30, and the first collecting run starts at 08:31. Each later
// run starts 24 hours and 2 minutes after the one before, just late enough to be due and early
// enough to keep the streak.
TEST_F(RewardsRun, FiveDaysOfBonusesThenAStreakBrokenBy49Hours) {
    auto first = Run("2027-01-15T08:00:00", "", {"--frames", "60"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(FrameStarting(Events(first.out), "window DailyBonus open"), -1) << "not due on the first visit";
    auto store = Store();
    EXPECT_EQ(Entry(store, "lastCollected"), "2027.01.14 08:30:00 AM") << "due 30 minutes after the first visit";
    EXPECT_EQ(Entry(store, "daysRunning"), "1");

    const std::string collect = std::string("at 1.5 tap ") + kCollect + "\n";
    const struct Day {
        const char* clock;
        const char* paid;
    } kDays[] = {
        {"2027-01-15T08:31:00", "bonus day 1 paid 50"},  {"2027-01-16T08:33:00", "bonus day 2 paid 100"},
        {"2027-01-17T08:35:00", "bonus day 3 paid 150"}, {"2027-01-18T08:37:00", "bonus day 4 paid 250"},
        {"2027-01-19T08:39:00", "bonus day 5 paid 500"},
    };
    for (const auto& d : kDays) {
        SCOPED_TRACE(d.clock);
        // The same spot is tapped again half a second later, to show that one visit pays once.
        auto run = Run(d.clock, collect + "at 2.0 tap " + kCollect + "\n", {"--seconds", "3"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto ev = Events(run.out);
        const long open = FrameStarting(ev, "window DailyBonus open");
        // The trace counts 60 frames a second, so half a second is about frame 30; the tolerance
        // accepts 29 to 33.
        EXPECT_NEAR(open, 31, 2) << "half a second after entry";
        EXPECT_EQ(Bonuses(run.out), std::vector<std::string>{d.paid}) << "a second tap pays nothing";
    }
    store = Store();
    // The five payments add up: 50 + 100 + 150 + 250 + 500 = 1050.
    EXPECT_EQ(testing_support::IntField(Entry(store, "ProgressManager+Game+p_game"), "currency"), 1050);
    EXPECT_EQ(Entry(store, "daysRunning"), "1") << "day 5 is followed by day 1";
    const auto notifications = nlohmann::json::parse(ReadFile(prefs / "notifications.json"));
    // Five collections leave a single scheduled notification, so they replace one another instead
    // of piling up.
    ASSERT_EQ(notifications["scheduled"].size(), 1u) << notifications.dump();
    EXPECT_EQ(notifications["scheduled"][0]["id"], 1);

    // 49 hours on: day 1 again, due once its first delay has passed.
    auto broken = Run("2027-01-21T09:40:00", collect, {"--seconds", "3"});
    ASSERT_EQ(broken.exitCode, 0) << broken.err;
    EXPECT_GT(FrameStarting(Events(broken.out), "window DailyBonus open"), 0);
    // The window opens, but the tap at 1.5 seconds pays nothing, because the broken streak has
    // started its waiting time over.
    EXPECT_TRUE(Bonuses(broken.out).empty());
    EXPECT_EQ(Entry(Store(), "daysRunning"), "1");
    // 10:11 is 31 minutes after the visit that restarted the streak, just past the same 30 minute
    // delay as on a new profile.
    auto again = Run("2027-01-21T10:11:00", collect, {"--seconds", "3"});
    EXPECT_EQ(Bonuses(again.out), std::vector<std::string>{"bonus day 1 paid 50"});
}

TEST_F(RewardsRun, ADailyChallengeRacedByTheAutopilotIsClaimed) {
    // The game's data with goals one race meets.
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // The challenge file has to be skipped here: copy_file refuses an existing target by default,
    // so a link of that name would make the copy below throw.
    for (const auto& e : std::filesystem::directory_iterator(GRUMBOLD_DATA))
        if (e.path().filename() != "ChallengesConfig.xml") std::filesystem::create_symlink(e.path(), data / e.path().filename());
    std::filesystem::copy_file(std::string(GRUMBOLD_FIXTURES) + "/rewards/ChallengesConfig.xml", data / "ChallengesConfig.xml");
    const std::string levels = ReadFile(std::string(GRUMBOLD_FIXTURES) + "/gallery/p_levels.xml");
    // The same spot is tapped at 2.5 and 101.5 seconds: first it starts the challenge, and after
    // the race it claims it. The race has to be over before "next" is tapped at 97 seconds, so a
    // slower autopilot or a longer track means moving the later times.
    const std::string script = std::string("at 1.5 tap ") + kTasks + "\nat 2.5 tap " + kFirstDailyGo +
                               "\nat 97 tap " + kNext + "\nat 100.5 tap " + kTasks + "\nat 101.5 tap " +
                               kFirstDailyGo + "\n";
    // With seed 2 the first daily challenge is to collect 50 coins, for 100 coins.
    auto run = Run("2027-01-15T08:00:00", script,
                   {"--data", data.string(), "--seed", "2", "--autopilot", "--seconds", "104", "--pref-string",
                    "ProgressManager+Levels+p_levels=" + levels});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    // A missing event gives -1. Each later search starts from the frame of an earlier event, so
    // the checks prove the order of the steps as well as their presence.
    const long rolled = FrameStarting(ev, "challenge Day rolled Coins 50 Coin 100");
    ASSERT_GT(rolled, 0) << run.out.substr(0, 4000);
    const long video = FrameStarting(ev, "ads ShowVideoRewared true", rolled);
    const long launch = FrameStarting(ev, "launch 1_2 fuel=0", rolled);
    ASSERT_GT(video, rolled) << "a daily challenge race asks for a video first";
    // The launch falls on the very frame of the video request and costs no fuel.
    EXPECT_EQ(launch, video);
    const long won = FrameStarting(ev, "result win", launch);
    ASSERT_GT(won, launch);
    EXPECT_GT(FrameStarting(ev, "reward ", launch), launch);
    const long back = FrameStarting(ev, "scene Levels single", won);
    ASSERT_GT(back, won);
    const long ready = FrameStarting(ev, "challenge Day progress ", back);
    ASSERT_GT(ready, back);
    const long claimed = FrameStarting(ev, "challenge Day claimed Coin 100", ready);
    EXPECT_GT(claimed, ready);
    const auto store = Store();
    // The balance starts empty, so exactly 100 also shows that the 50 coins picked up for the goal
    // were not added to it.
    EXPECT_EQ(testing_support::IntField(Entry(store, "ProgressManager+Game+p_game"), "currency"), 100)
        << "a challenge race pays no race reward; the claim pays 100";
    // The state of the challenges is kept inside the settings record, not in an entry of its own.
    const auto settings = Entry(store, "ProgressManager+Settings+p_settings");
    EXPECT_NE(settings.find("<Completed>true</Completed>"), std::string::npos);
    EXPECT_NE(settings.find("<chalengesStart>true</chalengesStart>"), std::string::npos)
        << "set until the next normal race";
}

}  // namespace
