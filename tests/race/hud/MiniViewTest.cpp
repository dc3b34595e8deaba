// The rocket-hit mini view: which hits it shows, on which side, for how
// long, on scaled time; a hit during a showing and a hit while it is
// switched off are dropped. In a race it opens at the set-up and goes with
// the race scene. And the info indicator's car.
#include "core/events/EventDispatcher.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/cameras/CarFollow.h"
#include "race/hud/UIInfo.h"
#include "race/hud/UIMini.h"
#include "race/hud/UIMiniCameraCanvas.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <any>

namespace {

using grumbold::UIMiniCameraCanvas;

// A small world without a race: the view, its two arrows, its camera and a car at the origin, so
// that a rival's x is its lead over the car. Hits reach the view through the shared event
// dispatcher, and time moves on through Seconds().
struct View {
    engine::World world;
    UIMiniCameraCanvas* view = nullptr;
    engine::Object* car = nullptr;
    engine::Object* camera = nullptr;
    View() {
        car = world.CreateObject("player");
        view = world.CreateObject("MiniView")->AddComponent<UIMiniCameraCanvas>();
        view->imgLeft = world.CreateObject("left");
        view->imgRight = world.CreateObject("right");
        camera = world.CreateObject("MiniCamera");
        camera->AddComponent<engine::Camera>();
        view->CameraFollow = camera->AddComponent<grumbold::Follow>();
        view->SetOnStart();
        view->MainCar = car;
    }
    engine::Object* Rival(float x) {
        auto* o = world.CreateObject("rival");
        o->SetPosition({x, 3});
        return o;
    }
    void Hit(engine::Object* rival) {
        Ornis::EventDispatcher::Instance().PostEvent(Ornis::EventID::RocketCheckerEvent, engine::Handle<engine::Object>(rival));
    }
    void Seconds(double s) {
        // Half a frame is added before the cut to whole frames, so 1.4 s gives 84 frames even if
        // the product comes out a hair under 84.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.RunFrame(1.0 / 60.0);
    }
    bool Left() const { return view->imgLeft->activeSelf(); }
    bool Right() const { return view->imgRight->activeSelf(); }
};

TEST(MiniView, ShowsFarRivalsOnTheirSideForTheirTime) {
    struct Case {
        const char* name;
        float rivalX;
        bool left, right;
        double seconds;
    };
    // The limits lie between 4 and 6 behind and between 9 and 11 ahead, so a rival ahead has to be
    // farther off to be shown. A left showing lasts 1.5 s and a right one 2 s.
    const Case cases[] = {
        {"4 behind: too near", -4, false, false, 0},   {"6 behind: left arrow", -6, true, false, 1.5},
        {"9 ahead: too near", 9, false, false, 0},     {"11 ahead: right arrow", 11, false, true, 2},
        {"level with the car", 0, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        View v;
        engine::Object* rival = v.Rival(c.rivalX);
        v.Hit(rival);
        // No frame has run since the hit: the arrow, the camera and its place must be right as
        // soon as the event has been posted.
        EXPECT_EQ(v.Left(), c.left);
        EXPECT_EQ(v.Right(), c.right);
        EXPECT_EQ(v.view->doing, c.left || c.right);
        EXPECT_EQ(v.camera->activeSelf(), c.left || c.right);
        if (!v.view->doing) continue;
        EXPECT_EQ(v.camera->position(), rival->position());
        // For a showing of 1.5 s, 90 frames, it must still be on after 84 frames and be over after
        // 96.
        v.Seconds(c.seconds - 0.1);
        EXPECT_TRUE(v.view->doing);
        v.Seconds(0.2);
        EXPECT_FALSE(v.view->doing);
        EXPECT_FALSE(v.Left() || v.Right());
        EXPECT_FALSE(v.camera->activeSelf()) << "no still picture is left on the screen";
    }
}

TEST(MiniView, AHitDuringAShowingIsDroppedAndPausedTimeDoesNotCount) {
    View v;
    engine::Object* far = v.Rival(20);
    engine::Object* behind = v.Rival(-8);
    v.Hit(far);
    // 8 behind is far enough to light the left arrow by itself, so a dark left arrow and the kept
    // target show that the running showing was not replaced.
    v.Hit(behind);
    EXPECT_EQ(v.view->_Target.Get(), far);
    EXPECT_FALSE(v.Left());
    v.world.time().timeScale = 0;
    // Five seconds is more than twice the whole showing, so it would be over here if it ran on
    // unscaled time.
    v.Seconds(5);
    EXPECT_TRUE(v.view->doing);
    v.world.time().timeScale = 1;
    // Followed while it drives on; once its object is off the camera stays put.
    far->SetPosition({24, 3});
    v.Seconds(0.1);
    EXPECT_NEAR(v.camera->position().x, 24, 0.01f);
    far->SetActive(false);
    far->SetPosition({30, 3});
    // With the 0.1 s before, 0.2 s of the 2 s have passed on scaled time, so the showing is still
    // on, and a camera that kept following would have left 24 by now.
    v.Seconds(0.1);
    EXPECT_NEAR(v.camera->position().x, 24, 0.01f);
    EXPECT_TRUE(v.view->doing);
}

TEST(MiniView, SwitchedOffItHearsNoHits) {
    View v;
    v.view->SetEnabled(false);
    v.Hit(v.Rival(-20));
    // Switched on again before the look: a hit missed while off must not be made up for later.
    v.view->SetEnabled(true);
    EXPECT_FALSE(v.view->doing);
}

TEST(MiniView, TheRaceOpensItAtTheSetUpAndItGoesWithTheRace) {
    {
        race_test::RaceWorld r;
        r.Frames(2);
        ASSERT_NE(grumbold::UIMini::Instance(), nullptr);
        auto* view = grumbold::UIMini::Instance()->uIMiniCameraCanvas();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->inited);
        EXPECT_EQ(view->MainCar.Get(), r.race().car());
        EXPECT_EQ(r.Lines("window"), std::vector<std::string>{"UIMini open"});
        r.world.scenes().LoadScene("EngineCheck");
        r.world.scenes().ProcessPendingLoads();
        r.Frames(2);
        EXPECT_EQ(grumbold::UIMini::Instance(), nullptr) << "the menus' dialog goes with the race scene";
        EXPECT_EQ(r.Lines("window"), (std::vector<std::string>{"UIMini open", "UIMini close"}));
    }
}

TEST(InfoIndicator, TakesTheRacesCarWhenItKeepsNoneAndKeepsIt) {
    race_test::RaceWorld r;
    r.Frames(2);
    auto* info = r.world.CreateObject("info")->AddComponent<grumbold::UIInfoCanvas>();
    EXPECT_EQ(info->MainCharactor(), r.race().car());
    engine::Object* other = r.world.CreateObject("other");
    // The race's car is still there, so getting the other one back shows that a car already kept
    // wins over it.
    info->mainCharactor = other;
    EXPECT_EQ(info->MainCharactor(), other);
}

}  // namespace
