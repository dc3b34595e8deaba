// Cameras: a scripted tap lands on the world point the camera maps it to,
// for the main view and for a small view in a corner.
#include "engine/input/Input.h"
#include "engine/input/Script.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewAnchor.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// Records where in the world the first touch of each frame landed.
class TapProbe : public engine::Component {
public:
    explicit TapProbe(engine::Camera* cam) : cam_(cam) {}
    void Update() override {
        auto* in = world().GetSubsystem<engine::Input>();
        if (in->touchCount() > 0 && in->touches()[0].phase == engine::TouchPhase::Began && !hit)
            hit = cam_->TouchToWorldPoint(in->touches()[0]);
    }
    std::optional<Vec2> hit;

private:
    engine::Camera* cam_;
};

struct TapCase {
    const char* name;
    Vec2 camPos;
    float size;
    engine::Camera::ViewRect rect;
    double fx, fy;   // tap as fractions of the screen, from the top-left
    Vec2 expected;   // worked out by hand
};

// Screen 1280x720: a camera of size 5 shows 10 units high and 17.78 wide.
const TapCase kTaps[] = {
    {"centre is the camera's position", {10, 2}, 5, {}, 0.5, 0.5, {10, 2}},
    {"top-left corner", {0, 0}, 5, {}, 0.0, 0.0, {-8.8889f, 5}},
    {"a quarter in, three quarters down", {10, 2}, 5, {}, 0.25, 0.75, {5.5556f, -0.5f}},
    {"a zoomed-out camera", {0, 0}, 10, {}, 1.0, 0.5, {17.7778f, 0}},
    // A view in the top-right quarter: its own centre is at (0.75, 0.25) of
    // the screen, and its aspect is the quarter's (still 16:9).
    {"corner view's centre", {3, 3}, 2, {0.5f, 0, 0.5f, 0.5f}, 0.75, 0.25, {3, 3}},
    {"corner view's bottom-right", {3, 3}, 2, {0.5f, 0, 0.5f, 0.5f}, 1.0, 0.5, {6.5556f, 1}},
};

TEST(Camera, ScriptedTapLandsOnTheMappedWorldPoint) {
    for (const auto& c : kTaps) {
        SCOPED_TRACE(c.name);
        engine::World world;
        world.screen() = {1280, 720};
        auto* input = world.AddSubsystem<engine::Input>();
        auto parsed = engine::ParseScript("at 0.05 tap " + std::to_string(c.fx) + " " + std::to_string(c.fy) + "\n");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        auto* player = world.AddSubsystem<engine::ScriptPlayer>(parsed.events);
        input->AddFeeder([player](engine::Input& in, engine::World& w) { player->Feed(in, w); });
        auto* camObj = world.CreateObject("cam");
        camObj->SetPosition(c.camPos);
        auto* cam = camObj->AddComponent<engine::Camera>();
        cam->orthographicSize = c.size;
        cam->rect = c.rect;
        auto* probe = world.CreateObject("probe")->AddComponent<TapProbe>(cam);
        for (int i = 0; i < 10; ++i) world.RunFrame(1.0 / 60);
        ASSERT_TRUE(probe->hit.has_value());
        EXPECT_NEAR(probe->hit->x, c.expected.x, 1e-3);
        EXPECT_NEAR(probe->hit->y, c.expected.y, 1e-3);
        // And back: the world point is drawn under the finger.
        Vec2 px = cam->WorldToScreenPoint(*probe->hit);
        EXPECT_NEAR(px.x, c.fx * 1280, 0.01);
        EXPECT_NEAR(px.y, c.fy * 720, 0.01);
    }
}

TEST(Camera, ViewportPointsAreFractionsOfTheCamerasOwnRectangle) {
    engine::World world;
    world.screen() = {800, 600};
    auto* o = world.CreateObject("cam");
    o->SetPosition({1, 1});
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = 3;
    cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 300.0f);
    Vec2 top = cam->ViewportToWorldPoint({0.5f, 0});
    EXPECT_NEAR(top.x, 1, 1e-4);
    EXPECT_NEAR(top.y, 4, 1e-4);
    EXPECT_TRUE(cam->ContainsScreenPoint({600, 450}));
    EXPECT_FALSE(cam->ContainsScreenPoint({100, 100}));
    auto b = cam->WorldBounds();
    EXPECT_NEAR(b.max.x - b.min.x, 8, 1e-4);
}

TEST(Camera, MainIsTheTaggedOneElseTheLowestDepth) {
    engine::World world;
    auto* a = world.CreateObject("a")->AddComponent<engine::Camera>();
    a->depth = 5;
    auto* b = world.CreateObject("b")->AddComponent<engine::Camera>();
    b->depth = -1;
    EXPECT_EQ(engine::Camera::main(world), b);
    a->gameObject().SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::main(world), a);
}

// Something riding with the camera stays in the view's top-left corner at
// every screen shape: 1 unit in from the left edge and half a unit down.
TEST(ViewAnchor, KeepsItsObjectAtTheCornerOfTheView) {
    struct Case {
        const char* name;
        int width, height;
        Vec2 expected;  // camera at (10, 2), half the view 5 units high
    };
    const Case cases[] = {
        {"landscape", 1280, 720, {10 - 5 * 16.0f / 9 + 1, 6.5f}},
        {"portrait", 720, 1280, {10 - 5 * 9.0f / 16 + 1, 6.5f}},
        {"ultra-wide", 2560, 1080, {10 - 5 * 2560.0f / 1080 + 1, 6.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        world.screen() = {c.width, c.height};
        auto* camObj = world.CreateObject("cam");
        camObj->SetPosition({10, 2});
        camObj->AddComponent<engine::Camera>()->orthographicSize = 5;
        auto* counter = world.CreateObject("counter", camObj);
        auto* anchor = counter->AddComponent<engine::ViewAnchor>();
        anchor->side = {0, 1};
        anchor->offset = {1, -0.5f};
        world.RunFrame(1.0 / 60);
        EXPECT_NEAR(counter->position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(counter->position().y, c.expected.y, 1e-4f);
    }
}

}  // namespace
