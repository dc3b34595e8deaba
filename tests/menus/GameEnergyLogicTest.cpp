// The fuel meter on a fake clock: taking fuel, the refill rule with its
// timer text, overflow from packs, unlimited fuel, the social bonus and the
// stored refill date in its two forms.
#include "core/config/PriceConfig.h"
#include "core/progress/ProgressManager.h"
#include "core/xml/XML.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "services/sdk/NotificationsStandIn.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

constexpr double kFrame = 1.0 / 60;
const engine::DateTime kStart{2026, 3, 1, 10, 0, 0, 0};

struct FuelMeter : ::testing::Test {
    engine::PrefsStore store;
    std::filesystem::path data = testing_support::TempDir("fuel-data");
    std::unique_ptr<engine::World> world;

    // The tuning file is written and the data folder switched before PriceConfig is reset, so the
    // next read finds these numbers: 5 a race, 50 at most, a unit every 3 minutes.
    void SetUp() override {
        PriceConfig tuning;
        tuning.energy.eachStart = 5;
        tuning.energy.maxValue = 50;
        tuning.energy.restoreTime = 3;
        tuning.energy.fuelPack1 = 20;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything reads the file.
        std::ofstream(data / "PriceConfigSettings.xml") << XML::Serialize(tuning);
        previousData_ = engine::Resources::DataDir();
        engine::Resources::SetDataDir(data);
        PriceConfig::Reset();
        engine::Prefs::Install(&store);
        world = std::make_unique<engine::World>();
        world->clock().SetStart(kStart.ToUnixSeconds());
    }
    // The world is destroyed while the store is still installed. The last reset drops this test's
    // tuning, so the next reader loads from the restored folder.
    void TearDown() override {
        world.reset();
        engine::Prefs::Install(nullptr);
        engine::Resources::SetDataDir(previousData_);
        PriceConfig::Reset();
    }
    /// A profile without unlimited fuel holding `amount`, refilled at `date`.
    void Profile(int amount, const std::string& date, bool infinite = false) {
        auto& pm = ProgressManager::instance();
        // Edits a copy and hands it back, which keeps the other fields. Dates read year, day,
        // month: 2026.01.03 is 1 March, the day of kStart.
        auto game = pm.game();
        game.isInfinite = infinite;
        game.energy = amount;
        game.lastAddedDate = date;
        pm.game(game);
    }
    // Rounds to the nearest whole frame, so 179 s become 10740 frames at the rate of kFrame.
    void RunSeconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) world->RunFrame(kFrame);
    }
    std::filesystem::path previousData_;
};

// The stored amount is 0 and the date empty, yet the meter reports the maximum. The race is
// granted without writing a date, so no refill clock starts.
TEST_F(FuelMeter, UnlimitedFuelShowsAFullTankAndTakesNothing) {
    Profile(0, "", true);
    auto* meter = GameEnergyLogic::instance();
    EXPECT_EQ(meter->Energy(), 50);
    EXPECT_TRUE(meter->isEnoughForRace());
    EXPECT_TRUE(meter->GetFuelForRace());
    EXPECT_EQ(meter->Energy(), 50);
    EXPECT_EQ(ProgressManager::instance().game().lastAddedDate, "");
    EXPECT_EQ(meter->gameObject().name(), "_gameEnergy");
    EXPECT_TRUE(meter->gameObject().persistent());
}

// The stored date is an hour old, enough for 20 units. If it were kept, the 5 units taken would be
// back at once, so leaving a full tank has to start the count from now.
TEST_F(FuelMeter, RaceFromAFullTankStartsTheRefillClock) {
    Profile(50, "2026.01.03 09:00:00");
    auto* meter = GameEnergyLogic::instance();
    world->RunFrame(kFrame);
    ASSERT_TRUE(meter->GetFuelForRace());
    EXPECT_EQ(meter->Energy(), 45);
    EXPECT_EQ(ProgressManager::instance().game().energy, 45);
    world->RunFrame(kFrame);
    // Almost 180 s are left here, and almost 1 s after the next run. The timer cuts fractions,
    // hence 02:59 and 00:00 rather than 03:00 and 00:01.
    EXPECT_EQ(meter->FuelTimer, "02:59");
    RunSeconds(179.0);
    EXPECT_EQ(meter->FuelTimer, "00:00");
    EXPECT_EQ(meter->Energy(), 45);
    RunSeconds(1.0);
    EXPECT_EQ(meter->Energy(), 46) << "one unit on the first frame after 180 s";
}

struct RefillCase { const char* name; int amount; int elapsed; int expected; };

// The units earned are the elapsed seconds divided by 180 and rounded down: 500 gives 2, 2000
// gives 11 but only 2 fit, 179 gives 0.
TEST_F(FuelMeter, RefillAddsWholeUnitsUpToTheMaximum) {
    const RefillCase cases[] = {
        {"500 s with 10 missing gives 2", 40, 500, 42},
        {"2000 s with 2 missing gives only 2", 48, 2000, 50},
        {"179 s gives nothing yet", 40, 179, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<engine::World>();
        world->clock().SetStart(kStart.ToUnixSeconds() + c.elapsed);
        Profile(c.amount, "2026.01.03 10:00:00");
        // Drops the meter of the case before, so that instance() starts from the profile just
        // stored.
        GameEnergyLogic::Reset();
        world->RunFrame(kFrame);
        EXPECT_EQ(GameEnergyLogic::instance()->Energy(), c.expected);
    }
}

// A pack may fill past the maximum: 45 + 20 is kept as 65, and the race takes its 5 from that,
// leaving 60.
TEST_F(FuelMeter, PackOverflowsAndIsUsedFirst) {
    Profile(45, "2026.01.03 10:00:00");
    auto* meter = GameEnergyLogic::instance();
    EXPECT_EQ(meter->AddFuel(20), 65);
    RunSeconds(1);
    EXPECT_EQ(meter->Energy(), 65) << "no refill above the maximum";
    ASSERT_TRUE(meter->GetFuelForRace());
    EXPECT_EQ(meter->Energy(), 60);
    // The date has moved on by the second just run, so time spent above the maximum earns no units
    // later.
    EXPECT_EQ(ProgressManager::instance().game().lastAddedDate, "2026.01.03 10:00:01");
}

// One unit short of the price of 5: a refused start must leave the 4 in the tank.
TEST_F(FuelMeter, TooLittleFuelChangesNothing) {
    Profile(4, "2026.01.03 10:00:00");
    auto* meter = GameEnergyLogic::instance();
    EXPECT_FALSE(meter->isEnoughForRace());
    EXPECT_FALSE(meter->GetFuelForRace());
    EXPECT_EQ(meter->Energy(), 4);
}

TEST_F(FuelMeter, SocialAccountRaisesTheMaximumAfterAReset) {
    Profile(30, "2026.01.03 10:00:00");
    EXPECT_EQ(GameEnergyLogic::instance()->GetMaximum(), 50);
    auto& pm = ProgressManager::instance();
    auto fb = pm.facebook();
    fb.p_fb_id = "12345";
    pm.facebook(fb);
    // The meter built after the account change reports 50 plus a bonus of 10. Only the maximum
    // grows; the 30 units stay as they were.
    GameEnergyLogic::Reset();
    EXPECT_EQ(GameEnergyLogic::instance()->GetMaximum(), 60);
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 30);
}

TEST_F(FuelMeter, StoredDateFormsAndAnEmptyDate) {
    // The day comes before the month and the year is taken from the clock. From 09:57 to 10:00 is
    // exactly 180 s, which already earns a unit, so 10 becomes 11.
    Profile(10, "01.03 09:57:00");  // the older form, without a year
    auto* meter = GameEnergyLogic::instance();
    EXPECT_EQ(meter->lastAddedDate(), (engine::DateTime{2026, 3, 1, 9, 57, 0, 0}));
    world->RunFrame(kFrame);
    EXPECT_EQ(meter->Energy(), 11);

    Profile(0, "");
    GameEnergyLogic::Reset();
    world->RunFrame(kFrame);
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 50) << "an empty refill date fills the tank";
    EXPECT_EQ(GameEnergyLogic::instance()->lastAddedDate().ToIso(), "2026-03-01T10:00:00");
}

// Tunings the record keeps as the designer wrote them, and no tuning file at
// all (the shipped tuning: 5 a race, a unit every 3 minutes): the meter
// stays usable with each.
TEST_F(FuelMeter, OddTuningsAndNoTuningKeepRacesPossible) {
    struct Case {
        const char* name;
        std::optional<PriceConfig::Energy> energy;  // none: the asset is missing
        int stored;
        int afterRace;     // -1: the race start is refused
        int afterMinutes;  // the amount 10 minutes after the race start
    };
    // eachStart keeps its default, which has to mean a free race here.
    PriceConfig::Energy freeRaces;
    freeRaces.maxValue = 20;
    freeRaces.restoreTime = 3;
    PriceConfig::Energy smallTank;
    smallTank.eachStart = 30;
    smallTank.maxValue = 20;
    smallTank.restoreTime = 3;
    // Ten minutes hold 3 whole units of 180 s. The pack case goes 35 - 30 = 5, then 8. The 19
    // cannot pay 30 and stop at 20 instead of 22. The shipped tuning goes 7 - 5 = 2, then 5.
    const Case cases[] = {
        {"races that cost nothing", freeRaces, 12, 12, 15},
        {"a tank smaller than a race, filled by a pack", smallTank, 35, 5, 8},
        {"a tank smaller than a race, refilled only to its maximum", smallTank, 19, -1, 20},
        {"no tuning file: the shipped tuning", std::nullopt, 7, 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.energy) {
            PriceConfig tuning;
            tuning.energy = *c.energy;
            std::ofstream(data / "PriceConfigSettings.xml") << XML::Serialize(tuning);
        } else {
            std::filesystem::remove(data / "PriceConfigSettings.xml");
        }
        // Drops the tuning of the case before, so the file just written, or its absence, decides
        // this one.
        PriceConfig::Reset();
        world = std::make_unique<engine::World>();
        world->clock().SetStart(kStart.ToUnixSeconds());
        Profile(c.stored, "2026.01.03 10:00:00");
        GameEnergyLogic::Reset();
        auto* meter = GameEnergyLogic::instance();
        world->RunFrame(kFrame);
        // Stored fuel above the maximum, such as 35 in a tank of 20, must not be cut by a frame.
        ASSERT_EQ(meter->Energy(), c.stored);
        EXPECT_EQ(meter->GetFuelForRace(), c.afterRace >= 0);
        EXPECT_EQ(meter->Energy(), c.afterRace >= 0 ? c.afterRace : c.stored);
        RunSeconds(600);
        EXPECT_EQ(meter->Energy(), c.afterMinutes);
        EXPECT_EQ(ProgressManager::instance().game().energy, c.afterMinutes);
    }
}

TEST_F(FuelMeter, FullTankReminderIsScheduledOnceForWhenTheTankFills) {
    Profile(45, "2026.01.03 10:00:00");
    auto* meter = GameEnergyLogic::instance();
    meter->AddNotificationOfFullBarrel(false);
    meter->AddNotificationOfFullBarrel(false);
    const auto& scheduled = sdk::PlatformSdks::Current()->notifications().scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "a second call replaces the first reminder";
    EXPECT_EQ(scheduled[0].id, 2);
    EXPECT_EQ(ProgressManager::instance().notifications().GetNotificationId("BarrelNotification"), 2);
    // Five units of 180 s, the first of them already running since the refill date.
    EXPECT_NEAR(scheduled[0].delaySeconds, 5 * 180, 2);
}

}  // namespace
