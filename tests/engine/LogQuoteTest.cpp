// Outside text quoted into the log: one short line, whatever the text held.
#include "engine/log/LogQuote.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using engine::LogQuote;

// Checks LogQuote from two sides. A table of texts, each with its exact quoted form, fixes the
// escapes and the cut; then random bytes check what must hold for whatever comes in: printable
// output on one line, bounded in size. The table passes its own length, while the random test
// calls with the text alone and measures against kLogQuoteLength.
TEST(LogQuote, WritesTextAsOneShortLine) {
    const struct {
        const char* name;
        std::string text;
        // Counted in characters as shown, after escaping. Nine letters and a line end need 9 + 2 =
        // 11, over 10, so the whole escape goes; "café ünï" fits 8 although it takes 11 bytes.
        std::size_t length;
        std::string quoted;
    } kCases[] = {
        {"plain text as it is", "0.00002", 40, "\"0.00002\""},
        {"nothing", "", 40, "\"\""},
        {"line ends and tabs", "a\nb\r\tc", 40, "\"a\\nb\\r\\tc\""},
        {"quotes and backslashes", "say \"hi\" \\o/", 40, "\"say \\\"hi\\\" \\\\o/\""},
        {"other control bytes", std::string("\x1b[2J\x07\x7f", 6) + std::string(1, '\0'), 40,
         "\"\\x1B[2J\\x07\\x7F\\x00\""},
        {"UTF-8 kept, one character each", "café ünï", 8, "\"café ünï\""},
        {"bytes that are not UTF-8", "\xff\xc3(\xe2\x82", 40, "\"\\xFF\\xC3(\\xE2\\x82\""},
        {"an overlong slash", "\xc0\xaf", 40, "\"\\xC0\\xAF\""},
        {"a line separator and a direction override", "a\u2028b\u202Ec", 40, "\"a\\u{2028}b\\u{202E}c\""},
        {"cut after its length, with its size", std::string(5055, '7'), 10, "\"7777777777\"... (5055 bytes)"},
        {"an escape is not split by the cut", "abcdefghi\n", 10, "\"abcdefghi\"... (10 bytes)"},
        {"exactly its length is not cut", "0123456789", 10, "\"0123456789\""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogQuote(c.text, c.length), c.quoted);
    }
}

TEST(LogQuote, RandomBytesGiveOneLineOfBoundedLengthWithoutControlBytes) {
    // A fixed seed gives the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(56);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(4096, '\0');
        // Mostly ASCII with line ends, so the cut falls among plain characters too.
        for (char& b : bytes) b = static_cast<char>(round % 2 ? random() % 256 : "ab\n\r\x1b\"\\~"[random() % 8]);
        const std::string quoted = LogQuote(bytes);
        SCOPED_TRACE(quoted);
        // A character shown is at most 4 bytes (UTF-8), the tail is "... (4096 bytes)".
        EXPECT_LE(quoted.size(), engine::kLogQuoteLength * 4 + 24);
        // Read as unsigned, since the bytes of a kept UTF-8 character are 0x80 and up and would be
        // negative, so below 0x20, as signed char.
        for (unsigned char c : quoted) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << int(c);
        // Both bytes of this character pass the byte check above, so it needs its own search.
        EXPECT_EQ(quoted.find("\xC2\x85"), std::string::npos) << "no C1 control (a next-line) kept";
        EXPECT_NE(quoted.find("(4096 bytes)"), std::string::npos);
    }
}

}  // namespace
