// The garage's rules over a price table of its own: the next level of each
// family, rams and decals for coins, the coins panel when they are short, the
// one-time first-upgrade event, the mechanic total, Play (and its wait) and Back.
#include "core/config/Config.h"
#include "core/config/PriceConfig.h"
#include "core/data/ShopData.h"
#include "menus/garage/UIShopModel.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/menus/garage/GarageFixture.h"

namespace menus_test {
namespace {

using garage::Family;

// Stands in for the shop window: each request for the panel is noted instead of opened, so a test
// can check both that it was asked for and which side, true for coins and false for fuel. The list
// grows through a whole test, so a test with a second phase clears it in between.
struct RecordingGarage : UIShopModel {
    std::vector<bool> coinsPanels;  ///< each ShowCoinsPanel's argument
    void ShowCoinsPanel(bool isCoins) override { coinsPanels.push_back(isCoins); }
};

// A family's list is indexed by the level being bought: the 0 at index 0 is never a price, level 1
// costs 100, and index 5 is the top level. Decals and rams are indexed by the item itself from 0,
// so decal 2 costs 400 and ram 1 costs 300. The sums expected below all follow from these numbers.
SerializableClasses::ShopData Prices() {
    SerializableClasses::ShopData p;
    p.CarName = "TEST";
    // The loop goes over pointers so that each assignment lands in p's own lists rather than in
    // copies.
    for (auto* family : {&p.Armor, &p.Engine, &p.Nitro, &p.Wheels, &p.Absorbers, &p.Weapons})
        *family = {0, 100, 200, 300, 400, 500};
    p.Decals = {100, 200, 400, 700};
    p.Ram1 = {150, 300, 500, 800};
    return p;
}

// The garage belongs to the world, and the pointer here is only borrowed: once a test destroys its
// object or loads another scene, it must not be used.
struct GaragePurchase : GarageTest {
    RecordingGarage* garage = nullptr;

    void SetUp() override {
        GarageTest::SetUp();
        // No frame runs: the garage keeps this price table rather than the car's file.
        garage = world->CreateObject("garage")->AddComponent<RecordingGarage>();
        // Car 0 is also the record car() returns, so what the garage sells shows up there.
        garage->CarInfo.car = 0;
        garage->CarInfo.PriceData = Prices();
    }
    ProgressManager::CarUpgrades& car() { return pm().GetCar(0); }
};

TEST_F(GaragePurchase, TheNextLevelCostsItsPriceAndShortCoinsOpenTheCoinsPanel) {
    // Exactly the price of level 1: coins equal to the price are enough, and the purse ends at 0.
    Coins(100);
    EXPECT_TRUE(garage->CanEngineUpgrade());
    EXPECT_TRUE(garage->EngineUpgrade());
    EXPECT_EQ(pm().game().currency, 0);
    EXPECT_EQ(car().engineActLev, 1);
    // Take also removes the lines it returns, so each later Take sees only what happened since.
    EXPECT_EQ(Take("buy"), std::vector<std::string>{"engine 1 100"});
    EXPECT_EQ(Take("sound"), std::vector<std::string>{"shop_upgrade"});
    EXPECT_TRUE(garage->coinsPanels.empty());

    // One coin short of level 2's 200. The failed purchase must leave level and coins alone and
    // ask for the coins panel.
    Coins(199);
    EXPECT_FALSE(garage->CanEngineUpgrade());
    EXPECT_FALSE(garage->EngineUpgrade());
    EXPECT_EQ(car().engineActLev, 1);
    EXPECT_EQ(pm().game().currency, 199);
    EXPECT_EQ(garage->coinsPanels, std::vector<bool>{true}) << "the shop window on its coins panel";
    EXPECT_EQ(Take("sound"), std::vector<std::string>{"btn_push"});
    EXPECT_TRUE(Take("buy").empty());
}

TEST_F(GaragePurchase, EveryPurchaseIsInTheStoreAtOnce) {
    struct Case {
        const char* name;
        bool (*buy)(RecordingGarage&);
        int price;
        bool (*fitted)(const ProgressManager::CarUpgrades&);
    } cases[] = {
        {"an engine level", [](RecordingGarage& g) { return g.EngineUpgrade(); }, 100,
         [](const ProgressManager::CarUpgrades& c) { return c.engineActLev == 1; }},
        {"wheels", [](RecordingGarage& g) { return g.WheelsUpgrade(); }, 100,
         [](const ProgressManager::CarUpgrades& c) { return c.boughtWheels >= 1 && c.activeWheel == 1; }},
        {"ram 1", [](RecordingGarage& g) { return g.RamUpgrade(1); }, 300,
         [](const ProgressManager::CarUpgrades& c) { return c.ramSkiner[1] == 1; }},
        {"decal 2", [](RecordingGarage& g) { return g.DecalUpgrade(2); }, 400,
         [](const ProgressManager::CarUpgrades& c) { return c.boughtDecals[2] && c.activeDecal == 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset record, so a purchase of the case before cannot satisfy
        // this one's check.
        ProgressManager::Reset();
        const int before = 1000;
        Coins(before);
        ASSERT_TRUE(c.buy(*garage));
        engine::Prefs::Install(&prefs);  // the record read again from the store, as the next start does
        // For example, ram 1 leaves 1000 - 300 = 700. The coins and the fitted part are both
        // checked after the reload, since a purchase that stored only one of them would give away
        // the part or lose the coins.
        EXPECT_EQ(pm().game().currency, before - c.price);
        EXPECT_TRUE(c.fitted(pm().GetCar(0)));
    }
}

TEST_F(GaragePurchase, AFamilyAtItsTopSellsNothingWhateverTheCoins) {
    Coins(100000);
    for (auto family : garage::kFamilies) {
        SCOPED_TRACE(garage::TraceName(family));
        // Level returns a reference into the car's record, so this assignment sets the family to
        // the last level the price table holds.
        garage::Level(car(), family) = 5;
        EXPECT_FALSE(garage->CanUpgrade(family));
        EXPECT_FALSE(garage->Upgrade(family));
        EXPECT_EQ(garage::Level(car(), family), 5);
    }
    EXPECT_EQ(pm().game().currency, 100000);
    // Being at the top is a refusal of its own kind: it must not be taken for a lack of coins,
    // which would send the player to buy some for nothing.
    EXPECT_TRUE(garage->coinsPanels.empty());
    EXPECT_TRUE(Take("buy").empty());
}

TEST_F(GaragePurchase, WheelsWeaponsAndAbsorbersAreFittedAsTheyAreBoughtTheOthersOnlyCount) {
    struct Case {
        Family family;
        // A pointer to the member that must follow the bought level, which lets one loop check all
        // six families.
        int ProgressManager::CarUpgrades::*fitted;  // null: nothing is fitted
        const char* trace;
    };
    const Case cases[] = {
        {Family::Engine, nullptr, "engine 3 300"},
        {Family::Armor, nullptr, "armor 3 300"},
        {Family::Nitro, nullptr, "nitro 3 300"},
        {Family::Wheels, &ProgressManager::CarUpgrades::activeWheel, "wheels 3 300"},
        {Family::Weapons, &ProgressManager::CarUpgrades::activeWeapon, "weapons 3 300"},
        {Family::Absorbers, &ProgressManager::CarUpgrades::activeAbsorber, "absorbers 3 300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        // A fresh record for each family; without it the level bought in the case before would
        // fail the check that the other families stay at 0.
        car() = ProgressManager::CarUpgrades{};
        // From level 2 the next one is 3, priced 300, so 1000 coins become 700.
        garage::Level(car(), c.family) = 2;
        const auto before = car();
        Coins(1000);
        ASSERT_TRUE(garage->Upgrade(c.family));
        EXPECT_EQ(garage::Level(car(), c.family), 3);
        EXPECT_EQ(pm().game().currency, 700);
        // Of the three fitted fields, only the bought family's own moves to 3. For engine, armor
        // and nitro the pointer is null and equals none of them, so all three must keep their
        // earlier values.
        for (auto f : {&ProgressManager::CarUpgrades::activeWheel, &ProgressManager::CarUpgrades::activeWeapon,
                       &ProgressManager::CarUpgrades::activeAbsorber})
            EXPECT_EQ(car().*f, f == c.fitted ? 3 : before.*f);
        for (auto other : garage::kFamilies) {
            if (other == c.family) continue;
            EXPECT_EQ(garage::Level(car(), other), 0);
        }
        EXPECT_EQ(Take("buy"), std::vector<std::string>{c.trace});
    }
}

TEST_F(GaragePurchase, AnOwnedDecalIsFittedForNothingAndAnOwnedRamIsNeverBoughtAgain) {
    car().boughtDecals = {false, true, true, false};
    car().activeDecal = 1;
    // Less than the cheapest decal, so a fitting that succeeds can only have been free.
    Coins(50);
    // The first tap changes decal 1 for 2, the second taps the one already on the car. Both
    // succeed and are traced with a price of 0.
    for (int tap : {2, 2}) {
        EXPECT_TRUE(garage->DecalUpgrade(tap));
        EXPECT_EQ(car().activeDecal, 2);
        EXPECT_EQ(Take("buy"), std::vector<std::string>{"decal 2 0"});
        EXPECT_EQ(Take("sound"), std::vector<std::string>{"shop_painting"});
    }
    // Decal 3 is not owned and costs 700 against 50 coins, so here the price counts and the panel
    // is asked for.
    EXPECT_FALSE(garage->CanDecalUpgrade(3));
    EXPECT_FALSE(garage->DecalUpgrade(3));
    EXPECT_EQ(garage->coinsPanels, std::vector<bool>{true});
    Coins(700);
    EXPECT_TRUE(garage->DecalUpgrade(3));
    EXPECT_TRUE(car().boughtDecals[3]);
    EXPECT_EQ(car().activeDecal, 3);
    EXPECT_EQ(pm().game().currency, 0);
    EXPECT_EQ(Take("buy"), std::vector<std::string>{"decal 3 700"});

    garage->coinsPanels.clear();
    // Here 1 marks an owned ram and -1 one not yet bought. Buying ram 1 below leaves ram 0 at 1,
    // so rams add up rather than replace each other.
    car().ramSkiner = {1, -1, -1, -1};
    // Exactly ram 0's price, so the refusal comes from ownership and not from the coins.
    Coins(150);
    EXPECT_TRUE(garage->CanRamUpgrade(0)) << "the test does not look at ownership";
    EXPECT_FALSE(garage->RamUpgrade(0));
    EXPECT_EQ(pm().game().currency, 150);
    EXPECT_TRUE(garage->coinsPanels.empty());
    // One coin less changes the outcome: the coins are tested before ownership, so the panel is
    // asked for even though the ram is owned.
    Coins(149);
    EXPECT_FALSE(garage->RamUpgrade(0));
    EXPECT_EQ(garage->coinsPanels, std::vector<bool>{true}) << "an owned ram over the coins still opens the panel";
    Coins(300);
    EXPECT_TRUE(garage->RamUpgrade(1));
    EXPECT_EQ(car().ramSkiner, (std::vector<int>{1, 1, -1, -1}));
    EXPECT_EQ(pm().game().currency, 0);
    EXPECT_EQ(Take("buy"), std::vector<std::string>{"ram 1 300"});
    EXPECT_FALSE(garage->RamUpgrade(4)) << "no fifth ram";
}

TEST_F(GaragePurchase, TheFirstUpgradeIsReportedOnceAndAFreeDecalNeverReportsIt) {
    // Decal 0 is already owned, so fitting it is not a purchase and must leave the first-upgrade
    // key unset.
    car().boughtDecals = {true, false, false, false};
    Coins(1000);
    garage->DecalUpgrade(0);
    EXPECT_TRUE(Take("analytics").empty());
    EXPECT_EQ(prefs.GetInt(UIShopModel::kFirstUpgradeKey), 0);
    // Three paid purchases, 100 + 100 + 150 of the 1000 coins, must give a single event: the
    // stored key silences the second and third.
    garage->NitroUpgrade();
    garage->HealthUpgrade();
    garage->RamUpgrade(0);
    const auto events = Take("analytics");
    ASSERT_EQ(events.size(), 1u);
    // Only the event's beginning is compared; the rest of its text is left open.
    EXPECT_EQ(events[0].rfind("first_upgrade ", 0), 0u) << events[0];
    EXPECT_EQ(prefs.GetInt(UIShopModel::kFirstUpgradeKey), 1);
}

TEST_F(GaragePurchase, TheMechanicTotalCountsWhatCarsOneAndFourHaveBeyondWhatTheyComeWith) {
    auto& cars = pm().cars();
    cars[0].engineActLev = 2;
    cars[0].boughtWheels = 1;
    // These six levels are car 1's starting set, which is subtracted from its total.
    cars[1].boughtWheels = cars[1].boughtWeapons = cars[1].boughtAbsorbers = 2;  // what car 1 comes with
    // Cars 2 and 3 get levels to show that they are left out: counted, they would raise the 3 from
    // car 0 (engine 2 and wheels 1) to 13.
    cars[2].engineActLev = 5;
    cars[3].nitroActLev = 5;
    cars[4].engineActLev = 5;
    auto& owned = pm().game().boughtCars;
    owned[1] = false;
    EXPECT_EQ(UIShopModel::UpgradesTotal(), 3) << "car 1 not owned, car 4 not owned";
    owned[1] = true;
    EXPECT_EQ(UIShopModel::UpgradesTotal(), 3) << "car 1's own levels add nothing";
    cars[1].engineActLev = 1;
    EXPECT_EQ(UIShopModel::UpgradesTotal(), 4);
    // Five families at 4 and the engine at 5 make 25. Nothing is added until car 4 is owned; then
    // 25 - 24 = 1 takes the total from 4 to 5.
    for (int* f : {&cars[4].armorActLev, &cars[4].nitroActLev, &cars[4].boughtWheels, &cars[4].boughtWeapons,
                   &cars[4].boughtAbsorbers})
        *f = 4;
    owned[4] = true;
    EXPECT_EQ(UIShopModel::UpgradesTotal(), 5) << "car 4: 25 levels, one beyond its 24";
}

TEST_F(GaragePurchase, TheGaragesStarsAreTheMissionsWonOutsideTheTournament) {
    Won(1, 1, true, true);
    Won(4, 12, false, true);
    Won(5, 3, true, true);  // the tournament's star does not count here
    // A cup without the mission's star adds nothing, which leaves 1-1 and 4-12.
    Won(2, 5, true, false);
    EXPECT_EQ(garage->TotalStars(), 2);
    EXPECT_EQ(garage->_totalStars, 2);
}

TEST_F(GaragePurchase, ThePlayedRaceIsTheActiveLevelsAndALevelOfZeroCountsAsOne) {
    auto& levels = pm().levels();
    levels.activePack = 0;
    levels.activeLevel = 0;
    EXPECT_EQ(UIShopModel::RaceScene(), "1_1");
    levels.activePack = 2;
    levels.activeLevel = 2;
    // GarageTest registers no scene 2_2, yet the name is expected: RaceScene only names the race,
    // and Play looks whether it can be loaded.
    EXPECT_EQ(UIShopModel::RaceScene(), "2_2");
    levels.activePack = 9;
    EXPECT_EQ(UIShopModel::RaceScene(), std::nullopt);
}

TEST_F(GaragePurchase, PlayChecksTheRaceSceneBeforeTakingFuel) {
    Fuel(10);
    auto& levels = pm().levels();
    levels.activePack = 1;
    levels.activeLevel = 3;  // race scene "1_3", not in this build
    // Set beforehand so that the later check can show Play clearing it.
    pm().settings().chalengesStart = true;
    garage->OnPlayBtnClick();
    Frames(2);
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 10);
    EXPECT_TRUE(Take("launch").empty());
    EXPECT_TRUE(garage->coinsPanels.empty()) << "no shop window for a race that cannot load";

    levels.activeLevel = 1;  // "1_1"
    garage->OnPlayBtnClick();
    EXPECT_FALSE(pm().settings().chalengesStart) << "a race from the garage is not a challenge";
    // Read from the price config, so the test follows a changed start cost as long as 10 fuel
    // covers it.
    const int each = PriceConfig::instance().energy.eachStart;
    Seconds(UIShopModel::kStartRaceWait + 0.1);
    EXPECT_EQ(Take("launch"), std::vector<std::string>{"1_1 fuel=" + std::to_string(each)});
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 10 - each);
}

TEST_F(GaragePurchase, PlayLoadsTheRaceHalfARealSecondAfterPayingForIt) {
    Fuel(10);
    pm().levels().activePack = 1;
    pm().levels().activeLevel = 1;
    const int each = PriceConfig::instance().energy.eachStart;
    world->time().timeScale = 0;  // real seconds: a stopped game clock does not hold the race back
    garage->OnPlayBtnClick();
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 10 - each) << "paid at the tap";
    // Throws away the sounds of the tap itself, so the next check sees only those made during the
    // wait.
    Take("sound");
    Seconds(0.4);
    EXPECT_TRUE(Take("launch").empty()) << "not before half a second";
    EXPECT_TRUE(Take("sound").empty()) << "the engine sound comes with the race";
    // Brings the wait to 0.6 seconds, past the half second that 0.4 stayed short of.
    Seconds(0.2);
    EXPECT_EQ(Take("launch"), std::vector<std::string>{"1_1 fuel=" + std::to_string(each)});
    EXPECT_EQ(Take("sound"), std::vector<std::string>{"car_gas"});
    world->time().timeScale = 1;
}

TEST_F(GaragePurchase, LeavingTheGarageDuringThePlayWaitLoadsNoRaceAndGivesTheFuelBack) {
    Fuel(10);
    pm().levels().activePack = 1;
    pm().levels().activeLevel = 1;
    garage->OnPlayBtnClick();
    world->Destroy(&garage->gameObject());
    // Twice the wait, so a race still pending after the garage is gone would have shown up. The
    // fuel paid at the tap must be back as well.
    Seconds(1);
    EXPECT_TRUE(Take("launch").empty());
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 10);
}

TEST_F(GaragePurchase, AFamilyPricedForFourLevelsInItsFileSellsLevelsOneToThreeOnly) {
    SerializableClasses::LoadReport report;
    // The list goes through the config parser, as a car's file does, so the top level is taken
    // from what was parsed: four entries, index 0 unused, give levels 1 to 3.
    auto loaded = Config::Parse<SerializableClasses::ShopData>(
        "<ShopData><CarName>SHORT</CarName><Engine><int>0</int><int>200</int><int>400</int><int>600</int></Engine>"
        "</ShopData>",
        report);
    ASSERT_TRUE(loaded);
    garage->CarInfo.PriceData = *loaded;
    Coins(100000);
    // Five tries against three levels: 200 + 400 + 600 = 1200 coins are spent, and the last two
    // tries change nothing.
    for (int i = 0; i < 5; ++i) garage->EngineUpgrade();
    EXPECT_EQ(Take("buy"), (std::vector<std::string>{"engine 1 200", "engine 2 400", "engine 3 600"}));
    EXPECT_EQ(car().engineActLev, 3);
    EXPECT_FALSE(garage->CanEngineUpgrade());
    EXPECT_EQ(pm().game().currency, 100000 - 1200);
    EXPECT_TRUE(garage->coinsPanels.empty()) << "the top level is not a shortage of coins";
}

TEST_F(GaragePurchase, ShortFuelOpensTheFuelPanelAndTheTournamentTakesAVideoInstead) {
    Fuel(0);
    garage->OnPlayBtnClick();
    EXPECT_EQ(garage->coinsPanels, std::vector<bool>{false});
    EXPECT_EQ(Take("sound"), std::vector<std::string>{"no_oil_to_start"});
    EXPECT_TRUE(Take("launch").empty());

    Fuel(5);
    pm().levels().activePack = 5;
    pm().levels().activeLevel = 1;
    Ornis::src::AdsManager::Instance();
    auto& ads = sdk::PlatformSdks::Current()->ads();
    ads.settings().videoFill = true;
    // Gives the ads service its configured number of frames to answer, so that a video is ready
    // before Play is tapped.
    Frames(2 + ads.settings().answerFrames);
    garage->OnPlayBtnClick();
    std::vector<std::string> launches;
    // The length of the video is not assumed: the loop steps one frame at a time until a launch is
    // traced and gives up after 600.
    for (int i = 0; i < 600 && launches.empty(); ++i) {
        Frames(1);
        launches = Take("launch");
    }
    EXPECT_EQ(launches, std::vector<std::string>{"5_1 fuel=0"}) << "the race once the video is watched";
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 5) << "no fuel in the tournament, whatever the tank holds";
}

TEST_F(GaragePurchase, BackGoesToTheGalleryOnlyForAChosenTournamentLevel) {
    world->scenes().Register("CarSelect", [](engine::World& w) { w.CreateObject("cars"); });
    struct Case {
        bool turnire, chosen;
        const char* scene;
    };
    // Both flags are needed for the gallery; with either one missing, Back leads to car select.
    for (const Case c : {Case{true, true, "Levels"}, Case{true, false, "CarSelect"}, Case{false, true, "CarSelect"}}) {
        SCOPED_TRACE(c.scene);
        pm().levels().isTurnire = c.turnire;
        pm().game().activeLevelSelected = c.chosen;
        // Each case goes back from a garage of its own, because the one before has already led to
        // another scene.
        auto* g = world->CreateObject("back")->AddComponent<RecordingGarage>();
        g->Back();
        Frames(2);
        EXPECT_EQ(ActiveScene(), c.scene);
    }
}

}  // namespace
}  // namespace menus_test
