// The preferences store: typed entries, the file round trip, and recovery
// from a damaged store file.
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <fstream>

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
        ASSERT_TRUE(s.Save());  // the backup is a second copy of the 200 store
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
    EXPECT_EQ(t.GetInt("coins"), 200);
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

}  // namespace
