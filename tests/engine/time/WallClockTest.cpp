// Calendar dates and seconds since 1970: known instants both ways, the
// strict ISO form and the month lengths.
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;

struct InstantCase { double unix; DateTime date; };

// A time before 1970 must round down to its day, so -1 is the last second of 1969. The fraction
// becomes milliseconds: .25 is 250, exact in binary, which lets the way back match too.
const InstantCase kInstants[] = {
    {0, {1970, 1, 1, 0, 0, 0, 0}},
    {-1, {1969, 12, 31, 23, 59, 59, 0}},
    {951782400, {2000, 2, 29, 0, 0, 0, 0}},
    {1709164800, {2024, 2, 29, 0, 0, 0, 0}},
    {1772359200.25, {2026, 3, 1, 10, 0, 0, 250}},
    {253402300799, {9999, 12, 31, 23, 59, 59, 0}},
};

TEST(DateTime, KnownInstantsBothWays) {
    for (const auto& c : kInstants) {
        SCOPED_TRACE(c.unix);
        EXPECT_EQ(DateTime::FromUnixSeconds(c.unix), c.date);
        EXPECT_DOUBLE_EQ(c.date.ToUnixSeconds(), c.unix);
    }
}

TEST(DateTime, MillisecondsThatRoundToASecondCarryIntoIt) {
    // 59.9996 s is 59999.6 ms, which rounds to 60000; the carry runs through the seconds into the
    // minute, and no field reads 1000 or 60.
    EXPECT_EQ(DateTime::FromUnixSeconds(59.9996), (DateTime{1970, 1, 1, 0, 1, 0, 0}));
}

TEST(DateTime, IsoTextIsStrict) {
    DateTime t;
    ASSERT_TRUE(DateTime::ParseIso("2024-02-29T23:59:59", t));
    EXPECT_EQ(t, (DateTime{2024, 2, 29, 23, 59, 59, 0}));
    EXPECT_EQ(t.ToIso(), "2024-02-29T23:59:59");
    // Each text breaks one rule, such as a day its month lacks, a one-digit month, hour 24, a
    // trailing zone or a sign in place of a digit.
    for (const char* bad : {"2026-02-29T00:00:00", "1900-02-29T00:00:00", "2026-04-31T00:00:00", "2026-1-01T00:00:00",
                            "2026-01-01T24:00:00", "2026-01-01 00:00:00", "2026-01-01T00:00:00Z", "+026-01-01T00:00:00",
                            "0000-01-01T00:00:00", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::ParseIso(bad, t));
    }
}

TEST(DateTime, MonthLengths) {
    // Rows are year, month, days. 1900 divides by 100 but not by 400, so its February has 28 days;
    // 2000 divides by 400 and has 29.
    const int kCases[][3] = {{2026, 1, 31}, {2026, 2, 28}, {2024, 2, 29}, {2000, 2, 29}, {1900, 2, 28}, {2026, 4, 30}, {2026, 12, 31}};
    for (auto& c : kCases) EXPECT_EQ(DateTime::DaysInMonth(c[0], c[1]), c[2]) << c[0] << "-" << c[1];
}

}  // namespace
