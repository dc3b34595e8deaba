#pragma once

namespace engine {
class World;
}

/// Builds the scene "LevelsViewCanvas": the scrolling level map of the five
/// locations with its cells, road, clouds, car previews and video buttons.
void BuildLevelsViewCanvas(engine::World& w);
