// Blob shadows: laid on the ground line under the object, fading with its
// height; handed back whenever the object goes off, also through a parent.
#include "race/world/shadows/Shadow.h"
#include "race/world/shadows/ShadowPlacement.h"
#include "race/world/shadows/ShadowPool.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Picture.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using engine::Vec2;
using grumbold::PlaceShadow;
using grumbold::ShadowPool;

// PlaceShadow puts the shadow on the line through the two ground hits, at the object's own x, and
// turns it to the line's slope. Opacity is 0.6 less a fifteenth of the height over that line, cut
// off at 0: 4.5 up gives 0.6 - 0.3 = 0.3, and 30 up would give -1.4, so it is 0. Angles run
// upwards from 0, so a 45 degree fall reads 315, not -45.
TEST(ShadowPlacement, LiesOnTheGroundLineAndFadesWithHeight) {
    struct Case {
        const char* name;
        Vec2 at, left, right;
        float y, angle, alpha;
    };
    const Case cases[] = {
        {"flat ground, standing on it", {0, 0}, {-1, 0}, {1, 0}, 0, 0, 0.6f},
        {"45 degrees up to the right", {0, 5}, {-1, -1}, {1, 1}, 0, 45, 0.6f - 5.0f / 15},
        {"45 degrees down", {0, 0}, {-1, 1}, {1, -1}, 0, 315, 0.6f},
        {"4.5 above the ground", {3, 4.5f}, {2, 0}, {4, 0}, 0, 0, 0.3f},
        {"far above: invisible, never below 0", {0, 30}, {-1, 0}, {1, 0}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = PlaceShadow(c.at, c.left, c.right);
        EXPECT_NEAR(p.position.x, c.at.x, 1e-4);
        EXPECT_NEAR(p.position.y, c.y, 1e-4);
        EXPECT_NEAR(p.angle, c.angle, 1e-3);
        EXPECT_NEAR(p.alpha, c.alpha, 1e-4);
    }
}

// The two hits lie 10 apart in height and next to nothing apart in width, so the slope is huge or
// undefined. The result must still be finite and stay between the heights of the hits.
TEST(ShadowPlacement, AWallAlmostUprightThrowsTheShadowBetweenItsHitsNotToInfinity) {
    // The gap shrinks to exactly 0, where a division by the width has no finite answer, and then
    // turns negative, so that the right hit lies left of the left one.
    for (float dx : {1e-3f, 1e-6f, 0.0f, -1e-6f}) {
        SCOPED_TRACE(dx);
        auto p = PlaceShadow({0, 12}, {0, 0}, {dx, 10});
        EXPECT_TRUE(std::isfinite(p.position.y));
        EXPECT_GE(p.position.y, 0);
        EXPECT_LE(p.position.y, 10);
        EXPECT_TRUE(std::isfinite(p.angle));
        EXPECT_GE(p.alpha, 0);
    }
}

struct ShadowWorld {
    engine::World world;
    // Declared after world because its initialiser calls into world; members are built in the
    // order they are declared.
    engine::Physics* physics = world.AddSubsystem<engine::Physics>();
    ShadowWorld() {
        auto* ground = world.CreateObject("ground");
        ground->SetLayer(physics->NameToLayer("Ground"));
        // The ground box is 1 high and centred at -0.5, so its top is the line y = 0 that the
        // tests expect shadows on. It reaches from x = -500 to 500.
        ground->SetPosition({0, -0.5f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({1000, 1});
    }
    // Add only files a request; a shadow is handed out in later frames, once StartShadows has been
    // called. The tests file requests both before and after that call.
    engine::Object* Caster(Vec2 at, float size, engine::Object* parent = nullptr) {
        auto* o = world.CreateObject("caster", parent);
        o->SetPosition(at);
        ShadowPool::Add(o, size);
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(0.02);
    }
    ShadowPool& pool() { return *ShadowPool::instance(); }
};

TEST(ShadowPool, AShadowGoesBackWhenItsObjectIsSwitchedOffAlsoThroughItsParent) {
    ShadowWorld w;
    ShadowPool::StartShadows();
    auto* group = w.world.CreateObject("group");
    auto* o = w.Caster({0, 1}, 1, group);
    w.Frames(2);
    ASSERT_EQ(w.pool().handedOut(), 1u);
    // This pointer is read again after the shadow has gone back: the pool switches the shadow's
    // object off and keeps it for the next caster.
    auto* shadow = o->GetComponent<grumbold::Shadow>()->shadow.Get();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_NEAR(shadow->position().y, 0, 1e-3);

    // Only the parent is switched; the caster's own flag stays on. The pool therefore has to
    // notice the state the caster inherits, not just its own.
    group->SetActive(false);
    w.Frames(1);
    EXPECT_EQ(w.pool().handedOut(), 0u);
    EXPECT_EQ(w.pool().freeShadows(), static_cast<std::size_t>(ShadowPool::kShadows));
    EXPECT_FALSE(shadow->activeSelf());

    group->SetActive(true);
    w.Frames(2);
    EXPECT_EQ(w.pool().handedOut(), 1u) << "switched on again, it gets a shadow again";
}

TEST(ShadowPool, AShadowMovedByHandOrWithItsParentOrCasterIsLaidAgainUnderItsCaster) {
    ShadowWorld w;
    ShadowPool::StartShadows();
    auto* group = w.world.CreateObject("group");
    auto* o = w.Caster({0, 1}, 1, group);
    w.Frames(2);
    auto* shadow = o->GetComponent<grumbold::Shadow>()->shadow.Get();
    ASSERT_NE(shadow, nullptr);
    // Two of the cases below move the shadow through its parent, so it must have one.
    ASSERT_NE(shadow->parent(), nullptr);
    const Vec2 laid = shadow->position();
    const float turned = shadow->rotation();
    EXPECT_NEAR(laid.x, 0, 1e-3);
    EXPECT_NEAR(laid.y, 0, 1e-3);
    struct Case {
        const char* name;
        std::function<void()> move;
        Vec2 expected;
    };
    // The cases share one world and build on each other, so their order matters. The caster goes
    // to (2, 1) in a group at the origin; the group's move to (4, 0) takes it to (6, 1). Turning
    // the group by 90 degrees swings the offset (2, 1) to (-1, 2), so the caster stands at (3, 2)
    // and its shadow belongs at (3, 0).
    const Case cases[] = {
        {"the shadow moved and turned by hand", [&] { shadow->SetPosition({5, 5}); shadow->SetRotation(30); }, laid},
        {"its parent moved", [&] { shadow->parent()->SetPosition({3, -2}); }, laid},
        {"its parent turned", [&] { shadow->parent()->SetRotation(45); }, laid},
        {"the caster moved", [&] { o->SetPosition({2, 1}); }, {2, 0}},
        {"the caster's parent moved", [&] { group->SetPosition({4, 0}); }, {6, 0}},
        {"the caster's parent turned", [&] { group->SetRotation(90); }, {3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        w.Frames(1);
        EXPECT_NEAR(shadow->position().x, c.expected.x, 1e-3);
        EXPECT_NEAR(shadow->position().y, c.expected.y, 1e-3);
        // The ground is flat, so the angle stays as first laid even when the shadow's parent or
        // the caster's group is turned.
        EXPECT_NEAR(shadow->rotation(), turned, 1e-3);
        // A second frame with nothing moved shows that the correction holds and is not applied
        // again on top of itself.
        w.Frames(1);
        EXPECT_NEAR(shadow->position().x, c.expected.x, 1e-3) << "and stays there";
    }
}

// Headless, shadows are laid only on the frames that are drawn: a frame
// asked for before the pool's turn, one asked for later in the frame, and
// a drawing from outside the frame each show the shadow under its caster.
class AsksForTheFrameLate : public engine::Component {
public:
    bool ask = false;
    void LateUpdate() override {
        if (!ask) return;
        // Cleared before the request, so that one ask gives one captured frame and later frames
        // stay undrawn.
        ask = false;
        // The picture itself is dropped; what counts is that a drawing is first asked for in
        // LateUpdate, when part of the frame has already run.
        world().GetSubsystem<engine::RenderSystem>()->CaptureFrame([](const engine::Picture&) {});
    }
};

TEST(ShadowPool, HeadlessAShadowIsLaidForEveryFrameThatIsDrawn) {
    struct Case {
        const char* name;
        std::function<void(ShadowWorld&, engine::RenderSystem&, AsksForTheFrameLate&)> draw;
    };
    const Case cases[] = {
        {"asked for before the frame", [](ShadowWorld& w, engine::RenderSystem& r, AsksForTheFrameLate&) {
             r.RequestFrame();
             w.Frames(1);
         }},
        {"asked for late in the frame", [](ShadowWorld& w, engine::RenderSystem&, AsksForTheFrameLate& late) {
             late.ask = true;
             w.Frames(1);
         }},
        {"drawn from outside the frame", [](ShadowWorld& w, engine::RenderSystem& r, AsksForTheFrameLate&) {
             w.Frames(1);
             // No frame follows this call, so the shadow has to be laid as part of the drawing
             // itself.
             r.DrawWorld(w.world, *r.Offscreen(w.world));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShadowWorld w;
        auto* render = w.world.AddSubsystem<engine::RenderSystem>();
        w.world.CreateObject("cam")->AddComponent<engine::Camera>();
        auto* late = w.world.CreateObject("late")->AddComponent<AsksForTheFrameLate>();
        ShadowPool::StartShadows();
        auto* o = w.Caster({0, 1}, 1);
        // The first frame is drawn, so the shadow starts out laid at x = 0 and the later move to x
        // = 4 can be told apart from it.
        render->RequestFrame();
        w.Frames(1);
        auto* shadow = o->GetComponent<grumbold::Shadow>()->shadow.Get();
        ASSERT_NE(shadow, nullptr);
        EXPECT_NEAR(shadow->position().x, 0, 1e-3);
        o->SetPosition({4, 1});
        // The caster has moved but these frames are not asked to be drawn. Bringing the shadow to
        // x = 4 is left to the case's own way of drawing.
        w.Frames(3);
        c.draw(w, *render, *late);
        EXPECT_NEAR(shadow->position().x, 4, 1e-3);
        EXPECT_NEAR(shadow->position().y, 0, 1e-3);
    }
}

TEST(ShadowPool, OffAndOnWithinOneFrameKeepsOneShadow) {
    ShadowWorld w;
    ShadowPool::StartShadows();
    auto* o = w.Caster({0, 1}, 1);
    w.Frames(2);
    // No frame runs between off and on. The caster must end with one shadow, neither losing it nor
    // taking a second from the pool.
    o->SetActive(false);
    o->SetActive(true);
    w.Frames(2);
    EXPECT_EQ(w.pool().handedOut(), 1u);
}

TEST(ShadowPool, TheHundredAndFirstCasterGetsNone) {
    ShadowWorld w;
    ShadowPool::StartShadows();
    // One request more than the pool holds. Casters stand 3 apart, and the ground's end at x = 500
    // leaves room for 166 such steps, so no caster misses out for want of ground.
    for (int i = 0; i < ShadowPool::kShadows + 1; ++i) w.Caster({static_cast<float>(i) * 3, 1}, 1);
    w.Frames(2);
    EXPECT_EQ(w.pool().handedOut(), static_cast<std::size_t>(ShadowPool::kShadows));
    EXPECT_EQ(w.pool().freeShadows(), 0u);
}

TEST(ShadowPool, TheSetUpDropsTinyRequestsAndThoseHighAboveTheGround) {
    struct Case {
        const char* name;
        Vec2 at;
        float size;
        bool kept;
    };
    // The size limit itself is dropped: 0.05 goes and 0.06 stays. Heights are tried on either side
    // of the limit of 10, not on it.
    const Case cases[] = {
        {"size 0.04", {0, 1}, 0.04f, false},
        {"size 0.05", {0, 1}, 0.05f, false},
        {"size 0.06", {0, 1}, 0.06f, true},
        {"9 above the ground", {0, 9}, 1, true},
        {"11 above the ground", {0, 11}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShadowWorld w;
        auto* o = w.Caster(c.at, c.size);
        // Both filters work on requests already filed, so they run after the caster is added and
        // before the shadows start.
        ShadowPool::DisableHighObjects(10);
        ShadowPool::DisableSizeLess(0.05f);
        ShadowPool::StartShadows();
        w.Frames(3);
        EXPECT_EQ(w.pool().requests(), c.kept ? 1u : 0u);
        // A dropped request also leaves no Shadow component on its object, so nothing is left
        // there to ask again.
        EXPECT_EQ(o->GetComponent<grumbold::Shadow>() != nullptr, c.kept);
        EXPECT_EQ(w.pool().handedOut(), c.kept ? 1u : 0u);
    }
}

}  // namespace
