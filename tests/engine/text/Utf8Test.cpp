// UTF-8 text cut and shortened by characters, never inside one.
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

struct CutCase { const char* name; std::string text; std::size_t max; std::string kept; };

// The limit counts characters, not bytes: "ab" and the euro sign are five bytes but three
// characters, so a limit of 3 keeps them all.
const CutCase kCuts[] = {
    {"ASCII", "abcdef", 3, "abc"},
    {"two-byte characters count once", "\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9"},
    {"a cut that would split the euro sign keeps it whole", "ab\xe2\x82\xac", 3, "ab\xe2\x82\xac"},
    {"four-byte character after the limit goes whole", "a\xf0\x9f\x9a\x9a", 1, "a"},
    {"short enough: unchanged", "\xf0\x9f\x9a\x9a", 5, "\xf0\x9f\x9a\x9a"},
    {"zero keeps nothing", "\xc3\xa9", 0, ""},
};

TEST(Utf8, CutsByCharacters) {
    for (const auto& c : kCuts) {
        SCOPED_TRACE(c.name);
        // The cut is made in place, so it works on a copy of the constant row.
        std::string text = c.text;
        engine::TruncateUtf8(text, c.max);
        EXPECT_EQ(text, c.kept);
        EXPECT_LE(engine::Utf8Length(text), c.max);
    }
}

TEST(Utf8, PopTakesTheWholeLastCharacter) {
    // One, two and four bytes: each pop must remove a whole sequence, from the end.
    std::string text = "a\xc3\xa9\xf0\x9f\x9a\x9a";
    engine::PopUtf8(text);
    EXPECT_EQ(text, "a\xc3\xa9");
    engine::PopUtf8(text);
    EXPECT_EQ(text, "a");
    engine::PopUtf8(text);
    // One pop more than there are characters: on empty text it does nothing.
    engine::PopUtf8(text);
    EXPECT_EQ(text, "");
}

}  // namespace
