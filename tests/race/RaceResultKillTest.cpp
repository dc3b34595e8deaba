// A won race killed at each of its saves: the store then holds the race
// before it was won, or the level won, the next one open and the race's
// coins paid, never the level without its coins. And a rich purse stops at
// the top of the range instead of wrapping.
#include "tests/race/RaceFixture.h"
#include "tests/support/KillAtSave.h"

#include "core/xml/XML.h"
#include "vehicles/Car2DController.h"

#include <climits>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using race_test::RaceWorld;
using testing_support::ChildEnd;

/// Jumps the player's car past the line ahead of every rival.
void FinishFirst(RaceWorld& w) {
    auto* car = w.race().carController.Get();
    const auto line = w.race().finish()->position();
    for (auto& t : w.race().carTransforms())
        if (t.Get() != &car->gameObject() && t.Get() != w.race().finish()) t.Get()->SetPosition({-500, 200});
    w.race().position(1);
    car->gameObject().SetPosition(line + engine::Vec2{5, 4});
}

/// What the store on disk says of the race: level 1-1 won, 1-2 open, coins.
struct Stored {
    bool won = false, nextOpen = false;
    int coins = 0;
    bool operator==(const Stored&) const = default;
};

Stored ReadStore(const fs::path& folder) {
    engine::PrefsStore disk(folder);
    EXPECT_TRUE(disk.LoadReadOnly());
    Stored s;
    if (auto levels = XML::Deserialize<ProgressManager::Levels>(disk.GetString("ProgressManager+Levels+p_levels"))) {
        s.won = levels->Pack(1).Level(1).isComplete;
        s.nextOpen = levels->Pack(1).Level(2).isOpen;
    }
    if (auto game = XML::Deserialize<ProgressManager::Game>(disk.GetString("ProgressManager+Game+p_game")))
        s.coins = game->currency;
    return s;
}

std::string Contents(const fs::path& file) { return testing_support::ReadFile(file); }

void Restore(const fs::path& file, const std::string& text) {
    if (text.empty()) {
        fs::remove(file);
        return;
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(RaceResultSaves, AWinKilledAtAnySaveKeepsTheLevelAndItsCoinsTogether) {
    RaceWorld w("1:1", "1_1", [](engine::PrefsStore& s) {
        s.SetString("ProgressManager+Game+p_game", "<Game><currency>1000</currency></Game>");
    });
    ASSERT_TRUE(w.RunUntilStarted(8));
    w.store.Save();
    const fs::path file = w.folder / engine::PrefsStore::kFileName;
    const fs::path backup = w.folder / engine::PrefsStore::kBackupName;
    const std::string before = Contents(file), backupBefore = Contents(backup);
    const Stored old = ReadStore(w.folder);
    ASSERT_EQ(old, (Stored{false, false, 1000}));

    std::vector<Stored> seen;
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 40) << "the finish never stopped saving";
        Restore(file, before);
        Restore(backup, backupBefore);
        const ChildEnd end = testing_support::RunKilledAtSave(n, [&w] {
            FinishFirst(w);
            w.Seconds(6);  // the result, the ghost record, the window and time stopped
        });
        ASSERT_NE(end, ChildEnd::Failed) << "save " << n;
        seen.push_back(ReadStore(w.folder));
        if (end == ChildEnd::Finished) break;
    }
    std::printf("killed at each of %zu saves\n", seen.size() - 1);
    const Stored won = seen.back();
    ASSERT_TRUE(won.won && won.nextOpen) << "the race was won";
    ASSERT_GT(won.coins, 1000) << "and paid";
    ASSERT_GE(seen.size(), 3u) << "the finish saves more than once";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("killed at save " + std::to_string(i + 1));
        EXPECT_TRUE(seen[i] == old || seen[i] == won)
            << "won " << seen[i].won << ", next open " << seen[i].nextOpen << ", coins " << seen[i].coins;
    }
}

TEST(RaceResultSaves, AWinOnARichPurseStopsAtTheTopOfTheRange) {
    RaceWorld w("1:1", "1_1", [](engine::PrefsStore& s) {
        s.SetString("ProgressManager+Game+p_game",
                    "<Game><currency>2147483600</currency><statistics><coinsEarned>2147483640</coinsEarned>"
                    "</statistics></Game>");
    });
    ASSERT_TRUE(w.RunUntilStarted(8));
    w.race().coins = 40;
    FinishFirst(w);
    w.Seconds(2);
    ASSERT_EQ(w.Lines("result"), (std::vector<std::string>{"win"}));
    EXPECT_EQ(ProgressManager::instance().game().currency, INT_MAX);
    EXPECT_EQ(ProgressManager::instance().game().statistics.coinsEarned, INT_MAX);
    EXPECT_EQ(ReadStore(w.folder).coins, INT_MAX);
}

}  // namespace
