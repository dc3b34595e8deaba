#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// Lines its active children up from left to right, `spacing` apart, the
/// row centred in its own rectangle (their heights and vertical places are
/// left as they are). A child with a Text is as wide as its words, so a
/// row of an icon and labels whose numbers change stays centred on its
/// plate; other children keep their width.
class HorizontalLayoutGroup : public Component {
public:
    float spacing = 0;

    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    void Arrange();
};

}  // namespace engine
