#pragma once

namespace engine {
class World;
}

/// Builds the scene "Levels": the backdrop, the gallery's controller and the
/// overlay it fades in; the map and the windows come as additive scenes.
void BuildLevels(engine::World& w);
