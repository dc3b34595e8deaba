// Renderers keep their box between changes: the box must follow every change
// of what they draw, and the visibility that depends on it.
#include "engine/render/Camera.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/resources/Resources.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using engine::Bounds;
using engine::Vec2;

// A failed ASSERT returns from this helper only, so the calling test carries on with its next
// step.
void ExpectBox(const engine::Renderer& r, Vec2 min, Vec2 max) {
    Bounds b;
    ASSERT_TRUE(r.LocalBounds(b));
    EXPECT_FLOAT_EQ(b.min.x, min.x);
    EXPECT_FLOAT_EQ(b.min.y, min.y);
    EXPECT_FLOAT_EQ(b.max.x, max.x);
    EXPECT_FLOAT_EQ(b.max.y, max.y);
}

TEST(RendererBounds, AMeshBoxFollowsEveryChangeOfTheMesh) {
    engine::World w;
    auto* m = w.CreateObject("ground")->AddComponent<engine::MeshRenderer>();
    Bounds b;
    EXPECT_FALSE(m->LocalBounds(b)) << "nothing to draw yet";
    // The mesh is changed through a reference, with no call to tell the renderer, so LocalBounds
    // has to notice the new contents by itself.
    m->mesh().vertices = {{0, 0}, {2, 0}, {0, 1}};
    m->mesh().triangles = {0, 1, 2};
    ExpectBox(*m, {0, 0}, {2, 1});
    // No triangle uses this vertex, yet the box must grow to it: the box covers the vertices, not
    // just the drawn triangles.
    m->mesh().vertices.push_back({-3, 5});
    ExpectBox(*m, {-3, 0}, {2, 5});
    m->mesh().Clear();
    EXPECT_FALSE(m->LocalBounds(b));
}

// One step in a sequence: each change acts on the line as the previous case left it.
struct LineCase {
    const char* name;
    std::function<void(engine::LineRenderer&)> change;
    Vec2 min, max;  // before the width
};

TEST(RendererBounds, ALineBoxFollowsItsPoints) {
    // The order matters. Moving point 1 gives (0,0) and (4,-2), the third case adds (-1,3), and
    // the last drops it again, so its box must equal the second one. A box that only ever grew
    // would fail there.
    const LineCase cases[] = {
        {"points given", [](engine::LineRenderer& l) { l.SetPoints({{0, 0}, {4, 1}}); }, {0, 0}, {4, 1}},
        {"one point moved", [](engine::LineRenderer& l) { l.SetPosition(1, {4, -2}); }, {0, -2}, {4, 0}},
        {"more points", [](engine::LineRenderer& l) {
             // The count is raised first so that index 2 exists when it is set.
             l.SetPositionCount(3);
             l.SetPosition(2, {-1, 3});
         }, {-1, -2}, {4, 3}},
        {"fewer points", [](engine::LineRenderer& l) { l.SetPositionCount(2); }, {0, -2}, {4, 0}},
    };
    engine::World w;
    auto* line = w.CreateObject("line")->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    // A width of 0.5 reaches 0.25 to either side of the points, which is the margin added to each
    // expected box.
    line->startWidth = line->endWidth = 0.5f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*line);
        ExpectBox(*line, c.min - Vec2{0.25f, 0.25f}, c.max + Vec2{0.25f, 0.25f});
    }
}

TEST(RendererBounds, ASpriteBoxFollowsItsSprite) {
    engine::World w;
    auto* r = w.CreateObject("s")->AddComponent<engine::SpriteRenderer>("white");
    Bounds before, after;
    ASSERT_TRUE(r->LocalBounds(before));
    r->SetSize({3, 1});
    ASSERT_TRUE(r->LocalBounds(after));
    EXPECT_FLOAT_EQ(after.size().x, 3);
    EXPECT_FLOAT_EQ(after.size().y, 1);
    // A zero size must drop the 3 by 1 set above. If it stayed, the last check would find a width
    // of 3 instead of the sprite's own.
    r->SetSize({0, 0});
    r->SetSprite("");
    EXPECT_FALSE(r->LocalBounds(after));
    r->SetSprite("white");
    ASSERT_TRUE(r->LocalBounds(after));
    EXPECT_FLOAT_EQ(after.size().x, before.size().x);
}

TEST(RendererBounds, ASpriteBoxFollowsTheDataFolder) {
    namespace fs = std::filesystem;
    const fs::path shipped = engine::Resources::DataDir();
    const fs::path other = testing_support::TempDir("sprite-box");
    fs::create_directories(other / "sprites");
    // At 32 pixels a unit, 96 by 32 pixels make 3 by 1 units. The stream is a temporary, so the
    // file is closed and complete once this statement ends.
    std::ofstream(other / "sprites" / "box.xml")
        << "<sprites collection=\"box\" ppu=\"32\"><sprite name=\"white\" w=\"96\" h=\"32\"/></sprites>";
    // The data folder is shared by the whole process, so it is put back by a destructor, which
    // also runs when an ASSERT leaves the test early. Being declared before the world, it runs
    // after the world is gone.
    struct Restore {
        fs::path dir;
        ~Restore() { engine::Resources::SetDataDir(dir); }
    } restore{shipped};

    engine::World w;
    auto* r = w.CreateObject("s")->AddComponent<engine::SpriteRenderer>("white");
    Bounds before, there, back;
    ASSERT_TRUE(r->LocalBounds(before));
    // If both sprites were 3 wide, the checks below could not tell a fresh box from a kept one.
    ASSERT_NE(before.size().x, 3) << "the shipped sprite is another size";
    // Nothing is called on the renderer here, so its kept box has to be found out of date from the
    // folder change alone.
    engine::Resources::SetDataDir(other);
    ASSERT_TRUE(r->LocalBounds(there));
    EXPECT_FLOAT_EQ(there.size().x, 3);
    EXPECT_FLOAT_EQ(there.size().y, 1);
    engine::Resources::SetDataDir(shipped);
    ASSERT_TRUE(r->LocalBounds(back));
    EXPECT_FLOAT_EQ(back.size().x, before.size().x);
    EXPECT_FLOAT_EQ(back.size().y, before.size().y);
}

// A renderer that never moves by itself: its world box is kept between
// frames, and must still follow a mesh change or a move of its parent.
TEST(RendererBounds, VisibilityFollowsChangesOfAStillRenderer) {
    engine::World w;
    w.screen() = {320, 180};
    w.AddSubsystem<engine::RenderSystem>();
    w.CreateObject("cam")->AddComponent<engine::Camera>()->orthographicSize = 4.5f;  // 16 by 9 units
    auto* parent = w.CreateObject("ground");
    auto* m = w.CreateObject("piece", parent)->AddComponent<engine::MeshRenderer>();
    m->mesh().vertices = {{0, 0}, {1, 0}, {0, 1}};
    m->mesh().triangles = {0, 1, 2};
    // Visibility is read only after whole frames have run, so each change below is followed by a
    // call to this.
    auto frames = [&] {
        for (int i = 0; i < 3; ++i) w.RunFrame(1.0 / 60);
    };
    frames();
    EXPECT_TRUE(m->isVisible());
    // The view spans x from -8 to 8, and the mesh now lies at 40 to 41. Only the parent is
    // touched, so the child's kept world box must notice a move above it.
    parent->SetPosition({40, 0});
    frames();
    EXPECT_FALSE(m->isVisible()) << "the parent moved it out of view";
    // With the parent at 40, these vertices land at x 0 to 1, inside the view, though no object
    // has moved.
    m->mesh().vertices = {{-40, 0}, {-39, 0}, {-40, 1}};
    frames();
    EXPECT_TRUE(m->isVisible()) << "its mesh came back into view";
    // Scaling shrinks the offset of -40 to -0.4, so the mesh ends up near x 39.6, out of view
    // again.
    m->gameObject().SetLocalScale({0.01f, 0.01f});
    frames();
    EXPECT_FALSE(m->isVisible()) << "scaled down to near its origin, far right of the view";
}

}  // namespace
