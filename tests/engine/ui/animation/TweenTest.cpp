// Tweens: positions along a path, scale and alpha, in scaled or real time,
// played once (then switched off), looped or back and forth.
#include "engine/ui/animation/Tween.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using ui_test::UiWorld;

TEST(Tween, ARealTimeTweenRunsWhileTimeStandsStillAScaledOneWaits) {
    UiWorld w;
    auto* a = w.world.CreateObject("real");
    auto* b = w.world.CreateObject("scaled");
    auto* ta = engine::TweenPosition::Begin(*a, 0.5f, {100, 0});
    // Set before any frame has run, so the tween counts real time from its very start.
    ta->ignoreTimeScale = true;
    engine::TweenPosition::Begin(*b, 0.5f, {100, 0});
    int finished = 0;
    ta->onFinished.AddListener([&] { ++finished; });
    w.world.time().timeScale = 0;
    w.Frames(15);
    EXPECT_NEAR(a->localPosition().x, 50, 0.5f);
    EXPECT_EQ(b->localPosition().x, 0);
    // 45 frames in all, 0.75 s for a tween of 0.5 s: it has to stop exactly on its target and
    // report the end only once.
    w.Frames(30);
    EXPECT_EQ(a->localPosition().x, 100);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ta->enabled()) << "a tween that played once switches itself off";
    EXPECT_EQ(b->localPosition().x, 0);
}

TEST(Tween, ScaleEasesAndAlphaFadesTheWidget) {
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    auto* panel = w.Panel("panel", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* s = engine::TweenScale::Begin(*panel, 1.0f, {2, 2});
    s->ease = engine::Ease::EaseInOut;
    auto* f = engine::TweenAlpha::Begin(*panel, 1.0f, 0.0f);
    // Without easing the scale would be 1.25 here, from 1 towards 2. The alpha has no easing set
    // and falls evenly to 0.75.
    w.Frames(15);  // a quarter: eased, the scale has gone less than a quarter of the way
    EXPECT_LT(panel->localScale().x, 1.25f);
    EXPECT_NEAR(panel->GetComponent<engine::Image>()->color.a, 0.75f, 0.02f);
    w.Frames(60);
    EXPECT_EQ(panel->localScale(), (Vec2{2, 2}));
    EXPECT_EQ(panel->GetComponent<engine::Image>()->color.a, 0.0f);
    // The fade has already ended at 0, so this sets it going again towards 1, and half a second
    // brings it to 0.5.
    f->PlayReverse();
    w.Frames(30);
    EXPECT_NEAR(panel->GetComponent<engine::Image>()->color.a, 0.5f, 0.02f) << "played back from where it stood";
}

TEST(Tween, APathTweenGoesBackAndForthCallingBackAtEachEnd) {
    UiWorld w;
    auto* zombie = w.world.CreateObject("zombie");
    auto* t = zombie->AddComponent<engine::TweenPosition>();
    // Progress is measured along the whole length and not per point: half way is 35, all 30 of the
    // first stretch and 5 of the second.
    t->path = {{0, 0}, {30, 0}, {30, 40}};  // 70 long
    t->duration = 1;
    t->loop = engine::Tween::Loop::PingPong;
    int legs = 0;
    t->onLegEnd.AddListener([&] { ++legs; });
    t->PlayForward();
    w.Frames(30);
    EXPECT_NEAR(zombie->localPosition().x, 30, 0.3f);
    EXPECT_NEAR(zombie->localPosition().y, 5, 0.6f) << "half of 70 is 5 up the second leg";
    // 65 frames: 60 out and 5 back. At 70 a second those 5 cover about 5.83, so y is near 34.17.
    w.Frames(35);
    EXPECT_EQ(legs, 1);
    EXPECT_FALSE(t->forward()) << "turned back at the end";
    EXPECT_NEAR(zombie->localPosition().y, 40 - 70 * 5 / 60.0f, 0.6f);
    w.Frames(60);  // 125 frames: back at the start and 5 frames out again
    EXPECT_EQ(legs, 2);
    EXPECT_TRUE(t->forward());
    EXPECT_NEAR(zombie->localPosition().x, 70 * 5 / 60.0f, 0.6f);
    engine::Tween::StopAll(*zombie);
    Vec2 stopped = zombie->localPosition();
    w.Frames(30);
    EXPECT_EQ(zombie->localPosition(), stopped);
}

TEST(Tween, ADelayHoldsTheStartAndALoopStartsOver) {
    UiWorld w;
    auto* o = w.world.CreateObject("icon");
    auto* t = o->AddComponent<engine::TweenRotation>();
    t->from = 0;
    t->to = 90;
    t->duration = 0.5f;
    t->delay = 0.25f;
    t->loop = engine::Tween::Loop::Loop;
    // Switched off by hand, so the turn seen below shows that PlayForward switches it on.
    t->SetEnabled(false);
    t->PlayForward();
    w.Frames(12);
    EXPECT_EQ(o->localRotation(), 0.0f) << "still waiting out the delay";
    w.Frames(18);  // 0.25 s into the turn
    EXPECT_NEAR(o->localRotation(), 45, 3);
    // One second in all: 0.25 s of delay, a full turn of 0.5 s and half of the next. The delay is
    // waited out only once; repeated before the second pass, it would leave the angle near 0 here.
    w.Frames(30);
    EXPECT_NEAR(o->localRotation(), 45, 3) << "a loop starts over";
    EXPECT_TRUE(t->enabled());
}

}  // namespace
