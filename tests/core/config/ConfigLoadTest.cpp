// Loading data files: the shipped file or the cached copy, and what a
// missing or broken file gives.
#include "core/config/Config.h"
#include "core/data/GameData.h"
#include "engine/scene/World.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/DataSandbox.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

namespace {

using SerializableClasses::GameData;
using testing_support::DataSandbox;
using testing_support::LogCapture;

// The shipped table with the first level's base level set: a whole, sound
// table (a cached copy that fails its checks is refused).
std::string LevelTable(int baseLevel) {
    // Only the first match is changed, so the first level gets the new number and the other levels
    // keep their shipped ones. The shipped file must spell that element exactly as `first` does:
    // if find gives npos, replace throws std::out_of_range and the test ends there.
    std::string text = testing_support::ReadFile(std::string(GRUMBOLD_DATA) + "/LevelData.xml");
    const std::string first = "<baseLevel>1</baseLevel>";
    return text.replace(text.find(first), first.size(), "<baseLevel>" + std::to_string(baseLevel) + "</baseLevel>");
}

// An empty table gives -1, a number no test here expects, so a load that yields no levels fails
// the comparison instead of indexing an empty vector.
int FirstBaseLevel(const GameData& g) {
    return g.packs.empty() || g.packs[0].levels.empty() ? -1 : g.packs[0].levels[0].baseLevel;
}

const char* kUseCache = "<ConfigSettings><useCache>true</useCache></ConfigSettings>";

TEST(ConfigLoad, TheCachedCopyCountsOnlyWhenTheSettingsAskForIt) {
    struct Case {
        const char* name;
        bool useCache;
        bool cachedCopy;
        const char* cachedText;
        int expectedBaseLevel;
        const char* expectedLog;
    };
    // The shipped file is written with base level 1 and the sound copy with 7, so the number that
    // comes back tells which of the two was read. In the two rows with a broken copy a 1 alone
    // would not show that the copy was tried, so they also ask for a log line.
    const Case cases[] = {
        {"cache off: a copy in the data folder is ignored", false, true, nullptr, 1, nullptr},
        {"cache on, copy present: the copy", true, true, nullptr, 7, nullptr},
        {"cache on, no copy: the shipped file, silently", true, false, nullptr, 1, nullptr},
        {"cache on, copy not XML: the shipped file, logged", true, true, "<GameData><packs>", 1,
         "the shipped data file is used"},
        {"cache on, copy of another record: the shipped file, logged", true, true, "<ShopData/>", 1,
         "the shipped data file is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSandbox box;
        LogCapture log;
        box.Write("LevelData.xml", LevelTable(1));
        if (c.useCache) box.Write("ConfigSettings.xml", kUseCache);
        // A null cachedText stands for a sound copy with base level 7. The null pointer is never
        // turned into a string, because the condition picks the other arm first.
        if (c.cachedCopy) box.WriteAppData("LevelData.xml", c.cachedText ? c.cachedText : LevelTable(7));
        EXPECT_EQ(FirstBaseLevel(Config::Load<GameData>("LevelData")), c.expectedBaseLevel);
        if (c.expectedLog) EXPECT_TRUE(log.Has(c.expectedLog)) << log.All();
        else EXPECT_FALSE(log.Has("the shipped data file is used")) << log.All();
    }
}

TEST(ConfigLoad, AResourceNameInFoldersLooksForItsBareNameInTheDataFolder) {
    DataSandbox box;
    box.Write("ConfigSettings.xml", kUseCache);
    box.Write("levels/LevelData.xml", LevelTable(1));
    box.WriteAppData("LevelData.xml", LevelTable(4));
    // A 4 can only come from the data folder, where the copy lies under its bare name; a 1 would
    // mean the copy was looked for under levels/ and missed.
    EXPECT_EQ(FirstBaseLevel(Config::Load<GameData>("levels/LevelData")), 4);
}

TEST(ConfigLoad, NamesThatGiveNoPlainFileNameNeverReachTheDataFolder) {
    struct Case {
        const char* name;
        std::string resource;
        std::optional<std::string> file;
    };
    // What follows the last slash decides: "a/" leaves an empty name and "a/.." leaves "..", and
    // neither names a file. A backslash or a colon does not count as a folder separator here but
    // refuses the name, since on Windows either could lead out of the folder.
    const Case cases[] = {
        {"folders are dropped", "a/b/LevelData", "LevelData.xml"},
        {"a bare name stays", "LevelData", "LevelData.xml"},
        {"a trailing slash leaves nothing", "a/", std::nullopt},
        {"a parent reference", "a/..", std::nullopt},
        {"a backslash path", "..\\..\\secret", std::nullopt},
        {"a drive letter", "C:secret", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Config::CachedFileName(c.resource), c.file);
    }
    EXPECT_EQ(Config::removeFolderNames("a/b/LevelData"), "LevelData");
    EXPECT_EQ(Config::removeFolderNames("LevelData"), "LevelData");
}

TEST(ConfigLoad, AMissingOrUnreadableFileGivesTheBuiltInCopyAndAnError) {
    DataSandbox box;
    const GameData& builtIn = *Config::BuiltInRecord<GameData>("LevelData");
    {
        LogCapture log;
        EXPECT_EQ(Config::Load<GameData>("LevelData"), builtIn);
        EXPECT_TRUE(log.Has("error: data file \"LevelData\" is missing; the game's built-in copy is used")) << log.All();
    }
    // The root element is the right one but the text breaks off, so this is the XML failure and
    // not a file of another record. The sandbox is the one used above, so the load must also
    // notice a file that was absent a moment ago.
    box.Write("LevelData.xml", "<GameData><packs>");
    {
        LogCapture log;
        EXPECT_EQ(Config::Load<GameData>("LevelData"), builtIn);
        EXPECT_TRUE(log.Has("error: data file \"LevelData\" is not a GameData")) << log.All();
    }
}

// Only a load that falls back on the defaults says so; one whose caller
// refuses, or tries another file, leaves what follows to the caller. A file
// the game builds in is never without a record.
TEST(ConfigLoad, TheDefaultsAreNamedOnlyWhenTheyAreUsed) {
    DataSandbox box;
    // The cast gives both list elements the type const char*; a bare nullptr has a type of its
    // own, and the list's element type could not be deduced.
    for (const char* text : {static_cast<const char*>(nullptr), "<GameData><packs>"}) {
        SCOPED_TRACE(text ? "unreadable" : "missing");
        // "levels/LevelData" is no file of the game's own data folder.
        if (text) box.Write("levels/LevelData.xml", text);
        LogCapture log;
        EXPECT_FALSE(Config::TryLoad<GameData>("levels/LevelData"));
        EXPECT_FALSE(Config::TryLoadRelease<GameData>("levels/LevelData"));
        // Each refused try logs its own error, which makes 2; the Load below brings the third and
        // is the only one to add the words about defaults.
        EXPECT_EQ(log.Count("error: data file \"levels/LevelData\""), 2) << log.All();
        EXPECT_FALSE(log.Has("defaults are used")) << log.All();
        Config::Load<GameData>("levels/LevelData");
        EXPECT_EQ(log.Count("error: data file \"levels/LevelData\""), 3) << log.All();
        EXPECT_EQ(log.Count("; its defaults are used"), 1) << log.All();
        // The sandbox holds no LevelData.xml, yet this try succeeds, because the built-in copy
        // stands in for that name.
        EXPECT_TRUE(Config::TryLoad<GameData>("LevelData"));
    }
}

// However much is wrong in a file, and however often a run loads it, the
// run's log tells of it in one line: what was wrong and what is used instead.
TEST(ConfigLoad, AFilesFaultsAreOneLineARun) {
    // 5 packs of 12 levels with 3 unreadable fields each make 5 * 12 * 3 = 180 values, the number
    // the expected warning states.
    std::string wrongTypes = "<GameData><packs>";
    for (int p = 0; p < 5; ++p) {
        wrongTypes += "<PackData><levels>";
        for (int l = 0; l < 12; ++l)
            wrongTypes += "<LevelData><baseLevel>one</baseLevel><target>ten</target><reward>lots</reward></LevelData>";
        wrongTypes += "</levels></PackData>";
    }
    wrongTypes += "</packs></GameData>";
    struct Case {
        const char* name;
        std::string text;
        const char* said;
    };
    const Case cases[] = {
        {"every value of the wrong type", wrongTypes,
         "warning: data file \"LevelData\": 180 values cannot be read and their fields take the shipped values (the "
         "first: GameData/packs/PackData[0]/levels/LevelData[0]/baseLevel: \"one\" is not a whole number in range)"},
        {"a file of another record", "<CarData><Health/></CarData>",
         "error: data file \"LevelData\" is not a GameData (root element is <CarData>, not <GameData>); the game's "
         "built-in copy is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSandbox box;
        box.Write("LevelData.xml", c.text);
        LogCapture log;
        {
            // The World marks the run and must stay alive across all three loads. The lines are
            // counted after it is gone, so one written as it closes would count too.
            engine::World run;
            for (int load = 0; load < 3; ++load) Config::Load<GameData>("LevelData");
        }
        ASSERT_EQ(log.Count("LevelData"), 1) << log.All();
        // rfind with position 0 matches only at the start of the line, so the line may go on after
        // the expected text but not begin otherwise.
        EXPECT_EQ(log.lines[0].rfind(c.said, 0), 0u) << log.All();
        engine::World nextRun;
        Config::Load<GameData>("LevelData");
        EXPECT_EQ(log.Count("LevelData"), 2) << "the next run tells of it again";
    }
}

TEST(ConfigLoad, EveryLoadReadsTheFileAgain) {
    DataSandbox box;
    box.Write("LevelData.xml", LevelTable(1));
    EXPECT_EQ(FirstBaseLevel(Config::Load<GameData>("LevelData")), 1);
    box.Write("LevelData.xml", LevelTable(2));
    EXPECT_EQ(FirstBaseLevel(Config::Load<GameData>("LevelData")), 2);
}

}  // namespace
