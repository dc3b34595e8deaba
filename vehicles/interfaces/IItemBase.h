#pragma once
#include "engine/math/Vec2.h"

namespace engine {
class Object;
}

namespace grumbold {

/// A launchable item such as a rocket.
class IItemBase {
public:
    virtual ~IItemBase() = default;
    virtual engine::Object* transform() const = 0;
    virtual void SetTransform(engine::Object* t) = 0;
    virtual float FlyTime() const = 0;
    virtual void SetFlyTime(float v) = 0;
    virtual float AngularSpeed() const = 0;
    virtual void SetAngularSpeed(float v) = 0;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float v) = 0;
    virtual float _damage() const = 0;
    virtual void Set_damage(float v) = 0;
    /// Launches the item from pos towards dir (none: straight on); isAI for a rival's item.
    virtual void Go(engine::Vec2 pos, engine::Object* dir, bool isAI) = 0;
};

}  // namespace grumbold
