// Loading data files: the shipped file or the cached copy, and what a
// missing or broken file gives.
#include "core/config/Config.h"
#include "core/data/GameData.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

using SerializableClasses::GameData;
using testing_support::DataSandbox;
using testing_support::LogCapture;

std::string LevelTable(int baseLevel) {
    return R"(<GameData><packs><PackData><levels><LevelData><baseLevel>)" + std::to_string(baseLevel) +
           R"(</baseLevel><mission>Time</mission><target>60</target></LevelData></levels></PackData></packs></GameData>)";
}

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
    EXPECT_EQ(FirstBaseLevel(Config::Load<GameData>("levels/LevelData")), 4);
}

TEST(ConfigLoad, NamesThatGiveNoPlainFileNameNeverReachTheDataFolder) {
    struct Case {
        const char* name;
        std::string resource;
        std::optional<std::string> file;
    };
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

TEST(ConfigLoad, AMissingOrUnreadableFileGivesTheDefaultsAndAnError) {
    DataSandbox box;
    {
        LogCapture log;
        EXPECT_TRUE(Config::Load<GameData>("LevelData").packs.empty());
        EXPECT_TRUE(log.Has("error: data file \"LevelData\" is missing")) << log.All();
    }
    box.Write("LevelData.xml", "<GameData><packs>");
    {
        LogCapture log;
        EXPECT_TRUE(Config::Load<GameData>("LevelData").packs.empty());
        EXPECT_TRUE(log.Has("error: data file \"LevelData\" is not a GameData")) << log.All();
    }
}

// Only a load that falls back on the defaults says so; one whose caller
// refuses, or tries another file, leaves what follows to the caller.
TEST(ConfigLoad, TheDefaultsAreNamedOnlyWhenTheyAreUsed) {
    DataSandbox box;
    for (const char* text : {static_cast<const char*>(nullptr), "<GameData><packs>"}) {
        SCOPED_TRACE(text ? "unreadable" : "missing");
        if (text) box.Write("LevelData.xml", text);
        LogCapture log;
        EXPECT_FALSE(Config::TryLoad<GameData>("LevelData"));
        EXPECT_FALSE(Config::TryLoadRelease<GameData>("LevelData"));
        EXPECT_EQ(log.Count("error: data file \"LevelData\""), 2) << log.All();
        EXPECT_FALSE(log.Has("defaults are used")) << log.All();
        Config::Load<GameData>("LevelData");
        EXPECT_EQ(log.Count("error: data file \"LevelData\""), 3) << log.All();
        EXPECT_EQ(log.Count("; its defaults are used"), 1) << log.All();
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
