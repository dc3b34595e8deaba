#pragma once
#include "vehicles/skin/NEWCar2DSkinerModuleBase.h"

namespace engine {
class Object;
}

namespace grumbold {

/// Base of a rival car's looks: the same part classes and sprite-name rules
/// as the player's skin, held as a plain object by the rival's controller.
/// Only the ghost look differs: a rival keeps its root body.
class Car2DSkinerModuleBase {
public:
    using Body = NEWCar2DSkinerModuleBase::Body;
    using Wheels = NEWCar2DSkinerModuleBase::Wheels;
    using Turbo = NEWCar2DSkinerModuleBase::Turbo;
    using Engine = NEWCar2DSkinerModuleBase::Engine;

    struct Rendering : NEWCar2DSkinerModuleBase::Rendering {
        /// Half-transparent white, drawn behind, every body kinematic and
        /// every collider off; the root's body stays.
        static void GhostAlpha(engine::Object* root);
    };

    virtual ~Car2DSkinerModuleBase() = default;
};

}  // namespace grumbold
