#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace engine {
class Animation;
class Object;
}  // namespace engine

namespace grumbold {

class Car2DController;

/// A flying ship. The start ship holds the player's car hidden until the
/// countdown begins, flies in and drops it where the scene placed it. The
/// finish ship picks the car up when it drives into the ship's trigger, flies
/// off with it in real time (on through the stopped result screen) and blows
/// up every rival.
class ShipAnimation : public engine::Component {
public:
    bool isStart = true;
    engine::Handle<engine::Object> spawnloc;  ///< where the picked-up car hangs
    engine::Handle<Car2DController> car;
    bool isFinished = false;

    static constexpr const char* kStartClip = "ShipAnim";
    static constexpr const char* kFinishClip = "finish";

    /// The ship's clip player, found among its children on first use.
    engine::Animation* Anim();

    engine::Routine waitForStart();
    engine::Routine waitForFinish();
    /// Plays a clip: with the time scale as any clip, without it in real
    /// time, calling `onComplete` a frame after a clip that does not loop ends.
    void Play(engine::Animation* animation, const std::string& clip, bool useTimeScale,
              std::function<void()> onComplete = {});

    /// The car has been let go, or never needed holding.
    bool carReleased() const { return released_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine PlayRealTime(engine::Handle<engine::Animation> animation, std::string clip,
                                 std::function<void()> onComplete);
    void ShowCar();

    engine::Handle<engine::Animation> _anim;
    bool holding_ = false;   ///< the car is hidden in the ship
    bool released_ = false;
};

}  // namespace grumbold
