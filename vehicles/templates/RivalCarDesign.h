#pragma once
#include "engine/math/Vec2.h"

#include <string>
#include <vector>

namespace grumbold {

/// The shape and the module settings of one rival kind in one location, in
/// world units with the car's origin at the middle of its chassis (the car
/// faces +x). Its sprites are "<stem>_body0.<D>", "<stem>_wheel0.<S>",
/// "<stem>_engine0.<D>", "<stem>_turbo0", "<stem>_absorber0" and
/// "pilot_<stem>" in the collection "rivals_<pack>"
/// (data/sprites/rivals_<pack>.xml, written by tools/carsprites).
struct RivalCarDesign {
    int pack = 1;
    char kind = 'a';      ///< a light racer, b brawler, c heavy truck, B boss
    std::string stem;     ///< "rival1racer"
    float wheelRadius = 0.8f;
    engine::Vec2 rearWheel, frontWheel;
    /// One convex polygon, counter-clockwise: a hit is one contact.
    std::vector<engine::Vec2> hull;
    engine::Vec2 centerOfMass;
    engine::Vec2 bodySpriteOffset;
    engine::Vec2 engineAt, turboAt, exhaustAt, absorbersAt, pilotAt;
    float gravityScale = 2;
    float drag = 0.1f;

    /// Hits of the reference rocket that kill this rival, at every race difficulty.
    int rocketHits = 3;
    /// Health of the car's one damage element before the race's difficulty.
    float health = 100;
    /// Top speed of the wheels' rim, units per second, once the engine's own
    /// first difficulty step has raised it.
    float cruiseSpeed = 22;
    float torque = 30;
    float bodyMass = 4, wheelMass = 0.6f, springMass = 0.3f;
    float travel = 0.6f, frequency = 6.5f, damping = 0.45f;
    float wheelsFriction = 0.95f;
    float rotationAcceleration = 130;
    float turboPower = 16, turboGauge = 80, turboRestoreTime = 14;
    float weaponRadius = 35;
    /// Rockets held and the seconds to refill them all; a rocket's damage.
    float rocketGauge = 1, rocketRestoreTime = 20, rocketDamage = 4;
    /// Seconds between a rival's shots: it fires whenever it may.
    float rocketPause = 6;
    bool isBoss = false;
};

/// Every rival: the four kinds in each of the five locations.
const std::vector<RivalCarDesign>& RivalCarDesigns();

/// The damage of the weakest player rocket, the measure of the rivals' health.
inline constexpr float kReferenceRocketDamage = 40;

}  // namespace grumbold
