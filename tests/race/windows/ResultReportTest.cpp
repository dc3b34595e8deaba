// What the result window reports to the publisher's light SDK.
#include "race/windows/ResultReport.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of wins and defeats through MakeResultReport and checks that completion follows the
// win flag, that the level text is the pack's digits followed directly by the level's, and that
// the score of 12 comes back unchanged.
struct ReportCase {
    const char* name;
    bool win;
    int pack, level;
    bool complete;
    const char* text;
};

TEST(ResultReport, CompleteOnlyOnAWinWithPackAndLevelDigits) {
    const ReportCase kCases[] = {
        {"a win on 3-7", true, 3, 7, true, "37"},
        {"a defeat is no completed level", false, 3, 7, false, "37"},
        {"a bonus level joins its digits", true, 1, 10, true, "110"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto r = grumbold::MakeResultReport(c.win, 12, c.pack, c.level);
        EXPECT_EQ(r.levelComplete, c.complete);
        EXPECT_EQ(r.level, c.text);
        EXPECT_EQ(r.score, 12);
    }
}

}  // namespace
