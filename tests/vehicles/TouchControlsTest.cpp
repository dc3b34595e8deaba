// The touch driving controls: a button's states, the messenger's requests,
// the rocket cooldown, the turbo buttons greying out, the four layouts, and
// taps from a script in a headless race.
#include "VehicleWorld.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "tests/support/RunGame.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/controls/ControllsMessenger.h"
#include "vehicles/controls/IGUIControllsButton.h"
#include "vehicles/controls/TouchControls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using grumbold::ControllsMessenger;
using grumbold::IGUIControllsButton;
using State = IGUIControllsButton::State;

// One row: what is done to the button, then the state, the callback counts and the scale expected
// at the end.
struct ButtonCase {
    const char* name;
    bool enabled;
    bool press, release;
    State state;
    int ons, offs;
    float scale;
};

// A press shrinks the button to 0.9 and a release brings it back to 1. The disabled rows keep full
// size and run neither callback, whatever the finger does.
const ButtonCase kButtons[] = {
    {"a press", true, true, false, State::Pressed, 1, 0, 0.9f},
    {"a press and release", true, true, true, State::Released, 1, 1, 1},
    {"a press on a disabled button runs nothing", false, true, false, State::Disabled, 0, 0, 1},
    {"nor does its release", false, true, true, State::Disabled, 0, 0, 1},
};

TEST(TouchButton, ChangesStateAsTheTableSays) {
    for (const auto& c : kButtons) {
        SCOPED_TRACE(c.name);
        vehicles_test::VehicleWorld w;
        auto* o = w.world.CreateObject("Button");
        auto* image = o->AddComponent<engine::Image>();
        auto* b = o->AddComponent<IGUIControllsButton>();
        b->Image = image;
        // The three looks are plain names here, so the check at the end can compare the image's
        // sprite as text.
        b->Released = "up";
        b->Pressed = "down";
        b->Disabled = "grey";
        int ons = 0, offs = 0;
        b->on = [&] { ++ons; };
        b->off = [&] { ++offs; };
        if (!c.enabled) b->DisableBtn();
        if (c.press) b->onPress();
        // The finger is noted even on a disabled button. That lets a greyed button take up the
        // press again when it is enabled while still held.
        EXPECT_TRUE(b->_isPressed);
        if (c.release) b->onRelease();
        EXPECT_EQ(b->state, c.state);
        EXPECT_EQ(ons, c.ons);
        EXPECT_EQ(offs, c.offs);
        EXPECT_FLOAT_EQ(o->localScale().x, c.scale);
        EXPECT_EQ(b->_isPressed, !c.release);
        const char* look = c.state == State::Pressed ? "down" : (c.state == State::Released ? "up" : "grey");
        EXPECT_EQ(image->sprite, look);
    }
}

/// The player's car 0 outside a race (it drives at once) and a HUD with the four layouts.
struct Controls : vehicles_test::VehicleWorld {
    grumbold::Car2DController* car = nullptr;
    ControllsMessenger* m = nullptr;
    grumbold::TouchLayouts layouts;

    Controls() {
        Ground();
        car = Car(0);
        auto* hud = world.CreateObject("CanvasHUD");
        // The objects fill TouchLayouts by position, so this order has to match its fields:
        // right-handed, left-handed, extra, tilt.
        layouts = {world.CreateObject("Right", hud), world.CreateObject("Left", hud), world.CreateObject("Extra", hud),
                   world.CreateObject("Tilt", hud)};
        m = hud->AddComponent<ControllsMessenger>();
        grumbold::BuildTouchControls(world, *m, layouts);
        // Five rockets give the cooldown test enough for its three shots, so a missing launch
        // there can't be blamed on an empty gauge.
        car->WeaponModule->barrel().Value = 5;
        Frames(1);
    }
    // The index picks one of several buttons for the same action and must lie between 0 and
    // ControllsMessenger::n - 1.
    IGUIControllsButton& Turbo(int i) { return *m->buttonsTurbo[static_cast<std::size_t>(i)]; }
    IGUIControllsButton& Rocket(int i = 0) { return *m->buttonsRocket[static_cast<std::size_t>(i)]; }
};

TEST(TouchControls, EveryLayoutHasItsButtonsAndTheLeftHandedOnePutsThemOnTheOtherSides) {
    Controls c;
    // Joins the children's names in order with a space after each, so a missing button, an extra
    // one or a changed order alters the text.
    auto names = [](engine::Object* layout) {
        std::string s;
        for (auto* child : layout->children()) s += child->name() + " ";
        return s;
    };
    EXPECT_EQ(names(c.layouts.rightHanded), "Left Right Turbo Rocket ");
    EXPECT_EQ(names(c.layouts.leftHanded), "Left Right Turbo Rocket ");
    EXPECT_EQ(names(c.layouts.extra), "Left Right Turbo Rocket ");
    EXPECT_EQ(names(c.layouts.tilt), "Turbo Rocket ");
    auto& right = c.layouts.rightHanded->children();
    auto& left = c.layouts.leftHanded->children();
    // Buttons are paired by index, which works because both layouts list the same names in the
    // same order. A mirrored pair adds up to 1, such as 0.2 on one side and 0.8 on the other.
    for (std::size_t i = 0; i < right.size(); ++i) {
        auto* a = right[i]->GetComponent<engine::RectTransform>();
        auto* b = left[i]->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(a->anchorMin.x, 1 - b->anchorMin.x) << right[i]->name();
    }
}

TEST(TouchControls, RotationButtonsSetTheCarsRequestAndTheirReleaseClearsIt) {
    Controls c;
    c.m->rotateLeft[0]->onPress();
    EXPECT_FLOAT_EQ(c.car->rotationUse, -1);
    c.m->rotateLeft[0]->onRelease();
    // This uses index 2 where the first press used 0, so buttons at different places in the lists
    // have to drive the same request.
    c.m->rotateRight[2]->onPress();
    EXPECT_FLOAT_EQ(c.car->rotationUse, 1);
    c.Frames(3);
    EXPECT_FLOAT_EQ(c.car->rotationUse, 1) << "idle keys leave a held button's request";
    c.m->rotateRight[2]->onRelease();
    EXPECT_FLOAT_EQ(c.car->rotationUse, 0);
}

TEST(TouchControls, AReleaseWhileTheCarIsSwitchedOffStillClearsTheRequest) {
    Controls c;
    c.Turbo(0).onPress();
    c.m->rotateLeft[1]->onPress();
    // The press must have taken hold, or finding the flag cleared later would prove nothing.
    ASSERT_TRUE(c.car->turboUse);
    c.car->Enabled(false);  // the finish
    c.Turbo(0).onRelease();
    c.m->rotateLeft[1]->onRelease();
    EXPECT_FALSE(c.car->turboUse);
    EXPECT_FLOAT_EQ(c.car->rotationUse, 0);
    // A request left over from before the switch-off would start the turbo within these two
    // frames.
    c.car->Enabled(true);
    c.Frames(2);
    EXPECT_FALSE(c.car->TurboModule->isUsed) << "no turbo comes back with the car";
}

TEST(TouchControls, ARocketPressFiresOnceAndTheNextNeedsTheCooldownAndANewPress) {
    Controls c;
    c.car->WeaponModule->PauseTime = 0;  // the button's own cooldown alone
    c.Rocket().onPress();
    EXPECT_FLOAT_EQ(c.car->WeaponModule->barrel().Value, 4);
    // 0.7 s is longer than the button's cooldown, so only the missing new press can explain why no
    // second rocket leaves.
    c.Seconds(0.7);
    EXPECT_FLOAT_EQ(c.car->WeaponModule->barrel().Value, 4) << "holding fires once";
    c.Rocket().onRelease();
    c.Seconds(0.5);
    // By now 1.2 s have passed since the first shot, and the finger has been lifted, so both
    // conditions for a new one are met.
    c.Rocket().onPress();
    c.Rocket().onRelease();
    EXPECT_FLOAT_EQ(c.car->WeaponModule->barrel().Value, 3);
    c.Seconds(0.3);
    // A different rocket button is pressed on purpose: the cooldown is shared, so changing buttons
    // doesn't get round it.
    c.Rocket(1).onPress();
    c.Rocket(1).onRelease();
    EXPECT_FLOAT_EQ(c.car->WeaponModule->barrel().Value, 3) << "0.3 s later the cooldown still runs";
    c.Seconds(0.3);
    // Refused at 0.3 s and accepted at 0.6 s after the last shot, so the cooldown must lie between
    // the two. The refused press hasn't started it again.
    c.Rocket(2).onPress();
    EXPECT_FLOAT_EQ(c.car->WeaponModule->barrel().Value, 2) << "0.6 s after the last shot";
}

TEST(TouchControls, AnEmptyTurboGaugeGreysTheTurboButtonsButTheHeldOne) {
    Controls c;
    c.Turbo(1).onPress();
    // Half a unit already counts as empty for the buttons. With Restore off the gauge can't refill
    // and enable them again during the test.
    c.car->TurboModule->barrel.Value = 0.5f;
    c.car->TurboModule->barrel.Restore = false;
    c.Frames(1);
    for (int i = 0; i < ControllsMessenger::n; ++i)
        EXPECT_EQ(c.Turbo(i).state, i == 1 ? State::Pressed : State::Disabled) << i;
    c.Turbo(1).onRelease();
    // The held button was spared only because of the finger. Once released, it goes grey on the
    // next frame like the others.
    c.Frames(1);
    EXPECT_EQ(c.Turbo(1).state, State::Disabled);
    // The press starts nothing, but the button remembers the finger. This one is never released,
    // which the last two checks depend on.
    c.Turbo(2).onPress();
    EXPECT_FALSE(c.car->turboUse) << "a press on a grey button does nothing";
    // A full gauge enables the buttons again over the next frames, and the one still held goes to
    // Pressed and not to Released.
    c.car->TurboModule->barrel.Value = c.car->TurboModule->barrel.MaxValue;
    c.Frames(3);
    EXPECT_EQ(c.Turbo(2).state, State::Pressed) << "the finger still on it resumes the turbo";
    EXPECT_TRUE(c.car->turboUse);
}

// -- a headless race driven by taps --

TEST(TouchControls, ScriptedTapsAndTheFireKeyShootInAHeadlessRace) {
    auto prefs = testing_support::TempDir("touch-taps");
    const auto script = prefs / "taps.txt";
    // Default settings show the left-handed layout: the rocket button is
    // the second from the bottom-left corner.
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        // The tap and the key press are 1.5 s apart, so the second shot isn't swallowed by the
        // cooldown of the first.
        std::fputs("at 6.0 tap 0.219 0.785\nat 7.5 key down Space\nat 7.6 key up Space\n", f);
        // The script has to be closed, and so written out, before the game starts and reads it.
        std::fclose(f);
    }
    // The run lasts 9 s, which leaves 1.4 s after the key is let go for the second shot to reach
    // the trace.
    auto run = testing_support::RunGame({"--headless", "--prefs", prefs.string(), "--pref-int", "tutorRace=1",
                                         "--level", "1:2", "--seconds", "9", "--script", script.string(), "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int shots = 0;
    // Each search starts one character after the last hit, so every trace entry is counted once
    // and the loop ends when none is left.
    for (std::size_t at = run.out.find("fire Car_Player_0 1"); at != std::string::npos;
         at = run.out.find("fire Car_Player_0 1", at + 1))
        ++shots;
    // Exactly one shot from the tap and one from the key. More would mean that an input fired
    // twice.
    EXPECT_EQ(shots, 2) << run.out;
    std::filesystem::remove_all(prefs);
}

}  // namespace
