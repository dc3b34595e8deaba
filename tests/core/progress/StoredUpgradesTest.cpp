// A car's stored upgrade record is brought within the car's data when the
// progress is loaded: every level and index that later picks an entry of a
// table or of the garage's prices, clamped with a line naming the field.
#include "core/progress/CloudProgress.h"
#include "core/progress/UpgradeChecks.h"
#include "core/xml/XML.h"
#include "menus/garage/CarsDefaultUpgrades.h"
#include "tests/core/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

// One row of the table: a fragment of stored XML, a check on the loaded record and a log text to
// look for. The text is matched as a substring, so a row that breaks several fields names just one
// of them. The lambdas capture nothing, which is what lets them convert to the plain function
// pointer in check.
struct StoredCase {
    const char* name;
    const char* record;  ///< the CarUpgrades element of car 1
    void (*check)(const ProgressManager::CarUpgrades&);
    const char* logged;  ///< "" when nothing is out of range
};

// The shipped "CarSettings1" has six levels of every part and four rams; its
// garage table "ShopPricesCar1" sells levels up to 5.
const StoredCase kStored[] = {
    {"an engine level at INT_MAX", "<engineActLev>2147483647</engineActLev>",
     [](const auto& c) { EXPECT_EQ(c.engineActLev, 5); },
     "progress: car 1 engineActLev 2147483647 is outside 0..5; 5 is used"},
    {"a negative armour level", "<armorActLev>-3</armorActLev>", [](const auto& c) { EXPECT_EQ(c.armorActLev, 0); },
     "car 1 armorActLev -3 is outside 0..5; 0 is used"},
    {"turbo, wheels and absorbers past the table",
     "<nitroActLev>7</nitroActLev><activeWheel>40</activeWheel><activeAbsorber>9</activeAbsorber>",
     [](const auto& c) {
         // Each field is clamped on its own to the nearest end of its range: 7, 40 and 9 all
         // become 5.
         EXPECT_EQ(c.nitroActLev, 5);
         EXPECT_EQ(c.activeWheel, 5);
         EXPECT_EQ(c.activeAbsorber, 5);
     },
     "car 1 activeAbsorber 9 is outside 0..5"},
    {"a launcher level past the table", "<activeWeapon>12</activeWeapon><boughtWeapons>-1</boughtWeapons>",
     [](const auto& c) {
         // Both ends are tested in one record: 12 falls to 5 and -1 rises to 0.
         EXPECT_EQ(c.activeWeapon, 5);
         EXPECT_EQ(c.boughtWeapons, 0);
     },
     "car 1 activeWeapon 12 is outside 0..5"},
    {"bought counts past the table", "<boughtWheels>99</boughtWheels><boughtAbsorbers>7</boughtAbsorbers>",
     [](const auto& c) {
         EXPECT_EQ(c.boughtWheels, 5);
         EXPECT_EQ(c.boughtAbsorbers, 5);
     },
     "car 1 boughtWheels 99 is outside 0..5"},
    {"wheels and launcher at 6, one past the garage's prices",
     "<activeWheel>6</activeWheel><boughtWheels>6</boughtWheels><activeWeapon>6</activeWeapon><boughtWeapons>6</boughtWeapons>",
     [](const auto& c) {
         EXPECT_EQ(c.activeWheel, 5);
         EXPECT_EQ(c.boughtWheels, 5);
         EXPECT_EQ(c.activeWeapon, 5);
         EXPECT_EQ(c.boughtWeapons, 5);
     },
     "progress: car 1 activeWheel 6 is outside 0..5; 5 is used"},
    {"a decal past the four", "<activeDecal>4</activeDecal>", [](const auto& c) { EXPECT_EQ(c.activeDecal, 3); },
     "car 1 activeDecal 4 is outside -1..3; 3 is used"},
    {"a decal below none", "<activeDecal>-7</activeDecal>", [](const auto& c) { EXPECT_EQ(c.activeDecal, -1); },
     "car 1 activeDecal -7 is outside -1..3; -1 is used"},
    {"a colour past the eight", "<activeColor>8</activeColor>", [](const auto& c) { EXPECT_EQ(c.activeColor, 7); },
     "car 1 activeColor 8 is outside -1..7"},
    {"a colour below the truck's own paint", "<activeColor>-2</activeColor>",
     [](const auto& c) { EXPECT_EQ(c.activeColor, -1); }, "car 1 activeColor -2 is outside -1..7; -1 is used"},
    {"ram levels past one digit, below none and the old fitted mark",
     "<ramSkiner><int>5</int><int>20</int><int>-9</int><int>0</int></ramSkiner>",
     [](const auto& c) { EXPECT_EQ(c.ramSkiner, (std::vector<int>{5, 8, -1, 1})); },
     "car 1 ramSkiner[1] 20 is outside -1..8; 8 is used"},
    {"six ram slots", "<ramSkiner><int>1</int><int>1</int><int>1</int><int>1</int><int>1</int><int>1</int></ramSkiner>",
     [](const auto& c) { EXPECT_EQ(c.ramSkiner, (std::vector<int>{1, 1, 1, 1})); },
     "car 1 ramSkiner holds 6 entries, not 4"},
    {"two colour flags", "<boughtColors><boolean>true</boolean><boolean>true</boolean></boughtColors>",
     [](const auto& c) {
         // A short list keeps the flags it has and is padded with false up to eight, so index 1
         // stays true and index 7 is false. A ram list that is too long is cut instead, from six
         // entries to four.
         EXPECT_EQ(c.boughtColors.size(), 8u);
         EXPECT_TRUE(c.boughtColors[1]);
         EXPECT_FALSE(c.boughtColors[7]);
     },
     "car 1 boughtColors holds 2 entries, not 8"},
    {"every value in range", "<engineActLev>5</engineActLev><activeDecal>-1</activeDecal><activeColor>7</activeColor>",
     [](const auto& c) {
         // Both values sit exactly on their upper limits, which are inclusive, so they stay and
         // nothing is logged.
         EXPECT_EQ(c.engineActLev, 5);
         EXPECT_EQ(c.activeColor, 7);
     },
     ""},
    {"the truck's own paint, as car select leaves it", "<activeColor>-1</activeColor>",
     [](const auto& c) { EXPECT_EQ(c.activeColor, -1); }, ""},
};

TEST_F(ProgressTest, StoredUpgradeLevelsAndIndexesAreClampedToTheCarsDataOnLoad) {
    for (const auto& c : kStored) {
        SCOPED_TRACE(c.name);
        // The empty first element takes index 0, which puts the record under test at index 1, the
        // "car 1" of the log lines.
        store->SetString("ProgressManager+CarUpgrades[]+p_cars", std::string("<ArrayOfCarUpgrades><CarUpgrades/>") +
                                                                     "<CarUpgrades>" + c.record +
                                                                     "</CarUpgrades></ArrayOfCarUpgrades>");
        // The listener keeps adding to this list across rows. Without clearing it, a line from an
        // earlier row could satisfy this row's check or break the rows that expect silence.
        logLines.clear();
        Restart();
        // This access loads the progress and so produces the log lines; it must come before the
        // Logged checks. The read through cars() also never leaves a ram at 0, so the stored {5,
        // 20, -9, 0} ends as {5, 8, -1, 1}.
        c.check(pm().cars()[1]);
        if (*c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        } else {
            EXPECT_FALSE(Logged("progress: car")) << "nothing to clamp, nothing said";
        }
    }
}

TEST_F(ProgressTest, CarsLeftAsCarSelectLeavesThemLoadAgainWithoutAWord) {
    // The defaults are applied to every car in place, then saved and loaded like any other
    // profile.
    for (int car = 0; car < static_cast<int>(pm().cars().size()); ++car)
        CarsDefaultUpgrades::ApplyDefaults(car, pm().cars()[static_cast<std::size_t>(car)]);
    ProgressManager::SaveAll();
    // Emptied after saving, so that what is checked below comes from the reload.
    logLines.clear();
    Restart();
    // -1 is the lowest value allowed for activeColor, so the load check has to let it through
    // unchanged.
    for (const auto& car : pm().cars()) EXPECT_EQ(car.activeColor, -1);
    EXPECT_FALSE(Logged("progress: car")) << "what the game itself wrote is never mended on load";
}

// Passing a null table removes the upper limit of the levels, which comes from the table: 40
// stays. The lower limit still lifts -2 to 0, and the decal limit of 3 needs no table, so 9
// becomes 3. The result is true because the record was changed.
TEST(StoredUpgrades, WithoutItsTableOnlyTheLowerBoundsHold) {
    progress::CarUpgrades car;
    car.engineActLev = 40;
    car.armorActLev = -2;
    car.activeDecal = 9;
    EXPECT_TRUE(progress::CheckStoredUpgrades(car, 3, nullptr));
    EXPECT_EQ(car.engineActLev, 40) << "a table that cannot be read is no reason to take levels away";
    EXPECT_EQ(car.armorActLev, 0);
    EXPECT_EQ(car.activeDecal, 3);
}

TEST(StoredUpgrades, ALauncherLevelWithAnEmptyEntryIsTakenOff) {
    SerializableClasses::CarData table;  // six empty rocket slots
    progress::CarUpgrades car;
    // Level 2 is inside the six entries, so a range check alone would accept it. It drops to 0
    // because the entry it picks is empty.
    car.activeWeapon = 2;
    EXPECT_TRUE(progress::CheckStoredUpgrades(car, 0, &table));
    EXPECT_EQ(car.activeWeapon, 0);
    car.activeWeapon = 0;
    // Level 0 is accepted although its entry is empty as well; false reports that nothing had to
    // be changed.
    EXPECT_FALSE(progress::CheckStoredUpgrades(car, 0, &table));
}

// A cloud save is outside text too: its cars merge into the five by index
// and every value goes through the checks of a loaded store.
TEST_F(ProgressTest, ACloudSnapshotMergesItsCarsAndIsCheckedAsAStoreIs) {
    // Car 3 is changed in memory because the snapshot lists just two cars, at indexes 0 and 1. Its
    // level of 4 must survive the merge.
    pm().GetCar(3).engineActLev = 4;
    auto snapshot = XML::Deserialize<CloudProgress>(
        "<CloudProgress><game><activeCar>9</activeCar><currency>70</currency></game>"
        "<cars><CarUpgrades><engineActLev>9</engineActLev></CarUpgrades><CarUpgrades><activeDecal>2</activeDecal>"
        "</CarUpgrades></cars><levels><activePack>8</activePack><activeLevel>4</activeLevel></levels></CloudProgress>");
    // The snapshot is dereferenced below, so a failed parse has to end the test here.
    ASSERT_TRUE(snapshot);
    logLines.clear();
    snapshot->ApplyToProgress();
    EXPECT_EQ(pm().game().currency, 70);
    ASSERT_EQ(pm().cars().size(), 5u);
    EXPECT_EQ(pm().cars()[0].engineActLev, 5);
    EXPECT_EQ(pm().cars()[1].activeDecal, 2);
    EXPECT_EQ(pm().cars()[3].engineActLev, 4) << "a car the snapshot leaves out keeps its record";
    // An active car out of range is not clamped to the nearest end: 9 becomes 0, not 4. The pack
    // behaves the same way, 8 falling back to 1, while the level 4 beside it is in range and kept.
    EXPECT_EQ(pm().game().activeCar, 0);
    EXPECT_EQ(pm().levels().activePack, 1);
    EXPECT_EQ(pm().levels().activeLevel, 4);
    EXPECT_TRUE(Logged("car 0 engineActLev 9 is outside 0..5"));
    // The test never calls SaveAll, so the level read after this restart must have reached the
    // store during ApplyToProgress.
    Restart();
    EXPECT_EQ(pm().cars()[0].engineActLev, 5) << "the checked values are what was saved";
}

}  // namespace
