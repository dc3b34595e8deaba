// Stacking boxes that would overlap: clear of each other and of the fixed
// boxes, inside the area, untouched when apart, and steady while the boxes
// jostle from frame to frame.
#include "race/hud/PlaceBadgeStack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using grumbold::BadgeStacker;
using engine::Rect;

constexpr float kW = 92, kH = 60;
const Rect kArea{-640, -360, 1280, 720};

Rect Badge(float x, float y) { return {x, y, kW, kH}; }
Rect Lifted(const Rect& r, float lift) { return {r.x, r.y + lift, r.width, r.height}; }
bool Apart(const Rect& a, const Rect& b) {
    return a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
}
bool Inside(const Rect& r, const Rect& area) {
    return r.x >= area.x && r.y >= area.y && r.xMax() <= area.xMax() && r.yMax() <= area.yMax();
}

struct StackCase {
    const char* name;
    std::vector<Rect> boxes;
    std::vector<Rect> fixed;
    std::vector<bool> moved;  // which boxes must move
};
const StackCase kCases[] = {
    {"two side by side", {Badge(0, 0), Badge(40, 5)}, {}, {false, true}},
    {"three on one spot", {Badge(0, 0), Badge(10, 0), Badge(-10, 2)}, {}, {false, true, true}},
    {"apart, left alone", {Badge(0, 0), Badge(100, 0), Badge(0, 70)}, {}, {false, false, false}},
    {"over the health bar", {Badge(-20, -20)}, {Rect{-30, 0, 44, 7}}, {true}},
    {"beside the health bar", {Badge(20, -20)}, {Rect{-30, 0, 44, 7}}, {false}},
    {"at the top: the stack grows down", {Badge(0, 290), Badge(30, 295)}, {}, {false, true}},
    // Moved under the fixed box, the badge's top plus the gap rounds to a
    // hair above the box's bottom: the badge must still settle there.
    {"under a tall fixed box whose bottom rounds", {Badge(-20, 0)}, {Rect{-30, -255.99501f, 44, 612}}, {true}},
};

TEST(BadgeStacker, StacksOverlappingBoxesClearOfEachOtherAndTheFixedOnesInsideTheArea) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BadgeStacker stacker;
        std::vector<BadgeStacker::Box> boxes;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) boxes.push_back({static_cast<int>(i) + 1, c.boxes[i]});
        const auto lifts = stacker.Stack(boxes, c.fixed, kArea);
        ASSERT_EQ(lifts.size(), c.boxes.size());
        std::vector<Rect> placed;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) placed.push_back(Lifted(c.boxes[i], lifts[i]));
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lifts[i] != 0, c.moved[i]) << lifts[i];
            EXPECT_TRUE(Inside(placed[i], kArea));
            for (std::size_t j = i + 1; j < placed.size(); ++j) EXPECT_TRUE(Apart(placed[i], placed[j])) << j;
            for (const auto& f : c.fixed) EXPECT_TRUE(Apart(placed[i], f));
        }
    }
}

TEST(BadgeStacker, KeepsItsOrderWhileTheBoxesSwapHeightsByALittle) {
    BadgeStacker stacker;
    // Box 1 starts lower, so box 2 goes on top; then they trade a few units
    // of height every frame, as cars side by side on a bumpy road do.
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE(frame);
        const float wobble = frame == 0 ? -4 : (frame % 2 ? 5 : -5);
        const auto lifts = stacker.Stack({{1, Badge(0, wobble)}, {2, Badge(30, 0)}}, {}, kArea);
        EXPECT_EQ(lifts[0], 0);
        EXPECT_GT(lifts[1], 0);
    }
    // A clear difference does reorder them.
    const auto lifts = stacker.Stack({{1, Badge(0, 30)}, {2, Badge(30, 0)}}, {}, kArea);
    EXPECT_GT(lifts[0], 0);
    EXPECT_EQ(lifts[1], 0);
}

TEST(BadgeStacker, ALiftedBoxComesDownOnlyOnceClearOfTheOneUnderIt) {
    BadgeStacker stacker;
    const Rect under = Badge(0, 0);
    EXPECT_GT(stacker.Stack({{1, under}, {2, Badge(kW - 10, 0)}}, {}, kArea)[1], 0) << "overlapping by 10";
    EXPECT_GT(stacker.Stack({{1, under}, {2, Badge(kW + BadgeStacker::kLetGo / 2, 0)}}, {}, kArea)[1], 0)
        << "just clear: it stays up";
    EXPECT_EQ(stacker.Stack({{1, under}, {2, Badge(kW + BadgeStacker::kLetGo + 1, 0)}}, {}, kArea)[1], 0)
        << "clear by the margin: it comes down";
    EXPECT_EQ(stacker.Stack({{1, under}, {2, Badge(kW + BadgeStacker::kLetGo / 2, 0)}}, {}, kArea)[1], 0)
        << "not lifted again until it covers the box under it";
}

}  // namespace
