// The terrain kit: ground is cut where its textures repeat, so no quad
// stretches one repeat over two; a segment is solid along its top on the
// layer "Ground" and answers its height along x.
#include "race/terrain/GroundMesh.h"
#include "race/terrain/HillSegment.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;

// Cuts fall on multiples of the tile width, not at steps from the first point: from -3 to 9 with a
// tile of 4 they are 0, 4 and 8. The surface's own points stay, and one already on a cut isn't
// doubled.
TEST(GroundMesh, CutsTheSurfaceWhereTheTextureRepeats) {
    struct Case {
        const char* name;
        std::vector<Vec2> surface;
        float tile;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {"one long step", {{-3, 0}, {9, 6}}, 4, {-3, 0, 4, 8, 9}},
        {"points on the cuts stay single", {{0, 0}, {4, 1}, {8, 0}}, 4, {0, 4, 8}},
        {"short steps inside a repeat", {{0.5f, 0}, {1, 0}, {1.5f, 0}}, 4, {0.5f, 1, 1.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cut = grumbold::CutAtTiles(c.surface, c.tile);
        ASSERT_EQ(cut.size(), c.xs.size());
        for (std::size_t i = 0; i < cut.size(); ++i) EXPECT_NEAR(cut[i].x, c.xs[i], 1e-4f);
    }
    auto cut = grumbold::CutAtTiles({{-3, 0}, {9, 6}}, 4);
    // The slope is 6 over 12, so from x = -3 to the cut at 0 the surface rises 1.5.
    EXPECT_NEAR(cut[1].y, 1.5f, 1e-4f) << "a cut lies on the surface";
}

TEST(GroundMesh, EveryQuadOfABandStaysInsideOneRepeat) {
    auto cut = grumbold::CutAtTiles({{-5.5f, 0}, {-1, 2}, {3.2f, -1}, {13, 0}}, 4);
    engine::Mesh band = grumbold::MakeSurfaceBand(cut, 0.3f, 2, 4);
    ASSERT_TRUE(band.Valid());
    // Nine points give eight quads and 32 vertices. Neighbours can't share vertices: at x = 8 one
    // quad ends with u = 1 and the next starts again at 0.
    ASSERT_EQ(band.vertices.size(), 4 * (cut.size() - 1));
    for (std::size_t q = 0; q < band.vertices.size(); q += 4) {
        float u0 = band.uv[q].x, u1 = band.uv[q + 1].x;
        EXPECT_GE(u0, 0);
        EXPECT_LE(u1, 1);
        EXPECT_LT(u0, u1);
        // the texture runs 1/4 of a repeat per unit, the same everywhere
        EXPECT_NEAR((u1 - u0) * 4, band.vertices[q + 1].x - band.vertices[q].x, 1e-3f);
        // The band's height is the 0.3 and the 2 passed in, added together, and is the same on
        // slopes as on the flat.
        EXPECT_NEAR(band.vertices[q].y - band.vertices[q + 2].y, 2.3f, 1e-4f);
    }
}

TEST(GroundMesh, TheFillReachesTheBottomEverywhere) {
    engine::Mesh fill = grumbold::MakeGroundFill({{0, 5}, {10, -3}, {20, 0}}, 0.5f, -40, engine::Color::White(),
                                                 engine::Color::Black());
    ASSERT_TRUE(fill.Valid());
    // Vertices alternate between top and bottom, so the odd ones are the bottom edge, level at -40
    // whatever the surface above does. The top is sunk by 0.5, which takes the first point from 5
    // to 4.5.
    for (std::size_t i = 1; i < fill.vertices.size(); i += 2) EXPECT_FLOAT_EQ(fill.vertices[i].y, -40);
    EXPECT_FLOAT_EQ(fill.vertices[0].y, 4.5f);
}

TEST(HillSegment, IsSolidGroundAlongItsTopAndAnswersItsHeight) {
    engine::World world;
    world.AddSubsystem<engine::Physics>();
    auto* physics = engine::Physics::Of(world);
    grumbold::HillStyle style;
    auto* solidObject = world.CreateObject("Hill");
    solidObject->SetPosition({100, 10});
    auto* solid = solidObject->AddComponent<grumbold::HillSegment>();
    // Points are relative to the object, here at (100, 10), while heights and rays below are in
    // world coordinates. The last argument decides whether the segment gets an edge collider.
    solid->Build({{0, 0}, {10, 5}, {20, 5}}, -30, style, true);
    auto* decoration = world.CreateObject("Far")->AddComponent<grumbold::HillSegment>();
    decoration->Build({{0, 0}, {10, 1}}, -30, style, false);

    EXPECT_TRUE(solid->hasEdgeCollider());
    EXPECT_FALSE(decoration->hasEdgeCollider());
    EXPECT_EQ(solidObject->layer(), physics->NameToLayer("Ground"));
    for (auto* r : solidObject->GetComponentsInChildren<engine::MeshRenderer>()) {
        EXPECT_EQ(r->sortingLayerName(), "Ground");
        EXPECT_TRUE(r->mesh().Valid());
    }
    float y = 0;
    ASSERT_TRUE(solid->HeightAt(105, y));
    // World x 105 is local 5, halfway up the rise from 0 to 5: 2.5, plus the object's 10.
    EXPECT_FLOAT_EQ(y, 12.5f);
    // 99 lies before the segment's first point at 100, so there is no height to answer with.
    EXPECT_FALSE(solid->HeightAt(99, y));

    // The rivals are set down by rays cast straight down onto the ground.
    world.RunFrame(1.0 / 60);
    // x = 115 is local 15, on the flat stretch at 5, so the ray from 40 meets the ground at 15,
    // well within its reach of 100.
    auto hit = physics->Raycast({115, 40}, {0, -1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 15, 1e-3f);
    EXPECT_EQ(hit->collider->gameObject().GetComponent<grumbold::HillSegment>(), solid);

    solid->SetSortingLayerName("Default");
    solid->RaiseSortingOrder(1);
    auto renderers = solidObject->GetComponentsInChildren<engine::MeshRenderer>();
    // Also keeps the earlier loop over the renderers from having passed on an empty list.
    ASSERT_EQ(renderers.size(), 3u);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // Raising must shift the three meshes together, ending at 1, 2 and 3; one shared order
        // would lose which is drawn over which.
        EXPECT_EQ(renderers[i]->sortingLayerName(), "Default");
        EXPECT_EQ(renderers[i]->sortingOrder, static_cast<int>(i) + 1) << "the edge stays over the earth";
    }
}

}  // namespace
