// The progress records: a new profile, the repairs run on access, the
// notification list, the imports of older versions' entries and the reset.
#include "tests/core/progress/FullProfile.h"
#include "tests/core/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressEntries;
using progress_test::ProgressTest;

// The folder is empty, so each value checked here is a default supplied by the progress code.
TEST_F(ProgressTest, NewProfile) {
    auto& g = pm().game();
    EXPECT_EQ(g.currency, 0);
    EXPECT_EQ(g.energy, 0);
    EXPECT_TRUE(g.isInfinite);
    EXPECT_EQ(g.boughtCars, (std::vector<bool>{true, false, true, true, false}));
    EXPECT_EQ(g.activeCar, 0);
    EXPECT_EQ(pm().levels().activePack, 1);
    EXPECT_EQ(pm().levels().activeLevel, 1);
    const auto& s = pm().settings();
    EXPECT_TRUE(s.isMusic && s.isSound && s.isLeftHanded && s.isGhost);
    EXPECT_FALSE(s.isTilt || s.isExtraControlls);
    // The test never writes this entry. It already reads 1 after the first accesses, the same
    // value Reset leaves behind.
    EXPECT_EQ(store->GetInt("noads"), 0 + 1);
    EXPECT_EQ(pm().notifications().notifications.size(), 1u);
    // GetCar returns the record as it is, so these are the raw defaults: -1 in each of the four
    // slots.
    EXPECT_EQ(pm().GetCar(0).ramSkiner, (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(ProgressTest, PackOneOpensOnAccessOthersStartClosed) {
    auto& lv = pm().levels();
    // This check has to come before Pack(1), because the accessor fills the empty slot. Line order
    // matters for pack 2 as well: its slot holds a value only after Pack(2) was called, even
    // though that pack is closed.
    EXPECT_FALSE(lv.pack[1].has_value());
    EXPECT_TRUE(lv.Pack(1).isOpen);
    EXPECT_FALSE(lv.Pack(2).isOpen);
    EXPECT_TRUE(lv.pack[2].has_value());
    EXPECT_FALSE(lv.Pack(2).Level(4).isOpen);
    EXPECT_EQ(lv.Pack(2).level.size(), 14u);
}

TEST_F(ProgressTest, ShortBoughtCarsIsExtendedAndWritten) {
    // Three flags are stored where five are expected. The missing two are added as false, not
    // taken from a new profile, where car 3 is true: {true, true, false} becomes {true, true,
    // false, false, false}.
    store->SetString("ProgressManager+Game+p_game",
                     "<Game><boughtCars><boolean>true</boolean><boolean>true</boolean><boolean>false</boolean>"
                     "</boughtCars></Game>");
    Restart();
    // The progress is loaded on first access, so right after the restart nothing has been repaired
    // or written yet. The pm() call that follows is what makes the store dirty.
    EXPECT_FALSE(store->Dirty());
    EXPECT_EQ(pm().game().boughtCars, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(store->Dirty());
    // Parsing the stored text, rather than asking pm() again, shows that the longer list reached
    // the store and not just memory.
    auto saved = XML::Deserialize<ProgressManager::Game>(store->GetString("ProgressManager+Game+p_game"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->boughtCars.size(), 5u);
}

TEST_F(ProgressTest, ARamOfZeroReadsAsOne) {
    std::vector<ProgressManager::CarUpgrades> cars(5);
    cars[0].ramSkiner = {0, -1, 1, 0};
    cars[3].ramSkiner = {0, 0, 0, 0};
    store->SetString("ProgressManager+CarUpgrades[]+p_cars", XML::Serialize(cars));
    Restart();
    // The order of these three reads matters. Car() mends the active car alone, GetCar(3) shows
    // the zero still in place, and cars() then mends every car. With cars() first, the GetCar
    // check would see 1.
    EXPECT_EQ(pm().Car().ramSkiner, (std::vector<int>{1, -1, 1, 1}));  // car 0 is active
    EXPECT_EQ(pm().GetCar(3).ramSkiner[0], 0) << "only the reads that repair change it";
    EXPECT_EQ(pm().cars()[3].ramSkiner, (std::vector<int>{1, 1, 1, 1}));
    auto saved = XML::Deserialize<std::vector<ProgressManager::CarUpgrades>>(
        store->GetString("ProgressManager+CarUpgrades[]+p_cars"));
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)[3].ramSkiner, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(ProgressTest, NotificationList) {
    auto& n = pm().notifications();
    n.Add(5, "fuel");
    n.Add(6, "gift");
    n.Add(7, "fuel");
    // Two entries are named "fuel", with ids 5 and 7, and the first one added wins. Names are
    // compared with case, and -1 means not found.
    EXPECT_EQ(n.GetNotificationId("fuel"), 5);
    EXPECT_EQ(n.GetNotificationId("Fuel"), -1);
    EXPECT_EQ(n.GetNotificationId("absent"), -1);
    n.Remove(42);
    // One default entry with id 0 plus the three added makes four; removing the unknown id 42
    // changes nothing.
    EXPECT_EQ(n.notifications.size(), 4u);
    // Removal by name drops just the first match, so id 7 is still found under "fuel" afterwards.
    n.Remove("fuel");
    EXPECT_EQ(n.GetNotificationId("fuel"), 7);
    n.Remove(6);
    ASSERT_EQ(n.notifications.size(), 2u);
    EXPECT_EQ(n.notifications[0].id, 0);
    EXPECT_EQ(n.notifications[1].id, 7);
    EXPECT_TRUE(ProgressEntries(*store).empty()) << "the list operations do not save";
}

TEST_F(ProgressTest, LegacyTutorialEntryIsImportedOnceAndSaved) {
    struct Case {
        const char* key;
        int (progress::Tutorial::*get)();
    };
    const Case cases[] = {{"tutorRace", &progress::Tutorial::tutorRace}, {"tutorShop", &progress::Tutorial::tutorShop}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // This clears the record imported by the previous case, which would otherwise be loaded
        // again.
        store->DeleteAll();
        store->SetInt(c.key, 1);
        Restart();
        // The trace is emptied so that the counts below cover the import alone, which happens
        // inside the first getter call.
        traceLines.clear();
        EXPECT_EQ((pm().tutorial().*c.get)(), 1);
        EXPECT_FALSE(store->HasKey(c.key));
        EXPECT_EQ(Traced("save"), 1);
        EXPECT_EQ(Traced("flush"), 1);
        // The second read is answered from the record, so the save count stays at 1.
        EXPECT_EQ((pm().tutorial().*c.get)(), 1);
        EXPECT_EQ(Traced("save"), 1);
        Restart();  // the import reached the disk
        EXPECT_FALSE(store->HasKey(c.key));
        EXPECT_EQ((pm().tutorial().*c.get)(), 1);
    }
}

TEST_F(ProgressTest, LegacySocialEntriesAreImportedWithoutSaving) {
    store->SetString("fb_id", "42");
    store->SetInt("fb_freeSpin", 1);
    // Text that is no number is imported as 0, and its old entry is removed like the others.
    store->SetString("fb_newWindow", "not a number");
    Restart();
    auto& fb = pm().facebook();
    EXPECT_EQ(fb.fb_id(), "42");
    EXPECT_EQ(fb.fb_freeSpin(), 1);
    EXPECT_EQ(fb.fb_newWindow(), 0);
    for (const char* key : {"fb_id", "fb_freeSpin", "fb_newWindow"}) EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_EQ(Traced("save"), 0);
    EXPECT_TRUE(ProgressEntries(*store).empty());
    // With the old entries gone, the getter returns whatever the field holds, so a later
    // assignment is not overwritten by an import.
    fb.p_fb_id = "7";
    EXPECT_EQ(fb.fb_id(), "7");
}

TEST_F(ProgressTest, ResetDeletesEveryKeyAndLeavesOnlyNoAds) {
    progress_test::FillProfile(pm());
    ProgressManager::SaveAll();
    // These two keys lie outside the progress records; they show that Reset empties the whole
    // store.
    store->SetInt("numRocket", 3);
    store->SetString("2_5_1", "ghost");
    // Set to 0 beforehand, so the 1 found afterwards must have been written by the reset.
    store->SetInt("noads", 0);
    ProgressManager::Reset();
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->GetInt("noads"), 1);
    EXPECT_TRUE(Logged("All your progress lost!"));
    // No Restart comes in between: the records held in memory must be back at their defaults too.
    EXPECT_EQ(pm().game().currency, 0);
    EXPECT_EQ(pm().cars().size(), 5u);
    EXPECT_EQ(pm().GetCar(1).armorActLev, 0);
    EXPECT_FALSE(pm().levels().pack[2].has_value());
    EXPECT_EQ(pm().settings().GDPRads, "1");
}

}  // namespace
