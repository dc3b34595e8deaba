// The result window's bonus-video offer over a fake clock: which races get
// it, the cool-down since the last bonus video, a clock turned back and a
// stamp that cannot be read.
#include "race/windows/ResultVideoOffer.h"

#include <gtest/gtest.h>

namespace {

using grumbold::DecideResultOffer;
using grumbold::ResultOfferInput;
using grumbold::ResultVideoStamp;

// Checks DecideResultOffer on its input alone: each case carries its own clock, cool-down and
// last-video stamp, so no real time has to pass. Win builds a won race, and Lost and Challenge
// each flip one flag of it, so their refusal has a single cause. The stamp functions serve to
// build the inputs and are also checked on their own, in both directions. The count-up test at the
// end uses neither clock nor stamp.
const double kNow = 1'800'000'000;  // 2027-01-15 08:00:00
const int kCooldown = 600;

ResultOfferInput Win(int pack, int level, std::string stamp = "") {
    ResultOfferInput in;
    in.pack = pack;
    in.level = level;
    in.win = true;
    in.lastVideoStamp = std::move(stamp);
    in.nowUnix = kNow;
    in.cooldownSeconds = kCooldown;
    return in;
}

struct OfferCase {
    const char* name;
    ResultOfferInput in;
    bool shown;
};

ResultOfferInput Lost() {
    auto in = Win(1, 2);
    in.win = false;
    return in;
}
ResultOfferInput Challenge() {
    auto in = Win(2, 4);
    in.challenge = true;
    return in;
}

const OfferCase kCases[] = {
    {"a win on level 1-2, never watched", Win(1, 2), true},
    {"a win on level 1-1 is never offered", Win(1, 1), false},
    {"a defeat", Lost(), false},
    {"pack 5", Win(5, 3), false},
    {"a challenge race", Challenge(), false},
    {"last video 5 minutes ago", Win(2, 3, ResultVideoStamp(kNow - 300)), false},
    {"last video exactly one cool-down ago", Win(2, 3, ResultVideoStamp(kNow - kCooldown)), true},
    {"last video an hour ago", Win(2, 3, ResultVideoStamp(kNow - 3600)), true},
    {"an unreadable stamp counts as absent", Win(2, 3, "yesterday"), true},
    {"a stamp in another format counts as absent", Win(2, 3, "01/15/2027 07:59:00"), true},
    {"clock turned back a day past the last video", Win(2, 3, ResultVideoStamp(kNow + 86400)), false},
};

TEST(ResultVideoOffer, OfferedAsTheTableSays) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecideResultOffer(c.in).shown, c.shown);
    }
}

// A stamp a day ahead, taken as it stands, would hold the offer back for 86400 + 600 seconds. The
// decision hands back kNow as a replacement stamp, and the wait is only shortened if that stamp is
// used from then on, as the two later decisions do.
TEST(ResultVideoOffer, ClockTurnedBackRestartsTheWaitFromNow) {
    auto first = DecideResultOffer(Win(2, 3, ResultVideoStamp(kNow + 86400)));
    ASSERT_TRUE(first.restamp.has_value());
    EXPECT_EQ(*first.restamp, ResultVideoStamp(kNow));

    // A full cool-down later, not a day later, the offer is back.
    auto early = Win(2, 3, *first.restamp);
    // The boundary belongs to the offer: 599 seconds after the new stamp it is refused, at 600 it
    // is shown.
    early.nowUnix = kNow + kCooldown - 1;
    EXPECT_FALSE(DecideResultOffer(early).shown);
    auto due = Win(2, 3, *first.restamp);
    due.nowUnix = kNow + kCooldown;
    EXPECT_TRUE(DecideResultOffer(due).shown);
    // A stamp in the past must not be replaced, or every look would start the wait again.
    EXPECT_FALSE(DecideResultOffer(due).restamp.has_value());
}

TEST(ResultVideoOffer, StampIsTheStoredFormat) {
    EXPECT_EQ(ResultVideoStamp(kNow), "2027.15.01 08:00:00");
    EXPECT_EQ(grumbold::ReadResultVideoStamp("2027.15.01 08:00:00"), kNow);
    // The day stands before the month, so 2027.15.01 is 15 January. Day 32 is refused, not carried
    // over into February.
    EXPECT_FALSE(grumbold::ReadResultVideoStamp("2027.32.01 08:00:00").has_value());
}

struct CountCase {
    int start, fin;
    double t;
    int shown;
};

TEST(ResultCountUp, IntegerPartOfTheWayAndNeverPastTheEnd) {
    const CountCase kCounts[] = {
        {0, 100, 0, 0}, {0, 100, 0.255, 25}, {0, 100, 1, 100}, {0, 100, 1.7, 100},
        {40, 57, 0.5, 48}, {120, 120, 0.3, 120},
    };
    for (const auto& c : kCounts) {
        SCOPED_TRACE(std::to_string(c.start) + "->" + std::to_string(c.fin) + " at " + std::to_string(c.t));
        EXPECT_EQ(grumbold::CountUpValue(c.start, c.fin, c.t), c.shown);
    }
}

}  // namespace
