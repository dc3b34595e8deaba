#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// "RenderCheck": a still scene that uses every kind of drawing the engine
/// has (layered sprites, numbered sprite variants, a sliced panel, a terrain
/// mesh, a line, world text, particle bursts and a second camera), for the
/// screenshot test and for looking at by eye.
void BuildRenderCheck(engine::World& world);

}  // namespace grumbold
