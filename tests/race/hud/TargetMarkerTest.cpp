// The aim marker: hidden without a target, placed under the reported screen
// point with a small wobble, and deaf to the launchers once it is gone.
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "race/hud/InterfaceView.h"
#include "race/hud/Target.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/modules/Car2DWeaponModuleBase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grumbold::Car2DWeaponModuleBase;
using grumbold::Target;

struct Marker {
    engine::World world;
    Target* target = nullptr;
    engine::Image* picture = nullptr;
    Marker() {
        engine::Object* canvas = build::Canvas(world, "HUD", 10);
        picture = build::Picture(world, "Target", canvas, "target_marker", {0, 0}, {100, 100});
        target = picture->gameObject().AddComponent<Target>();
        picture->SetEnabled(false);
        world.RunFrame(1.0 / 60.0);
    }
    void Report(engine::Vec2 p) { Car2DWeaponModuleBase::TargetEvent().Invoke(p); }
};

TEST(TargetMarker, ShowsUnderTheTargetsScreenPointAndHidesWithoutATarget) {
    Marker m;
    m.Report({640, 345});
    EXPECT_TRUE(m.picture->enabled());
    // 15 pixels below the screen's centre: the canvas centre, 15 units down.
    EXPECT_NEAR(m.target->buf.x, 0, 0.01f);
    EXPECT_NEAR(m.target->buf.y, 0, 0.01f);
    m.Report({0, 0});
    EXPECT_FALSE(m.picture->enabled());
    const engine::Vec2 before = m.target->gameObject().localPosition();
    m.Report({0, 0});
    EXPECT_EQ(m.target->gameObject().localPosition(), before) << "no target: nothing moves";
}

TEST(TargetMarker, WobblesInsideItsBoxTurningYOnTheThirtyEighthStep) {
    Marker m;
    int yTurn = 0, xTurn = 0;
    float lastR = m.target->r, lastD = m.target->d;
    for (int step = 1; step <= 300; ++step) {
        m.Report({400, 300});
        const engine::Vec2 off = m.target->gameObject().localPosition() - m.target->buf;
        EXPECT_LE(std::fabs(off.x), (m.target->max + 0.0013f) * Target::kHudUnit);
        EXPECT_LE(std::fabs(off.y), (m.target->max + 0.0017f) * Target::kHudUnit);
        if (m.target->r != lastR && !yTurn) yTurn = step;
        if (m.target->d != lastD && !xTurn) xTurn = step;
        lastR = m.target->r;
        lastD = m.target->d;
    }
    EXPECT_EQ(yTurn, 38);
    EXPECT_GE(xTurn, 50);
    EXPECT_LE(xTurn, 51);
}

TEST(TargetMarker, AMarkerThatIsGoneNoLongerHearsTheLaunchers) {
    {
        Marker m;
        EXPECT_TRUE(Car2DWeaponModuleBase::TargetEvent().HasSubscribers());
        m.world.Destroy(&m.target->gameObject());
        m.world.RunFrame(1.0 / 60.0);
        EXPECT_FALSE(Car2DWeaponModuleBase::TargetEvent().HasSubscribers());
    }
    {
        // The whole world going (a scene change) ends it as well.
        Marker m;
    }
    EXPECT_FALSE(Car2DWeaponModuleBase::TargetEvent().HasSubscribers());
    Car2DWeaponModuleBase::TargetEvent().Invoke({10, 10});
}

}  // namespace

namespace {

bool Drawn(const engine::Image& picture) { return picture.enabled() && picture.gameObject().activeInHierarchy(); }

// In a race the marker is part of the HUD: a window that takes the screen
// (the pause window, the result) leaves no marker beside it, whatever the
// launchers last reported.
TEST(TargetMarker, AWindowOverTheRaceLeavesNoMarkerBesideIt) {
    struct Case {
        const char* name;
        void (*open)(grumbold::InterfaceModel&);
    };
    const Case kCases[] = {
        {"the pause window", [](grumbold::InterfaceModel& m) { m.OnButtonPauseClick(); }},
        {"the result", [](grumbold::InterfaceModel& m) {
             m.view.Get()->ShowResultView(true, true, 100, 50, 10, 0, false, 0);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        race_test::RaceWorld w("1:2", "1_2", 720, 1280);
        ASSERT_TRUE(w.RunUntilStarted());
        auto* marker = w.world.FindObjectOfType<Target>(true);
        ASSERT_NE(marker, nullptr);
        auto* picture = marker->gameObject().GetComponent<engine::Image>();
        // A rival at the screen's right edge, as the launcher reports it.
        Car2DWeaponModuleBase::TargetEvent().Invoke({700, 640});
        ASSERT_TRUE(Drawn(*picture));
        c.open(w.hud());
        w.Frames(1);
        Car2DWeaponModuleBase::TargetEvent().Invoke({700, 640});
        EXPECT_FALSE(Drawn(*picture));
    }
}

}  // namespace
