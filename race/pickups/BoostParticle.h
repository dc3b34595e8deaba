#pragma once
#include "engine/math/Vec2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace grumbold {

/// A pickup's sprite burst: plays each time its object is switched on and
/// switches the object off once every sprite (its children) has faded.
class BoostParticle : public engine::Component {
public:
    using Sprites = std::vector<engine::Handle<engine::SpriteRenderer>>;
    Sprites Effect_1;    ///< stand still
    Sprites Effect_2;    ///< rise from a random start
    Sprites Effect_3_1;  ///< rise
    Sprites Effect_3_2;  ///< sink

    void OnEnable() override { Effect(); }
    void Effect();

private:
    engine::Routine Fade(engine::Handle<engine::SpriteRenderer> sprite);
    engine::Routine Drift(engine::Handle<engine::SpriteRenderer> sprite, engine::Vec2 step, bool offset);
    engine::Routine Watch();
};

}  // namespace grumbold
