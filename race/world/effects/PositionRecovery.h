#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace grumbold {

/// Copies another object's local position after every frame.
class PositionRecovery : public engine::Component {
public:
    engine::Handle<engine::Object> Obj;
    void LateUpdate() override {
        if (auto* o = Obj.Get()) transform().SetLocalPosition(o->localPosition());
    }
};

}  // namespace grumbold
