#include "core/data/CarsValues.h"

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

void CV::StartData::CheckLoaded(StartData& d, LoadReport& report) {
    const struct {
        const char* name;
        float value;
    } positive[] = {
        {"_health/BaseValue", d._health.BaseValue},      {"_suspansion/BodyMass", d._suspansion.BodyMass},
        {"_suspansion/WheelMass", d._suspansion.WheelMass}, {"_suspansion/SpringMass", d._suspansion.SpringMass},
    };
    for (const auto& p : positive)
        if (!(p.value > 0)) report.push_back(std::string(p.name) + " is not above 0; the car cannot run on it");
}

}  // namespace SerializableClasses
