// The game's preferences folder from the outside: a hostile store file never
// stops a start, and one folder has one playing instance at a time.
#include "engine/prefs/FolderLock.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testing_support::RunGame;

std::string DeepStore() {
    return "{\"format\":\"grumbold-prefs\",\"version\":1,\"checksum\":\"0\",\"entries\":" + std::string(100000, '[') +
           std::string(100000, ']') + "}";
}

TEST(PrefsFolder, HostileStoreIsSetAsideAndTheGameStarts) {
    struct Case {
        const char* name;
        std::string text;
        bool withBackup;
    };
    const Case cases[] = {
        {"a number as the format, with a backup", "{\"format\":1}", true},
        {"a number as the format, no backup", "{\"format\":1}", false},
        {"100,000 nested brackets, with a backup", DeepStore(), true},
        {"100,000 nested brackets, no backup", DeepStore(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = testing_support::TempDir("hostile-start");
        if (c.withBackup) {
            // Two saves: the backup is then the store of the first.
            ASSERT_EQ(RunGame({"--headless", "--prefs", dir.string(), "--frames", "1", "--pref-int", "coins=41"}).exitCode, 0);
            ASSERT_EQ(RunGame({"--headless", "--prefs", dir.string(), "--frames", "1", "--pref-int", "coins=42"}).exitCode, 0);
        }
        std::ofstream(dir / "prefs.json", std::ios::binary | std::ios::trunc) << c.text;

        auto run = RunGame({"--headless", "--prefs", dir.string(), "--frames", "5"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(testing_support::ReadFile(dir / "prefs.json.unreadable-1"), c.text);
        EXPECT_NE(run.err.find("kept aside as prefs.json.unreadable-1"), std::string::npos) << run.err;

        auto print = RunGame({"--print-prefs", "--prefs", dir.string()});
        EXPECT_EQ(print.exitCode, 0) << print.err;
        if (c.withBackup) {
            EXPECT_NE(print.out.find("coins = 41\n"), std::string::npos) << print.out;
        } else {
            EXPECT_EQ(print.out.find("coins ="), std::string::npos) << print.out;
            EXPECT_NE(run.err.find("starting from defaults"), std::string::npos) << run.err;
        }
    }
}

// --print-prefs of the hostile file itself: it reads, reports, and leaves
// the file where it is for the game to deal with.
TEST(PrefsFolder, PrintingAHostileStoreDoesNotCrash) {
    for (const std::string& text : {std::string("{\"format\":1}"), DeepStore()}) {
        auto dir = testing_support::TempDir("hostile-print");
        std::ofstream(dir / "prefs.json", std::ios::binary) << text;
        auto print = RunGame({"--print-prefs", "--prefs", dir.string()});
        EXPECT_EQ(print.exitCode, 0) << print.err;
        EXPECT_EQ(print.out, "");
        EXPECT_TRUE(fs::exists(dir / "prefs.json"));
    }
}

// --print-prefs only reads: a folder the game could not write in still
// prints. Root passes every permission check, so the folder without write
// permission refuses only other users; /proc refuses every new file to all.
TEST(PrefsFolder, PrintingReadsAFolderTheGameCannotWriteIn) {
    auto dir = testing_support::TempDir("readonly-print");
    ASSERT_EQ(RunGame({"--headless", "--frames", "1", "--prefs", dir.string(), "--pref-int", "coins=41"}).exitCode, 0);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    auto print = RunGame({"--print-prefs", "--prefs", dir.string()});
    EXPECT_EQ(print.exitCode, 0) << print.err;
    EXPECT_NE(print.out.find("coins = 41\n"), std::string::npos) << print.out;
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);

    auto proc = RunGame({"--print-prefs", "--prefs", "/proc"});
    EXPECT_EQ(proc.exitCode, 0) << proc.err;
    EXPECT_EQ(proc.out, "");
}

// A store or backup that is not a regular file: a FIFO would hold the start
// for ever, /dev/zero and /dev/urandom would fill the memory. Each is read
// at once as unreadable, set aside, and the usual fallback follows.
TEST(PrefsFolder, AStoreThatIsNotAFileNeitherHangsNorFillsTheMemory) {
    struct Case {
        const char* name;
        const char* store;   ///< "fifo", a device to link to, or text
        const char* backup;  ///< the same, or "" for a good backup, or nullptr for none
        const char* why;
    };
    const Case cases[] = {
        {"the store a FIFO, a good backup", "fifo", "", "is a FIFO, not a regular file"},
        {"the store a link to /dev/zero, no backup", "/dev/zero", nullptr, "is a character device, not a regular file"},
        {"the store a link to /dev/urandom, a good backup", "/dev/urandom", "", "is a character device"},
        {"the store damaged, the backup a FIFO", "{\"format\":1}", "fifo", "is a FIFO, not a regular file"},
        {"the store damaged, the backup a link to /dev/zero", "{\"format\":1}", "/dev/zero", "is a character device"},
    };
    const testing_support::RunLimits limits{30, 1024};
    auto make = [](const fs::path& file, const std::string& what) {
        fs::remove(file);
        if (what == "fifo") {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else if (what.rfind("/dev/", 0) == 0) {
            fs::create_symlink(what, file);
        } else {
            std::ofstream(file, std::ios::binary) << what;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = testing_support::TempDir("not-a-file");
        ASSERT_EQ(RunGame({"--headless", "--prefs", dir.string(), "--frames", "1", "--pref-int", "coins=41"}).exitCode, 0);
        ASSERT_EQ(RunGame({"--headless", "--prefs", dir.string(), "--frames", "1", "--pref-int", "coins=42"}).exitCode, 0);
        make(dir / "prefs.json", c.store);
        if (!c.backup) fs::remove(dir / "prefs.json.bak");
        else if (*c.backup) make(dir / "prefs.json.bak", c.backup);
        const bool backupGood = c.backup && !*c.backup;

        auto print = RunGame({"--print-prefs", "--prefs", dir.string()}, limits);
        EXPECT_EQ(print.exitCode, 0) << print.err;
        EXPECT_EQ(print.out.find("coins = 41\n") != std::string::npos, backupGood) << print.out;
        EXPECT_NE(print.err.find(c.why), std::string::npos) << print.err;

        auto run = RunGame({"--headless", "--prefs", dir.string(), "--frames", "5"}, limits);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("kept aside as prefs.json"), std::string::npos) << run.err;
        if (!backupGood) {
            EXPECT_NE(run.err.find("starting from defaults"), std::string::npos) << run.err;
        }
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(dir / "prefs.json", ec)) << "the run saved a store of its own";

        auto after = RunGame({"--print-prefs", "--prefs", dir.string()}, limits);
        EXPECT_EQ(after.out.find("coins = 41\n") != std::string::npos, backupGood) << after.out;
        fs::remove_all(dir);
    }
}

TEST(PrefsFolder, SecondInstanceOnAFolderExitsNamingIt) {
    auto dir = testing_support::TempDir("in-use");
    ASSERT_EQ(RunGame({"--headless", "--prefs", dir.string(), "--frames", "1", "--pref-int", "coins=9"}).exitCode, 0);
    const std::string before = testing_support::ReadFile(dir / "prefs.json");
    engine::FolderLock running(dir);  // as a game playing on it holds it
    ASSERT_TRUE(running.Held());

    auto second = RunGame({"--headless", "--prefs", dir.string(), "--frames", "5", "--pref-int", "coins=10"});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find(dir.string()), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
    EXPECT_EQ(testing_support::ReadFile(dir / "prefs.json"), before);

    auto print = RunGame({"--print-prefs", "--prefs", dir.string()});
    EXPECT_EQ(print.exitCode, 0) << print.err;
    EXPECT_NE(print.out.find("coins = 9\n"), std::string::npos) << print.out;
}

}  // namespace
