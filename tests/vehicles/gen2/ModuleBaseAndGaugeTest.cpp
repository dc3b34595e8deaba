// The second generation's module flags and their hooks, and its gauge: the
// setter, the two Use and Increase forms, and the per-second drain and refill.
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/gen2/Barrel.h"
#include "vehicles/gen2/NEWCar2DModuleBase.h"

#include <gtest/gtest.h>

namespace {

using grumbold::Barrel;
using vehicles_test::VehicleWorld;

// Checks that a module's hooks run only when their flag goes from false to true, and that the
// gauge keeps its arithmetic, limits and notifications. CountingModule counts hook runs;
// GaugeWorld does the same for the gauge's callback. Each gauge test sets the public fields, lets
// simulated frames pass or calls an operation, then compares the content and, in most cases, the
// number of calls. SetValue notifies too, so a count is cleared after set-up or has to include it.
struct CountingModule : grumbold::NEWCar2DModuleBase {
    int enables = 0, inits = 0;
    void onModuleEnable() override { ++enables; }
    void onModuleInited() override { ++inits; }
};

TEST(Gen2ModuleBase, EachHookRunsOnTheFlagsSwitchFromFalseToTrueOnly) {
    VehicleWorld w;
    auto* m = w.world.CreateObject("car")->AddComponent<CountingModule>();
    EXPECT_FALSE(m->moduleEnabled());
    EXPECT_FALSE(m->moduleInited());
    m->SetModuleEnabled(true);
    m->SetModuleEnabled(true);
    EXPECT_EQ(m->enables, 1) << "true twice runs the hook once";
    m->SetModuleEnabled(false);
    EXPECT_EQ(m->enables, 1);
    m->SetModuleEnabled(true);
    EXPECT_EQ(m->enables, 2) << "false then true runs it again";
    m->SetModuleInited(true);
    m->SetModuleInited(true);
    EXPECT_EQ(m->inits, 1);
    EXPECT_EQ(m->enables, 2) << "the flags keep their hooks apart";
}

struct GaugeWorld : VehicleWorld {
    // Relies on the base class being constructed first, since `world` has to exist when this
    // initializer runs.
    Barrel* gauge = world.CreateObject("car")->AddComponent<Barrel>();
    int calls = 0;
    // The callback holds this object's address, so a GaugeWorld must not be copied or moved while
    // its gauge lives.
    GaugeWorld() { gauge->callback = [this] { ++calls; }; }
};

TEST(Gen2Barrel, TheOperationsKeepToTheirBounds) {
    struct Case {
        const char* name;
        float start;
        // The argument's type in each lambda picks the overload: 10.0f is a percentage of the
        // capacity, 10 a plain count.
        void (*op)(Barrel&);
        float expected;
    };
    // With a capacity of 200, -30 percent is -60, so 10 becomes -50; 10 percent is 20, so -50
    // becomes -30. A usage of 60 a second takes 1 in a frame, more than the 0.01 left.
    const Case cases[] = {
        {"the setter stores what it is given", 10, [](Barrel& b) { b.SetValue(-5); }, -5},
        {"a negative percentage can leave the content negative", 10, [](Barrel& b) { b.Increase(-30.0f); }, -50},
        {"a percentage of a negative content stays negative", -50, [](Barrel& b) { b.Increase(10.0f); }, -30},
        {"a percentage stops at the capacity", 190, [](Barrel& b) { b.Increase(10.0f); }, 200},
        {"a count stops at the capacity", 195, [](Barrel& b) { b.Increase(10); }, 200},
        {"a negative count stops at 0", 5, [](Barrel& b) { b.Increase(-10); }, 0},
        {"a count lifts a negative content to 0 at least", -50, [](Barrel& b) { b.Increase(10); }, 0},
        {"an amount stops at 0", 0.5f, [](Barrel& b) { b.Use(1.0f); }, 0},
        {"a negative amount stops at the capacity", 199, [](Barrel& b) { b.Use(-5.0f); }, 200},
        {"a frame's usage stops at 0", 0.01f, [](Barrel& b) { b.Use(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GaugeWorld w;
        w.gauge->MaxValue = 200;
        w.gauge->UsageValue = 60;
        w.gauge->SetValue(c.start);
        w.calls = 0;
        w.world.RunFrame(vehicles_test::kFrame);  // a frame's usage is the frame time's
        // Drops the calls made by the set-up, so that the count below belongs to the operation
        // alone.
        w.calls = 0;
        c.op(*w.gauge);
        EXPECT_FLOAT_EQ(w.gauge->Value(), c.expected);
        EXPECT_EQ(w.calls, 1) << "every change tells the callback";
    }
}

TEST(Gen2Barrel, ARefillingGaugeFillsAQuarterASecondAndTellsTheCallbackEveryFrameAlsoWhenFull) {
    GaugeWorld w;
    w.gauge->MaxValue = 100;
    w.gauge->Restore = true;
    w.gauge->RestoreTime = 4;
    w.Seconds(1);
    EXPECT_NEAR(w.gauge->Value(), 25, 0.01);
    EXPECT_EQ(w.calls, 60);
    // Five seconds in all, one more than the refill needs, so the content has to stop at the
    // capacity.
    w.Seconds(4);
    EXPECT_FLOAT_EQ(w.gauge->Value(), 100);
    w.calls = 0;
    w.Frames(10);
    EXPECT_EQ(w.calls, 10) << "a full gauge still tells it every frame";
}

TEST(Gen2Barrel, InUseItDrainsItsUsageASecondAndDoesNotRefillMeanwhile) {
    GaugeWorld w;
    w.gauge->MaxValue = 100;
    w.gauge->SetValue(100);
    w.gauge->UsageValue = 30;
    w.gauge->Restore = true;
    w.gauge->RestoreTime = 0.5f;  // a refill this fast would hide any drain it shared a frame with
    w.gauge->Use(true);
    w.Seconds(2);
    EXPECT_NEAR(w.gauge->Value(), 40, 0.01);
    // The 40 left last 1.33 seconds at 30 a second, so the gauge runs dry within these two.
    w.Seconds(2);
    EXPECT_FLOAT_EQ(w.gauge->Value(), 0) << "it stops at 0";
    w.gauge->Use(false);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(w.gauge->Value(), 100) << "out of use, it refills";
}

TEST(Gen2Barrel, WithoutRestoreOrWithTimeStoppedItStaysAsItIs) {
    GaugeWorld w;
    w.gauge->MaxValue = 100;
    w.gauge->SetValue(30);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(w.gauge->Value(), 30);
    EXPECT_EQ(w.calls, 1) << "only the setter told the callback";
    w.gauge->Restore = true;
    w.gauge->RestoreTime = 4;
    // A running second would add 100 / 4 = 25; at time scale 0 the content has to stay at 30.
    w.world.time().timeScale = 0;
    w.Seconds(1);
    EXPECT_FLOAT_EQ(w.gauge->Value(), 30);
}

}  // namespace
