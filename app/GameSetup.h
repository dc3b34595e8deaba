#pragma once
#include "engine/app/AppOptions.h"

namespace engine {
class Graphics;
class World;
}

namespace grumbold {

/// Registers every scene, template and service of the game in a new world.
void SetUpGame(engine::World& world, const engine::AppOptions& options);

/// The scenes and templates alone: reads no store and writes nothing, so the
/// command line's names can be checked in a scratch world before anything
/// is made. Part of SetUpGame.
void RegisterGameContent(engine::World& world, const engine::AppOptions& options);

/// A world of its own for benchmarks and tests, as a headless run has it:
/// the engine's subsystems (nothing drawn, no sound device), then the game
/// set up for `options` (headless forced). The caller installs the store.
/// With `window`, every frame is drawn into it, as a window run draws.
void SetUpHeadlessWorld(engine::World& world, engine::AppOptions options, engine::Graphics* window = nullptr);

}  // namespace grumbold
