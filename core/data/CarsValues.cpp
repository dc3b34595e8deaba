#include "core/data/CarsValues.h"

#include "engine/resources/DataRange.h"

namespace SerializableClasses {

using CV = CarsValues;

const XML::Record<CV::Health>& CV::Health::Fields() {
    static const XML::Record<Health> t{"CarsValues+Health", {{"BaseValue", &Health::BaseValue}}};
    return t;
}

const XML::Record<CV::Turbo>& CV::Turbo::Fields() {
    static const XML::Record<Turbo> t{"CarsValues+Turbo", {
        {"Power", &Turbo::Power}, {"Angle", &Turbo::Angle}, {"MaxValue", &Turbo::MaxValue},
        {"Value", &Turbo::Value}, {"UsageValue", &Turbo::UsageValue}, {"RestoreTime", &Turbo::RestoreTime},
    }};
    return t;
}

const XML::Record<CV::Engine>& CV::Engine::Fields() {
    static const XML::Record<Engine> t{"CarsValues+Engine", {{"MaxSpeed", &Engine::MaxSpeed}, {"Torque", &Engine::Torque}}};
    return t;
}

const XML::Record<CV::Suspansion>& CV::Suspansion::Fields() {
    static const XML::Record<Suspansion> t{"CarsValues+Suspansion", {
        {"BodyMass", &Suspansion::BodyMass}, {"WheelMass", &Suspansion::WheelMass},
        {"SpringMass", &Suspansion::SpringMass}, {"Distance", &Suspansion::Distance},
        {"Frequency", &Suspansion::Frequency}, {"Damping", &Suspansion::Damping},
        {"WheelsFriction", &Suspansion::WheelsFriction}, {"RotationAcceleration", &Suspansion::RotationAcceleration},
    }};
    return t;
}

const XML::Record<CV::Rocket>& CV::Rocket::Fields() {
    static const XML::Record<Rocket> t{"CarsValues+Rocket", {
        {"FlyTime", &Rocket::FlyTime}, {"AngularSpeed", &Rocket::AngularSpeed}, {"Speed", &Rocket::Speed},
        {"spriteName", &Rocket::spriteName}, {"number", &Rocket::number}, {"dmg", &Rocket::dmg},
    }};
    return t;
}

const XML::Record<CV::Rockets>& CV::Rockets::Fields() {
    static const XML::Record<Rockets> t{"CarsValues+Rockets", {
        {"Distance", &Rockets::Distance}, {"MaxValue", &Rockets::MaxValue}, {"Value", &Rockets::Value},
        {"StartPower", &Rockets::StartPower}, {"PauseTime", &Rockets::PauseTime}, {"_Rocket", &Rockets::_Rocket},
    }};
    return t;
}

const XML::Record<CV::StartData>& CV::StartData::Fields() {
    static const XML::Record<StartData> t{"CarsValues+StartData", {
        {"_health", &StartData::_health}, {"_turbo", &StartData::_turbo}, {"_engine", &StartData::_engine},
        {"_suspansion", &StartData::_suspansion}, {"_rockets", &StartData::_rockets},
        {"ramDefaultDamage", &StartData::ramDefaultDamage},
    }};
    return t;
}

void CV::StartData::CheckLoaded(StartData& d, LoadReport& report, const StartData* shipped) {
    // What a car can be built and raced with: wide enough for any tuning of
    // the shipped cars (ten times their values or more), narrow enough that
    // the physics stays stable and the race stays quick. A mass or a health
    // of 0 cannot be simulated; a spring far stiffer than the physics step
    // can follow makes its time of impact never end; every rocket the car
    // starts with is made when it is built.
    auto& h = d._health;
    auto& t = d._turbo;
    auto& e = d._engine;
    auto& s = d._suspansion;
    auto& r = d._rockets;
    auto& rocket = r._Rocket;
    const StartData& o = shipped ? *shipped : d;  // without one, a value is held to its range's end
    const auto& oh = o._health;
    const auto& ot = o._turbo;
    const auto& oe = o._engine;
    const auto& os = o._suspansion;
    const auto& orr = o._rockets;
    const auto& orocket = orr._Rocket;
    engine::HoldToRanges<float>({
        {"_health/BaseValue", h.BaseValue, 1, 10000, &oh.BaseValue},
        {"_turbo/Power", t.Power, 0, 500, &ot.Power},  // a push, in newtons a kilogram of body
        {"_turbo/Angle", t.Angle, -90, 90, &ot.Angle},  // degrees over the car's length
        {"_turbo/MaxValue", t.MaxValue, 0, 10000, &ot.MaxValue},
        {"_turbo/Value", t.Value, 0, 10000, &ot.Value},
        {"_turbo/UsageValue", t.UsageValue, 0, 10000, &ot.UsageValue},  // a frame's use
        {"_turbo/RestoreTime", t.RestoreTime, 0.1f, 3600, &ot.RestoreTime},  // seconds from empty to full
        {"_engine/MaxSpeed", e.MaxSpeed, 0, 20000, &oe.MaxSpeed},  // the wheels' degrees a second
        {"_engine/Torque", e.Torque, 0, 1000, &oe.Torque},
        {"_suspansion/BodyMass", s.BodyMass, 0.1f, 100, &os.BodyMass},  // kilograms
        {"_suspansion/WheelMass", s.WheelMass, 0.01f, 20, &os.WheelMass},
        {"_suspansion/SpringMass", s.SpringMass, 0.01f, 20, &os.SpringMass},
        {"_suspansion/Distance", s.Distance, 0, 5, &os.Distance},  // metres of travel
        {"_suspansion/Frequency", s.Frequency, 0.1f, kMaxSpringFrequency, &os.Frequency},
        {"_suspansion/Damping", s.Damping, 0, 20, &os.Damping},
        {"_suspansion/WheelsFriction", s.WheelsFriction, 0, 10, &os.WheelsFriction},
        {"_suspansion/RotationAcceleration", s.RotationAcceleration, 0, 5000, &os.RotationAcceleration},
        {"_rockets/Distance", r.Distance, 0, 1000, &orr.Distance},  // metres to a target
        {"_rockets/MaxValue", r.MaxValue, 0, kMaxRockets, &orr.MaxValue},
        {"_rockets/Value", r.Value, 0, kMaxRockets, &orr.Value},
        {"_rockets/StartPower", r.StartPower, 0, 1000, &orr.StartPower},
        {"_rockets/PauseTime", r.PauseTime, 0, 60, &orr.PauseTime},  // seconds between salvos
        {"_rockets/_Rocket/FlyTime", rocket.FlyTime, 0, 60, &orocket.FlyTime},  // seconds
        {"_rockets/_Rocket/AngularSpeed", rocket.AngularSpeed, 0, 3600, &orocket.AngularSpeed},
        {"_rockets/_Rocket/Speed", rocket.Speed, 0, 500, &orocket.Speed},  // metres a second
        {"_rockets/_Rocket/number", rocket.number, 0, kMaxSalvo, &orocket.number},
        {"_rockets/_Rocket/dmg", rocket.dmg, 0, kMaxDamage, &orocket.dmg},
        {"ramDefaultDamage", d.ramDefaultDamage, 0, kMaxDamage, &o.ramDefaultDamage},
    }, report);
}

}  // namespace SerializableClasses
