#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace grumbold {

/// Marks an object as casting a ground shadow of `size`. Each time it is
/// switched on it asks the shadow pool for a shadow; switching it off, its
/// own or through a parent, gives the shadow back.
class Shadow : public engine::Component {
public:
    float size = 0;
    engine::Handle<engine::Object> shadow;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine AskWhenSized();
};

}  // namespace grumbold
