// Date texts the game writes and reads back: each format in use, refusals,
// and the calendar-month step.
#include "core/time/DateFormat.h"

#include <gtest/gtest.h>

namespace {

using grumbold::DateFormat::Format;
using grumbold::DateFormat::Parse;

// Checks date texts against format patterns in both directions, then month arithmetic. Each case
// pairs a pattern with the text expected for one shared moment. The text must also parse back to
// that same moment.
struct FormatCase { const char* format; const char* text; };

TEST(DateFormat, FormatsInUseRoundTrip) {
    // Day 1 and month 3 differ, so swapped fields show, and hour 14 tells the 24-hour form from
    // "02 PM". The last field stays 0 because no pattern carries it.
    engine::DateTime t{2026, 3, 1, 14, 5, 9, 0};
    const FormatCase cases[] = {
        {"yyyy.dd.MM HH:mm:ss", "2026.01.03 14:05:09"},
        {"yyyy.MM.dd hh:mm:ss tt", "2026.03.01 02:05:09 PM"},
        {"MM/dd/yyyy HH:mm:ss", "03/01/2026 14:05:09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(t, c.format), c.text);
        auto back = Parse(c.text, c.format);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, t);
    }
}

TEST(DateFormat, MidnightAndNoonInTwelveHourForm) {
    EXPECT_EQ(Format({2026, 1, 1, 0, 0, 0, 0}, "hh tt"), "12 AM");
    EXPECT_EQ(Format({2026, 1, 1, 12, 0, 0, 0}, "hh tt"), "12 PM");
    EXPECT_EQ(Parse("2026.01.01 12:30:00 AM", "yyyy.MM.dd hh:mm:ss tt")->hour, 0);
}

TEST(DateFormat, UnreadableTextsAreRefused) {
    // Day comes before month here: "2026.31.02" is 31 February, and "2026.01.13" has month 13.
    for (const char* text : {"", "2026.31.02 10:00:00", "2026.01.03 14:05", "2026.01.03 14:05:09x", "garbage",
                             "2026.01.13 25:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Parse(text, "yyyy.dd.MM HH:mm:ss").has_value());
    }
}

TEST(DateFormat, AddMonthsKeepsTheDayOrTakesTheMonthsLast) {
    EXPECT_EQ(grumbold::DateFormat::AddMonths({2026, 1, 31, 8, 0, 0, 0}, 1), (engine::DateTime{2026, 2, 28, 8, 0, 0, 0}));
    EXPECT_EQ(grumbold::DateFormat::AddMonths({2026, 12, 15, 0, 0, 0, 0}, 1), (engine::DateTime{2027, 1, 15, 0, 0, 0, 0}));
    EXPECT_EQ(grumbold::DateFormat::AddMonths({2024, 1, 31, 0, 0, 0, 0}, 1), (engine::DateTime{2024, 2, 29, 0, 0, 0, 0}));
    EXPECT_EQ(grumbold::DateFormat::AddMonths({2026, 3, 31, 0, 0, 0, 0}, -1), (engine::DateTime{2026, 2, 28, 0, 0, 0, 0}));
    // 13 months back from January 2026 crosses two year ends: December 2025, then December 2024.
    EXPECT_EQ(grumbold::DateFormat::AddMonths({2026, 1, 10, 0, 0, 0, 0}, -13), (engine::DateTime{2024, 12, 10, 0, 0, 0, 0}));
}

}  // namespace
