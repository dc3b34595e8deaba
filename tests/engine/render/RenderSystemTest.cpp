// What the render system draws and when: sorting, placement under the
// camera, the physics pose hook, visibility events, headless frames.
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/RenderPose.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/renderers/TextRenderer.h"
#include "engine/render/renderers/VisibilityListener.h"
#include "engine/resources/Picture.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;

struct Scene {
    engine::World world;
    engine::RenderSystem* render;
    engine::Camera* cam;
    Scene() {
        world.screen() = {320, 180};
        render = world.AddSubsystem<engine::RenderSystem>();
        auto* o = world.CreateObject("cam");
        cam = o->AddComponent<engine::Camera>();
        cam->orthographicSize = 4.5f;  // 40 pixels per unit
        cam->backgroundColor = Color::Black();
    }
    engine::SpriteRenderer* Square(Vec2 at, Color c, const char* layer = "Default", int order = 0, float size = 2) {
        auto* o = world.CreateObject("square");
        o->SetPosition(at);
        auto* r = o->AddComponent<engine::SpriteRenderer>("white");
        r->SetSize({size, size});
        r->color = c;
        r->SetSortingLayerName(layer);
        r->sortingOrder = order;
        return r;
    }
    // The colour drawn at a world point.
    Color At(Vec2 worldPoint) {
        world.RunFrame(1.0 / 60);
        auto* g = render->Offscreen(world);
        render->DrawWorld(world, *g);
        auto px = g->ReadPixels();
        Vec2 s = cam->WorldToScreenPoint(worldPoint);
        const std::uint8_t* p = &px[(std::size_t(s.y) * g->width() + std::size_t(s.x)) * 4];
        return Color::Bytes(p[0], p[1], p[2], p[3]);
    }
};

bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

TEST(RenderSystem, LayersThenOrdersThenAgeDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        const char *layerA, *layerB;
        int orderA, orderB;
        bool aOnTop;
    } cases[] = {
        {"a later layer wins over a higher order", "Car", "Default", -5, 50, true},
        {"an earlier layer loses", "Parallax", "Ground", 10, 0, false},
        {"same layer: the higher order wins", "Default", "Default", 3, 2, true},
        {"same layer and order: the younger wins", "Default", "Default", 0, 0, false},
        {"an unknown layer sorts as Default", "Nowhere", "Car", 0, 0, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.Square({0, 0}, Color(1, 0, 0), c.layerA, c.orderA);
        s.Square({0.5f, 0}, Color(0, 0, 1), c.layerB, c.orderB);
        EXPECT_TRUE(Near(s.At({0.25f, 0}), c.aOnTop ? Color(1, 0, 0) : Color(0, 0, 1)));
    }
}

// Red is made first, then blue over it (same layer and order, the younger on
// top); each case changes something between two drawn frames.
TEST(RenderSystem, WhatIsOnTopFollowsChangesBetweenDrawnFrames) {
    const Color red(1, 0, 0), blue(0, 0, 1), green(0, 1, 0);
    struct Case {
        const char* name;
        std::function<void(Scene&, engine::SpriteRenderer* red, engine::SpriteRenderer* blue)> change;
        Color onTop;
    } cases[] = {
        {"nothing changed", [](Scene&, auto*, auto*) {}, blue},
        {"the older one's order raised", [](Scene&, auto* r, auto*) { r->sortingOrder = 1; }, red},
        {"the younger one's order lowered", [](Scene&, auto*, auto* b) { b->sortingOrder = -1; }, red},
        {"the older one on a later layer", [](Scene&, auto* r, auto*) { r->SetSortingLayerName("Car"); }, red},
        {"the younger one switched off", [](Scene&, auto*, auto* b) { b->SetEnabled(false); }, red},
        {"the younger one's object switched off", [](Scene&, auto*, auto* b) { b->gameObject().SetActive(false); }, red},
        {"the younger one destroyed", [](Scene& s, auto*, auto* b) { s.world.Destroy(&b->gameObject()); }, red},
        {"the younger one off, drawn, then on again",
         [](Scene& s, auto*, auto* b) {
             b->SetEnabled(false);
             s.At({0.25f, 0});
             b->SetEnabled(true);
         },
         blue},
        {"the older one's order raised, drawn, then set back",
         [](Scene& s, auto* r, auto*) {
             r->sortingOrder = 1;
             s.At({0.25f, 0});
             r->sortingOrder = 0;
         },
         blue},
        {"a third one made", [](Scene& s, auto*, auto*) { s.Square({0.25f, 0}, Color(0, 1, 0)); }, green},
        {"the older one switched off and on, undrawn between",
         [](Scene&, auto* r, auto*) {
             r->SetEnabled(false);
             r->SetEnabled(true);
         },
         blue},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        auto* r = s.Square({0, 0}, red);
        auto* b = s.Square({0.5f, 0}, blue);
        ASSERT_TRUE(Near(s.At({0.25f, 0}), blue));
        c.change(s, r, b);
        EXPECT_TRUE(Near(s.At({0.25f, 0}), c.onTop));
    }
}

TEST(RenderSystem, ASpriteIsDrawnWhereTheCameraMapsItsPosition) {
    Scene s;
    s.cam->gameObject().SetPosition({10, 5});
    s.Square({12, 4}, Color(0, 1, 0), "Default", 0, 0.5f);
    EXPECT_TRUE(Near(s.At({12, 4}), Color(0, 1, 0)));
    EXPECT_TRUE(Near(s.At({12.5f, 4}), Color::Black()));
    // A hidden renderer draws nothing.
    s.world.FindObjectOfType<engine::SpriteRenderer>()->SetEnabled(false);
    EXPECT_TRUE(Near(s.At({12, 4}), Color::Black()));
}

// World text given a width (a sign's name on its board) shrinks to it,
// outline and all; without one it keeps its size. 20 pixels a unit.
TEST(RenderSystem, WorldTextShrinksToTheWidthItIsGiven) {
    struct Case {
        const char* name;
        float maxWidth;
        float widestPixels;  // the red ink's extent may not pass this
        float narrowestPixels;
    };
    const Case cases[] = {
        {"no limit: the name's own width", 0, 320, 180},
        {"a board four units wide", 4, 80 + 1, 60},
        {"a narrower board", 2.4f, 48 + 1, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        auto* o = s.world.CreateObject("sign text");
        auto* t = o->AddComponent<engine::TextRenderer>();
        t->text = "GRUMBOLD";
        t->fontSize = 1.6f;  // 32 pixels: about 210 wide
        t->color = Color(1, 0, 0);
        t->outlineColor = Color(0, 0, 1);
        t->maxWidth = c.maxWidth;
        s.world.RunFrame(1.0 / 60);
        auto* g = s.render->Offscreen(s.world);
        s.render->DrawWorld(s.world, *g);
        auto px = g->ReadPixels();
        int lo = g->width(), hi = -1;
        for (int y = 0; y < g->height(); ++y)
            for (int x = 0; x < g->width(); ++x) {
                const std::uint8_t* p = &px[(std::size_t(y) * g->width() + std::size_t(x)) * 4];
                if (p[0] > 60 || p[2] > 60) lo = std::min(lo, x), hi = std::max(hi, x);
            }
        ASSERT_GE(hi, lo) << "nothing drawn";
        EXPECT_LE(float(hi - lo + 1), c.widestPixels);
        EXPECT_GE(float(hi - lo + 1), c.narrowestPixels);
    }
}

// Stands in for a physics body that is half-way between two steps.
class FakeBody : public engine::Component, public engine::RenderPoseSource {
public:
    bool RenderPose(double, Vec2& p, float& rot) const override {
        p = {3, 0};
        rot = 0;
        return true;
    }
};

TEST(RenderSystem, ThePhysicsPoseMovesTheObjectAndItsChildren) {
    Scene s;
    auto* body = s.Square({0, 0}, Color(1, 1, 0), "Default", 0, 1);
    body->gameObject().AddComponent<FakeBody>();
    auto* child = s.Square({0, 0}, Color(0, 1, 1), "Default", 1, 0.5f);
    child->gameObject().SetParent(&body->gameObject(), false);
    child->gameObject().SetLocalPosition({0, 2});
    EXPECT_TRUE(Near(s.At({3, 0}), Color(1, 1, 0)));
    EXPECT_TRUE(Near(s.At({0, 0}), Color::Black()));
    EXPECT_TRUE(Near(s.At({3, 2}), Color(0, 1, 1)));
    EXPECT_NEAR(s.render->RenderPosition(child->gameObject()).x, 3, 1e-5);
}

TEST(RenderSystem, ASecondCameraDrawsItsViewInItsCorner) {
    Scene s;
    s.Square({20, 0}, Color(1, 0, 1), "Default", 0, 4);
    auto* o = s.world.CreateObject("mini");
    o->SetPosition({20, 0});
    auto* mini = o->AddComponent<engine::Camera>();
    mini->rect = {0.75f, 0, 0.25f, 0.25f};
    mini->depth = 1;
    s.world.RunFrame(1.0 / 60);
    auto* g = s.render->Offscreen(s.world);
    s.render->DrawWorld(s.world, *g);
    auto px = g->ReadPixels();
    auto at = [&](int x, int y) { return &px[(std::size_t(y) * 320 + x) * 4]; };
    EXPECT_EQ(at(280, 22)[0], 255);  // the mini view's centre shows the square
    EXPECT_EQ(at(280, 22)[1], 0);
    EXPECT_EQ(at(100, 100)[0], 0);   // the main view does not
}

class VisibilityLog : public engine::Component, public engine::VisibilityListener {
public:
    void OnBecameVisible() override { log += "V"; }
    void OnBecameInvisible() override { log += "I"; }
    std::string log;
};

TEST(RenderSystem, VisibilityChangesAreToldOnceEachAlsoHeadless) {
    Scene s;
    auto* r = s.Square({0, 0}, Color::White(), "Default", 0, 1);
    auto* log = r->gameObject().AddComponent<VisibilityLog>();
    s.world.RunFrame(1.0 / 60);
    s.world.RunFrame(1.0 / 60);
    EXPECT_TRUE(r->isVisible());
    r->gameObject().SetPosition({30, 0});  // the view is 16 units wide
    s.world.RunFrame(1.0 / 60);
    s.world.RunFrame(1.0 / 60);
    EXPECT_FALSE(r->isVisible());
    r->gameObject().SetPosition({7.9f, 0});  // partly in view still counts
    s.world.RunFrame(1.0 / 60);
    EXPECT_EQ(log->log, "VIV");
    EXPECT_FALSE(s.render->drawing());
}

// Headless frames that are not drawn measure only the renderers somebody
// hears of; one nobody asked about yet is measured when it is first asked,
// wherever it has moved to since, and kept up from then on.
TEST(RenderSystem, ARendererFirstAskedOnAnUndrawnFrameAnswersWhereItIsNow) {
    Scene s;
    auto* r = s.Square({30, 0}, Color::White(), "Default", 0, 1);  // out of the 16-unit view
    s.world.RunFrame(1.0 / 60);
    r->gameObject().SetPosition({0, 0});
    s.world.RunFrame(1.0 / 60);
    r->gameObject().SetPosition({2, 0});  // moved again since the pass, still in view
    EXPECT_TRUE(r->isVisible()) << "first asked after it came into view";
    r->gameObject().SetPosition({30, 0});
    EXPECT_TRUE(r->isVisible()) << "later answers are the last pass's";
    s.world.RunFrame(1.0 / 60);
    EXPECT_FALSE(r->isVisible()) << "asked once, it is in every pass";

    // Asked first while out of view, after it was seen on a drawn frame.
    Scene t;
    auto* q = t.Square({0, 0}, Color::White(), "Default", 0, 1);
    t.render->RequestFrame();
    t.world.RunFrame(1.0 / 60);
    q->gameObject().SetPosition({30, 0});
    t.world.RunFrame(1.0 / 60);
    EXPECT_FALSE(q->isVisible());
}

// A listener on the object is told on undrawn frames as on drawn ones, and
// a component that does not listen is never told.
TEST(RenderSystem, OnlyListenersAreToldAndTheyAreToldOnEveryKindOfFrame) {
    for (bool drawn : {false, true}) {
        Scene s;
        s.render->SetDrawEveryFrame(drawn);
        auto* r = s.Square({30, 0}, Color::White(), "Default", 0, 1);
        s.world.RunFrame(1.0 / 60);
        auto* log = r->gameObject().AddComponent<VisibilityLog>();  // added after the object was first measured
        r->gameObject().SetPosition({0, 0});
        s.world.RunFrame(1.0 / 60);
        r->gameObject().SetPosition({30, 0});
        s.world.RunFrame(1.0 / 60);
        EXPECT_EQ(log->log, "VI") << (drawn ? "drawn" : "headless");
    }
}

// Each way a renderer's world box can change between frames: the pass sees
// it go out of the view and come back, however it was moved.
struct ViewChange {
    const char* name;
    // Puts the square (under `holder`) out of the 16-unit-wide view, then back.
    std::function<void(engine::SpriteRenderer&, engine::Object& holder, engine::Camera&)> out, back;
};

const ViewChange kViewChanges[] = {
    {"its object is moved", [](auto& r, auto&, auto&) { r.gameObject().SetPosition({30, 0}); },
     [](auto& r, auto&, auto&) { r.gameObject().SetPosition({0, 0}); }},
    {"its parent is moved", [](auto&, auto& holder, auto&) { holder.SetPosition({30, 0}); },
     [](auto&, auto& holder, auto&) { holder.SetPosition({0, 0}); }},
    {"its parent is scaled", [](auto& r, auto& holder, auto&) {
         r.gameObject().SetLocalPosition({3, 0});
         holder.SetLocalScale({10, 10});
     },
     [](auto&, auto& holder, auto&) { holder.SetLocalScale({1, 1}); }},
    {"its own size is changed", [](auto& r, auto&, auto&) {
         r.gameObject().SetPosition({12, 0});
         r.SetSize({1, 1});
     },
     [](auto& r, auto&, auto&) { r.SetSize({10, 10}); }},
    {"its sprite is taken away", [](auto& r, auto&, auto&) { r.SetSprite(""); },
     [](auto& r, auto&, auto&) { r.SetSprite("white"); }},
    {"the camera is moved", [](auto&, auto&, auto& cam) { cam.gameObject().SetPosition({40, 0}); },
     [](auto&, auto&, auto& cam) { cam.gameObject().SetPosition({0, 0}); }},
    {"the camera zooms", [](auto& r, auto&, auto& cam) {
         r.gameObject().SetPosition({12, 0});
         cam.orthographicSize = 2;
     },
     [](auto&, auto&, auto& cam) { cam.orthographicSize = 9; }},
};

TEST(RenderSystem, VisibilityFollowsEveryWayTheBoxOrTheViewChanges) {
    for (const auto& c : kViewChanges) {
        SCOPED_TRACE(c.name);
        Scene s;
        auto* holder = s.world.CreateObject("holder");
        auto* r = s.Square({0, 0}, Color::White(), "Default", 0, 1);
        r->gameObject().SetParent(holder, true);
        auto* log = r->gameObject().AddComponent<VisibilityLog>();
        for (int i = 0; i < 3; ++i) s.world.RunFrame(1.0 / 60);  // still frames keep what they found
        ASSERT_TRUE(r->isVisible());
        c.out(*r, *holder, *s.cam);
        s.world.RunFrame(1.0 / 60);
        EXPECT_FALSE(r->isVisible());
        s.world.RunFrame(1.0 / 60);
        c.back(*r, *holder, *s.cam);
        s.world.RunFrame(1.0 / 60);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(log->log, "VIV");
    }
}

TEST(RenderSystem, AnObjectMovedUnderAnotherParentIsSeenWhereverItsNewChainStands) {
    // An object's version is summed up its chain of parents; the new chain
    // here is made to sum to one less than the old, which the move itself
    // adds back. The renderer's kept box must not be taken as still good.
    Scene s;
    auto* near = s.world.CreateObject("near");
    auto* far = s.world.CreateObject("far");
    for (int i = 0; i < 5; ++i) near->SetPosition({0, 0});
    far->SetPosition({30, 0});
    while (far->localTransformVersion() + 1 < near->localTransformVersion()) far->SetPosition({30, 0});
    ASSERT_EQ(far->localTransformVersion() + 1, near->localTransformVersion());
    auto* r = s.Square({0, 0}, Color::White(), "Default", 0, 1);
    r->gameObject().SetParent(near, false);
    for (int i = 0; i < 3; ++i) s.world.RunFrame(1.0 / 60);
    ASSERT_TRUE(r->isVisible());
    const std::uint64_t before = r->gameObject().transformVersion();
    r->gameObject().SetParent(far, false);
    EXPECT_NE(r->gameObject().transformVersion(), before);
    s.world.RunFrame(1.0 / 60);
    EXPECT_FALSE(r->isVisible());
}

// A body whose interpolated pose is set from outside, frame by frame.
class MovingBody : public engine::Component, public engine::RenderPoseSource {
public:
    bool RenderPose(double, Vec2& p, float& rot) const override {
        p = at;
        rot = degrees;
        return true;
    }
    Vec2 at;
    float degrees = 0;
};

TEST(RenderSystem, ABoxUnderAMovingBodyFollowsTheBodyAndItsOwnPoseEveryFrame) {
    // The view is 16 units wide around 0. Each step sets the body's pose and
    // the child's own place; the child's box must be found anew wherever
    // either changed, and kept only where neither did.
    Scene s;
    auto* body = s.world.CreateObject("body");
    auto* pose = body->AddComponent<MovingBody>();
    auto* child = s.Square({0, 0}, Color::White(), "Default", 0, 1);
    child->gameObject().SetParent(body, false);
    struct Step {
        const char* what;
        bool bodyPoses;
        Vec2 bodyAt;  // its pose, or its transform while it does not pose
        float bodyDegrees;
        Vec2 childAt;
        bool seen;
    };
    const Step steps[] = {
        {"both at the middle", true, {0, 0}, 0, {0, 0}, true},
        {"the same pose again", true, {0, 0}, 0, {0, 0}, true},
        {"the body goes away", true, {30, 0}, 0, {0, 0}, false},
        {"the child comes back along it", true, {30, 0}, 0, {-30, 0}, true},
        {"the body turns half round", true, {30, 0}, 180, {-30, 0}, false},
        {"and back", true, {30, 0}, 0, {-30, 0}, true},
        {"the body's pose is switched off: its transform counts", false, {0, 0}, 0, {-30, 0}, false},
        {"its transform is moved", false, {30, 0}, 0, {-30, 0}, true},
        {"the pose is switched on again", true, {30, 0}, 0, {-30, 0}, true},
        {"and moves it", true, {60, 0}, 0, {-30, 0}, false},
    };
    for (const Step& step : steps) {
        pose->SetEnabled(step.bodyPoses);
        if (step.bodyPoses) {
            pose->at = step.bodyAt;
            pose->degrees = step.bodyDegrees;
        } else {
            body->SetPosition(step.bodyAt);
        }
        child->gameObject().SetLocalPosition(step.childAt);
        s.world.RunFrame(1.0 / 60);
        EXPECT_EQ(child->isVisible(), step.seen) << step.what;
        const float x = step.bodyAt.x + (step.bodyDegrees == 0 ? step.childAt.x : -step.childAt.x);
        EXPECT_NEAR(s.render->RenderPosition(child->gameObject()).x, x, 1e-4) << step.what;
    }
}

TEST(RenderSystem, ATurnAfterMovesAtOneAngleTurnsTheBox) {
    // A bar 12 units long and half a unit high, above the view (which reaches
    // 4.5 up): lying it is unseen, stood up it reaches into the view. Moves
    // at one angle keep that angle's cosine and sine; a new angle must not.
    Scene s;
    auto* bar = s.Square({0, 7}, Color::White());
    bar->SetSize({12, 0.5f});
    struct Step {
        Vec2 at;
        float degrees;
        bool seen;
    };
    const Step steps[] = {
        {{0, 7}, 0, false}, {{1, 7}, 0, false}, {{1, 7}, 90, true},
        {{0, 7}, 90, true}, {{0, 7}, 0, false}, {{0, 7}, -90, true},
    };
    for (const Step& step : steps) {
        bar->gameObject().SetLocalPosition(step.at);
        bar->gameObject().SetLocalRotation(step.degrees);
        s.world.RunFrame(1.0 / 60);
        EXPECT_EQ(bar->isVisible(), step.seen) << step.at.x << " " << step.degrees;
    }
}

// Moves its object out of the view as soon as it is seen.
class LeavesWhenSeen : public engine::Component, public engine::VisibilityListener {
public:
    void OnBecameVisible() override {
        log += "V";
        gameObject().SetPosition({30, 0});
    }
    void OnBecameInvisible() override { log += "I"; }
    std::string log;
};

TEST(RenderSystem, AnObjectMovedAsItIsSeenLeavesTheViewOnTheNextFrameAlsoWhenDrawn) {
    // The frame that tells it is drawn with the matrices worked out before
    // the move; the box kept from that drawing must not outlive the frame.
    for (bool drawn : {false, true}) {
        Scene s;
        s.render->SetDrawEveryFrame(drawn);
        auto* r = s.Square({0, 0}, Color::White(), "Default", 0, 1);
        auto* log = r->gameObject().AddComponent<LeavesWhenSeen>();
        for (int i = 0; i < 3; ++i) s.world.RunFrame(1.0 / 60);
        EXPECT_EQ(log->log, "VI") << (drawn ? "drawn" : "headless");
        EXPECT_FALSE(r->isVisible());
    }
}

class NamedVisibilityLog : public engine::Component, public engine::VisibilityListener {
public:
    explicit NamedVisibilityLog(std::string* log) : log_(log) {}
    void OnBecameVisible() override { *log_ += gameObject().name() + "+ "; }
    void OnBecameInvisible() override { *log_ += gameObject().name() + "- "; }

private:
    std::string* log_;
};

TEST(RenderSystem, TheVisibilityPassHoldsWhatIsSwitchedOnAndTellsInTheOrderOfMaking) {
    // Four squares out of view; each step moves them all into or out of view
    // after switching some off or on, and the visibility calls must name the
    // switched-on ones in the order they were made, however they came back.
    Scene s;
    std::string log;
    std::vector<engine::SpriteRenderer*> r;
    for (const char* name : {"a", "b", "c", "d"}) {
        r.push_back(s.Square({40, 0}, Color::White(), "Default", 0, 1));
        r.back()->gameObject().SetName(name);
        r.back()->gameObject().AddComponent<NamedVisibilityLog>(&log);
    }
    auto place = [&](float x) {
        for (auto* q : r) q->gameObject().SetPosition({x, 0});
    };
    s.world.RunFrame(1.0 / 60);
    EXPECT_EQ(s.render->trackedCount(), 4u);
    struct Step {
        const char* what;
        std::function<void()> change;
        float x;
        const char* told;
        std::size_t tracked;
    };
    const Step steps[] = {
        {"b's object off", [&] { r[1]->gameObject().SetActive(false); }, 0, "a+ c+ d+ ", 3},
        {"b back on, d's renderer off", [&] { r[1]->gameObject().SetActive(true); r[3]->SetEnabled(false); }, 0, "b+ ", 3},
        {"d back on last, then all leave", [&] { r[3]->SetEnabled(true); }, 40, "a- b- c- d- ", 4},
        {"c off and on again, all come in", [&] { r[2]->SetEnabled(false); r[2]->SetEnabled(true); }, 0, "a+ b+ c+ d+ ", 4},
        {"a waits to be destroyed, all leave", [&] { s.world.Destroy(&r[0]->gameObject()); }, 40, "b- c- d- ", 3},
    };
    for (const Step& step : steps) {
        log.clear();
        step.change();
        place(step.x);
        s.world.RunFrame(1.0 / 60);
        EXPECT_EQ(log, step.told) << step.what;
        EXPECT_EQ(s.render->trackedCount(), step.tracked) << step.what;
    }
    EXPECT_FALSE(r[1]->isVisible());
}

class DrawProbe : public engine::Component {
public:
    void OnGUI() override { drawn.push_back(world().GetSubsystem<engine::RenderSystem>()->graphics() != nullptr); }
    std::vector<bool> drawn;
};

TEST(RenderSystem, HeadlessDrawsOnlyTheFramesAskedFor) {
    Scene s;
    s.render->SetScreenshots({{3, "/dev/null"}});
    auto* probe = s.world.CreateObject("probe")->AddComponent<DrawProbe>();
    for (int i = 0; i < 4; ++i) {
        if (i == 0) s.render->RequestFrame();
        s.world.RunFrame(1.0 / 60);
    }
    EXPECT_EQ(probe->drawn, (std::vector<bool>{true, false, true, false}));
}

TEST(RenderSystem, AMeshWithBadIndicesIsNotDrawn) {
    Scene s;
    auto* o = s.world.CreateObject("mesh");
    auto* m = o->AddComponent<engine::MeshRenderer>();
    m->mesh().vertices = {{-1, -1}, {1, -1}, {1, 1}};
    m->mesh().triangles = {0, 1, 2};
    EXPECT_FALSE(Near(s.At({0.5f, -0.5f}), Color::Black()));
    m->mesh().triangles = {0, 1, 7};
    EXPECT_TRUE(Near(s.At({0.5f, -0.5f}), Color::Black()));
}

TEST(RenderSystem, AskedForAPictureTheFrameIsDrawnAndHandedOverOnceAtItsEnd) {
    Scene scene;
    scene.cam->backgroundColor = Color::Bytes(200, 40, 20);
    scene.world.RunFrame(1.0 / 60);  // headless: not drawn
    int pictures = 0;
    engine::Picture shot;
    scene.render->CaptureFrame([&](const engine::Picture& p) {
        ++pictures;
        shot = p;
    });
    scene.world.RunFrame(1.0 / 60);
    scene.world.RunFrame(1.0 / 60);
    ASSERT_EQ(pictures, 1);
    EXPECT_EQ(shot.width(), 320);
    EXPECT_EQ(shot.height(), 180);
    const auto px = shot.GetPixel(5, 5);
    EXPECT_EQ(px.r, 200);
    EXPECT_EQ(px.g, 40);
    EXPECT_EQ(px.b, 20);
}

// A long session makes and frees objects in ever other handle slots: the
// matrices kept are those of the objects alive at once, and a matrix taken
// over from a dead object is the new object's own.
TEST(RenderSystem, MatricesOfDeadObjectsAreTakenOverNotAddedTo) {
    engine::World world;
    auto* render = world.AddSubsystem<engine::RenderSystem>();
    std::vector<engine::Object*> kept;  // never measured: they push the next round to other slots
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<engine::Object*> drawn;
        for (int i = 0; i < 8; ++i) {
            auto* o = world.CreateObject("drawn");
            o->SetPosition({static_cast<float>(round), static_cast<float>(i)});
            drawn.push_back(o);
        }
        auto* child = world.CreateObject("child", drawn.front());
        child->SetLocalPosition({0.5f, 0});
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(render->RenderPosition(*drawn[static_cast<std::size_t>(i)]),
                      Vec2(static_cast<float>(round), static_cast<float>(i)));
        EXPECT_EQ(render->RenderPosition(*child), Vec2(static_cast<float>(round) + 0.5f, 0));
        for (auto* o : drawn) world.DestroyImmediate(o);
        for (int i = 0; i < 9; ++i) kept.push_back(world.CreateObject("kept"));
    }
    EXPECT_LE(render->matricesHeld(), 9u);
}

}  // namespace
