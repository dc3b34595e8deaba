#pragma once
#include "core/data/LevelData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace grumbold {

class Car2DController;

/// A simple driver for the player's car that plays for the race's mission,
/// through the same request fields the touch buttons fill. The car drives
/// forward by itself; in the air the autopilot keeps it level; a truck on
/// its roof gets a rotate key held the short way round until it is near
/// level. By the
/// mission of the race (`LevelData::Mission`; outside a race, Coins):
/// - Flips: over a jump whose airtime allows a whole turn, it holds the
///   rotate key through a back flip (over its roof, where the roof rule
///   waits) and levels for the landing;
/// - Ram: it eases off to let a rival behind come past, spends the turbo
///   on the blow at a rival just ahead, and fires rockets only to soften a
///   rival up, so that the kills are the ram's;
/// - Kills, KillBoss: it fires at every rival in sight within `fireReach`
///   ahead (among a crowd only at one the rockets in hand can finish),
///   eases off to let a rival behind come past while it holds rockets, and
///   spends the turbo catching up with them;
/// - Time: it keeps the turbo on whenever the gauge holds any;
/// - else it fires the turbo from a full gauge until the gauge runs dry
///   and a rocket at a rival within `fireReach`.
/// For the vehicle tool, tests and demonstrations.
class CarAutopilot : public engine::Component {
public:
    using Mission = SerializableClasses::LevelData::Mission;

    /// Tilt, in degrees, that the autopilot lets pass in the air.
    float levelTolerance = 6;
    float fireReach = 40;
    /// How far ahead, along x, a rival is worth the turbo to catch.
    float chaseReach = 60;
    /// How far ahead a rival is for a rammer to spend the turbo on the blow.
    float strikeReach = 15;
    /// How far behind a rival may be for a hunter to ease off and let it by.
    float waitReach = 30;
    /// Turn, in degrees, at which a flip is let go to land level (the flip
    /// counts at 300).
    float flipTurn = 330;

    void Start() override;
    void Update() override;

    bool Airborne() const;
    /// Upside down (beyond 110 degrees) with no wheel on the ground.
    bool OnItsRoof() const;
    Mission mission() const { return mission_; }
    /// Plays for `mission` outside a race (a race sets its own on Start).
    void SetMission(Mission mission) { mission_ = mission; }

private:
    float SecondsToLanding() const;
    /// The race's counter for the mission has reached its target: the
    /// driver then drives for the finish.
    bool MissionDone() const;
    float Steer();
    bool Turbo();
    void Shoot();
    /// Another living rival than `target` is near the car.
    bool Crowded(const engine::Object& target) const;
    /// No ground between the car and `target`.
    bool InSight(const engine::Object& target) const;
    /// The nearest rival ahead within `reach` along x, or none.
    engine::Object* RivalAhead(float reach) const;

    engine::Handle<Car2DController> car_;
    Mission mission_ = Mission::Coins;
    bool turboOn_ = false;
    bool flipping_ = false;
    bool righting_ = false;
    float rightingDir_ = 0;
    float airTurn_ = 0;       ///< degrees turned since the wheels left the ground, back flips positive
    float lastAngle_ = 0;
};

}  // namespace grumbold
