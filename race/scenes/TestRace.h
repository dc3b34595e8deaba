#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// A short race on the driving tool's rolling hills: "Start" at x = 0,
/// "Finish" at `finishX`, a camera and the race manager, which sets up the
/// active level's race on it (its rivals and mission).
void BuildTestRace(engine::World& w, float finishX);

}  // namespace grumbold
