#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class Text;
class Animation;
}  // namespace engine

/// The transit scene "Preloader": the caption and car of the active
/// location, three dots one after another, and, on the road from the garage
/// into a race, the number of the level being loaded.
class Preloader : public engine::Component {
public:
    engine::Handle<engine::Object> egyptText, pompeiText, antarcticaText, transilvaniaText, nemesisText;
    engine::Handle<engine::Text> levelLabel;  ///< its text holds "*" where the number goes
    std::vector<engine::Handle<engine::Object>> carsSprites = std::vector<engine::Handle<engine::Object>>(2);
    engine::Handle<engine::Animation> PackLabelAnim;
    std::vector<engine::Handle<engine::Object>> dots = std::vector<engine::Handle<engine::Object>>(3);

    void Start() override;
    void SetPreloader(int location);
    engine::Routine StartAnim();

private:
    engine::Routine Run();
};
