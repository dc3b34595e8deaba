// The first race's lessons on the HUD: which real buttons each control
// scheme highlights, what lets time run again, and what happens when a
// scheme has no highlight or the pause window is open.
#include "race/hud/InterfaceView.h"
#include "race/tutorial/TutorialInterface.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/CarAutopilot.h"
#include "vehicles/modules/Barrel.h"

#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/UILayout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using grumbold::TutorialInterface;
using grumbold::TutorialType;

// Fixture for the lessons: before each test a race world has been run until the race started, with
// the tutorial marked as not done. Tests call ShowTutorial themselves instead of driving a car
// into a zone.
struct Tutorial : ::testing::Test {
    race_test::RaceWorld w;
    // Fetched from w's world, so it has to stay declared after w: members are initialized in the
    // order of declaration.
    engine::Input* input = w.world.GetSubsystem<engine::Input>();

    void SetUp() override {
        // A new profile: the tutorial race is not done.
        ProgressManager::instance().tutorial().tutorRace();
        // Written after the tutorRace() call, so the race starts with zero in the field whatever
        // that call leaves there.
        ProgressManager::instance().tutorial().p_tutorRace = 0;
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // race that never started.
        ASSERT_TRUE(w.RunUntilStarted());
    }
    // Looked up anew on each call and dereferenced unchecked, so the world has to hold the
    // component whenever a test asks for it.
    TutorialInterface& tutorial() { return *w.world.FindObjectOfType<TutorialInterface>(); }
    grumbold::InterfaceView& view() { return *w.world.FindObjectOfType<grumbold::InterfaceView>(); }
    double timeScale() { return w.world.time().timeScale; }

    // Writes the three settings first, then has both the HUD and the tutorial choose their layouts
    // from them. Both calls are needed: the tests compare the tutorial's highlights with the HUD's
    // real buttons, which have to belong to the same scheme.
    void Scheme(bool tilt, bool left, bool extra) {
        auto& s = ProgressManager::instance().settings();
        s.isTilt = tilt;
        s.isLeftHanded = left;
        s.isExtraControlls = extra;
        view().CheckControlls();
        tutorial().CheckControlls();
    }
    // Press and release each get a frame of their own, so the UI sees the pointer go down and then
    // up instead of both at once. A tap therefore moves the world on by two frames.
    void TapAt(engine::Vec2 at) {
        input->PushDown(0, at);
        w.Frames(1);
        input->PushUp(0);
        w.Frames(1);
    }
    /// The on-screen objects with a button under the tutorial's overlay, by name.
    std::vector<engine::Object*> Highlighted() {
        std::vector<engine::Object*> out;
        // The dimming object behind the step is not a highlight, so a button on it must not count;
        // otherwise the tilt step's list could never be empty.
        for (auto* b : tutorial().gameObject().GetComponentsInChildren<engine::Button>())
            if (&b->gameObject() != tutorial().transperent.Get()) out.push_back(&b->gameObject());
        return out;
    }
    /// The real touch button of that name on screen.
    engine::Object* Real(const std::string& name) {
        // Different schemes use the same button names, such as Left and Right, so only a layout
        // active in the hierarchy is searched. The result is null when no layout on screen has a
        // child of that name.
        for (auto* h : {&view().LeftHandControlls, &view().RightHandControlls, &view().ExtraControlls,
                        &view().TiltControlls})
            if (auto* layout = h->Get(); layout && layout->activeInHierarchy())
                if (auto* o = layout->FindChild(name)) return o;
        return nullptr;
    }
};

// One row of the scheme table: the settings handed to Scheme(), the step to show, and the names of
// the buttons it has to highlight.
struct SchemeCase {
    const char* name;
    bool tilt, left, extra;
    TutorialType step;
    std::set<std::string> highlighted;  ///< empty: the tilt wait
};

// Tilt replaces the steering buttons only: its balance row has no highlight, while its nitro and
// rocket rows still point at a button. The last row sets the left hand along with tilt, so tilt is
// tried with both hands.
const SchemeCase kSchemes[] = {
    {"right-handed balance", false, false, false, TutorialType::balance, {"Left", "Right"}},
    {"right-handed nitro", false, false, false, TutorialType::nitro, {"Turbo"}},
    {"right-handed rocket", false, false, false, TutorialType::rocket, {"Rocket"}},
    {"left-handed balance", false, true, false, TutorialType::balance, {"Left", "Right"}},
    {"left-handed nitro", false, true, false, TutorialType::nitro, {"Turbo"}},
    {"left-handed rocket", false, true, false, TutorialType::rocket, {"Rocket"}},
    {"extra balance", false, false, true, TutorialType::balance, {"Left", "Right"}},
    {"extra nitro", false, false, true, TutorialType::nitro, {"Turbo"}},
    {"extra rocket", false, false, true, TutorialType::rocket, {"Rocket"}},
    {"tilt balance", true, false, false, TutorialType::balance, {}},
    {"tilt nitro", true, false, false, TutorialType::nitro, {"Turbo"}},
    {"tilt rocket", true, true, false, TutorialType::rocket, {"Rocket"}},
};

// Each row goes through a whole step in one shared world: shown with time stopped, highlights
// compared with the real buttons, a tap that misses, a tap that hits. A row must therefore leave
// nothing behind that would disturb the next.
TEST_F(Tutorial, EachSchemeHighlightsItsOwnButtonsAndAPressLetsTimeRun) {
    for (const auto& c : kSchemes) {
        SCOPED_TRACE(c.name);
        // Showing the rocket step marks the tutorial as done, so without this reset the rows after
        // the first rocket row would show nothing.
        ProgressManager::instance().tutorial().p_tutorRace = 0;
        Scheme(c.tilt, c.left, c.extra);
        w.race().ShowTutorial(c.step);
        w.Frames(1);
        ASSERT_TRUE(tutorial().showing());
        EXPECT_EQ(timeScale(), 0);
        ASSERT_NE(tutorial().transperent.Get(), nullptr);
        EXPECT_TRUE(tutorial().transperent.Get()->activeInHierarchy()) << "the scene is dimmed behind the step";
        if (c.highlighted.empty()) {
            EXPECT_TRUE(Highlighted().empty());
            // The time scale is 0 during these seconds, so the step can end only if its wait does
            // not run on scaled time.
            w.Seconds(2.6);
            EXPECT_FALSE(tutorial().showing()) << "the tilt step goes by itself";
            EXPECT_EQ(timeScale(), 1);
            continue;
        }
        // A set makes the order of the highlights in the scene irrelevant: Left and Right may come
        // either way round.
        std::set<std::string> names;
        for (auto* o : Highlighted()) {
            names.insert(o->name());
            engine::Object* real = Real(o->name());
            ASSERT_NE(real, nullptr) << o->name();
            // Only the centres are compared, to within one unit on each axis; a highlight may
            // differ from the real button in size.
            const auto a = engine::UILayout::ScreenBounds(*o).center(), b = engine::UILayout::ScreenBounds(*real).center();
            EXPECT_NEAR(a.x, b.x, 1) << o->name() << " sits over the real button";
            EXPECT_NEAR(a.y, b.y, 1) << o->name();
        }
        EXPECT_EQ(names, c.highlighted);
        // A tap beside the highlights does nothing; one on them lets time run.
        TapAt({640, 300});
        EXPECT_TRUE(tutorial().showing());
        EXPECT_EQ(timeScale(), 0);
        // Kept as a pointer because the list is empty after the press, while the object itself,
        // only switched off, is still read below. For balance this presses just one of the two
        // highlights.
        engine::Object* first = Highlighted().front();
        TapAt(engine::UILayout::ScreenBounds(*first).center());
        EXPECT_FALSE(tutorial().showing());
        EXPECT_EQ(timeScale(), 1);
        EXPECT_FALSE(first->activeSelf()) << "the pressed highlight switches itself off";
        // The whole list is checked, not just the pressed button: balance has two highlights, and
        // the one left alone must lose its listener as well. Empty handles are skipped.
        for (const auto& b : tutorial().buttons) {
            if (auto* button = b.Get()) {
                EXPECT_EQ(button->onClick.listenerCount(), 0u) << "no press hides a later step";
            }
        }
        EXPECT_TRUE(Highlighted().empty());
    }
}

// Each step answers to its own key and ignores that of another step, with no touch involved.
TEST_F(Tutorial, TheStepsKeysLetTimeRunAsWell) {
    struct KeyCase {
        TutorialType step;
        const char* key;
    };
    for (const auto& c : {KeyCase{TutorialType::balance, "Right"}, KeyCase{TutorialType::nitro, "Left Shift"},
                          KeyCase{TutorialType::rocket, "Space"}}) {
        SCOPED_TRACE(c.key);
        ProgressManager::instance().tutorial().p_tutorRace = 0;
        w.race().ShowTutorial(c.step);
        w.Frames(2);
        // The wrong key is Space in the nitro round and Left Shift in the other two, so it is
        // never the key the step waits for.
        input->PushKey("Left Shift" == std::string(c.key) ? "Space" : "Left Shift", true);  // another step's key
        w.Frames(1);
        EXPECT_TRUE(tutorial().showing());
        input->PushKey(c.key, true);
        w.Frames(1);
        EXPECT_FALSE(tutorial().showing());
        EXPECT_EQ(timeScale(), 1);
        input->PushKey(c.key, false);
        // The wrong key is still held at this point. Both candidates are released because one
        // round's wrong key is a later round's right one: Left Shift, held during balance, is what
        // nitro waits for.
        input->PushKey("Space", false);
        input->PushKey("Left Shift", false);
        w.Frames(1);
    }
}

// Checks the parents of the badges and of the messages, not single messages: both have to be off
// while a step stands and on again once it is hidden.
TEST_F(Tutorial, APlaceBadgeOrBonusMessageNeverLiesOverAStepsWords) {
    auto* badges = view().FORNUMBER.Get();
    auto* messages = view().massagesParent.Get();
    ASSERT_TRUE(badges && messages);
    for (TutorialType step : {TutorialType::balance, TutorialType::nitro, TutorialType::rocket}) {
        SCOPED_TRACE(static_cast<int>(step));
        ProgressManager::instance().tutorial().p_tutorRace = 0;
        // A kill just before the zone: its message would stand for as long
        // as time does.
        w.race().OnShowBonusMessage.Invoke("Kill", grumbold::AnimStyle::BonusMessageAnim2);
        w.race().ShowTutorial(step);
        w.Frames(2);
        ASSERT_TRUE(tutorial().showing());
        EXPECT_FALSE(badges->activeInHierarchy());
        EXPECT_FALSE(messages->activeInHierarchy());
        // Hidden by a direct call, so what brings the parents back has to be the hiding itself and
        // not the handling of a press.
        tutorial().HideTutorial();
        w.Frames(1);
        EXPECT_TRUE(badges->activeInHierarchy()) << "back with the race";
        EXPECT_TRUE(messages->activeInHierarchy());
    }
}

TEST_F(Tutorial, ASchemeWithoutItsVariantFallsBackToATapAnywhere) {
    // The extra layout's variant is gone: its step has nothing to highlight.
    w.world.Destroy(tutorial().ExtraControlls.Get());
    // A frame passes before Scheme() runs, so the layout is chosen after the variant has gone and
    // not in the frame that destroys it.
    w.Frames(1);
    Scheme(false, false, true);
    w.race().ShowTutorial(TutorialType::nitro);
    w.Frames(3);
    EXPECT_TRUE(tutorial().waitsForAnyTap());
    EXPECT_TRUE(tutorial().tapToContinue.Get()->activeInHierarchy());
    EXPECT_EQ(timeScale(), 0);
    // The same point does nothing while a step has highlights; here it has to be enough to go on.
    TapAt({640, 300});
    EXPECT_FALSE(tutorial().showing());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(tutorial().tapToContinue.Get()->activeInHierarchy());
    EXPECT_TRUE(w.Logged("no control of this scheme to highlight"));
}

// Both the step and the pause window stop time. Whichever ends first must not start it again while
// the other still stands, so both orders are played.
TEST_F(Tutorial, ThePauseWindowKeepsTimeStoppedWhateverTheStepDoes) {
    // Only the setting changes, with no CheckControlls call, so the step has to take it into
    // account when it is shown.
    ProgressManager::instance().settings().isTilt = true;
    w.race().ShowTutorial(TutorialType::balance);
    w.Frames(1);
    w.hud().OnButtonPauseClick();
    w.Seconds(3);  // the tilt step's wait ends under the pause window
    EXPECT_FALSE(tutorial().showing());
    EXPECT_EQ(timeScale(), 0) << "the pause window still stands";
    w.hud().OnButtonResumeClick();
    w.Frames(1);
    EXPECT_EQ(timeScale(), 1);

    // And back from the pause window while a step still waits: time stays stopped.
    ProgressManager::instance().settings().isTilt = false;
    // No reset of the done flag is needed here: the balance step shown above does not mark the
    // tutorial as done.
    w.race().ShowTutorial(TutorialType::nitro);
    w.Frames(1);
    w.hud().OnButtonPauseClick();
    w.Frames(1);
    w.hud().OnButtonResumeClick();
    w.Frames(2);
    EXPECT_TRUE(tutorial().showing());
    EXPECT_EQ(timeScale(), 0);
    TapAt(engine::UILayout::ScreenBounds(*Highlighted().front()).center());
    EXPECT_EQ(timeScale(), 1);
}

// The race begins with empty gauges and the pickup before a lesson can be
// missed: the press a lesson asks for fires a rocket or burns turbo anyway.
TEST_F(Tutorial, ThePressALessonAsksForFiresOrBurnsEvenWithAnEmptyGauge) {
    auto& car = *w.race().carController.Get();
    // The player alone presses here.
    if (auto* pilot = car.gameObject().GetComponent<grumbold::CarAutopilot>()) pilot->SetEnabled(false);
    // A salvo the autopilot fired before holds the launcher for its pause.
    for (int i = 0; i < 600 && !car.WeaponModule->canShoot; ++i) w.Frames(1);
    ASSERT_TRUE(car.WeaponModule->canShoot);
    struct Case {
        TutorialType step;
        // A reference to the car's own gauge, so the loop empties and reads the live value and not
        // a copy.
        grumbold::Car2DModuleBase::Barrel& gauge;
        const char* name;
    };
    for (const auto& c : {Case{TutorialType::rocket, car.WeaponModule->barrel(), "rocket"},
                          Case{TutorialType::nitro, car.TurboModule->barrel, "nitro"}}) {
        SCOPED_TRACE(c.name);
        ProgressManager::instance().tutorial().p_tutorRace = 0;
        c.gauge.Value = 0;
        w.race().ShowTutorial(c.step);
        w.Frames(1);
        // The baseline is taken after the step has filled the gauge. From the 0 set above, a later
        // drop could not be seen.
        const float inHand = c.gauge.Value;
        EXPECT_GE(inHand, 1) << "the lesson has nothing to fire or burn";
        TapAt(engine::UILayout::ScreenBounds(*Highlighted().front()).center());
        EXPECT_FALSE(tutorial().showing());
        // Stops at the first frame with less in the gauge, which suits both a rocket leaving at
        // once and turbo burning away bit by bit. After 60 frames without a drop the check below
        // fails.
        for (int i = 0; i < 60 && c.gauge.Value >= inHand; ++i) w.Frames(1);
        EXPECT_LT(c.gauge.Value, inHand) << "the press fired or burnt nothing";
    }
}

TEST_F(Tutorial, TheRocketStepStoresTheTutorialDoneAsItShowsAndLaterStepsDoNothing) {
    // No frame runs before the checks below, so both the trace line and the save have to happen
    // within this call.
    w.race().ShowTutorial(TutorialType::rocket);
    EXPECT_EQ(w.Lines("tutorial"), std::vector<std::string>{"rocket show"});
    // Saved to disk before anything is pressed.
    engine::PrefsStore reread{w.folder};
    ASSERT_TRUE(reread.LoadReadOnly());
    EXPECT_NE(reread.GetString("ProgressManager+Tutorial+p_tutorial").find("<p_tutorRace>1</p_tutorRace>"),
              std::string::npos);
    TapAt(engine::UILayout::ScreenBounds(*Highlighted().front()).center());
    // The done flag is deliberately not reset here, unlike in the other tests: it is what has to
    // keep this step from showing.
    w.race().ShowTutorial(TutorialType::nitro);
    w.Frames(1);
    EXPECT_FALSE(tutorial().showing());
    EXPECT_EQ(timeScale(), 1) << "no step shown, no time stopped";
    EXPECT_EQ(w.Lines("tutorial"), (std::vector<std::string>{"rocket show", "rocket hide"}));
}

}  // namespace
