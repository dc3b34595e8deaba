// Animators and clips: an end-of-clip event fires at the clip's length in
// scaled time and never while time stands still; triggers, bools and exit
// times move between states; cross-fades blend and start on the next update;
// a clip can be set to a share of its length and sampled by hand.
#include "engine/ui/animation/Animation.h"
#include "engine/ui/animation/Animator.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::AnimProperty;
using Cond = AnimatorController::Condition;
using ui_test::kFrame;

// Counts the named messages it hears and when (in scaled seconds).
struct EventLog : engine::Component {
    // Kept in order of arrival, so the first entry is the earliest message heard.
    std::vector<std::pair<std::string, double>> heard;
    // Accepts every name and ignores the payload; the tests pick out the names they want through
    // Count.
    bool OnMessage(std::string_view name, const std::any&) override {
        heard.push_back({std::string(name), world().time().time});
        return true;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& h : heard) n += h.first == name;
        return n;
    }
};

// Builds a clip with a single ramp of x from fromX to toX. Equal ends give a constant x, which the
// tests use to tell from the object's position which clip is driving it.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, float fromX, float toX,
                                    engine::WrapMode wrap = engine::WrapMode::Once) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = wrap;
    // Keys are pairs of seconds and value, and the last key sits on the clip's end. A share of the
    // length is therefore the same share of the ramp: a quarter of a 2 s clip from 0 to 40 reads
    // 10.
    c->Curve("", AnimProperty::PositionX, {{0, fromX}, {length, toX}});
    return c;
}

// The reward pop-up's machine: idle until "UP" plays a clip that ends by calling EndAnim.
std::shared_ptr<AnimatorController> PopupController() {
    auto up = Clip("UP", 0.5f, 0, 100);
    // Placed exactly on the clip's last instant, so the event must still fire on the update that
    // ends the clip.
    up->Event(0.5f, "EndAnim");
    auto ctl = std::make_shared<AnimatorController>();
    // Idle comes first and so is the state the machine starts in and returns to on Rebind. It has
    // no clip, so nothing is animated there.
    ctl->AddState("Idle", nullptr).AddState("UP", up);
    ctl->AddParameter("UP", AnimatorController::ParameterType::Trigger);
    // No transition leads out of UP, so the machine stays there after the clip has ended.
    ctl->AddTransition({"", "UP", {{Cond::Mode::If, "UP"}}});
    return ctl;
}

TEST(Animator, TheEndOfClipEventFiresAtTheClipsLengthInScaledTime) {
    struct Case { double timeScale; double firesAtScaled; };
    // The scaled time is 0.5 s in each case, but the real time differs: about 30, 60 and 15
    // frames.
    for (auto c : {Case{1.0, 0.5}, Case{0.5, 0.5}, Case{2.0, 0.5}}) {
        SCOPED_TRACE(c.timeScale);
        ui_test::UiWorld w;
        auto* o = w.world.CreateObject("popup");
        auto* log = o->AddComponent<EventLog>();
        auto* anim = o->AddComponent<engine::Animator>();
        anim->controller = PopupController();
        w.world.time().timeScale = c.timeScale;
        w.Frames(1);
        anim->SetTrigger("UP");
        // Read with no frame between it and the trigger, so the difference below leaves out the
        // time the world ran before.
        double startedAt = w.world.time().time;
        // Long enough for the slowest case, where 200 frames make about 1.67 scaled seconds, and
        // long enough to show that the event does not fire again.
        w.Frames(200);
        // Must be an ASSERT: with an empty log, heard[0] below would read past the end.
        ASSERT_EQ(log->Count("EndAnim"), 1);
        // Events are noticed only on a frame, so the tolerance is one frame of scaled time, which
        // at double speed is twice as long.
        EXPECT_NEAR(log->heard[0].second - startedAt, c.firesAtScaled, kFrame * c.timeScale + 1e-6);
        EXPECT_EQ(o->localPosition().x, 100) << "the clip's last value stays";
    }
}

TEST(Animator, NothingMovesOrFiresWhileTimeStandsStill) {
    ui_test::UiWorld w;
    auto* o = w.world.CreateObject("popup");
    auto* log = o->AddComponent<EventLog>();
    auto* anim = o->AddComponent<engine::Animator>();
    anim->controller = PopupController();
    w.Frames(1);
    anim->SetTrigger("UP");
    w.Frames(10);  // a sixth of a second in
    // Taken part of the way up the ramp, at roughly a third of it, so that any later movement
    // would show in the exact comparison.
    float x = o->localPosition().x;
    w.world.time().timeScale = 0;
    // Five real seconds, ten times the clip's length: an animator running on real time would have
    // finished long before.
    w.Frames(300);
    EXPECT_EQ(log->Count("EndAnim"), 0);
    EXPECT_EQ(o->localPosition().x, x);
    w.world.time().timeScale = 1;
    // About 20 of the clip's 30 frames are left, so 25 finish it. It carries on from where it
    // stopped.
    w.Frames(25);
    EXPECT_EQ(log->Count("EndAnim"), 1);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "UP");
}

TEST(Animator, UnscaledAnimatorsAndDisabledOnes) {
    ui_test::UiWorld w;
    auto* o = w.world.CreateObject("popup");
    auto* log = o->AddComponent<EventLog>();
    auto* anim = o->AddComponent<engine::Animator>();
    anim->controller = PopupController();
    anim->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    w.world.time().timeScale = 0;
    w.Frames(1);
    anim->SetTrigger("UP");
    w.Frames(40);
    EXPECT_EQ(log->Count("EndAnim"), 1) << "a real-time animator plays on while paused";
    // Back to Idle first; otherwise the state would still be UP and the name check below could not
    // show that the disabled animator ignored its trigger.
    anim->Rebind();
    anim->SetEnabled(false);
    anim->SetTrigger("UP");
    w.Frames(60);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Idle") << "a disabled animator stands still";
    anim->SetEnabled(true);
    // The trigger is not set again: the one set while disabled has waited, and it brings the
    // second event.
    w.Frames(40);
    EXPECT_EQ(log->Count("EndAnim"), 2);
}

TEST(Animator, BoolsExitTimesAndTriggersMoveBetweenStates) {
    auto show = Clip("isShowed", 0.4f, 0, 1);
    // Holds x at 5, outside the 0 to 1 of the Show clip, so the position proves that Done is
    // playing.
    auto done = Clip("Compleated", 1.0f, 5, 5, engine::WrapMode::Loop);
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("Hidden", nullptr).AddState("Show", show).AddState("Done", done);
    ctl->AddParameter("isShowed", AnimatorController::ParameterType::Trigger);
    ctl->AddParameter("Compleated", AnimatorController::ParameterType::Bool);
    ctl->AddTransition({"Hidden", "Show", {{Cond::Mode::If, "isShowed"}}});
    // Show runs to its end before Done, which needs the bool.
    ctl->AddTransition({"Show", "Done", {{Cond::Mode::If, "Compleated"}}, true, 1.0f});
    // Has no exit time, so it leaves Done as soon as the bool drops, in the middle of the looping
    // clip.
    ctl->AddTransition({"Done", "Hidden", {{Cond::Mode::IfNot, "Compleated"}}});

    ui_test::UiWorld w;
    auto* o = w.world.CreateObject("badge");
    auto* anim = o->AddComponent<engine::Animator>();
    anim->controller = ctl;
    w.Frames(1);
    // Set well ahead of the trigger, so that later only the exit time keeps Show from moving on to
    // Done.
    anim->SetBool("Compleated", true);
    w.Frames(5);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Hidden") << "the bool alone does not show it";
    anim->SetTrigger("isShowed");
    w.Frames(12);  // 0.2 s: half way through Show
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Show");
    EXPECT_FALSE(anim->GetBool("isShowed")) << "a trigger is used up by its transition";
    // 32 frames since the trigger, about 0.53 s, which is past the 0.4 s of Show.
    w.Frames(20);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Done");
    EXPECT_EQ(o->localPosition().x, 5);
    anim->SetBool("Compleated", false);
    w.Frames(2);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Hidden");
}

TEST(Animator, ACrossFadeStartsOnTheNextUpdateAndBlends) {
    // The clips hold x at 0 and at 100, so during the fade x reads directly as the percentage of
    // Right in the blend.
    auto left = Clip("Left", 1.0f, 0, 0, engine::WrapMode::Loop);
    auto right = Clip("Right", 1.0f, 100, 100, engine::WrapMode::Loop);
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("Left", left).AddState("Right", right);
    ui_test::UiWorld w;
    auto* o = w.world.CreateObject("thing");
    auto* anim = o->AddComponent<engine::Animator>();
    anim->controller = ctl;
    w.Frames(3);
    anim->CrossFade("Right", 0.5f);  // half of Left's one second
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Left") << "still the previous state until the next update";
    EXPECT_FALSE(anim->IsInTransition());
    w.Frames(15);  // a quarter of a second: half way
    EXPECT_TRUE(anim->IsInTransition());
    // The fade takes 30 frames, so one frame moves x by about 3.3; a tolerance of 4 allows for a
    // start one frame off.
    EXPECT_NEAR(o->localPosition().x, 50, 4);
    w.Frames(20);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Right");
    EXPECT_EQ(o->localPosition().x, 100);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().length, 1.0f);
    anim->Rebind();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Left") << "rebound to its first state";
}

TEST(AnimationClips, ASampledClipShowsItsValueAtAShareOfItsLength) {
    ui_test::UiWorld w;
    auto* ship = w.world.CreateObject("ship");
    auto* flame = w.world.CreateObject("flame", ship);
    auto clip = Clip("finish", 2.0f, 0, 40);
    // Up to 3 at 1 s and down again. The share 0.9 is 1.8 s, so the value is 3 - 2 * 0.8 = 1.4.
    clip->Curve("flame", AnimProperty::ScaleY, {{0, 1}, {1, 3}, {2, 1}});
    // The flame is on at 0.5 s and 1 s and off at 1.8 s, after the key at 1.5 s. The value is not
    // a fade but a switch.
    clip->Curve("flame", AnimProperty::Active, {{0, 1}, {1.5f, 0}});
    clip->Curve("missing/part", AnimProperty::PositionX, {{0, 9}});  // skipped, no crash
    auto* anim = ship->AddComponent<engine::Animation>();
    anim->AddClip(clip);
    anim->Play("finish");
    w.world.time().timeScale = 0;
    struct Case { float share; float x; float flameY; bool flameOn; };
    for (auto c : {Case{0.25f, 10, 2, true}, Case{0.5f, 20, 3, true}, Case{0.9f, 36, 1.4f, false}}) {
        anim->state("finish")->SetNormalizedTime(c.share);
        // No frame runs in this loop, so the pose comes from this call alone: the line above only
        // moves the clip's time.
        anim->Sample();
        EXPECT_NEAR(ship->localPosition().x, c.x, 1e-4f) << c.share;
        EXPECT_NEAR(flame->localScale().y, c.flameY, 1e-4f) << c.share;
        EXPECT_EQ(flame->activeSelf(), c.flameOn) << c.share;
    }
}

TEST(AnimationClips, AClipPlayerEndsOnceAndLoopsRepeatTheirEvents) {
    ui_test::UiWorld w;
    auto* o = w.world.CreateObject("comic");
    auto* log = o->AddComponent<EventLog>();
    auto once = Clip("page", 0.5f, 0, 1);
    auto spin = Clip("spin", 0.25f, 0, 1, engine::WrapMode::Loop);
    spin->Event(0.0f, "Tick");
    auto* anim = o->AddComponent<engine::Animation>();
    anim->AddClip(once);
    anim->AddClip(spin);
    std::vector<std::string> finished;
    anim->onFinished.AddListener([&](const std::string& n) { finished.push_back(n); });
    anim->Play("page");
    // Twice the clip's length, so a repeated finish would show up as a second entry.
    w.Frames(60);
    EXPECT_EQ(finished, (std::vector<std::string>{"page"}));
    EXPECT_FALSE(anim->isPlaying());
    anim->Play("page", /*forward=*/false);
    w.Frames(15);
    EXPECT_NEAR(o->localPosition().x, 0.5f, 0.05f) << "backwards from its end";
    anim->Play("spin");
    // The event sits at the start of each pass, so it is heard at 0, 0.25, 0.5 and 0.75 s.
    w.Frames(60);  // one second: four passes
    EXPECT_EQ(log->Count("Tick"), 4);
}

}  // namespace
