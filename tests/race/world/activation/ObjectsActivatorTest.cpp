// The distance activation: only what lies within the window around the
// camera is on; every registered object is in exactly one place, frame by
// frame, however wide the objects and however the camera moves.
#include "race/world/activation/ObjectsActivator.h"

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using grumbold::ObjectsActivator;
using Place = ObjectsActivator::Place;

// A world with a camera and a row of boxes for the activator. `objects` keeps the boxes in the
// order they were made, which lets a test match them by index with the activator's registered
// objects.
struct Level {
    engine::World world;
    engine::Object* camera;
    engine::Camera* cam;
    std::vector<engine::Object*> objects;

    /// A camera of half-height 10 and aspect 0.5 at x: with factor 3 the window reaches 20 each side.
    explicit Level(float cameraX = 0) {
        camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->SetPosition({cameraX, 0});
        cam = camera->AddComponent<engine::Camera>();
        cam->orthographicSize = 10;
        cam->aspectOverride = 0.5f;
    }
    /// A box drawn from x - halfWidth to x + halfWidth.
    engine::Object* Box(float x, float halfWidth) {
        auto* o = world.CreateObject("box");
        o->SetPosition({x, 0});
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh().vertices = {{-halfWidth, -1}, {halfWidth, -1}, {-halfWidth, 1}, {halfWidth, 1}};
        r->mesh().triangles = {0, 1, 2, 1, 3, 2};
        objects.push_back(o);
        return o;
    }
    // Hands over the boxes made so far and starts the activation, so a test has to make its boxes
    // first. The factor 3 is the one the window of 20 is based on.
    ObjectsActivator& Start() {
        auto& a = ObjectsActivator::Create(*camera, 3);
        a.SetObjects(objects);
        a.StartActivation();
        return a;
    }
    void Frame() { world.RunFrame(1.0 / 60.0); }
};

// States the expected rule apart from the activator's own bookkeeping. It compares edges and not
// centres, so a box from -100 to 100 counts as inside a window from -20 to 20 although both its
// ends lie outside. Touching the edge counts too.
bool InWindow(const ObjectsActivator& a, const ObjectsActivator::TObject& t) {
    const float f = a.FollowX(), w = a.WindowHalfWidth();
    return t.leftX() <= f + w && t.rightX() >= f - w;
}

// Drives the camera along a long random path and, after every frame, compares each box's place and
// switch with what InWindow says. Sorting by one edge alone would go wrong here, as a wide box can
// still reach the window when its neighbours have long left it.
TEST(ObjectsActivator, OnWithinTheWindowOffBeyondItFrameByFrame) {
    Level level;
    // The fixed seed gives the same boxes and the same camera path on every run, so a failing
    // frame number can be reproduced.
    engine::Random random(11);
    // Mostly small props, some very wide ones that reach far past their neighbours.
    for (int i = 0; i < 400; ++i) {
        // About one box in ten is wide, with a half-width of up to 120, six times that of the
        // window.
        const float half = random.Chance(0.1f) ? random.Range(20.0f, 120.0f) : random.Range(0.0f, 3.0f);
        level.Box(random.Range(-100.0f, 3000.0f), half);
    }
    auto& a = level.Start();
    ASSERT_NEAR(a.WindowHalfWidth(), 20, 1e-4);
    // Starting as Dropped means that no box is required to be on in the first frame, where it may
    // just have been taken in.
    std::vector<Place> before(level.objects.size(), Place::Dropped);
    // Forward at race speeds, a jump, back again, a standstill, a camera zoom.
    std::vector<float> steps;
    for (int i = 0; i < 600; ++i) steps.push_back(random.Range(0.0f, 1.5f));
    // This is step 600. The way back covers steps 601 to 900, so the zoom at frame 800 comes while
    // the camera is moving left.
    steps.push_back(900);
    for (int i = 0; i < 300; ++i) steps.push_back(-random.Range(0.0f, 4.0f));
    for (int i = 0; i < 30; ++i) steps.push_back(0);
    for (std::size_t frame = 0; frame < steps.size(); ++frame) {
        SCOPED_TRACE(frame);
        level.camera->Translate({steps[frame], 0});
        if (frame == 800) level.cam->orthographicSize = 14;
        level.Frame();
        ASSERT_TRUE(a.Consistent());
        for (std::size_t i = 0; i < level.objects.size(); ++i) {
            // Relies on the activator keeping its registered objects in the order in which they
            // were handed over.
            const auto& t = a.registeredObjects()[i];
            const Place p = a.PlaceOf(level.objects[i]);
            const bool on = level.objects[i]->activeSelf();
            if (InWindow(a, t)) {
                ASSERT_EQ(p, Place::Active) << "object " << i << " waits inside the window";
                // Taken in this frame, it is switched on by the next one.
                if (before[i] == Place::Active) {
                    ASSERT_TRUE(on) << "object " << i;
                }
            } else {
                ASSERT_NE(p, Place::Active) << "object " << i << " stays beyond the window";
                // Leaving has no delay, unlike coming in: the object must be off in the very frame
                // in which it is found beyond the window.
                ASSERT_FALSE(on) << "object " << i;
                // Outside the window, the right edge is enough to tell the side. With the camera
                // at 100, a box ending at 70 waits on the left and one starting at 130 on the
                // right.
                ASSERT_EQ(p, t.rightX() < a.FollowX() ? Place::Left : Place::Right);
            }
            before[i] = p;
        }
    }
}

// The box's centre is set one unit right of the wanted left edge, as its half-width is 1. An edge
// at 20 meets the window's 20 and is taken, one at 20.01 is not. No frame is run, so
// StartActivation itself must already have placed and switched the boxes.
TEST(ObjectsActivator, TheWindowsEdgeIsInclusive) {
    struct Case {
        const char* name;
        float leftEdge;
        bool taken;
    };
    const Case cases[] = {{"left edge on the window's edge", 20, true}, {"just beyond it", 20.01f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        auto* o = level.Box(c.leftEdge + 1, 1);
        auto& a = level.Start();
        EXPECT_EQ(a.PlaceOf(o) == Place::Active, c.taken);
        EXPECT_EQ(o->activeSelf(), c.taken);
    }
}

// The box starts at 29, beyond the window's 20. With the camera at 15 the window reaches 35, so
// the first frame takes the box in and the second switches it on.
TEST(ObjectsActivator, AnObjectComingIntoTheWindowIsSwitchedOnTheFrameAfter) {
    Level level;
    auto* o = level.Box(30, 1);
    auto& a = level.Start();
    ASSERT_EQ(a.PlaceOf(o), Place::Right);
    level.camera->SetPosition({15, 0});
    level.Frame();
    EXPECT_EQ(a.PlaceOf(o), Place::Active);
    EXPECT_FALSE(o->activeSelf());
    level.Frame();
    EXPECT_TRUE(o->activeSelf());
}

// The object is switched off and then reported, as happens to something used up in play. The
// camera then passes over both starting positions in each direction, and nothing may switch it on
// again.
TEST(ObjectsActivator, AnObjectReportedGoneNeverComesBack) {
    struct Case {
        const char* name;
        float x;  ///< where it stands when reported: in the window, or waiting beyond it
    };
    for (const Case& c : {Case{"reported while on", 5}, Case{"reported while waiting", 60}}) {
        SCOPED_TRACE(c.name);
        Level level;
        auto* o = level.Box(c.x, 1);
        auto& a = level.Start();
        o->SetActive(false);
        a.DestroyedTransform(o);
        for (float x : {0.0f, 60.0f, 200.0f, 60.0f, 0.0f}) {
            level.camera->SetPosition({x, 0});
            level.Frame();
            // Two frames at each stop, since an object taken in by the first would not be switched
            // on before the second.
            level.Frame();
            EXPECT_FALSE(o->activeSelf()) << "camera at " << x;
            EXPECT_EQ(a.PlaceOf(o), Place::Dropped);
            EXPECT_TRUE(a.Consistent());
        }
    }
}

// One box is destroyed while on and one while it waits. The camera then goes to where the second
// one stood, so the activator has to get past its entry for an object that no longer exists.
TEST(ObjectsActivator, AnObjectDestroyedByOthersIsDroppedSafely) {
    Level level;
    auto* near = level.Box(0, 1);
    auto* far = level.Box(100, 1);
    auto& a = level.Start();
    level.world.Destroy(near);
    level.world.Destroy(far);
    level.Frame();
    level.camera->SetPosition({100, 0});
    level.Frame();
    level.Frame();
    EXPECT_TRUE(a.Consistent());
}

// The group is switched off before the objects are handed over, which is why Start is not used
// here. Of the two boxes only the plain one is registered, so the activator has no entry through
// which it could switch the other on.
TEST(ObjectsActivator, ADifficultyGroupSwitchedOffStaysOffAndUnregistered) {
    Level level;
    auto* group = level.world.CreateObject("hard ones");
    group->SetTag("Objects_Hard");
    auto* inside = level.Box(0, 1);
    inside->SetParent(group);
    auto* plain = level.Box(1, 1);
    auto& a = ObjectsActivator::Create(*level.camera, 3);
    a.DeactivateObjectsWithTag("Objects_Hard");
    a.SetObjects(level.objects);
    a.StartActivation();
    EXPECT_EQ(a.registered(), 1u);
    EXPECT_EQ(a.PlaceOf(inside), Place::Dropped);
    level.Frame();
    level.Frame();
    EXPECT_FALSE(inside->activeInHierarchy());
    EXPECT_TRUE(plain->activeSelf());
}

TEST(ObjectsActivator, AnActiveObjectMovedBeyondTheWindowLeavesItWhateverMovedIt) {
    // Standing still for some frames first, then carried 100 to the right
    // (past the window's 20) by itself, its parent, its grandparent or a
    // new parent; a frame later it waits on the right, switched off.
    struct Case {
        const char* name;
        // Each move gets the same three objects and uses those it needs. The grandparent is
        // reached through the parent.
        void (*move)(engine::Object& box, engine::Object& parent, engine::Object& far);
    };
    const Case cases[] = {
        {"it moves", [](engine::Object& box, engine::Object&, engine::Object&) { box.Translate({100, 0}); }},
        {"its parent moves", [](engine::Object&, engine::Object& parent, engine::Object&) { parent.Translate({100, 0}); }},
        {"its grandparent moves",
         [](engine::Object&, engine::Object& parent, engine::Object&) { parent.parent()->Translate({100, 0}); }},
        {"its parent turns", [](engine::Object&, engine::Object& parent, engine::Object&) { parent.SetRotation(180); }},
        {"it goes under another parent",
         [](engine::Object& box, engine::Object&, engine::Object& far) { box.SetParent(&far, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        auto* grand = level.world.CreateObject("grand");
        auto* parent = level.world.CreateObject("group");
        parent->SetParent(grand);
        parent->SetPosition({-50, 0});
        auto* far = level.world.CreateObject("far");
        far->SetPosition({100, 0});
        auto* box = level.Box(0, 1);
        box->SetParent(parent, false);  // at x -50 + 50
        // Going under the parent with its local position kept puts the box at -50. The local 50
        // brings it back to 0, in the window, before the activator measures it.
        box->SetLocalPosition({50, 0});
        auto& a = level.Start();
        // The box has to have stood still for a while, so that its later move is noticed without
        // any earlier movement to draw attention to it.
        for (int i = 0; i < 3; ++i) level.Frame();
        ASSERT_EQ(a.PlaceOf(box), Place::Active);
        ASSERT_TRUE(box->activeSelf());
        c.move(*box, *parent, *far);
        level.Frame();
        // Turning the parent by 180 degrees takes the box from -50 + 50 = 0 to -50 - 50 = -100, so
        // that case ends on the left. The others end at 100 or, under the new parent, at 100 + 50
        // = 150, on the right.
        EXPECT_EQ(a.PlaceOf(box), box->position().x > 0 ? Place::Right : Place::Left);
        EXPECT_FALSE(box->activeSelf());
        EXPECT_TRUE(a.Consistent());
    }
}

}  // namespace
