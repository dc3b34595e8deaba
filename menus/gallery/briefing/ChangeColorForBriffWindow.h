#pragma once
// Tints the marked images of the level briefing by the kind of the active
// level: the location's boss level (9), a bonus level (above 9) or an
// ordinary one; the tint follows the active level while the window lives.
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Image.h"

#include <cstdint>
#include <vector>

/// Marks an image to tint; it takes its own object's image on its first frame.
class ChangeColorForBriffWindowTrigger : public engine::Component {
public:
    engine::Handle<engine::Image> Images;
    void Start() override { Images = GetComponent<engine::Image>(); }
};

class ChangeColorForBriffWindow : public engine::Component {
public:
    engine::Color ForLevel, ForArena, ForBoses;
    int packStart = 0, levelStart = 0;
    std::vector<engine::Handle<ChangeColorForBriffWindowTrigger>> Images;
    int CountsList = 0;

    /// The tint of a level: ForBoses for level 9, ForArena above it, else ForLevel.
    engine::Color ColorFor(int level) const;

    void Start() override;
    void Update() override;

private:
    engine::Routine ForStart();
    void Apply();
    bool collected_ = false;
};
