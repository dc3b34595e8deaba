// The lost-level list: what a stored text reads as, and what losses, wins
// and questions do to the store (written and flushed only on a change).
#include "race/windows/LevelBooster.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using grumbold::LevelBooster;
using grumbold::LosedLevelsText;
using Entries = std::vector<std::string>;

struct TextCase {
    const char* name;
    const char* stored;
    Entries entries;
    // Counts malformed entries and repeats. Empty pieces between separators are skipped without
    // being counted, so "|2_3||1_1|" gives 0.
    int dropped;
};

TEST(LosedLevelsText, ReadsOnlyWellFormedDistinctEntries) {
    // A missing separator costs the whole piece: "1_12_3" has three parts and is dropped as one
    // entry, not split into two guesses.
    const TextCase kCases[] = {
        {"nothing stored", "", {}, 0},
        {"one entry", "3_7", {"3_7"}, 0},
        {"order kept", "1_10|2_3|1_1", {"1_10", "2_3", "1_1"}, 0},
        {"empty entries are no entries", "|2_3||1_1|", {"2_3", "1_1"}, 0},
        {"only separators", "|||", {}, 0},
        {"leading zeros, letters, halves", "01_1|1_01|1_x|_2|3_|x", {}, 6},
        {"signs, spaces, a third part", "-1_2|+1_2| 1_1|1_1 |1_1_1", {}, 5},
        {"a number too long for the game", "1234567890_1|1_2", {"1_2"}, 1},
        {"a repeat is left out", "1_10|1_10|1_1", {"1_10", "1_1"}, 1},
        {"no separator between entries", "1_12_3", {}, 1},
        {"pack 11 and level 11 are their own entries", "1_1|11_1|1_11", {"1_1", "11_1", "1_11"}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto list = LosedLevelsText::Parse(c.stored);
        EXPECT_EQ(list.entries, c.entries);
        EXPECT_EQ(list.dropped, c.dropped);
    }
}

/// A store of its own, with the flushes counted from the trace.
struct Store {
    // Must stay declared before the store, which is built from it; members are initialised in the
    // order of declaration.
    std::filesystem::path folder = testing_support::TempDir("level-lose");
    engine::PrefsStore store{folder};
    int flushes = 0;
    Store() {
        engine::Log::SetConsoleEnabled(false);
        engine::Prefs::Install(&store);
        engine::Trace::SetEnabled(true);
        // Adds 1 for each trace line containing " flush". The sink keeps a pointer to this object,
        // so it must be reset before the object goes away.
        engine::Trace::SetSink([this](const std::string& line) { flushes += line.find(" flush") != std::string::npos; });
    }
    ~Store() {
        // Undoes the global setup while the members still exist, so neither the trace nor the
        // preferences keep pointing at a destroyed Store.
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
        engine::Prefs::Install(nullptr);
        engine::Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(folder);
    }
    /// What the next start of the game reads.
    std::string OnDisk() {
        engine::PrefsStore disk(folder);
        disk.Load();
        return disk.GetString("LEVEL_LOSE", "<none>");
    }
};

struct OpsCase {
    const char* name;
    const char* stored;  ///< nullptr: no entry
    // Runs once the case's Store is installed, as the LevelBooster calls take no store and work on
    // the installed one.
    std::function<void()> ops;
    const char* onDisk;
    int flushes;
};

TEST(LevelBooster, LossesAndWinsChangeTheStoredListOnlyWhenTheyChangeIt) {
    // Each real change costs one flush. Losing 2_3, losing 1_1 and winning 2_3 takes the text
    // through "2_3" and "2_3|1_1" to "1_1", hence 3, while a repeated loss adds none.
    const OpsCase kCases[] = {
        {"a level lost twice is kept once, written once", nullptr,
         [] {
             LevelBooster::LevelLose(1, 10);
             LevelBooster::LevelLose(1, 10);
         },
         "1_10", 1},
        {"lose 2_3, lose 1_1, win 2_3", nullptr,
         [] {
             LevelBooster::LevelLose(2, 3);
             LevelBooster::LevelLose(1, 1);
             LevelBooster::LevelWin(2, 3);
         },
         "1_1", 3},
        {"winning a level not in the list writes nothing", "1_1", [] { LevelBooster::LevelWin(1, 2); }, "1_1", 0},
        {"the last win leaves an empty text", "4_4", [] { LevelBooster::LevelWin(4, 4); }, "", 1},
        {"the next write drops empty and malformed entries", "2_3||x_1|1_1|", [] { LevelBooster::LevelLose(4, 4); },
         "2_3|1_1|4_4", 1},
        {"no level is no entry", nullptr,
         [] {
             LevelBooster::LevelLose(0, 3);
             LevelBooster::LevelLose(-1, 3);
             LevelBooster::LevelWin(2, 0);
         },
         "<none>", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Store s;
        if (c.stored) {
            s.store.SetString("LEVEL_LOSE", c.stored);
            // Saved up front so that a case whose calls write nothing still finds its starting
            // text on disk.
            s.store.Save();
            // The save above belongs to the setup and must not count against the calls under test.
            s.flushes = 0;
        }
        c.ops();
        EXPECT_EQ(s.OnDisk(), c.onDisk);
        EXPECT_EQ(s.flushes, c.flushes);
    }
}

TEST(LevelBooster, APreviousLossMatchesTheWholeEntry) {
    Store s;
    // Set without a save, so the answers below come from the installed store's memory and the
    // flush count can stay at 0.
    s.store.SetString("LEVEL_LOSE", "1_1|3_7");
    EXPECT_TRUE(LevelBooster::IsPreviousLost(1, 1));
    EXPECT_TRUE(LevelBooster::IsPreviousLost(3, 7));
    EXPECT_FALSE(LevelBooster::IsPreviousLost(11, 1));
    EXPECT_FALSE(LevelBooster::IsPreviousLost(1, 11));
    // Pack and level are not interchangeable: 3_7 is stored, 7_3 is another level.
    EXPECT_FALSE(LevelBooster::IsPreviousLost(7, 3));
    EXPECT_EQ(s.flushes, 0) << "asking writes nothing";
}

}  // namespace
