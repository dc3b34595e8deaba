// Assembly of the player's car: start values, the upgrade rule, the cars and
// the ghost that run on their start values alone, the exhaust point, and the
// data and templates that are refused before anything is built.
#include "core/data/CarData.h"
#include "core/data/CarsValues.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "race/RaceManager.h"
#include "tests/support/DataSandbox.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/CarDataFiles.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using grumbold::Car2DController;
using SerializableClasses::CarData;
using SerializableClasses::CarsValues;
using vehicles_test::VehicleWorld;

// Reads the start values of car n from the data file, so the expectations follow the data and no
// numbers are repeated in the tests.
CarsValues::StartData Start(int n) {
    return *grumbold::LoadRequiredDataFile<CarsValues::StartData>("CarStartValue_" + std::to_string(n));
}
// The upgrade table of car n. Its arrays count from 0 while upgrade levels count from 1, so level
// 3 is found at index 2.
CarData Table(int n) { return *grumbold::LoadRequiredDataFile<CarData>("CarSettings" + std::to_string(n)); }

// Makes the car's template active in the world but does not call Init. Tests use this gap to
// rename or destroy children, or to set upgrade levels, before the car is assembled. The active
// car is set first so that the profile and the template agree on the number.
engine::Object* Spawn(VehicleWorld& w, int number) {
    w.progress().game().activeCar = number;
    return w.world.templates().Instantiate("Car_Player_" + std::to_string(number), {0, 3});
}

TEST(CarAssembly, AtLevelZeroEveryCarRunsOnItsStartValues) {
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // Each car gets a world of its own, so no upgrade record or object is carried over from
        // the car before.
        VehicleWorld w;
        auto* car = w.Car(n, 0);
        ASSERT_NE(car, nullptr);
        const auto v = Start(n);
        // The maximum equals the base value here because these cars have a single damage element,
        // as the message says.
        EXPECT_FLOAT_EQ(car->HealthModule->MaxValue, v._health.BaseValue) << "one damage element";
        EXPECT_FLOAT_EQ(car->maxHp, v._health.BaseValue);
        EXPECT_FLOAT_EQ(car->EngineModule->MaxSpeed, v._engine.MaxSpeed);
        EXPECT_FLOAT_EQ(car->EngineModule->Torque, v._engine.Torque);
        EXPECT_FLOAT_EQ(car->SuspensionModule->MaxFriquency, v._suspansion.Frequency);
        EXPECT_FLOAT_EQ(car->SuspensionModule->RotationAcceleration, v._suspansion.RotationAcceleration);
        EXPECT_FLOAT_EQ(car->TurboModule->Power, v._turbo.Power);
        EXPECT_FLOAT_EQ(car->TurboModule->barrel.Value, v._turbo.MaxValue) << "the gauge starts full";
        EXPECT_FLOAT_EQ(car->RamDamageBase, v.ramDefaultDamage);
        EXPECT_FLOAT_EQ(car->RamDamageCoef, 1);
        ASSERT_EQ(car->Wheels.size(), 2u);
        EXPECT_FLOAT_EQ(car->Wheels[0].MaxFriction, v._suspansion.WheelsFriction);
        EXPECT_TRUE(car->Enabled()) << "outside a race the car drives at once";
    }
}

// Each upgrade is given a different level, so a module that read the wrong record or the wrong
// table column would show a wrong number. Armour 3 reads Health[2], nitro 4 reads Turbo[3], engine
// 5 reads Engine[4], absorber 2 reads Suspansion[1] and wheel 1 reads Wheels[0].
TEST(CarAssembly, UpgradesTakeTheEntryBelowTheirLevel) {
    VehicleWorld w;
    auto& u = w.progress().GetCar(0);
    u.armorActLev = 3;
    u.activeWheel = 1;
    u.nitroActLev = 4;
    u.engineActLev = 5;
    u.activeAbsorber = 2;
    u.activeColor = 2;
    w.progress().game().activeCar = 0;
    auto* car = w.world.templates().Instantiate("Car_Player_0", {0, 3})->GetComponent<Car2DController>();
    // The levels must be in the record before this call, since Init is what turns them into module
    // values and sprites.
    ASSERT_TRUE(car->Init());
    const auto t = Table(0);
    EXPECT_FLOAT_EQ(car->HealthModule->MaxValue, t.Health[2]);
    EXPECT_FLOAT_EQ(car->Wheels[0].MaxFriction, t.Wheels[0]) << "the wheel records take the upgraded material";
    EXPECT_FLOAT_EQ(car->TurboModule->barrel.MaxValue, t.Turbo[3]);
    // The gauge is filled to the upgraded capacity, not left at the smaller amount of the start
    // values.
    EXPECT_FLOAT_EQ(car->TurboModule->barrel.Value, t.Turbo[3]);
    EXPECT_FLOAT_EQ(car->EngineModule->MaxSpeed, t.Engine[4]);
    for (auto& spring : car->SuspensionModule->Springs) EXPECT_FLOAT_EQ(spring->frequency(), t.Suspansion[1]);
    auto& skin = car->SkinerModule();
    // The look follows the same levels as the values, but by the level itself: armour 3 gives
    // body3, nitro 4 gives turbo4, and engine 5 switches on EngineSprites[5], although its speed
    // came from Engine[4].
    EXPECT_EQ(skin.BodySkin.BodySprites->sprite(), "monstro_body3.0");
    EXPECT_EQ(skin.WheelSkin.WheelsSprites[0]->sprite(), "monstro_wheel1.0");
    EXPECT_EQ(skin.TurboSkin.TurboSprite->sprite(), "monstro_turbo4");
    EXPECT_TRUE(skin.engineSkin.EngineSprites[5]->enabled());
    EXPECT_EQ(skin.BodySkin.BodySprites->color, engine::Color::Bytes(110, 190, 0)) << "car 0 wears its colour";
}

TEST(CarAssembly, TheFirstTruckWithoutAChosenColourWearsTheYellowItComesIn) {
    // -1 is what car select leaves in every record: the truck's own paint,
    // the same yellow a new profile's colour 0 gives, never the bare white
    // the body is drawn in.
    const engine::Color yellow = engine::Color::Bytes(255, 195, 0);
    // Both records must end in the same paint, so -1 is handled as a choice of its own and never
    // used as an index.
    for (int colour : {-1, 0}) {
        SCOPED_TRACE(colour);
        VehicleWorld w;
        w.progress().GetCar(0).activeColor = colour;
        w.progress().game().activeCar = 0;
        auto* car = w.world.templates().Instantiate("Car_Player_0", {0, 3})->GetComponent<Car2DController>();
        ASSERT_TRUE(car->Init());
        EXPECT_EQ(car->SkinerModule().BodySkin.BodySprites->color, yellow);
    }
}

// A ram's share is picked by its slot, not by the number stored in the slot. With {0, -1, -1, 2}
// slots 0 and 3 are fitted, so the factor is 1 + Ram[0] + Ram[3]; the stored 2 does not bring in
// Ram[2].
TEST(CarAssembly, EveryFittedRamAddsItsOwnShareOnce) {
    struct Case {
        std::vector<int> rams;
        std::vector<int> fitted;
    };
    // In rams, -1 means that the slot is empty; fitted lists the slots that hold anything else.
    // The last row stores the same number four times to show that each slot still adds its own
    // share.
    const Case cases[] = {{{-1, -1, -1, -1}, {}}, {{0, -1, -1, 2}, {0, 3}}, {{1, 1, 1, 1}, {0, 1, 2, 3}}};
    const auto t = Table(0);
    for (const auto& c : cases) {
        VehicleWorld w;
        w.progress().GetCar(0).ramSkiner = c.rams;
        auto* car = w.Car(0);
        // The factor starts at 1, so a car without rams deals its base damage unchanged.
        float expected = 1;
        for (int j : c.fitted) expected += t.Ram[j];
        EXPECT_FLOAT_EQ(car->RamDamageCoef, expected);
        // The sprites are checked for all four slots, so one shown for an empty slot fails as well
        // as one left out.
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(car->SkinerModule().TuningSkin.TuningSprites[j]->enabled(),
                      std::find(c.fitted.begin(), c.fitted.end(), j) != c.fitted.end());
    }
}

// Two sources are mixed here: health without an upgrade comes from the start values of car 4,
// while engine level 2 of car 0 reads Engine[1] of car 0's own table.
TEST(CarAssembly, TheTournamentTakesCarFoursStartValuesAndTheCarsOwnTable) {
    VehicleWorld w;
    w.progress().levels().isTurnire = true;
    w.progress().GetCar(0).engineActLev = 2;
    auto* car = w.Car(0, -1);  // keeps the levels set above
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->HealthModule->MaxValue, Start(4)._health.BaseValue);
    EXPECT_FLOAT_EQ(car->EngineModule->MaxSpeed, Table(0).Engine[1]);
}

// Cars 2 and 3 are exempt from upgrades by their number, the ghost by its name. Car 0 would
// otherwise take upgrades, so it is the case that shows the name at work.
TEST(CarAssembly, TheFixedBuildsAndTheGhostRunOnStartValuesAndTheirTemplatesLook) {
    struct Case {
        int number;
        bool ghost;
    };
    for (const Case c : {Case{2, false}, Case{3, false}, Case{0, true}}) {
        SCOPED_TRACE(c.number);
        VehicleWorld w;
        auto* o = Spawn(w, c.number);
        // The sprite is noted before Init, because afterwards there would be nothing to tell the
        // template's look from one that assembly had put on.
        std::string body = o->GetComponent<grumbold::NEWCar2DSkinerModule>()->BodySkin.BodySprites->sprite();
        // The name has to be in place before Init, which decides there whether upgrades apply.
        if (c.ghost) o->SetName("Ghost");
        auto& u = w.progress().GetCar(c.number);
        // Level 4 is set on purpose: if the exemption failed, speed and health would come from the
        // upgrade table and differ from the start values.
        u.engineActLev = u.armorActLev = 4;
        auto* car = o->GetComponent<Car2DController>();
        ASSERT_TRUE(car->Init());
        EXPECT_FLOAT_EQ(car->EngineModule->MaxSpeed, Start(c.number)._engine.MaxSpeed);
        EXPECT_FLOAT_EQ(car->HealthModule->MaxValue, Start(c.number)._health.BaseValue);
        EXPECT_EQ(car->SkinerModule().BodySkin.BodySprites->sprite(), body);
    }
}

TEST(CarAssembly, TheExhaustPointIsTheTemplatesOrMadeAboveTheRearWheel) {
    {
        VehicleWorld w;
        auto* car = w.Car(0);
        auto* exhaust = car->TurboModule->TurboTransform.Get();
        ASSERT_NE(exhaust, nullptr);
        EXPECT_EQ(exhaust, car->gameObject().FindChild("turboTransform"));
        // The count shows that the point in the template was reused and no second one was added
        // beside it.
        int count = 0;
        for (auto* c : car->gameObject().children()) count += c->name() == "turboTransform";
        EXPECT_EQ(count, 1);
    }
    {
        VehicleWorld w;
        auto* o = Spawn(w, 0);
        // The child has to be gone at once, since Init runs before the next frame and would still
        // find one that was only marked for removal.
        w.world.DestroyImmediate(o->FindChild("turboTransform"));
        auto* car = o->GetComponent<Car2DController>();
        ASSERT_TRUE(car->Init());
        auto* exhaust = car->TurboModule->TurboTransform.Get();
        ASSERT_NE(exhaust, nullptr);
        auto* rear = o->FindChild("RearWheel");
        float r = rear->GetComponent<engine::CircleCollider>()->radius();
        EXPECT_EQ(exhaust->parent(), o);
        // The made point sits at the top of the wheel: same x as its centre, and y raised by the
        // collider's radius. Both positions are local to the car, which holds for the point
        // because the car is its parent.
        EXPECT_NEAR(exhaust->localPosition().x, rear->localPosition().x, 1e-4);
        EXPECT_NEAR(exhaust->localPosition().y, rear->localPosition().y + r, 1e-4);
    }
    {
        VehicleWorld w;
        auto* o = Spawn(w, 0);
        w.world.DestroyImmediate(o->FindChild("turboTransform"));
        // With the wheel renamed there is nothing to place the point by. Init still succeeds,
        // makes the point under the car and logs the name it looked for.
        o->FindChild("RearWheel")->SetName("BackWheel");
        auto* car = o->GetComponent<Car2DController>();
        ASSERT_TRUE(car->Init());
        auto* exhaust = car->TurboModule->TurboTransform.Get();
        ASSERT_NE(exhaust, nullptr);
        EXPECT_EQ(exhaust->parent(), o) << "it still goes with the car";
        EXPECT_TRUE(w.log.Has("has no \"RearWheel\""));
    }
}

TEST(CarAssembly, InARaceTheCarWaitsToBeSwitchedOn) {
    VehicleWorld w;
    // The race has to exist before the car is built, because its presence decides whether Init
    // leaves the car switched off.
    w.world.CreateObject("race")->AddComponent<grumbold::RaceManager>();
    auto* car = w.Car(0);
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->Enabled());
    // One call on the car reaches all four modules, so none of them has to be switched on by
    // itself.
    car->Enabled(true);
    EXPECT_TRUE(car->EngineModule->Enabled && car->SuspensionModule->Enabled && car->HealthModule->Enabled &&
                car->TurboModule->Enabled);
}

/// What is refused leaves the car as the template made it.
void ExpectUntouched(const Car2DController& car) {
    EXPECT_FALSE(car.Enabled());
    EXPECT_FALSE(car.SuspensionModule->Inited);
    EXPECT_FALSE(car.HealthModule->Inited);
    EXPECT_TRUE(car.Wheels.empty());
    // Hubs are children that assembly adds, so finding none shows that the refusal came before any
    // building.
    for (auto* c : car.gameObject().children()) EXPECT_NE(c->name(), "Hub");
}

TEST(CarAssembly, DataThatDoNotFitAreRefusedWithALogLine) {
    struct Case {
        const char* name;
        const char* removeFile;
        int engineLevel;
        bool dropWheel;
        const char* logged;
    };
    const Case cases[] = {
        {"missing start values", "CarStartValue_0.xml", 0, false,
         "data file \"CarStartValue_0\" is missing; the car cannot be built without it"},
        {"missing upgrade table", "CarSettings0.xml", 0, false, "data file \"CarSettings0\" is missing"},
        {"an engine level past its table", nullptr, 7, false, "engine level 7 is past the 6 entries"},
        {"a template with one wheel", nullptr, 0, true, "a car needs two wheels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sandbox is set up and the file removed before the world and the car exist, so
        // nothing can have read the file earlier in this case.
        testing_support::DataSandbox sandbox(true);
        if (c.removeFile) sandbox.Remove(c.removeFile);
        VehicleWorld w;
        // Level 7 would read index 6 of a table whose last index is 5; the other rows leave the
        // level at 0.
        w.progress().GetCar(0).engineActLev = c.engineLevel;
        auto* o = Spawn(w, 0);
        if (c.dropWheel) w.world.DestroyImmediate(o->FindChild("FrontWheel"));
        auto* car = o->GetComponent<Car2DController>();
        EXPECT_FALSE(car->Init());
        // Counts the log lines that contain a text, so a complaint repeated on several lines fails
        // just like one that never came.
        const auto count = [&w](const std::string& part) {
            return std::count_if(w.log.lines.begin(), w.log.lines.end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; });
        };
        EXPECT_EQ(count(c.logged), 1) << ::testing::PrintToString(w.log.lines);
        // A missing file is its own one line, which says what it costs.
        EXPECT_EQ(count("is not assembled: "), c.removeFile ? 0 : 1);
        ExpectUntouched(*car);
    }
}

TEST(CarAssembly, ASecondInitIsRefused) {
    VehicleWorld w;
    auto* car = w.Car(0);
    ASSERT_TRUE(car->Enabled());
    // Hubs are counted before and after the second call; a repeated assembly would add more of
    // them to the same car.
    int hubs = 0;
    for (auto* c : car->gameObject().children()) hubs += c->name() == "Hub";
    EXPECT_FALSE(car->Init());
    int after = 0;
    for (auto* c : car->gameObject().children()) after += c->name() == "Hub";
    EXPECT_EQ(after, hubs);
    EXPECT_TRUE(w.log.Has("it is assembled already"));
}

}  // namespace
