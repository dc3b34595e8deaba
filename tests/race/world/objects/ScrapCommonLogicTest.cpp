// Scrap pieces fly by a simple ballistic rule and go back to their pool at
// the end of their life; the flight stops with the last piece.
#include "race/world/objects/ScrapCommonLogic.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using grumbold::ScrapCommonLogic;

// Launches pieces through the shared ScrapCommonLogic and moves them on by calling Step directly,
// so the tests choose the time step themselves. A launch adds an entry to activeScraps and sets
// isUpdate; when the last piece's life ends, the list is empty and the flag is cleared. Pieces are
// created switched off, because one that is on counts as in use and is refused.
struct Flight {
    engine::World world;
    ScrapCommonLogic* logic = ScrapCommonLogic::instance();
    engine::Object* Piece() {
        auto* o = world.CreateObject("piece");
        o->SetActive(false);
        return o;
    }
};

TEST(ScrapCommonLogic, AngleZeroLaunchesUpAndRightAtFortyFiveDegreesBeforeTheRandomFactors) {
    Flight f;
    f.logic->animateScrap(f.Piece(), {2, 3}, 0, 5, 2, false, 0.1f);
    ASSERT_EQ(f.logic->activeScraps.size(), 1u);
    const auto v = f.logic->activeScraps[0].force;
    // Both axes share the range 5 to 15, since at 45 degrees they start equal and only the random
    // factors part them.
    EXPECT_GE(v.x, 5);
    EXPECT_LE(v.x, 15);
    EXPECT_GE(v.y, 5);
    EXPECT_LE(v.y, 15);
    EXPECT_NEAR(f.logic->activeScraps[0].iter, 0.01f, 1e-6);
}

TEST(ScrapCommonLogic, APieceAlreadyOnIsNotLaunched) {
    Flight f;
    auto* busy = f.world.CreateObject("busy");
    busy->SetPosition({7, 7});
    // The refused piece is still returned, and it keeps its own position.
    EXPECT_EQ(f.logic->animateScrap(busy, {0, 0}, 0, 5, 2, true, 0.1f), busy);
    EXPECT_TRUE(f.logic->activeScraps.empty());
    EXPECT_FALSE(f.logic->isUpdate);
    EXPECT_FLOAT_EQ(busy->position().x, 7);
}

TEST(ScrapCommonLogic, PiecesFallGoOffAfterTheirLifeAndTheFlightRestarts) {
    Flight f;
    auto* piece = f.Piece();
    f.logic->animateScrap(piece, {0, 0}, 0, 5, 2, true, 0.1f);
    const float y0 = f.logic->activeScraps[0].force.y;
    f.logic->Step(0.02f);
    EXPECT_NEAR(f.logic->activeScraps[0].force.y, y0 - 0.06f, 1e-4) << "the pull grows: 0.06, 0.07 ...";
    f.logic->Step(0.02f);
    // The two pulls add up: 0.06 + 0.07 = 0.13.
    EXPECT_NEAR(f.logic->activeScraps[0].force.y, y0 - 0.13f, 1e-4);
    // With the two steps above this makes 100 steps of 0.02 s, the life of 2 s given at launch.
    for (int i = 0; i < 98; ++i) f.logic->Step(0.02f);
    EXPECT_FALSE(piece->activeSelf()) << "off after 2 s";
    EXPECT_TRUE(f.logic->activeScraps.empty());
    EXPECT_FALSE(f.logic->isUpdate);
    f.logic->animateScrap(piece, {0, 0}, 0, 5, 2, true, 0.1f);
    EXPECT_TRUE(f.logic->isUpdate);
    EXPECT_TRUE(piece->activeSelf());
}

}  // namespace
