// Level numbers as the player sees them, the real-time wait under a stopped
// clock, the one-shot flag and the widget animation's finish callback.
#include "core/game/Utilities.h"
#include "core/progress/ProgressManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/animation/AnimationClip.h"

#include <gtest/gtest.h>

namespace {

struct UtilitiesTest : ::testing::Test {
    engine::PrefsStore store;
    std::unique_ptr<engine::World> world;
    void SetUp() override {
        engine::Prefs::Install(&store);
        world = std::make_unique<engine::World>();
    }
    // The world goes first, while the store is still installed, so a component that touches the
    // prefs as it is destroyed still finds them.
    void TearDown() override {
        world.reset();
        engine::Prefs::Install(nullptr);
    }
};

TEST_F(UtilitiesTest, LevelNumbers) {
    // Arguments are level, then pack, with nine numbered levels to a pack: level 1 of pack 5 is 4
    // * 9 + 1 = 37.
    EXPECT_EQ(Utilities::LevelNumberGlobal(9, 1), 9);
    EXPECT_EQ(Utilities::LevelNumberGlobal(1, 5), 37);
    struct Case { int pack, level; const char* text; };
    // Up to level 9 the text is the global number: pack 3, level 9 gives 2 * 9 + 9 = 27. Above 9
    // it is the pack's letter and the level less 9: pack 3, level 12 gives C3.
    const Case cases[] = {{3, 12, "C3"}, {3, 9, "27"}, {2, 11, "B2"}, {1, 1, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto& levels = ProgressManager::instance().levels();
        levels.activePack = static_cast<std::uint8_t>(c.pack);
        levels.activeLevel = static_cast<std::uint8_t>(c.level);
        EXPECT_EQ(Utilities::ActiveLevelNumberGlobalString(), c.text);
    }
}

TEST_F(UtilitiesTest, LastOpenLevelNumber) {
    auto& levels = ProgressManager::instance().levels();
    // With nothing opened by the test the answer is still level 1, not an empty text.
    EXPECT_EQ(Utilities::LastAvailableLevelGlobalString(), "1");
    // Pack 1 complete, only level 1 of pack 2 open: the tenth level.
    for (int l = 1; l <= 9; ++l) levels.Pack(1).Level(l).isOpen = true;
    levels.Pack(2).isOpen = true;
    levels.Pack(2).Level(1).isOpen = true;
    EXPECT_EQ(Utilities::LastAvailableLevelGlobalString(), "10");
    // All nine levels of pack 2 are open now, so the last one is 9 + 9 = 18.
    for (int l = 1; l <= 9; ++l) levels.Pack(2).Level(l).isOpen = true;
    EXPECT_EQ(Utilities::LastAvailableLevelGlobalString(), "18");
}

// The routine writes through the pointer when it resumes, so the flag must outlive the wait.
engine::Routine WaitThenMark(bool* done) {
    co_await Utilities::WaitForRealSeconds(2);
    *done = true;
}

TEST_F(UtilitiesTest, RealTimeWaitRunsWhileTheGameIsPaused) {
    bool done = false;
    Utilities::instance()->StartRoutine(WaitThenMark(&done));
    // Stops scaled game time; a wait counted in that time would not end in the frames below.
    world->time().timeScale = 0;
    // 119 frames make about 1.98 seconds, just short of the 2 asked for. The two frames after the
    // check bring it to 121, which leaves one spare for rounding in the summed steps.
    for (int i = 0; i < 119; ++i) world->RunFrame(1.0 / 60);
    EXPECT_FALSE(done);
    world->RunFrame(1.0 / 60);
    world->RunFrame(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(Utilities::instance()->gameObject().name(), "_utilities");
}

TEST_F(UtilitiesTest, CheckKeyOneIsTrueOnceAndFlushes) {
    EXPECT_TRUE(TaskUtil::CheckKeyOne("first_upgrade_hint"));
    // The first call has to record the key, and a store that isn't dirty afterwards shows the
    // change was flushed within that call.
    EXPECT_FALSE(store.Dirty());
    EXPECT_FALSE(TaskUtil::CheckKeyOne("first_upgrade_hint"));
    EXPECT_FALSE(TaskUtil::CheckKeyOne("first_upgrade_hint"));
}

TEST_F(UtilitiesTest, RunActorCallsBackOnceWhenThePlaybackEnds) {
    auto* anim = world->CreateObject("panel")->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "show";
    clip->length = 0.5f;
    clip->Curve("", engine::AnimProperty::ScaleX, {{0, 0}, {0.5f, 1}});
    anim->AddClip(clip);
    anim->defaultClip = "show";
    int calls = 0;
    Utilities::RunActor(anim, true, [&calls] { ++calls; });
    // 40 frames are about 0.67 seconds, enough for the 0.5 second clip to end.
    for (int i = 0; i < 40; ++i) world->RunFrame(1.0 / 60);
    EXPECT_EQ(calls, 1);
    // Plays the same clip again without RunActor; a handler still attached would raise the count
    // to 2.
    anim->Play();
    for (int i = 0; i < 40; ++i) world->RunFrame(1.0 / 60);
    EXPECT_EQ(calls, 1) << "the handler ran once and took itself off";
}

TEST(ExtensionUtilTest, PickFromAnEmptyListIsAnError) {
    EXPECT_THROW(ExtensionUtil::PickARandom(std::vector<std::string>{}), std::out_of_range);
    // With a single entry the random pick has one possible result, so the check can be exact.
    EXPECT_EQ(ExtensionUtil::PickARandom(std::vector<int>{7}), 7);
}

}  // namespace
