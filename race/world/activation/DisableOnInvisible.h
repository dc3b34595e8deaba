#pragma once
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace grumbold {

/// Switches its object off once no camera sees any of its renderers: the
/// wrecked parts of a car go when they leave the screen.
class DisableOnInvisible : public engine::Component {
public:
    std::vector<engine::Handle<engine::Renderer>> rends;  ///< collected when first switched on if empty
    void OnEnable() override;

private:
    engine::Routine Watch();
    bool AnyVisible() const;
};

}  // namespace grumbold
