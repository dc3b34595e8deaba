// The preferences store: typed entries, the file round trip, and recovery
// from a damaged store file.
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/DurableFile.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::PrefsStore;
namespace fs = std::filesystem;

TEST(PrefsStore, TypedEntriesSurviveASaveAndLoad) {
    auto dir = testing_support::TempDir("store");
    {
        PrefsStore s(dir);
        s.Load();
        s.SetInt("i", -42);
        s.SetFloat("f", 0.1f);
        s.SetString("s", "line\nbreak \"quoted\" ∞");
        s.SetInt("gone", 1);
        s.DeleteKey("gone");
        ASSERT_TRUE(s.Save());
    }
    PrefsStore t(dir);
    ASSERT_TRUE(t.Load());
    EXPECT_EQ(t.GetInt("i"), -42);
    EXPECT_EQ(t.GetFloat("f"), 0.1f);
    EXPECT_EQ(t.GetString("s"), "line\nbreak \"quoted\" ∞");
    EXPECT_FALSE(t.HasKey("gone"));
    // A key read as the wrong type gives the default.
    EXPECT_EQ(t.GetInt("s", 7), 7);
    EXPECT_EQ(t.GetString("i", "d"), "d");
}

// Every text a game can store reads back; bytes that are not UTF-8 cannot be
// kept in the file and are replaced, rather than making the store unreadable.
TEST(PrefsStore, AnyTextReadsBack) {
    const std::pair<std::string, std::string> cases[] = {
        {"quotes and slashes", "a\"b\\c/d"},
        {"control characters", std::string("\x01\x1f\b\f\t\r\n\x7f", 9)},
        {"a NUL inside", std::string("a\0b", 3)},
        {"UTF-8", "\u00e9 \u20ac \U0001F69A"},
        {"XML of a record", "<?xml version=\"1.0\"?>\n<Game xmlns:xsi=\"x\">\n  <c>1</c>\n</Game>\n"},
        {"", ""},
    };
    auto dir = testing_support::TempDir("texts");
    {
        PrefsStore s(dir);
        for (const auto& [key, text] : cases) s.SetString(key + "\xC3\xA9", text);
        s.SetString("not UTF-8", "a\xff\xc3(b\xed\xa0\x80");
        ASSERT_TRUE(s.Save());
    }
    PrefsStore t(dir);
    ASSERT_TRUE(t.Load());
    for (const auto& [key, text] : cases) EXPECT_EQ(t.GetString(key + "\xC3\xA9"), text) << key;
    EXPECT_EQ(t.GetString("not UTF-8"), "a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(PrefsStore, DamagedStoreIsSetAsideAndTheBackupUsed) {
    auto dir = testing_support::TempDir("damaged");
    {
        PrefsStore s(dir);
        s.SetInt("coins", 100);
        ASSERT_TRUE(s.Save());
        s.SetInt("coins", 200);
        ASSERT_TRUE(s.Save());  // the backup is the 100 store it replaced
    }
    // Flip one character inside the store: the checksum catches it.
    std::string text = testing_support::ReadFile(dir / PrefsStore::kFileName);
    auto pos = text.find("200");
    ASSERT_NE(pos, std::string::npos);
    text[pos] = '9';
    std::ofstream(dir / PrefsStore::kFileName, std::ios::binary | std::ios::trunc) << text;

    engine::Log::SetConsoleEnabled(false);
    PrefsStore t(dir);
    t.Load();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(t.GetInt("coins"), 100);
    bool keptAside = false;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) keptAside = true;
    EXPECT_TRUE(keptAside);
}

TEST(PrefsStore, NothingReadableStartsEmpty) {
    auto dir = testing_support::TempDir("garbage");
    std::ofstream(dir / PrefsStore::kFileName) << "not a store";
    engine::Log::SetConsoleEnabled(false);
    PrefsStore s(dir);
    EXPECT_FALSE(s.Load());
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(s.Entries().empty());
}

// The backup is the store as it was before the last save, whichever way the
// store was first read.
TEST(PrefsStore, BackupIsThePreviousGoodCopy) {
    auto dir = testing_support::TempDir("backup");
    {
        PrefsStore s(dir);
        s.Load();
        for (int coins : {100, 200, 300}) {
            s.SetInt("coins", coins);
            ASSERT_TRUE(s.Save());
        }
    }
    auto coinsInBackup = [&dir] {
        std::map<std::string, PrefsStore::Value> entries;
        EXPECT_TRUE(PrefsStore::Parse(testing_support::ReadFile(dir / PrefsStore::kBackupName), entries));
        return std::get<int>(entries["coins"]);
    };
    EXPECT_EQ(coinsInBackup(), 200);
    PrefsStore next(dir);  // a later run
    ASSERT_TRUE(next.Load());
    EXPECT_EQ(next.GetInt("coins"), 300);
    next.SetInt("coins", 400);
    ASSERT_TRUE(next.Save());
    EXPECT_EQ(coinsInBackup(), 300);
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A folder that cannot be synced after the rename leaves the new store in
// place but not known to be durable: the save counts as failed, nothing is
// rolled back, and the next save tries again.
TEST(PrefsStore, AFolderSyncThatFailsIsAFailedSaveThatKeepsTheNewStore) {
    auto dir = testing_support::TempDir("foldersync");
    struct RealSyncAfterwards {
        ~RealSyncAfterwards() { engine::SetFolderSyncForTests(nullptr); }
    } restore;
    PrefsStore s(dir);
    s.Load();
    s.SetInt("coins", 100);
    ASSERT_TRUE(s.Save());
    engine::SetFolderSyncForTests([](const fs::path&) {
        errno = EIO;
        return false;
    });
    s.SetInt("coins", 200);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.FailedSaves(), 1);
    EXPECT_TRUE(s.Dirty()) << "the next save tries again";
    EXPECT_EQ(s.GetInt("coins"), 200);
    {
        PrefsStore onDisk(dir);
        ASSERT_TRUE(onDisk.LoadReadOnly());
        EXPECT_EQ(onDisk.GetInt("coins"), 200) << "the renamed store is not undone";
    }
    engine::SetFolderSyncForTests(nullptr);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.FailedSaves(), 1);
    EXPECT_FALSE(s.Dirty());
}

// A valid store with its entries nested deeper than the store ever writes;
// the checksum matches, so only the depth refuses it.
std::string StoreNestedTo(int depth) {
    std::string entries = std::string(depth, '[') + std::string(depth, ']');
    std::string compact = "[" + entries + "]";
    return "{\"format\":\"grumbold-prefs\",\"version\":1,\"checksum\":\"" + PrefsStore::Checksum(compact) +
           "\",\"entries\":" + compact + "}";
}

// Text the JSON library reads but objects to, or that would exhaust the
// stack: every one is an unreadable store, none stops the game.
TEST(PrefsStore, HostileTextIsUnreadable) {
    const std::pair<const char*, std::string> cases[] = {
        {"a number as the format", R"({"format":1})"},
        {"null as the format", R"({"format":null,"entries":[],"checksum":"0"})"},
        {"an object as the format", R"({"format":{},"entries":[]})"},
        {"entries nested 100,000 deep", "{\"format\":\"grumbold-prefs\",\"checksum\":\"0\",\"entries\":" +
                                            std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"entries nested 100,000 deep, cut short", "{\"format\":\"grumbold-prefs\",\"entries\":" +
                                                       std::string(100000, '[')},
        {"a checksummed store nested 4 deep", StoreNestedTo(2)},
        {"a checksummed store nested 100,000 deep", StoreNestedTo(100000)},
        {"a key that is a number", R"({"format":"grumbold-prefs","checksum":"x","entries":[{"k":1,"t":"i","v":1}]})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::map<std::string, PrefsStore::Value> entries;
        EXPECT_FALSE(PrefsStore::Parse(text, entries));
        auto dir = testing_support::TempDir("hostile");
        {
            PrefsStore s(dir);
            s.SetInt("coins", 7);
            ASSERT_TRUE(s.Save());
        }
        std::filesystem::copy_file(dir / PrefsStore::kFileName, dir / PrefsStore::kBackupName,
                                   fs::copy_options::overwrite_existing);
        std::ofstream(dir / PrefsStore::kFileName, std::ios::binary | std::ios::trunc) << text;
        engine::Log::SetConsoleEnabled(false);
        PrefsStore t(dir);
        EXPECT_TRUE(t.Load());
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(t.GetInt("coins"), 7);
        EXPECT_TRUE(fs::exists(dir / "prefs.json.unreadable-1"));
    }
}

// The depth the store writes itself still reads.
TEST(PrefsStore, ChecksummedStoreOfNoEntriesReads) {
    std::string empty = StoreNestedTo(0);
    std::map<std::string, PrefsStore::Value> entries{{"x", 1}};
    EXPECT_TRUE(PrefsStore::Parse(empty, entries));
    EXPECT_TRUE(entries.empty());
}

// A reader beside the writer changes nothing in the folder, even when the
// store is damaged.
TEST(PrefsStore, ReadOnlyLoadLeavesTheFolderAlone) {
    auto dir = testing_support::TempDir("reader");
    {
        PrefsStore s(dir);
        s.SetInt("coins", 5);
        ASSERT_TRUE(s.Save());
        s.SetInt("coins", 6);
        ASSERT_TRUE(s.Save());
    }
    std::ofstream(dir / PrefsStore::kFileName, std::ios::binary | std::ios::trunc) << "{";
    std::ofstream(dir / "prefs.json.tmp-abc123") << "a write in progress";
    engine::Log::SetConsoleEnabled(false);
    PrefsStore reader(dir);
    EXPECT_TRUE(reader.LoadReadOnly());
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(reader.GetInt("coins"), 5);
    EXPECT_EQ(testing_support::ReadFile(dir / PrefsStore::kFileName), "{");
    EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp-abc123"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.unreadable-1"));
}

// Two writers on one folder (the lock keeps the game's own instances apart;
// this is what a second process that ignores it sees): no write of one is
// lost to the other's temporary file.
TEST(PrefsStore, ConcurrentWritersNeverFailToSave) {
    auto dir = testing_support::TempDir("writers");
    constexpr int kSaves = 300;
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            PrefsStore s(dir);
            int failed = 0;
            for (int i = 0; i < kSaves; ++i) {
                s.SetInt("writer" + std::to_string(w), i);
                if (!s.Save()) ++failed;
            }
            _exit(failed == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's save failed";
    }
    PrefsStore t(dir);
    EXPECT_TRUE(t.Load());
    EXPECT_EQ(t.GetInt("writer0", -1) == kSaves - 1 || t.GetInt("writer1", -1) == kSaves - 1, true);
}

}  // namespace
