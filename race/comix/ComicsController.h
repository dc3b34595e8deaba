#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class Animation;
}

namespace grumbold {

/// The comic's opening flourishes: five animations played on a fixed
/// timeline in scaled time (0.3 s, then 1 s, 1 s, 1 s and 0.5 s apart).
class ComicsController : public engine::Component {
public:
    std::vector<engine::Handle<engine::Animation>> animationList;

    engine::Routine PlayAnim();
    void LoadLevelsGallery() {}

    void Start() override;
};

}  // namespace grumbold
