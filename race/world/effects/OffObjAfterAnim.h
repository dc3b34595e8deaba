#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/animation/Animator.h"

#include <string>

namespace grumbold {

/// Plays an animator state, then switches an object off when the state that
/// was playing has had its length in real time.
class OffObjAfterAnim : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Object> G_O;
    void Deativator(const std::string& state);

private:
    engine::Routine PlayThenOff(std::string state);
};

}  // namespace grumbold
