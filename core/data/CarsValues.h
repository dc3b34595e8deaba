#pragma once
#include "core/data/LoadReport.h"
#include "core/xml/Record.h"

#include <string>

namespace SerializableClasses {

/// The container of a car's start-value records; "CarStartValue_<n>" holds
/// one `CarsValues::StartData`.
struct CarsValues {
    /// Shared with the upgrade tables (CarData): the stiffest spring the
    /// physics step follows, the most rockets a car carries or fires at once,
    /// the most damage a rocket or a ram does.
    static constexpr float kMaxSpringFrequency = 30;
    static constexpr float kMaxRockets = 500;
    static constexpr float kMaxSalvo = 20;
    static constexpr float kMaxDamage = 100000;

    struct Health {
        float BaseValue = 0;
        static const XML::Record<Health>& Fields();
        bool operator==(const Health&) const = default;
    };
    struct Turbo {
        float Power = 0, Angle = 0, MaxValue = 0, Value = 0, UsageValue = 0, RestoreTime = 0;
        static const XML::Record<Turbo>& Fields();
        bool operator==(const Turbo&) const = default;
    };
    struct Engine {
        float MaxSpeed = 0, Torque = 0;
        static const XML::Record<Engine>& Fields();
        bool operator==(const Engine&) const = default;
    };
    struct Suspansion {
        float BodyMass = 0, WheelMass = 0, SpringMass = 0, Distance = 0, Frequency = 0, Damping = 0,
              WheelsFriction = 0, RotationAcceleration = 0;
        static const XML::Record<Suspansion>& Fields();
        bool operator==(const Suspansion&) const = default;
    };
    struct Rocket {
        float FlyTime = 0, AngularSpeed = 0, Speed = 0;
        std::string spriteName;
        float number = 0, dmg = 0;
        static const XML::Record<Rocket>& Fields();
        bool operator==(const Rocket&) const = default;
    };
    struct Rockets {
        float Distance = 0, MaxValue = 0, Value = 0, StartPower = 0, PauseTime = 0;
        Rocket _Rocket;
        static const XML::Record<Rockets>& Fields();
        bool operator==(const Rockets&) const = default;
    };

    /// A car's start values: what the car has with every upgrade at level 0.
    struct StartData {
        Health _health;
        Turbo _turbo;
        Engine _engine;
        Suspansion _suspansion;
        Rockets _rockets;
        float ramDefaultDamage = 1;

        /// Holds every value to what a car can be built and raced with (the
        /// table in CarsValues.cpp), reporting each it changes: a value
        /// outside takes the same value of `shipped`, or without it its
        /// range's end.
        static void CheckLoaded(StartData& data, LoadReport& report, const StartData* shipped = nullptr);

        static const XML::Record<StartData>& Fields();
        bool operator==(const StartData&) const = default;
    };
};

}  // namespace SerializableClasses
