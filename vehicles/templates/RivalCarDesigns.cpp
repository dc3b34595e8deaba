#include "vehicles/templates/RivalCarDesign.h"

#include <string>

namespace grumbold {

namespace {

using V = engine::Vec2;

/// Hits of the weakest player rocket (40) that kill each kind, per location:
/// later locations field tougher rivals, the last two ones a player meets
/// with a bought launcher.
constexpr int kHitsRacer[5] = {2, 2, 3, 4, 5};
constexpr int kHitsBrawler[5] = {3, 3, 4, 5, 6};
constexpr int kHitsTruck[5] = {4, 4, 5, 6, 7};
constexpr int kHitsBoss[5] = {6, 7, 8, 11, 13};
/// Top speed and pull of each location's rivals against the first's: the
/// last two locations race trucks that a bought engine is needed to beat.
constexpr float kLocationStep[5] = {1.0f, 1.07f, 1.14f, 1.45f, 1.52f};
/// Below n rockets' worth by more than the difficulty's +3 per step can add
/// (+6), and above n − 1 rockets' worth.
constexpr float kHealthMargin = 10;

const char* KindName(char kind) {
    switch (kind) {
        case 'a': return "racer";
        case 'b': return "brawler";
        case 'c': return "truck";
        default: return "boss";
    }
}

RivalCarDesign Racer() {
    // A low wedge on small wheels with a roll cage and a rear wing: quick, fragile.
    RivalCarDesign d;
    d.kind = 'a';
    d.wheelRadius = 0.72f;
    d.rearWheel = {-1.55f, -0.6f};
    d.frontWheel = {1.6f, -0.6f};
    d.hull = {{-2.55f, 0.0f}, {2.6f, 0.0f}, {2.65f, 0.3f}, {-0.6f, 1.2f}, {-1.5f, 1.2f}, {-2.55f, 0.6f}};
    d.centerOfMass = {0.0f, -0.15f};
    d.bodySpriteOffset = {0, 0.55f};
    d.engineAt = {1.5f, 0.85f};
    d.turboAt = {-2.2f, 0.55f};
    d.exhaustAt = {-2.85f, 0.2f};
    d.absorbersAt = {0, -0.2f};
    d.pilotAt = {-0.95f, 0.85f};
    d.cruiseSpeed = 24;
    d.torque = 24;
    d.bodyMass = 3.2f;
    d.wheelMass = 0.5f;
    d.travel = 0.5f;
    d.rotationAcceleration = 140;
    d.turboPower = 16;
    d.turboGauge = 60;
    d.turboRestoreTime = 12;
    d.weaponRadius = 30;
    return d;
}

RivalCarDesign Brawler() {
    // A caged pickup with armour on its bed and a spiked ram on its nose.
    RivalCarDesign d;
    d.kind = 'b';
    d.wheelRadius = 0.85f;
    d.rearWheel = {-1.6f, -0.75f};
    d.frontWheel = {1.6f, -0.75f};
    d.hull = {{-2.45f, 0.3f}, {2.4f, 0.3f}, {2.7f, 0.65f}, {2.4f, 1.05f}, {0.95f, 1.78f}, {-0.25f, 1.78f},
              {-2.45f, 1.05f}};
    d.centerOfMass = {0.0f, 0.35f};
    d.bodySpriteOffset = {0, 1.0f};
    d.engineAt = {1.7f, 1.3f};
    d.turboAt = {-0.9f, 1.65f};
    d.exhaustAt = {-0.9f, 2.35f};
    d.absorbersAt = {0, 0.05f};
    d.pilotAt = {0.45f, 1.4f};
    d.cruiseSpeed = 22;
    d.torque = 30;
    d.weaponRadius = 35;
    return d;
}

RivalCarDesign Truck() {
    // A dump truck: slow and heavy, it shoves lighter cars aside.
    RivalCarDesign d;
    d.kind = 'c';
    d.wheelRadius = 0.95f;
    d.rearWheel = {-1.9f, -0.85f};
    d.frontWheel = {1.85f, -0.85f};
    d.hull = {{-2.95f, 0.15f}, {2.9f, 0.15f}, {3.0f, 0.6f}, {2.9f, 1.2f}, {2.0f, 2.2f}, {-2.8f, 2.55f}};
    d.centerOfMass = {0.0f, 0.45f};
    d.bodySpriteOffset = {0, 1.3f};
    d.engineAt = {2.0f, 1.45f};
    d.turboAt = {1.05f, 2.15f};
    d.exhaustAt = {1.05f, 2.85f};
    d.absorbersAt = {0, 0.15f};
    d.pilotAt = {1.6f, 1.55f};
    d.cruiseSpeed = 20;
    d.torque = 42;
    d.bodyMass = 5.5f;
    d.wheelMass = 0.8f;
    d.springMass = 0.4f;
    d.frequency = 6;
    d.damping = 0.5f;
    d.wheelsFriction = 1.0f;
    d.rotationAcceleration = 110;
    d.turboPower = 14;
    d.turboRestoreTime = 16;
    d.weaponRadius = 35;
    return d;
}

RivalCarDesign Boss() {
    // The location's boss: an armoured monster with a skull on its nose.
    RivalCarDesign d;
    d.kind = 'B';
    d.wheelRadius = 1.2f;
    d.rearWheel = {-2.1f, -1.05f};
    d.frontWheel = {2.1f, -1.05f};
    d.hull = {{-3.1f, 0.2f}, {3.05f, 0.2f}, {3.2f, 0.9f}, {2.6f, 1.6f}, {0.9f, 2.55f}, {-1.2f, 2.55f},
              {-3.1f, 1.5f}};
    d.centerOfMass = {0.0f, 0.45f};
    d.bodySpriteOffset = {0, 1.35f};
    d.engineAt = {2.0f, 1.75f};
    d.turboAt = {-1.2f, 2.3f};
    d.exhaustAt = {-1.2f, 3.0f};
    d.absorbersAt = {0, 0.15f};
    d.pilotAt = {-0.05f, 2.05f};
    d.cruiseSpeed = 23;
    d.torque = 55;
    d.bodyMass = 7;
    d.wheelMass = 1.0f;
    d.springMass = 0.5f;
    d.travel = 0.7f;
    d.frequency = 6;
    d.damping = 0.5f;
    d.wheelsFriction = 1.0f;
    d.rotationAcceleration = 110;
    d.turboPower = 18;
    d.turboGauge = 100;
    d.weaponRadius = 45;
    d.isBoss = true;
    return d;
}

int HitsFor(char kind, int pack) {
    const int i = pack - 1;
    switch (kind) {
        case 'a': return kHitsRacer[i];
        case 'b': return kHitsBrawler[i];
        case 'c': return kHitsTruck[i];
        default: return kHitsBoss[i];
    }
}

}  // namespace

const std::vector<RivalCarDesign>& RivalCarDesigns() {
    static const std::vector<RivalCarDesign> designs = [] {
        std::vector<RivalCarDesign> out;
        for (int pack = 1; pack <= 5; ++pack) {
            for (RivalCarDesign d : {Racer(), Brawler(), Truck(), Boss()}) {
                d.pack = pack;
                d.stem = "rival" + std::to_string(pack) + KindName(d.kind);
                d.rocketHits = HitsFor(d.kind, pack);
                d.health = static_cast<float>(d.rocketHits) * kReferenceRocketDamage - kHealthMargin;
                // Each location is faster and pulls harder than the one before.
                const float step = kLocationStep[pack - 1];
                d.cruiseSpeed *= step;
                d.torque *= step;
                out.push_back(d);
            }
        }
        return out;
    }();
    return designs;
}

}  // namespace grumbold
