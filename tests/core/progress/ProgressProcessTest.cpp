// The progress across processes: a profile saved by one process is what the
// game shows in the next, and a plain run saves no progress of its own.
#include "tests/core/progress/FullProfile.h"
#include "tests/core/progress/ProgressFixture.h"

#include <sstream>

namespace {

using progress_test::kProgressKeys;
using progress_test::ProgressTest;
using testing_support::RunGame;

std::map<std::string, std::string> PrintedEntries(const std::string& out) {
    std::map<std::string, std::string> entries;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto eq = line.find(" = ");
        if (eq != std::string::npos) entries[line.substr(0, eq)] = line.substr(eq + 3);
    }
    return entries;
}

TEST_F(ProgressTest, WonLevelsShowInTheNextProcess) {
    pm().game().currency = 350;
    pm().GetCar(2).engineActLev = 3;
    auto& lv = pm().levels();
    for (int l = 1; l <= 9; ++l) {  // pack 1 won through to its boss
        lv.Pack().Level().isComplete = true;
        ProgressManager::OpenNextLevel();
        ProgressManager::SetNextLevelAsCurrent();
    }
    ProgressManager::SaveAll();

    auto run = RunGame({"--prefs", dir.string(), "--print-prefs"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto printed = PrintedEntries(run.out);
    for (const auto& field : ProgressManager::PersistedFields()) {
        SCOPED_TRACE(field.key());
        ASSERT_TRUE(printed.count(field.key()));
        EXPECT_EQ(printed[field.key()], engine::PrefsStore::Printable(store->GetString(field.key())));
    }
    int progressLines = 0;
    for (const auto& [key, value] : printed)
        if (key.rfind("ProgressManager+", 0) == 0) ++progressLines;
    EXPECT_EQ(progressLines, 8);
    const std::string& levels = printed["ProgressManager+Levels+p_levels"];
    EXPECT_EQ(levels.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\\n<Levels xmlns:xsi=", 0), 0u) << levels;
    EXPECT_NE(levels.find("<activePack>2</activePack>\\n  <activeLevel>1</activeLevel>"), std::string::npos);
    EXPECT_NE(printed["ProgressManager+Game+p_game"].find("<currency>350</currency>"), std::string::npos);

    // Read back in this process as the game would on its next start.
    Restart();
    EXPECT_EQ(pm().levels().LastAvailableLevelNumber(), 10);
    EXPECT_EQ(pm().GetCar(2).engineActLev, 3);
}

TEST_F(ProgressTest, APlainRunWritesNoProgressEntry) {
    auto run = RunGame({"--headless", "--frames", "30", "--prefs", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto printed = PrintedEntries(RunGame({"--prefs", dir.string(), "--print-prefs"}).out);
    for (const char* key : kProgressKeys) EXPECT_FALSE(printed.count(key)) << key;
    EXPECT_EQ(printed["noads"], "1");
}

TEST_F(ProgressTest, ARunKeepsTheProgressItFound) {
    progress_test::FillProfile(pm(), 4);
    ProgressManager::SaveAll();
    const auto before = store->Entries();
    // A scene that plays nothing: the start-up's fuel meter would refill this
    // profile's tank, which is a change of progress of its own.
    auto run = RunGame({"--headless", "--frames", "30", "--scene", "EngineCheck", "--prefs", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Restart();
    for (const char* key : kProgressKeys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->GetString(key), std::get<std::string>(before.at(key)));
    }
}

}  // namespace
