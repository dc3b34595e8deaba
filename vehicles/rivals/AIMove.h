#pragma once
#include "engine/math/Vec2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

class Car2DAIController;
class RaceManager;

/// Decides which rivals are in play. On the main camera's object: a rival
/// within the activation window around the camera is a live physics car;
/// one far from it is switched off, parked at height 100 and carried along
/// x at a speed taken from its engine (five times faster behind the
/// camera). A rival coming into reach is set down on the ground found by
/// two rays under its wheels; while the rays find no ground it stays parked
/// and is tried again on the next frame. On bonus levels rivals first come
/// from behind.
class AIMove : public engine::Component {
public:
    /// One rival.
    struct AiVisibility {
        engine::Handle<engine::Object> transform;
        engine::Handle<Car2DAIController> ai;
        bool visible = false;
        bool actived = false;
        /// Rear wheel first.
        std::vector<engine::Handle<engine::Object>> wheels;
    };

    static constexpr float kParkedHeight = 100;
    static constexpr float kSetDownHeight = 3.75f;
    static constexpr float kRayStartBelowWheel = 10;
    /// Leaving play takes this much past the window, so a rival at its edge does not flicker.
    static constexpr float kLeaveMargin = 10;
    static constexpr float kCarrySpeed = 0.007f;
    static constexpr float kBehindCarryFactor = 5;
    static constexpr float kCatchUpPush = 3000;

    /// The player's weapon: a rival leaves and enters its targets.
    std::function<void(engine::Object&)> ExitTarget;
    std::function<void(engine::Object&)> EnterTarget;
    engine::Handle<engine::Object> mainCar;
    float distanceToActivate = 0;
    engine::Vec2 followerPosition;
    std::vector<AiVisibility> aiCars;
    engine::Handle<RaceManager> raceMgr;
    bool raceIsStarted = false;
    bool isBonusLevel = false;
    bool inited = false;

    float distance() const { return distanceToActivate; }

    void Start() override;
    void Update() override;

    /// Brings the rival into play; false (and it stays parked) while the
    /// rays under its wheels find no ground.
    bool OnVisible(AiVisibility& record);
    void OnInvisible(AiVisibility& record);
    void InvisibleMove(AiVisibility& record);
    void SetCarPhysics(AiVisibility& record, bool enable);

    /// Bonus behaviour: the third character of the scene name is a digit above 3.
    static bool IsBonusScene(std::string_view sceneName);
    /// The turn, in degrees, of a rival set down on ground points A (under
    /// its rear wheel) and B (under its front wheel): 360 on level ground.
    static float SetDownAngle(engine::Vec2 A, engine::Vec2 B);

private:
    engine::Routine waitForCar();
    void Collect();
    std::optional<engine::Vec2> GroundUnder(engine::Vec2 from) const;
    bool RaceStarted() const;
    void Window(AiVisibility& record);
};

}  // namespace grumbold
