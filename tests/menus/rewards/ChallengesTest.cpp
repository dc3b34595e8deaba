// Challenges: the reward and goal formula, the period rolls on a fake clock,
// the daily kinds, the rows' progress, the claim, and the challenge races
// started from the rows (through the launch road, for free; a daily one
// after its video).
#include "core/progress/ProgressDates.h"
#include "core/time/DeviceClock.h"
#include "engine/math/Random.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "core/config/Config.h"
#include "menus/rewards/challenges/ChallengesConfig.h"
#include "menus/rewards/challenges/ChallengesController.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/menus/gallery/GalleryFixture.h"

#include <map>
#include <set>

namespace menus_test {
namespace {

using C = ChallengesController;
using MT = ChallengesItem::MissionType;
using RT = ChallengesItem::RewardType;
using CT = ChallengesItem::ChallengsType;

// Fixture for challenge tests that run on the gallery world. The loaded ChallengesConfig is
// dropped before and after each test, so a tuning written by one test does not reach the next. A
// test has to call OpenGallery before it uses Panel(), because the panel found in the world is
// dereferenced straight away.
struct Challenges : GalleryTest {
    testing_support::DataSandbox data{true};

    /// A tuning of the given values (the rest as the edge cases of the formula need them).
    void Tuning(const std::string& xml) {
        // The file is written before the reset, so that the next read of the config loads this XML
        // and not a tuning already in memory.
        data.Write("ChallengesConfig.xml", xml);
        ChallengesConfig::Reset();
    }
    void SetUp() override {
        GalleryTest::SetUp();
        ChallengesConfig::Reset();
    }
    void TearDown() override {
        ChallengesConfig::Reset();
        GalleryTest::TearDown();
    }
    // The clock reads its start plus the time the world has run, so the run time is taken off
    // first. With 12 s run, asking for 1000 sets the start to 988 and the clock reads 1000 now;
    // later frames move it on from there.
    void SetNow(double unix) { world->clock().SetStart(unix - world->time().realtimeSinceStartup); }
    double Now() const { return grumbold::DeviceNowUnix(); }
    progress::Settings& settings() { return pm().settings(); }
    ChallengesController& Panel() { return *world->FindObjectOfType<ChallengesController>(true); }
    // Switching the panel off first makes switching it on a real change even when it is already
    // shown. That change makes the panel look at its timers, which is how a test reaches a due
    // roll without calling Daily, Wekly or Month itself.
    void OpenPanel() {
        Panel().gameObject().SetActive(false);
        Panel().gameObject().SetActive(true);
    }
};

// The expected numbers follow base * (1 + LocationCoeff * (rank - 1) + period coefficient), a day
// having no period part. Daily coins at rank 4 are 100 * (1 + 0.5 * 3) = 250. Weekly coins at rank
// 2 are 500 * (1 + 0.5 + 1) = 1250: the coefficients are added, as multiplying them would give
// 1500. Rank 0 falls below the base, 100 * 0.5 = 50. Spins keep their base of 2 while the goal
// beside them still grows, from 5 kills to 15 at rank 5.
TEST_F(Challenges, RewardsAndGoalsGrowWithTheLocationAndThePeriod) {
    Tuning(R"(<ChallengesConfig><Kilcist><SaltoColl>4</SaltoColl><KilsColl>5</KilsColl><CoinsColl>300</CoinsColl>
        <CubkiColl>2</CubkiColl></Kilcist><Coefficient><LocationCoeff>0.5</LocationCoeff><WeeklyCoeff>1</WeeklyCoeff>
        <MonthCoeff>2</MonthCoeff></Coefficient><reward><Coins>100</Coins><Fuel>2</Fuel><Spins>2</Spins>
        <CoinsW>500</CoinsW><CoinsM>1000</CoinsM></reward></ChallengesConfig>)");
    struct Case {
        const char* name;
        int pack;
        CT period;
        MT mission;
        RT reward;
        int revard, kilkist;
    } kCases[] = {
        {"daily coins, pack 1 (rank 1)", 1, CT::Day, MT::Coins, RT::Coin, 100, 300},
        {"daily coins, pack 3 (rank 4)", 3, CT::Day, MT::Coins, RT::Coin, 250, 750},
        {"daily coins, pack 5 (rank 3)", 5, CT::Day, MT::Coins, RT::Coin, 200, 600},
        {"daily fuel, pack 4 (rank 5)", 4, CT::Day, MT::Flips, RT::Fuel, 6, 12},
        {"daily spins do not grow with the location", 4, CT::Day, MT::Kills, RT::Spin, 2, 15},
        {"daily spins at pack 1", 1, CT::Day, MT::Cubki, RT::Spin, 2, 2},
        {"weekly coins, pack 2 (rank 2)", 2, CT::Week, MT::Kills, RT::Coin, 1250, 12},
        {"monthly coins, pack 1", 1, CT::Month, MT::Cubki, RT::Coin, 3000, 6},
        {"an unknown pack counts as rank 0", 9, CT::Day, MT::Coins, RT::Coin, 50, 150},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The rank depends on the active pack but is not its number: packs 3, 4 and 5 have ranks
        // 4, 5 and 3. The pack must be set before the call below, which works from it.
        pm().levels().activePack = static_cast<std::uint8_t>(c.pack);
        C::FORREWARDANDKOLL(c.period, c.mission, c.reward, 1);
        // The record is read back for the same period and slot 1 that the call was given. Goals
        // are whole numbers: the weekly kills come to 5 * 2.5 = 12.5 and are stored as 12.
        const auto& r = *C::RecordOf(settings(), c.period, 1);
        EXPECT_EQ(r.revard, c.revard);
        EXPECT_EQ(r.kilkist, c.kilkist);
    }
}

TEST_F(Challenges, ANewProfileRollsEveryPeriodOnceAndThePeriodsRollOnTime) {
    OpenGallery();
    OpenPanel();
    // The stored roll, to the second.
    const double start = ProgressDates::Parse(settings().TimerDaily)->ToUnixSeconds();
    // Opening the gallery and then the panel may leave five rolls between them: three for the day,
    // one for the week and one for the month. A repeated roll at the second opening would raise
    // the count.
    auto rolled = Take("challenge");
    EXPECT_EQ(std::count_if(rolled.begin(), rolled.end(), [](auto& s) { return s.find(" rolled ") != std::string::npos; }), 5);
    EXPECT_FALSE(settings().TimerDaily.empty());
    EXPECT_NE(prefs.GetString("ProgressManager+Settings+p_settings").find("<TimerMonth>"), std::string::npos)
        << "saved at the roll";
    // Each step counts from the first stored roll, not from the step before. A period rolls when
    // more than its length has passed, so 86400 s is still too early and 86401 s is enough. The
    // last step lies 23 days after the week's roll in the step before it, so the week is over
    // again together with the month.
    struct Step {
        const char* name;
        double since;
        std::vector<const char*> periods;
    } kSteps[] = {
        {"at once", 0, {}},
        {"exactly a day later", 86400, {}},
        {"a second past a day", 86401, {"Day"}},
        {"a week and a second after the start", 7 * 86400 + 1, {"Day", "Week"}},
        {"thirty days and a second", 30 * 86400 + 1, {"Day", "Week", "Month"}},
    };
    for (const auto& s : kSteps) {
        SCOPED_TRACE(s.name);
        SetNow(start + s.since);
        OpenPanel();
        // Only the text before the first space, the period's name, is kept, so the three daily
        // lines fold into one entry of the set.
        std::set<std::string> periods;
        for (const auto& line : Take("challenge"))
            if (line.find(" rolled ") != std::string::npos) periods.insert(line.substr(0, line.find(' ')));
        EXPECT_EQ(periods, std::set<std::string>(s.periods.begin(), s.periods.end()));
    }
}

// PeriodOver is asked directly, with a stored text, a length in days and the present, so no
// gallery is needed. A text that cannot be parsed makes the period over, which leads to a fresh
// roll instead of a challenge that never ends. A readable date with no time gone by does not.
TEST_F(Challenges, AnUnreadableTimerCountsAsNeverRolled) {
    const auto now = grumbold::DeviceNow();
    EXPECT_TRUE(C::PeriodOver("", 1, now));
    EXPECT_TRUE(C::PeriodOver("15/01/2027 08:00:00", 1, now)) << "another culture's form";
    EXPECT_TRUE(C::PeriodOver("not a date", 30, now));
    EXPECT_FALSE(C::PeriodOver(ProgressDates::Format(now), 1, now));
    EXPECT_TRUE(log.Has("does not read"));
}

// The third mission is a fixed function of the first two in their order: Coins then Flips gives
// Kills, but Flips then Coins gives Cubki. The table holds all 4 * 3 = 12 ordered pairs of
// different missions, so a change to ThirdMission has to be made here as well.
TEST_F(Challenges, TheDailyKindsAreEachRewardOnceAndThreeDifferentMissions) {
    OpenGallery();
    // The third daily mission by the first two.
    const std::map<std::pair<MT, MT>, MT> kThird = {
        {{MT::Coins, MT::Flips}, MT::Kills}, {{MT::Coins, MT::Cubki}, MT::Kills}, {{MT::Coins, MT::Kills}, MT::Cubki},
        {{MT::Flips, MT::Coins}, MT::Cubki}, {{MT::Flips, MT::Cubki}, MT::Kills}, {{MT::Flips, MT::Kills}, MT::Coins},
        {{MT::Cubki, MT::Coins}, MT::Flips}, {{MT::Cubki, MT::Flips}, MT::Coins}, {{MT::Cubki, MT::Kills}, MT::Flips},
        {{MT::Kills, MT::Coins}, MT::Cubki}, {{MT::Kills, MT::Flips}, MT::Coins}, {{MT::Kills, MT::Cubki}, MT::Flips},
    };
    for (const auto& [two, third] : kThird)
        EXPECT_EQ(C::ThirdMission(two.first, two.second), third) << int(two.first) << " then " << int(two.second);
    std::set<std::pair<MT, MT>> pairs;
    std::set<std::string> firstOfRuns;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding the shared generator fixes the draws of this pass. Daily rolls whenever it is
        // called, whatever the timers say, so forty rolls can follow one another on an unmoved
        // clock.
        engine::Random::Shared().Seed(seed);
        Panel().Daily();
        const auto& d = settings().dailyChal;
        std::set<RT> rewards{d[0].RT, d[1].RT, d[2].RT};
        EXPECT_EQ(rewards.size(), 3u);
        EXPECT_NE(d[0].MT, d[1].MT);
        EXPECT_EQ(d[2].MT, kThird.at({d[0].MT, d[1].MT}));
        pairs.insert({d[0].MT, d[1].MT});
        EXPECT_NE(d[2].MT, d[0].MT);
        EXPECT_NE(d[2].MT, d[1].MT);
        // One text for each first mission with its reward. Four missions with a fixed reward, or
        // three rewards with a fixed mission, could give at most 4 different texts, so the check
        // for more than 4 needs both to vary.
        firstOfRuns.insert(std::to_string(int(d[0].MT)) + std::to_string(int(d[0].RT)));
        // The week and month records carry over from the seed before. Their missions are compared
        // once both rolls are done, so the month, rolled last, must not repeat what the week has
        // just drawn.
        Panel().Wekly();
        Panel().Month();
        EXPECT_NE(settings().weekChal.MT, Panel().Month1->MT) << "the week's against the month row's";
        EXPECT_NE(settings().monthChal.MT, settings().weekChal.MT);
        EXPECT_EQ(settings().weekChal.RT, RT::Coin);
        EXPECT_EQ(settings().monthChal.RT, RT::Coin);
    }
    EXPECT_GT(firstOfRuns.size(), 4u) << "the seed changes the draws";
    EXPECT_GT(pairs.size(), 8u) << "most pairs of the first two missions came up";
}

// The flip chooses between the two rewards the first one leaves over: after Spin, heads gives Coin
// and tails gives Fuel. The order of the draws inside Daily is part of what is tested, so a new
// draw placed before the first reward or the flip would put the replay below out of step.
TEST_F(Challenges, TheSecondDailyRewardFollowsTheFirstAndACoinFlip) {
    OpenGallery();
    // The second daily reward by the first and the flip that follows its draw
    // (heads: the flip came up 1).
    const std::map<std::pair<RT, bool>, RT> kSecond = {
        {{RT::Spin, true}, RT::Coin}, {{RT::Spin, false}, RT::Fuel}, {{RT::Fuel, true}, RT::Spin},
        {{RT::Fuel, false}, RT::Coin}, {{RT::Coin, true}, RT::Spin}, {{RT::Coin, false}, RT::Fuel},
    };
    std::set<std::pair<RT, bool>> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // The roll's first two draws, made again from the same seed.
        engine::Random draws(seed);
        const auto first = static_cast<RT>(draws.Range(0, 3));
        const bool heads = draws.Range(0, 2) == 1;
        engine::Random::Shared().Seed(seed);
        Panel().Daily();
        const auto& d = settings().dailyChal;
        // The replay has a generator of its own and takes nothing from the shared one. If the two
        // still disagree on the first reward, the lookup below has no meaning, so the test stops
        // here.
        ASSERT_EQ(d[0].RT, first);
        EXPECT_EQ(d[1].RT, kSecond.at({first, heads})) << "after " << int(first) << (heads ? ", heads" : ", tails");
        seen.insert({first, heads});
    }
    EXPECT_EQ(seen.size(), kSecond.size()) << "every first reward came up with both sides of the flip";
}

// The second run starts over the first one's records, so equal lines mean that the seed decided
// the outcome and not what was stored. The trace is not emptied before the loop: opening the
// gallery must leave no challenge lines, or the first run would be the longer one.
TEST_F(Challenges, TheSameSeedRollsTheSameChallenges) {
    OpenGallery();
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        engine::Random::Shared().Seed(77);
        Panel().Daily();
        Panel().Wekly();
        Panel().Month();
        for (const auto& line : Take("challenge")) run.push_back(line);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// The record is changed through the reference that Record() returns, and INIT then reads it into
// the row. The bar is the count over the goal, 480 / 500 = 0.96. A goal of 0 cannot be divided by,
// so it needs its own answer.
TEST_F(Challenges, ARowShowsItsProgressAndAGoalOfZeroIsAFullBar) {
    OpenGallery();
    OpenPanel();
    auto& row = *Panel().Day1;
    auto& record = *row.Record();
    // A goal the tuning no longer gives (it is at least 1), but a store
    // written by an older game may hold.
    record.kilkist = 0;
    Take("challenge");
    row.INIT();
    EXPECT_FLOAT_EQ(row.Fill->fillAmount, 1.0f);
    EXPECT_TRUE(row.takeRevards) << "a goal of 0 is met";
    record.kilkist = 500;
    record.MT = MT::Coins;
    record.collectedCoins = 480;
    // Drops what the first INIT wrote, so that the last check sees the second one's line alone.
    Take("challenge");
    row.INIT();
    EXPECT_FLOAT_EQ(row.Fill->fillAmount, 0.96f);
    EXPECT_EQ(row.Opis->text, "COLLECT 500 COINS");
    EXPECT_EQ(Take("challenge"), std::vector<std::string>{"Day progress 480/500"});
}

TEST_F(Challenges, AClaimPaysItsKindOnceAndMarksTheChallengeDone) {
    OpenGallery();
    OpenPanel();
    auto& game = pm().game();
    // Fuel is checked as a difference, so its state is fixed first: finite, at 20, last added now.
    // The reset comes after these writes, so that the energy logic starts from them.
    game.isInfinite = false;
    game.energy = 20;
    game.lastAddedDate = ProgressDates::Format(grumbold::DeviceNow(), GameEnergyLogic::dddateFormat);
    GameEnergyLogic::Reset();
    struct Case {
        RT reward;
        int amount;
    } kCases[] = {{RT::Coin, 120}, {RT::Fuel, 7}, {RT::Spin, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(int(c.reward));
        // The week's row serves all three kinds, though a week's own roll gives Coin, because the
        // claim goes by the reward in the record. Emptying the record also clears the Completed
        // mark and the raised counters left by the case before.
        auto& row = *Panel().Week1;
        auto& record = *row.Record();
        record = {};
        record.RT = c.reward;
        record.MT = MT::Kills;
        record.kilkist = 3;
        record.killEnemy = 3;
        record.revard = c.amount;
        row.INIT();
        // Read after INIT and before the taps, so the differences below hold the claim alone. The
        // second tap must add nothing: the coin case goes up by 120, not 240.
        const int coins = pm().game().currency, spins = pm().game().freespins,
                  fuel = GameEnergyLogic::instance()->Energy();
        ASSERT_TRUE(row.takeRevards);
        Tap(&row.Go->gameObject());
        Tap(&row.Go->gameObject());
        EXPECT_EQ(pm().game().currency - coins, c.reward == RT::Coin ? c.amount : 0);
        EXPECT_EQ(pm().game().freespins - spins, c.reward == RT::Spin ? c.amount : 0);
        EXPECT_EQ(GameEnergyLogic::instance()->Energy() - fuel, c.reward == RT::Fuel ? c.amount : 0);
        EXPECT_TRUE(record.Completed);
        // The claim raises all four counters, not just the killEnemy count this mission uses, so
        // the goal of 3 stays met whichever of them is read.
        for (int counter : {record.collectedCoins, record.collectedCup, record.killEnemy, record.makeFlip})
            EXPECT_EQ(counter, 1000000);
        EXPECT_FALSE(row.Exit->interactable);
        Seconds(3.1);
        EXPECT_TRUE(row.Exit->interactable);
        EXPECT_EQ(Take("challenge").back(), "Week claimed " + std::string(c.reward == RT::Coin ? "Coin" : c.reward == RT::Fuel ? "Fuel" : "Spin") + " " + std::to_string(c.amount));
    }
}

// The race a row starts: its scene, its level, its flags.
struct ChallengeRaces : Challenges {
    void SetUp() override {
        Challenges::SetUp();
        // Empty scenes from 1_1 to 5_4 are enough for a launch to find its target. There is none
        // for pack 9, which the test of a missing scene relies on.
        for (int p = 1; p <= 5; ++p)
            for (int c = 1; c <= 4; ++c) world->scenes().Register(std::to_string(p) + "_" + std::to_string(c), [](engine::World&) {});
        OpenGallery();
        OpenPanel();
    }
    // Gives a row a fresh, unmet challenge of the wanted mission. takeRevards is cleared after
    // INIT because INIT works it out anew. The pack and its level 5 are set last, since the race
    // is chosen from them only when GoToLevel is called.
    ChallengesItem& Prepare(const engine::Handle<ChallengesItem>& handle, MT mission, int pack, bool fifthOpen) {
        auto& row = *handle;
        auto& record = *row.Record();
        record = {};
        record.MT = mission;
        record.kilkist = 10;
        row.INIT();
        row.takeRevards = false;
        pm().levels().activePack = static_cast<std::uint8_t>(pack);
        pm().levels().Pack(pack).Level(5).isOpen = fifthOpen;
        return row;
    }
};

// The mission picks the scene within the pack: Cubki 1, Coins 2, Kills 3, Flips 4. The level is
// the same number, plus 4 when the row is weekly or the pack's level 5 is open. Daily kills run
// level 3 with it closed and 3 + 4 = 7 with it open, both in scene 3_3.
TEST_F(ChallengeRaces, EachRowStartsItsRaceByMissionPeriodAndLocation) {
    ServeVideos(sdk::ShowOutcome::Complete);
    struct Case {
        const char* name;
        bool daily;
        MT mission;
        int pack;
        bool fifthOpen;
        const char* launch;
        int level;
    } kCases[] = {
        {"daily kills, pack 3 with its level 5 open", true, MT::Kills, 3, true, "3_3 fuel=0", 7},
        {"daily kills, pack 3 with its level 5 closed", true, MT::Kills, 3, false, "3_3 fuel=0", 3},
        {"weekly kills always level 7", false, MT::Kills, 3, false, "3_3 fuel=0", 7},
        {"daily coins, pack 3", true, MT::Coins, 3, false, "3_2 fuel=0", 2},
        {"daily wins, pack 1", true, MT::Cubki, 1, false, "1_1 fuel=0", 1},
        {"weekly flips, pack 2", false, MT::Flips, 2, true, "2_4 fuel=0", 8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& row = Prepare(c.daily ? Panel().Day2 : Panel().Week1, c.mission, c.pack, c.fifthOpen);
        // Cleared so that the true found after the launch comes from this case and not from the
        // one before.
        settings().chalengesStart = false;
        trace.clear();
        const int fuel = GameEnergyLogic::instance()->Energy();
        row.GoToLevel();
        Frames(90);
        EXPECT_EQ(Take("launch"), std::vector<std::string>{c.launch});
        const auto sounds = Take("sound");
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "car_gas"), sounds.end());
        const auto& s = settings();
        EXPECT_TRUE(s.chalengesStart);
        // The flags are compared for both outcomes, because the settings live on through the loop:
        // a start must also clear the period and mission flags that the previous case set.
        EXPECT_EQ(s.StartDailt, c.daily);
        EXPECT_EQ(s.StartWeek, !c.daily);
        EXPECT_FALSE(s.StartMonth);
        EXPECT_EQ(s.forDailyStart, c.daily ? 1 : 0);
        EXPECT_EQ(s.StartMissionsKils, c.mission == MT::Kills);
        EXPECT_EQ(s.StartMissionsCoin, c.mission == MT::Coins);
        EXPECT_EQ(s.StartMissionsCups, c.mission == MT::Cubki);
        EXPECT_EQ(s.StartMissionsFlips, c.mission == MT::Flips);
        EXPECT_EQ(pm().levels().activeLevel, c.level);
        EXPECT_EQ(GameEnergyLogic::instance()->Energy(), fuel) << "no fuel is taken";
        // The launch has left the gallery, so it is loaded again and given time to settle. The
        // rows belong to that scene, which is why each case looks its row up anew through Panel().
        world->scenes().LoadScene("Levels");
        Seconds(1.2);
        OpenPanel();
    }
}

TEST_F(ChallengeRaces, AFailedVideoShowsTheFailurePanelAndChangesNothing) {
    ServeVideos(sdk::ShowOutcome::EarlyClose);
    auto& row = Prepare(Panel().Day1, MT::Coins, 2, false);
    // Taken after Prepare, which changes the record itself. Comparing the whole serialized
    // settings covers the start flags and the counters in one check.
    const auto before = XML::Serialize(settings());
    Take("window");
    row.GoToLevel();
    Frames(150);
    EXPECT_TRUE(Take("launch").empty());
    EXPECT_EQ(Take("window"), std::vector<std::string>{"fb_ConnectionFailed open"});
    EXPECT_EQ(XML::Serialize(settings()), before);
}

TEST_F(ChallengeRaces, AMissingRaceSceneSetsNoFlag) {
    auto& row = Prepare(Panel().Month1, MT::Coins, 2, false);
    // Set after Prepare, which looks up the given pack's level 5. The month's row needs no video,
    // so the launch is tried directly and must fail before it writes a flag or the active level.
    pm().levels().activePack = 9;  // no scene "9_2"
    const auto before = XML::Serialize(settings());
    const int level = pm().levels().activeLevel;
    row.GoToLevel();
    Frames(10);
    EXPECT_TRUE(Take("launch").empty());
    EXPECT_EQ(XML::Serialize(settings()), before);
    EXPECT_EQ(pm().levels().activeLevel, level);
    EXPECT_TRUE(log.Has("is not in this build"));
}

// The tuning's goals, coefficients and rewards within what the challenges can
// use, each value outside taking the shipped one, with its line.
TEST(ChallengesConfigFile, ItsNumbersAreHeldToWhatTheChallengesCanUse) {
    SerializableClasses::LoadReport report;
    const auto* shipped = Config::BuiltInRecord<ChallengesConfig>(ChallengesConfig::kAssetName);
    ASSERT_TRUE(shipped);
    // A value out of range is replaced by the shipped one, not moved to the nearest limit: 1e30
    // becomes 1000, not 100000. Likewise -300 becomes 300 because that is the shipped goal, not
    // because its sign is dropped. NaN needs care in a range check, as comparing it with either
    // limit is false. The 7 and the 120 are in range and stay.
    auto c = Config::Parse<ChallengesConfig>(
        "<ChallengesConfig><Kilcist><CoinsColl>-300</CoinsColl><KilsColl>7</KilsColl><SaltoColl>0</SaltoColl></Kilcist>"
        "<Coefficient><LocationCoeff>INF</LocationCoeff></Coefficient><reward><Spins>NaN</Spins>"
        "<Coins>120</Coins><CoinsM>1e30</CoinsM></reward></ChallengesConfig>",
        report, shipped);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Kilcist.CoinsColl, 300);
    EXPECT_EQ(c->Kilcist.KilsColl, 7);
    EXPECT_EQ(c->Kilcist.SaltoColl, 3) << "a goal of 0 is met before the challenge is played";
    EXPECT_EQ(c->Coefficient.LocationCoeff, 0.5f);
    EXPECT_EQ(c->reward.Spins, 1.0f);
    EXPECT_EQ(c->reward.Coins, 120.0f);
    EXPECT_EQ(c->reward.CoinsM, 1000.0f);
    // Each line names the field's path, the value as read, its limits and the replacement. The
    // order of the lines is left open.
    for (const char* line : {"Kilcist/CoinsColl -300 is outside 1..100000; the shipped 300 is used",
                             "Kilcist/SaltoColl 0 is outside 1..1000; the shipped 3 is used",
                             "Coefficient/LocationCoeff INF is outside 0..10; the shipped 0.5 is used",
                             "reward/Spins NaN is outside 1..100; the shipped 1 is used",
                             "reward/CoinsM 1e+30 is outside 1..100000; the shipped 1000 is used"})
        EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
}

}  // namespace
}  // namespace menus_test
