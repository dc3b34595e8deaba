// Skeletons: bones posed from their parents and the playing clip, keys
// blended in time, loops running from the last key back into the first;
// the animation leaves its bones alone while they follow their bodies.
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// A root pointing up with an arm out of its tip; the clip turns the arm
// from 0 to 90 degrees over the first second and back by the second.
std::shared_ptr<engine::SkeletonData> Arm() {
    auto d = std::make_shared<engine::SkeletonData>();
    // Each bone gives its parent's index (-1 for none), then its place and turn relative to that
    // parent. The root's 90 degrees point its x axis up, so the arm's (2, 0) lands at (0, 1 + 2) =
    // (0, 3).
    d->bones = {{"root", -1, {0, 1}, 90}, {"arm", 0, {2, 0}, 0}};
    engine::SkeletonClip wave;
    wave.name = "wave";
    wave.duration = 2;
    // The keys add to bone 1's rest pose. The last key sits at 1 s in a clip of 2 s, which leaves
    // a second for a loop to blend back to the first.
    wave.timelines = {{1, {{0, 0, {}}, {1, 90, {0.5f, 0}}}}};
    d->clips = {wave};
    return d;
}

TEST(SkeletonData, BonesArePlacedFromTheirParentsAndTheClip) {
    struct Case {
        const char* name;
        float time;
        bool loop;
        float armRotation;
        Vec2 armAt;
    };
    // At 0.5 s the blend is half of the key: 90 + 45 = 135 degrees and 1 + 2 + 0.25 = 3.25 up. 1.5
    // s is half way back from the last key, and 2.5 s wraps to 0.5 s.
    const Case cases[] = {
        {"rest pose at the start", 0, true, 90, {0, 3}},
        {"half way to the key", 0.5f, true, 135, {0, 3.25f}},
        {"at the last key", 1, true, 180, {0, 3.5f}},
        {"looping on into the first key", 1.5f, true, 135, {0, 3.25f}},
        {"a second round", 2.5f, true, 135, {0, 3.25f}},
        {"played once holds its end", 5, false, 180, {0, 3.5f}},
    };
    const auto data = Arm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto poses = engine::SampleSkeleton(*data, &data->clips[0], c.time, c.loop);
        ASSERT_EQ(poses.size(), 2u);
        EXPECT_NEAR(poses[1].rotation, c.armRotation, 1e-3);
        EXPECT_NEAR(poses[1].position.x, c.armAt.x, 1e-4);
        EXPECT_NEAR(poses[1].position.y, c.armAt.y, 1e-4);
    }
    // With the clip, 0.5 s would give 135 degrees, so 90 shows that the time has no effect without
    // one.
    const auto rest = engine::SampleSkeleton(*data, nullptr, 0.5f, true);
    EXPECT_NEAR(rest[1].rotation, 90, 1e-4) << "no clip is the rest pose";
}

// The objects bear the bones' names but are siblings under "zombie", so the arm's local values are
// compared with poses already combined with the root's. The world is declared first because the
// initializers after it use it.
struct Rig {
    engine::World world;
    engine::Object* root = world.CreateObject("zombie");
    engine::Object* arm = nullptr;
    engine::SkeletonAnimation* anim = nullptr;
    Rig() {
        world.CreateObject("root", root);
        arm = world.CreateObject("arm", root);
        anim = root->AddComponent<engine::SkeletonAnimation>();
        anim->SetSkeleton(Arm());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0 / 60);
    }
};

TEST(SkeletonAnimation, APlayingClipMovesTheBoneObjectsFrameByFrame) {
    Rig rig;
    ASSERT_TRUE(rig.anim->SetAnimation(0, "wave", true));
    // No frame has run yet: the pose at time 0 must be in place as soon as the clip is set.
    EXPECT_NEAR(rig.arm->localRotation(), 90, 1e-3);
    rig.Frames(30);
    EXPECT_NEAR(rig.anim->GetCurrent(0)->time, 0.5f, 1e-3);
    // The clip turns 1.5 degrees a frame, so this tolerance catches a pose one frame late.
    EXPECT_NEAR(rig.arm->localRotation(), 135, 0.5f);
    EXPECT_NEAR(rig.arm->localPosition().y, 3.25f, 0.01f);
}

TEST(SkeletonAnimation, BonesFollowingTheirBodiesAreLeftAlone) {
    Rig rig;
    auto* physics = rig.root->AddComponent<engine::SkeletonBonePhysics>();
    rig.anim->SetAnimation(0, "wave", true);
    physics->SetEnabled(true);
    // The clip keeps the arm between 90 and 180 degrees, so a single write by the animation would
    // show.
    rig.arm->SetLocalRotation(-10);
    rig.Frames(20);
    EXPECT_FLOAT_EQ(rig.arm->localRotation(), -10);
    physics->SetEnabled(false);
    rig.Frames(1);
    EXPECT_GT(rig.arm->localRotation(), 90);
}

TEST(SkeletonAnimation, ClearedOrUnknownTracksPlayNothing) {
    Rig rig;
    std::vector<std::string> log;
    // The listener holds a reference to the local log, so it must be removed before the test
    // returns.
    const int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
    rig.anim->SetAnimation(0, "wave", true);
    // A failed call also empties the track that "wave" was playing on, and the repeated name is
    // logged just once.
    EXPECT_FALSE(rig.anim->SetAnimation(0, "dance", true));
    EXPECT_FALSE(rig.anim->SetAnimation(0, "dance", true));
    EXPECT_EQ(rig.anim->GetCurrent(0), nullptr);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("dance") != l.npos; }), 1);
    rig.anim->SetAnimation(0, "wave", true);
    rig.Frames(10);
    rig.anim->ClearTracks();
    const float held = rig.arm->localRotation();
    rig.Frames(20);
    EXPECT_EQ(rig.anim->GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(rig.arm->localRotation(), held) << "a cleared skeleton holds its last pose";
    engine::Log::RemoveListener(id);
}

}  // namespace
