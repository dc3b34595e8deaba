#pragma once
// The tournament button: a click hides the button's parent and opens the
// tournament's first level through the gallery model. The button may come
// up before the model exists, so it wires itself once the model is found.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"

class LevelGalleryModel;

class FORNEMEZIS : public engine::Component {
public:
    engine::Handle<LevelGalleryModel> LGM;
    engine::Handle<engine::Button> POEHALI;
    engine::Handle<engine::Object> Parent;

    void Clic();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Whait();
};
