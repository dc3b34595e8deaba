// The progress kept field by field in the store: first start, merging stored
// arrays, older and damaged entries.
#include "tests/core/progress/ProgressFixture.h"

namespace {

using progress_test::kProgressKeys;
using progress_test::ProgressEntries;
using progress_test::ProgressTest;

// Turns a field name into its store key, for example "p_levels" into
// "ProgressManager+Levels+p_levels". A name that is not among the persisted fields gives an empty
// key and no failure, so a typing slip in a test shows up only in its later checks.
std::string Key(const char* field) {
    for (const auto& f : ProgressManager::PersistedFields())
        if (f.name() == field) return f.key();
    return "";
}

// The comparison covers the order as well as the names. A changed key would leave the entries of
// earlier saves unread.
TEST_F(ProgressTest, KeysAreTheDeclaredTypeAndFieldName) {
    std::vector<std::string> keys;
    for (const auto& f : ProgressManager::PersistedFields()) keys.push_back(f.key());
    EXPECT_EQ(keys, std::vector<std::string>(std::begin(kProgressKeys), std::end(kProgressKeys)));
}

TEST_F(ProgressTest, EmptyStoreGivesDefaultsAndWritesNoEntryUntilASave) {
    ProgressManager fresh;
    ProgressManager& p = pm();
    for (const auto& f : ProgressManager::PersistedFields()) {
        SCOPED_TRACE(f.name());
        // Both records are saved under the same key in turn. The text of the default-constructed
        // one is taken out and the entry deleted, so the second text can only come from the record
        // loaded from the empty store.
        f.Save(fresh);
        std::string expected = store->GetString(f.key());
        store->DeleteKey(f.key());
        f.Save(p);
        EXPECT_EQ(store->GetString(f.key()), expected);
        store->DeleteKey(f.key());
    }
    Restart();
    pm();
    // Asking for the instance loads the record but stores no progress entry; only "noads" is
    // there. The first SaveAll then writes all eight.
    EXPECT_TRUE(ProgressEntries(*store).empty());
    EXPECT_EQ(store->GetInt("noads"), 1);
    ProgressManager::SaveAll();
    EXPECT_EQ(ProgressEntries(*store).size(), 8u);
}

TEST_F(ProgressTest, InstanceIsLoadedOnce) {
    ProgressManager& first = pm();
    first.game().currency = 5;
    // Written behind the back of the loaded instance. The currency stays 5, since the store is not
    // read again until a restart.
    store->SetString(Key("p_game"), "<Game><currency>99</currency></Game>");
    EXPECT_EQ(&pm(), &first);
    EXPECT_EQ(pm().game().currency, 5);
}

// A stored car array merges into the five cars by index.
TEST_F(ProgressTest, StoredCarArrayMergesByIndex) {
    // One array shorter and one longer than the five cars. With 3 stored the engine levels load as
    // 1, 2, 3, 0, 0; with 7 they load as 1 to 5 and the last two records are dropped.
    for (int stored : {3, 7}) {
        SCOPED_TRACE(stored);
        std::vector<ProgressManager::CarUpgrades> cars(static_cast<std::size_t>(stored));
        for (int i = 0; i < stored; ++i) {
            cars[static_cast<std::size_t>(i)].engineActLev = 1 + i;  // levels the car's table has
            cars[static_cast<std::size_t>(i)].activeDecal = 3;
        }
        store->SetString(Key("p_cars"), XML::Serialize(cars));
        Restart();
        auto& loaded = pm().cars();
        ASSERT_EQ(loaded.size(), 5u);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(loaded[static_cast<std::size_t>(i)].engineActLev, i < stored ? 1 + i : 0);
        EXPECT_EQ(loaded[4].activeDecal, stored > 4 ? 3 : -1) << "slots beyond the stored ones keep the constructor's record";
    }
}

// An entry need not name every field: what it leaves out keeps the value from the constructor,
// such as isSound true or three daily challenges. An XML declaration in front of the root is
// accepted too.
TEST_F(ProgressTest, OlderRecordWithoutAFieldKeepsItsDefault) {
    store->SetString(Key("p_settings"), "<Settings><isMusic>false</isMusic></Settings>");
    store->SetString(Key("p_game"), "<?xml version=\"1.0\"?><Game><currency>40</currency></Game>");
    Restart();
    EXPECT_FALSE(pm().settings().isMusic);
    EXPECT_TRUE(pm().settings().isSound);
    EXPECT_EQ(pm().settings().GDPRads, "1");
    EXPECT_EQ(pm().settings().dailyChal.size(), 3u);
    EXPECT_EQ(pm().game().currency, 40);
    EXPECT_TRUE(pm().game().isInfinite);
    EXPECT_EQ(pm().game().bitcoinsValue, 1.0);
}

TEST_F(ProgressTest, EmptyPackSlotsStayEmptyAtTheirPositions) {
    // Asking for a pack or level fills its slot, so this line creates pack 3 and its level 5 and
    // nothing else.
    pm().levels().Pack(3).Level(5).isOpen = true;
    ProgressManager::SaveAll();
    Restart();
    // Looked at directly, because Pack() would fill the empty slots this test is about. Slot 0
    // belongs to no pack, hence six slots for five packs, with pack 3 at index 3.
    const auto& packs = pm().levels().pack;
    ASSERT_EQ(packs.size(), 6u);
    std::vector<bool> filled;
    for (const auto& p : packs) filled.push_back(p.has_value());
    EXPECT_EQ(filled, (std::vector<bool>{false, false, false, true, false, false}));
    ASSERT_TRUE(packs[3]->level[5]);
    EXPECT_TRUE(packs[3]->level[5]->isOpen);
    EXPECT_FALSE(packs[3]->level[4].has_value());
}

// An unknown name is ignored without touching the other entries, and a known one writes its own
// entry and no other.
TEST_F(ProgressTest, SaveFieldOfAnUnknownNameWritesNothing) {
    pm().SaveField("p_gmae");
    pm().SaveField("");
    EXPECT_TRUE(ProgressEntries(*store).empty());
    pm().SaveField("p_review");
    EXPECT_EQ(ProgressEntries(*store), std::vector<std::string>{Key("p_review")});
}

// Clearing gives the fields their defaults in the live instance. The car array must come back with
// five records and not empty, since cars are reached by index.
TEST_F(ProgressTest, ClearAllFieldsKeepsTheCarArrayLength) {
    pm().GetCar(2).armorActLev = 4;
    pm().levels().activePack = 3;
    pm().ClearAllFields();
    EXPECT_EQ(pm().cars().size(), 5u);
    EXPECT_EQ(pm().GetCar(2).armorActLev, 0);
    EXPECT_EQ(pm().levels().activePack, 1);
    EXPECT_TRUE(ProgressEntries(*store).size() <= 1u);  // only the cars read above
}

// An entry that cannot be read: its text is kept under a key of its own and
// the record starts from its defaults; nothing crashes, and the next save
// does not destroy the only copy.
TEST_F(ProgressTest, UnreadableEntryIsKeptAsideAndDefaultsUsed) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    // An entry that is present but empty counts as damaged, unlike a missing one. The text that is
    // cut short holds activePack 2, yet 1 is expected below: a text that does not parse as a whole
    // contributes nothing.
    const Case cases[] = {
        {"cut short", "<Levels><activePack>2</activePack><pack><PackInfo>", "not XML"},
        {"not XML at all", "\x01\x02garbage", "not XML"},
        {"another record", "<Game><currency>5</currency></Game>", "root element is <Game>, not <Levels>"},
        {"empty", "", "not XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        // Removes the copy the previous case set aside, so the check of the ".unreadable" key
        // further down sees this case's text.
        store->DeleteAll();
        store->SetString(Key("p_levels"), c.text);
        Restart();
        EXPECT_EQ(pm().levels().activePack, 1);
        EXPECT_FALSE(pm().levels().pack[2].has_value());
        EXPECT_TRUE(Logged("progress entry \"ProgressManager+Levels+p_levels\" cannot be read (" +
                           std::string(c.reason)));
        EXPECT_TRUE(Logged("p_levels.unreadable\" and the defaults are used"));
        // This save replaces the damaged entry with a readable one. The copy under the other key
        // must outlive both it and the restart.
        ProgressManager::SaveAll();
        Restart();
        EXPECT_EQ(store->GetString(Key("p_levels") + ".unreadable"), c.text);
        EXPECT_NE(store->GetString(Key("p_levels")), c.text);
    }
}

// Damage to one value costs that value alone: currency falls back to 0 while energy 12 and
// activeCar 2 are read. The whole text is still set aside, because the next save would overwrite
// the part that was not understood.
TEST_F(ProgressTest, BadValueInsideAnEntryKeepsTheRestAndTheText) {
    const std::string text =
        "<Game><currency>lots</currency><energy>12</energy><activeCar>2</activeCar></Game>";
    store->SetString(Key("p_game"), text);
    // The number is set aside as the text "3", and the tutorial record starts from its defaults.
    store->SetInt(Key("p_tutorial"), 3);  // not even a text entry
    Restart();
    EXPECT_EQ(pm().game().currency, 0);
    EXPECT_EQ(pm().game().energy, 12);
    EXPECT_EQ(pm().game().activeCar, 2);
    EXPECT_EQ(store->GetString(Key("p_game") + ".unreadable"), text);
    EXPECT_EQ(store->GetString(Key("p_tutorial") + ".unreadable"), "3");
    EXPECT_TRUE(Logged("Game/currency: \"lots\" is not a whole number in range"));
    // What it could read is used, and the line says so.
    EXPECT_TRUE(Logged("p_game.unreadable\" and the values it could read are used"));
    // The log line has two endings, one for a record read in part and one for a record not read at
    // all; p_game must get the first and p_tutorial the second.
    EXPECT_FALSE(Logged("p_game.unreadable\" and the defaults are used"));
    EXPECT_TRUE(Logged("p_tutorial.unreadable\" and the defaults are used"));
    // The same damaged text on the next start is not kept twice.
    Restart();
    pm();
    EXPECT_FALSE(store->HasKey(Key("p_game") + ".unreadable-2"));
}

// Values a damaged store can hold that the game would index with.
TEST_F(ProgressTest, OutOfRangeIndicesAreClampedOnLoad) {
    struct Case {
        const char* game;
        const char* levels;
        const char* settings;
        int car, pack, level, daily;
    };
    // An index out of range goes to the first valid one, not to the nearest: activeLevel 13
    // becomes 1 and not 12, activePack 9 becomes 1 and not 5. The last row holds the highest valid
    // values, 4, 5, 12 and 2, which must pass unchanged.
    const Case cases[] = {
        {"<activeCar>7</activeCar><realActiveCar>-1</realActiveCar>", "<activePack>0</activePack><activeLevel>13</activeLevel>",
         "<forDailyStart>3</forDailyStart>", 0, 1, 1, 0},
        {"<activeCar>-3</activeCar>", "<activePack>9</activePack><activeLevel>0</activeLevel>",
         "<forDailyStart>-1</forDailyStart>", 0, 1, 1, 0},
        {"<activeCar>4</activeCar>", "<activePack>5</activePack><activeLevel>12</activeLevel>",
         "<forDailyStart>2</forDailyStart>", 4, 5, 12, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        store->SetString(Key("p_game"), std::string("<Game>") + c.game + "</Game>");
        store->SetString(Key("p_levels"), std::string("<Levels>") + c.levels + "</Levels>");
        store->SetString(Key("p_settings"), std::string("<Settings>") + c.settings + "</Settings>");
        Restart();
        EXPECT_EQ(pm().game().activeCar, c.car);
        EXPECT_GE(pm().game().realActiveCar, 0);
        EXPECT_EQ(pm().levels().activePack, c.pack);
        EXPECT_EQ(pm().levels().activeLevel, c.level);
        EXPECT_EQ(pm().settings().forDailyStart, c.daily);
        pm().Car().armorActLev = 1;      // reaches a real car
        pm().levels().Pack().Level();    // and a real pack and level
    }
}

// The daily challenges are the entries the stored text holds, kept that way
// through a save; an index past them reaches no record.
TEST_F(ProgressTest, TheDailyChallengesAreTheStoredEntries) {
    const std::string entry = "<ForChalenges><kilkist>7</kilkist></ForChalenges>";
    struct Case {
        const char* name;
        std::string settings;
        int entries;
    };
    // A missing list and an empty one differ: without the element the three default entries stay,
    // while an empty element gives none. The list is not filled up or cut to three either, so one
    // entry stays one and four stay four.
    const Case cases[] = {
        {"an older record without the list", "<Settings />", 3},
        {"one entry", "<Settings><forDailyStart>2</forDailyStart><dailyChal>" + entry + "</dailyChal></Settings>", 1},
        {"an empty list", "<Settings><dailyChal /></Settings>", 0},
        {"four entries", "<Settings><dailyChal>" + entry + entry + entry + entry + "</dailyChal></Settings>", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->SetString(Key("p_settings"), c.settings);
        Restart();
        auto& settings = pm().settings();
        EXPECT_EQ(static_cast<int>(settings.dailyChal.size()), c.entries);
        // Runs from one below the first index to one past the longest list. With four entries 0 to
        // 3 give a record, and -1 and 4 give null.
        for (int i = -1; i <= 4; ++i) EXPECT_EQ(settings.DailyChallenge(i) != nullptr, i >= 0 && i < c.entries) << i;
        if (c.entries == 1) {
            EXPECT_EQ(settings.DailyChallenge(0)->kilkist, 7);
            // The value 2 lies in the range that loading accepts, so it is kept although the list
            // has one entry. Code that looks up the started challenge must therefore expect null.
            EXPECT_EQ(settings.DailyChallenge(settings.forDailyStart), nullptr) << "the started index is past the list";
        }
        ProgressManager::SaveAll();
        Restart();
        EXPECT_EQ(static_cast<int>(pm().settings().dailyChal.size()), c.entries) << "a save keeps the entries as read";
    }
}

// An index outside the arrays still yields a reference that can be written to, even through a
// chained call such as Pack(-1).Level(3), but the write must not reach the profile or grow an
// array.
TEST_F(ProgressTest, IndicesOutsideTheArraysReachNoRecord) {
    pm().GetCar(5).armorActLev = 9;
    pm().GetCar(-1).armorActLev = 9;
    pm().levels().Pack(6).isOpen = true;
    pm().levels().Pack(-1).Level(3).isOpen = true;
    pm().levels().Pack(2).Level(14).isOpen = true;
    for (auto& car : pm().cars()) EXPECT_EQ(car.armorActLev, 0);
    // Asked for again, pack 6 is closed, although it was set open above: what is written to such a
    // record does not last until the next call.
    EXPECT_FALSE(pm().levels().Pack(6).isOpen);
    EXPECT_FALSE(pm().levels().Pack(2).Level(14).isOpen);
    EXPECT_EQ(pm().levels().pack.size(), 6u);
    // Slots 0 to 13 exist, so 14 is the first index past the end, just as 6 is for the packs and 5
    // for the cars.
    EXPECT_EQ(pm().levels().Pack(2).level.size(), 14u);
    EXPECT_TRUE(Logged("car 5 does not exist"));
    EXPECT_TRUE(Logged("pack 6 does not exist"));
    EXPECT_TRUE(Logged("level 14 does not exist"));
}

}  // namespace
