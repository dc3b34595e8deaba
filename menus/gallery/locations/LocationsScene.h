#pragma once

namespace engine {
class World;
}

/// Builds the scene "Locations": the menu backdrop and one card per
/// location, laid out in a row on a landscape screen and in a grid on a
/// portrait one.
void BuildLocations(engine::World& w);
