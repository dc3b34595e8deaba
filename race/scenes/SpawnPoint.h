#pragma once
#include "engine/scene/Component.h"
#include "race/scenes/RaceLayout.h"

namespace grumbold {

/// A marker in a race scene: the place where a rival, a coin, a pickup or a
/// breakable object goes. It shows nothing and does nothing by itself.
class SpawnPoint : public engine::Component {
public:
    SpawnKind kind = SpawnKind::Coin;
};

}  // namespace grumbold
