// The camera-shake kit: a shake swings registered cameras around where they
// are, weaker each swing, ends where it began, and leaves followers in charge.
#include "engine/scene/CameraShake.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

// Stepping by a sixtieth of a second makes frame counts stand for time: 15 frames are 0.25 s and
// 30 are 0.5 s, which the loops below rely on.
constexpr double kFrame = 1.0 / 60;

// Writes the target straight into the position in LateUpdate on each frame, so whatever was there
// before is overwritten, including an offset left by a shake.
struct Follower : engine::Component {
    engine::Vec2 target;
    void LateUpdate() override { gameObject().SetPosition(target); }
};

TEST(CameraShake, SwingsDecayAndTheCameraComesBackToItsPlace) {
    engine::World world;
    auto* cam = world.CreateObject("camera");
    cam->SetPosition({10, 5});
    auto* kit = world.CreateObject("shake")->AddComponent<engine::CameraShake>();
    kit->defaults = {2, {0.5f, 0.5f}, 2.0f, 4.0f, 0.5f};  // two swings of 0.25 s
    kit->RegisterCamera(cam);
    world.RunFrame(kFrame);
    engine::CameraShake::ShakeCurrent();
    EXPECT_TRUE(kit->IsShaking());
    float peak[2] = {0, 0};
    // Two swings of 0.25 s fill 30 frames, so the 31st runs past the end and the checks after the
    // loop see a finished shake.
    for (int f = 1; f <= 31; ++f) {
        world.RunFrame(kFrame);
        float away = engine::Vec2::Distance(cam->position(), {10, 5});
        // Frame 15 falls on the 0.25 s border; taking 1e-6 off the limit puts it in the second
        // swing however the product rounds. Frames 1 to 14 count for the first.
        int swing = f * kFrame < 0.25 - 1e-6 ? 0 : 1;
        peak[swing] = std::max(peak[swing], away);
        EXPECT_LE(away, 0.5f + 1e-4f);
    }
    // The tolerance is wide because the position is sampled once a frame, and a sample may miss
    // the true top of a swing.
    EXPECT_NEAR(peak[0], 0.5f, 0.02f);
    EXPECT_NEAR(peak[1], 0.25f, 0.02f) << "the second swing is half as strong";
    EXPECT_FALSE(kit->IsShaking());
    EXPECT_NEAR(cam->position().x, 10, 1e-5f);
    EXPECT_NEAR(cam->position().y, 5, 1e-5f);
    EXPECT_NEAR(cam->localRotation(), 0.0f, 1e-5f);
}

TEST(CameraShake, AFollowerKeepsMovingTheCameraDuringAShake) {
    engine::World world;
    auto* cam = world.CreateObject("camera");
    auto* follow = cam->AddComponent<Follower>();
    auto* kit = world.CreateObject("shake")->AddComponent<engine::CameraShake>();
    kit->RegisterCamera(cam);
    kit->Shake();
    for (int f = 0; f < 60; ++f) {
        // The target moves 0.1 a frame, so by f = 10 it is 1.0 from its start. A shake that pulled
        // the camera back to where the shake began would break the 0.36 limit.
        follow->target = {f * 0.1f, 1};
        world.RunFrame(kFrame);
        EXPECT_LE(engine::Vec2::Distance(cam->position(), follow->target), 0.36f) << f;
    }
    // An exact comparison, so no remainder of the swing may be left on top of the follower's
    // place.
    EXPECT_EQ(cam->position(), follow->target) << "once the shake is over the follower's place stands";
}

TEST(CameraShake, StandsStillWhileTimeIsStoppedAndWithoutAKitNothingHappens) {
    engine::CameraShake::ShakeCurrent();  // no kit: nothing to do
    engine::World world;
    auto* cam = world.CreateObject("camera");
    auto* kit = world.CreateObject("shake")->AddComponent<engine::CameraShake>();
    kit->RegisterCamera(cam);
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    kit->Shake();
    world.RunFrame(kFrame);
    auto shaken = cam->position();
    world.time().timeScale = 0;
    // These 30 stopped frames would be half a second of normal time; the position must not change
    // at all and the shake must still be pending afterwards.
    for (int f = 0; f < 30; ++f) world.RunFrame(kFrame);
    EXPECT_EQ(cam->position(), shaken);
    EXPECT_TRUE(kit->IsShaking());
    world.time().timeScale = 1;
    for (int f = 0; f < 30; ++f) world.RunFrame(kFrame);
    EXPECT_EQ(cam->position(), (engine::Vec2{0, 0}));
}

}  // namespace
