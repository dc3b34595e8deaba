#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "vehicles/Multicast.h"
#include "vehicles/sensing/FlipCounter.h"

#include <cstdint>
#include <vector>

namespace engine {
struct Collision;
}

namespace grumbold {

class CarComponentDamage;
class WheelComponent;

/// The player car's flip sensor: counts full turns in the air and raises
/// OnFlipevent once per flip with the signed count of flips in a row. Body
/// contacts end the row; any contact but a rival's ends a turn short of 255
/// degrees. The race adds it to the player's car when it spawns it.
class CarObserver : public engine::Component {
public:
    using OnFlipDelegate = Multicast<std::int8_t>;

    static inline int NitroForBackFlip = 40;
    static inline int NitroForFrontFlip = 75;

    bool CheckFlip = false;
    bool CheckJump = false;
    float CollCountDownTimer = 0;
    OnFlipDelegate OnFlipevent;

    std::int8_t FlipCountWithDir() const { return counter_.flipCountWithDir; }
    float rotAccum() const { return counter_.rotAccum; }

    void Start() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

private:
    void OnContact(const engine::Collision& collision, bool isWheel);
    engine::Routine FlipRoutine();

    FlipCounter counter_;
    struct BodySubscription {
        engine::Handle<CarComponentDamage> relay;
        int id = 0;
    };
    struct WheelSubscription {
        engine::Handle<WheelComponent> relay;
        int id = 0;
    };
    std::vector<BodySubscription> bodies_;
    std::vector<WheelSubscription> wheels_;
};

}  // namespace grumbold
