// How winning opens levels, how the current level moves on, and the last
// level the player can reach.
#include "tests/core/progress/ProgressFixture.h"

#include <set>

namespace {

using progress_test::ProgressTest;
using PL = std::pair<int, int>;

/// The open packs (as {p, 0}) and open levels ({p, l}) of packs 1..5.
std::set<PL> OpenSet(ProgressManager::Levels& lv) {
    std::set<PL> open;
    for (int p = 1; p <= 5; ++p) {
        // The slots are read directly and not through Pack() and Level(), which fill an empty slot
        // when asked for it; taking the set must not change the record.
        if (!lv.pack[static_cast<std::size_t>(p)]) continue;
        if (lv.pack[static_cast<std::size_t>(p)]->isOpen) open.insert({p, 0});
        for (int l = 1; l <= 12; ++l) {
            const auto& slot = lv.pack[static_cast<std::size_t>(p)]->level[static_cast<std::size_t>(l)];
            if (slot && slot->isOpen) open.insert({p, l});
        }
    }
    return open;
}

TEST_F(ProgressTest, WinningOpensWhatTheLevelUnlocks) {
    struct Case {
        int pack, level;
        std::set<PL> opened;
        bool lastLevelWarning;
    };
    // Winning level 9 of pack 2 or 3 opens level 10 and also the next pack with its first level,
    // while in pack 4 it opens level 10 alone. Level 12 has no successor, and only in pack 4 is
    // the last-level line logged.
    const Case cases[] = {
        {2, 3, {{2, 4}}, false},
        {2, 9, {{2, 10}, {3, 0}, {3, 1}}, false},
        {3, 9, {{3, 10}, {4, 0}, {4, 1}}, false},
        {4, 9, {{4, 10}}, false},
        {1, 11, {{1, 12}}, false},
        {2, 12, {}, false},
        {4, 12, {}, true},
        {5, 9, {{5, 10}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pack) + "_" + std::to_string(c.level));
        ProgressManager::Reset();
        logLines.clear();
        traceLines.clear();
        auto& lv = pm().levels();
        lv.activePack = static_cast<std::uint8_t>(c.pack);
        lv.activeLevel = static_cast<std::uint8_t>(c.level);
        lv.Pack(c.pack);  // the active pack exists, and pack 1 is open as on any access
        // Taken after the access above, so that pack 1 being open from the start is not counted as
        // an effect of the win.
        auto before = OpenSet(lv);
        ProgressManager::OpenNextLevel();
        std::set<PL> opened;
        for (const auto& pl : OpenSet(lv))
            if (!before.count(pl)) opened.insert(pl);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(Logged("The last level is won!!! ///Todo goto level gallery! Maybe..."), c.lastLevelWarning);
        // Opening a level does not move the player there; that is left to SetNextLevelAsCurrent.
        EXPECT_EQ(lv.activePack, c.pack);
        EXPECT_EQ(lv.activeLevel, c.level);
        // One save and one flush are expected in each case, even for {2, 12}, where nothing opens.
        EXPECT_EQ(Traced("save"), 1);
        EXPECT_EQ(Traced("flush"), 1);
    }
}

TEST_F(ProgressTest, NextLevelBecomesCurrentOnlyAfterAWin) {
    struct Case {
        int pack, level;
        bool complete;
        PL next;
        bool saved;
    };
    // From level 9 of pack 3 the player goes on to {4, 1}, but from level 9 of pack 4 to {4, 10}.
    // A completed level 12 stays current and is still saved; an incomplete level neither moves nor
    // saves.
    const Case cases[] = {
        {3, 9, true, {4, 1}, true},  {4, 9, true, {4, 10}, true}, {1, 12, true, {1, 12}, true},
        {2, 5, true, {2, 6}, true},  {2, 5, false, {2, 5}, false}, {5, 9, true, {5, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pack) + "_" + std::to_string(c.level));
        ProgressManager::Reset();
        logLines.clear();
        traceLines.clear();
        auto& lv = pm().levels();
        lv.activePack = static_cast<std::uint8_t>(c.pack);
        lv.activeLevel = static_cast<std::uint8_t>(c.level);
        // Only completion is set and OpenNextLevel is not called, so the move is tested apart from
        // the opening of levels.
        lv.Pack(c.pack).Level(c.level).isComplete = c.complete;
        ProgressManager::SetNextLevelAsCurrent();
        EXPECT_EQ(PL(lv.activePack, lv.activeLevel), c.next);
        EXPECT_EQ(Logged("Can't set active next level because current is not complete!"), !c.complete);
        EXPECT_EQ(Traced("save"), c.saved ? 1 : 0);
    }
}

TEST_F(ProgressTest, LastAvailablePackAndLevel) {
    struct Case {
        const char* name;
        std::vector<int> openPacks;
        std::vector<PL> openLevels;
        int lastPack, lastLevelInPack1, levelNumber;
    };
    // The level number counts nine for each pack before the last open one, whatever is open in
    // them: with packs 2, 3 and 4 open it is 3 * 9 + 1 = 28. Pack 5 still counts there, 4 * 9 + 1
    // = 37, although the last pack stays 4. A gap ends the search, so levels 1, 2 and 4 give 2,
    // and an open level 10 does not raise the 9.
    const Case cases[] = {
        {"new profile", {}, {}, 1, 1, 1},
        {"packs 2, 3 and 4 open", {2, 3, 4}, {}, 4, 1, 28},
        {"all five packs open", {2, 3, 4, 5}, {}, 4, 1, 37},
        {"pack 3 open but 2 closed", {3}, {}, 1, 1, 1},
        {"levels 1..9 and 11 open", {}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 11}}, 1, 9, 9},
        {"levels 1, 2 and 4 open", {}, {{1, 2}, {1, 4}}, 1, 2, 2},
        // Pack 1 complete and only level 1 of pack 2 open: the tenth level.
        {"pack 1 done, pack 2 just opened",
         {2},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {2, 1}},
         2, 9, 10},
        {"packs 1 and 2 fully open",
         {2},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6},
          {2, 7}, {2, 8}, {2, 9}},
         2, 9, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressManager::Reset();
        auto& lv = pm().levels();
        for (int p : c.openPacks) lv.Pack(p).isOpen = true;
        for (auto [p, l] : c.openLevels) lv.Pack(p).Level(l).isOpen = true;
        EXPECT_EQ(lv.GetLastAvailablePack(), c.lastPack);
        EXPECT_EQ(lv.GetLastAvailableLevelInPack(1), c.lastLevelInPack1);
        EXPECT_EQ(lv.LastAvailableLevelNumber(), c.levelNumber);
        std::uint8_t p = 0, l = 0;
        // Both results come back through the two reference arguments.
        lv.SetActiveLastAvailable(p, l);
        EXPECT_EQ(p, c.lastPack);
        EXPECT_EQ(l, lv.GetLastAvailableLevelInPack(c.lastPack));
        EXPECT_EQ(lv.activePack, 1) << "SetActiveLastAvailable changes nothing itself";
    }
}

TEST_F(ProgressTest, WinningThroughAPackReachesTheNextOne) {
    // Nine wins in pack 1, as the race result plays them.
    auto& lv = pm().levels();
    for (int l = 1; l <= 9; ++l) {
        // Without arguments Pack() and Level() give the active pack and level, so l merely counts
        // the wins.
        lv.Pack().Level().isComplete = true;
        // Opening works from the active level, so it must run before the active level moves on;
        // the other way round it would open what follows the new level.
        ProgressManager::OpenNextLevel();
        ProgressManager::SetNextLevelAsCurrent();
    }
    EXPECT_EQ(PL(lv.activePack, lv.activeLevel), PL(2, 1));
    // Nine for pack 1 plus level 1 of pack 2. The open level 10 of pack 1 is not counted.
    EXPECT_EQ(lv.LastAvailableLevelNumber(), 10);
    EXPECT_TRUE(lv.Pack(1).Level(10).isOpen);
    EXPECT_FALSE(lv.Pack(1).Level(11).isOpen);
}

TEST_F(ProgressTest, OpenAllLevelsWritesTheLevelsWithoutFlushing) {
    ProgressManager::OpenAllLevels();
    auto open = OpenSet(pm().levels());
    // Five packs, each giving one entry for itself and twelve for its levels: 65.
    EXPECT_EQ(open.size(), 5u * 13u);
    EXPECT_TRUE(store->HasKey("ProgressManager+Levels+p_levels"));
    // The entry is in the store's memory at this point, and writing it to disk is left to a later
    // flush.
    EXPECT_EQ(Traced("flush"), 0);
}

}  // namespace
