// The race camera: zoom on speed with its dead band, the air and a hidden
// car, and the lead that always points the way the race goes.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/cameras/CarFollow.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car2DController.h"

#include <gtest/gtest.h>

namespace {

// A scene with ground, one car and a camera whose follower has that car as its target. Tests set
// the speed by hand and read back the follower's zoom, so no engine or driving model takes part.
struct CameraWorld {
    engine::World world;
    // Filled from the member above it, so world must stay declared first.
    engine::Physics* physics = world.AddSubsystem<engine::Physics>();
    engine::Object* car = nullptr;
    engine::Rigidbody* body = nullptr;
    grumbold::CarFollow* follow = nullptr;

    explicit CameraWorld(float carHeight = 1) {
        engine::Object* ground = world.CreateObject("ground");
        ground->SetLayer(physics->NameToLayer("Ground"));
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1});
        car = world.CreateObject("car");
        car->SetPosition({0, carHeight});
        body = car->AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity does not pull the car down and a test that starts it high keeps it
        // there.
        body->SetKinematic(true);
        engine::Object* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->orthographicSize = 11;
        follow = cam->AddComponent<grumbold::CarFollow>();
        follow->car = car;
        world.RunFrame(1.0 / 60);
        follow->StartFollow();
        follow->zoom.ZoomOnSpeed = 14;
    }
    // Returns the zoom the follower aims for, not the camera's orthographicSize, so one frame is
    // enough to see a change. The follower keeps its state between calls, so the order of calls
    // matters.
    float Target(float speed) {
        body->SetVelocity({speed, 0});
        world.RunFrame(1.0 / 60);
        return follow->zoom.currentZoom;
    }
};

// Speed 12 comes twice: after 13.1 it must leave 14 in place, and after 9.9 it must leave 10.
TEST(RaceCamera, ZoomFollowsSpeedWithADeadBand) {
    CameraWorld w;
    EXPECT_FLOAT_EQ(w.Target(13.1f), 14);
    EXPECT_FLOAT_EQ(w.Target(12), 14) << "between 10 and 13 the target stays";
    EXPECT_FLOAT_EQ(w.Target(9.9f), 10);
    EXPECT_FLOAT_EQ(w.Target(12), 10);
}

TEST(RaceCamera, HighInTheAirZoomsOutAndAHiddenCarZoomsIn) {
    CameraWorld air(9);
    // Speed 2 alone would call for 10, so the 15 can only come from the height.
    EXPECT_FLOAT_EQ(air.Target(2), 15);
    CameraWorld hidden;
    // Brings the target to 14 first, so that the 10 below comes from hiding the car.
    hidden.Target(20);
    hidden.car->SetActive(false);
    hidden.world.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(hidden.follow->zoom.currentZoom, 10);
}

TEST(RaceCamera, TheLeadPointsAheadWhateverWayTheCarMoves) {
    CameraWorld w;
    // 120 frames are two seconds of driving backwards, time enough for a wrong lead to show.
    for (int i = 0; i < 120; ++i) w.Target(-20);
    EXPECT_GT(w.follow->offset.xOffset, 0);
}

TEST(RaceCamera, NothingMovesWhileTimeStands) {
    CameraWorld w;
    w.Target(20);
    auto& cam = w.follow->gameObject();
    // A copy, so the frame run below cannot change it.
    const auto before = cam.position();
    const float size = cam.GetComponent<engine::Camera>()->orthographicSize;
    w.world.time().timeScale = 0;
    w.car->SetPosition({50, 1});
    w.world.RunFrame(1.0 / 60);
    EXPECT_EQ(cam.position().x, before.x);
    EXPECT_EQ(cam.GetComponent<engine::Camera>()->orthographicSize, size);
}



// In a real race at speed, the world the screen shows ahead of the player's
// car: portrait keeps at least 60 % of landscape's road ahead, and the car
// rides in the lower half, below the top HUD's row, in both.
TEST(RaceCamera, PortraitShowsMostOfLandscapesRoadAhead) {
    struct View {
        float ahead = 0, height = 0;
    };
    auto measure = [](int width, int height) {
        race_test::RaceWorld w("1:2", "1_2", width, height);
        // EXPECT, since an ASSERT returns without a value and this lambda returns a View.
        EXPECT_TRUE(w.RunUntilStarted());
        w.Seconds(8);
        View v;
        int n = 0;
        // The frame advances in the loop header, so continue still moves the race on.
        for (int f = 0; f < 600; ++f, w.Frames(1)) {
            auto* car = w.race().carController.Get();
            auto* cam = engine::Camera::main(w.world);
            if (!car || !cam) continue;
            const engine::Vec2 at = car->gameObject().position();
            const engine::Bounds b = cam->WorldBounds();
            v.ahead += b.max.x - at.x;
            // With the view from 0 to 20 and the car at 5 this adds 0.25.
            v.height += (at.y - b.min.y) / (b.max.y - b.min.y);
            ++n;
        }
        // Without a single sample both stay 0, and the check on landscape fails.
        if (n > 0) v.ahead /= static_cast<float>(n), v.height /= static_cast<float>(n);
        return v;
    };
    const View landscape = measure(1280, 720);
    const View portrait = measure(720, 1280);
    EXPECT_GT(landscape.ahead, 30) << "landscape shows the road well ahead";
    EXPECT_GE(portrait.ahead, 0.6f * landscape.ahead) << portrait.ahead << " against " << landscape.ahead;
    for (const View& v : {landscape, portrait}) {
        EXPECT_GT(v.height, 0.2f);
        EXPECT_LT(v.height, 0.55f) << "the car rides low, with room above it for the rivals on a climb";
    }
}

}  // namespace
