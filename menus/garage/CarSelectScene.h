#pragma once

namespace engine {
class World;
}

/// The car select scene "CarSelect".
void BuildCarSelect(engine::World& w);
