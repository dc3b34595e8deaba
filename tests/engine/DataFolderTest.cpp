// The persistent data folder: files written, read back, listed, dated and
// deleted, and names that would leave the folder refused without a trace on disk.
#include "engine/log/Log.h"
#include "engine/resources/DataFolder.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <utime.h>

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, WriteReadListDateAndDelete) {
    auto root = testing_support::TempDir("datafolder");
    engine::DataFolder data(root / "data");
    ASSERT_TRUE(data.WriteText("LevelData.xml", "<a/>"));
    ASSERT_TRUE(data.WriteText("cache/CarSettings0.xml", "<b/>"));
    ASSERT_TRUE(data.WriteText("notes.txt", "x"));
    ASSERT_TRUE(data.WriteText("LevelData.xml", "<new/>")) << "a second write replaces the file";
    ASSERT_TRUE(data.MakeFolder("ScreenshotFolder"));

    EXPECT_TRUE(data.Exists("LevelData.xml"));
    EXPECT_FALSE(data.Exists("cache")) << "a folder is not a file";
    EXPECT_FALSE(data.Exists("missing.xml"));
    EXPECT_EQ(data.ReadText("LevelData.xml").value_or("?"), "<new/>");
    EXPECT_FALSE(data.ReadText("missing.xml"));
    EXPECT_TRUE(fs::is_directory(root / "data" / "ScreenshotFolder"));

    // Names come back relative to the folder that is listed: the recursive list from the top gives
    // "cache/CarSettings0.xml", while listing "cache" gives plain "CarSettings0.xml". Without the
    // third argument subfolders are not entered.
    EXPECT_EQ(data.List("", ".xml"), (std::vector<std::string>{"LevelData.xml"}));
    EXPECT_EQ(data.List("", ".xml", true), (std::vector<std::string>{"LevelData.xml", "cache/CarSettings0.xml"}));
    EXPECT_EQ(data.List("cache"), (std::vector<std::string>{"CarSettings0.xml"}));
    // With no extension given every file matches, yet the folders "cache" and "ScreenshotFolder"
    // still do not appear.
    EXPECT_EQ(data.List(), (std::vector<std::string>{"LevelData.xml", "notes.txt"}));

    // Access and modification time are both set to a fixed second, so the comparison below can be
    // exact; it also pins the unit of LastWriteTime to Unix seconds.
    struct utimbuf when{1700000000, 1700000000};
    ASSERT_EQ(::utime((root / "data" / "notes.txt").c_str(), &when), 0);
    EXPECT_EQ(data.LastWriteTime("notes.txt").value_or(0), 1700000000);
    EXPECT_FALSE(data.LastWriteTime("missing.xml"));

    EXPECT_TRUE(data.Delete("notes.txt"));
    EXPECT_FALSE(data.Exists("notes.txt"));
    EXPECT_TRUE(data.Delete("notes.txt")) << "deleting what is gone is no failure";
    EXPECT_FALSE(data.Delete("cache")) << "folders are not deleted as files";
    fs::remove_all(root);
}

TEST(DataFolder, NamesThatLeaveTheFolderAreRefused) {
    auto root = testing_support::TempDir("datafolder-escape");
    fs::create_directories(root / "data");
    fs::create_directories(root / "outside");
    // The link sits inside the data folder but leads out of it. "link/secret.txt" contains no
    // "..", so a check of the name's text alone would let it through.
    fs::create_symlink(root / "outside", root / "data" / "link");
    std::ofstream(root / "outside" / "secret.txt") << "secret";
    engine::DataFolder data(root / "data");

    int warnings = 0;
    engine::Log::SetConsoleEnabled(false);
    // The listener counts through a reference to a local, so it has to be removed before the test
    // returns.
    int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view) {
        warnings += level == engine::LogLevel::Warning;
    });
    // "a/../../x" goes down one level and up two, so it ends beside the data folder, at the same
    // place as "../x".
    const char* refused[] = {"../x", "../outside/secret.txt", "/etc/passwd", "a/../../x", "",
                             "link/secret.txt", "link/new.txt"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        // Counting starts afresh for each name, so every one of them must add at least one warning
        // over its six calls.
        int before = warnings;
        EXPECT_FALSE(data.WriteText(name, "overwritten"));
        EXPECT_FALSE(data.Exists(name));
        EXPECT_FALSE(data.ReadText(name));
        EXPECT_FALSE(data.Delete(name));
        EXPECT_FALSE(data.MakeFolder(name));
        EXPECT_FALSE(data.LastWriteTime(name));
        EXPECT_GT(warnings, before) << "a refusal is logged";
    }
    engine::Log::RemoveListener(id);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(testing_support::ReadFile(root / "outside" / "secret.txt"), "secret");
    EXPECT_FALSE(fs::exists(root / "x"));
    EXPECT_FALSE(fs::exists(root / "outside" / "new.txt"));
    fs::remove_all(root);
}

}  // namespace
