#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Object;
}

namespace grumbold {

/// The alive and dead pictures on a rival's slider of the progress strip.
class CarsPositionsEnemyHolder : public engine::Component {
public:
    engine::Handle<engine::Object> ObjAlive;
    engine::Handle<engine::Object> ObjDead;

    void SetDead();
    void SetAlive();
};

}  // namespace grumbold
