#pragma once
// Labels that stand side by side as one set (the names on the location
// cards): each is drawn at the size at which the longest of them fits its
// box, so that no name looks smaller than its neighbours.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Text.h"

#include <string>
#include <vector>

class SameTextSize : public engine::Component {
public:
    std::vector<engine::Handle<engine::Text>> texts;

    void LateUpdate() override;

private:
    /// The sizes the labels were designed at, taken on the first look.
    std::vector<float> designed_;
};
