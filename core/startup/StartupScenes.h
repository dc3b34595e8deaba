#pragma once

namespace engine {
class World;
}

/// Registers the start-up chain's scenes: "PreSplash" (the boot scene with
/// the consent window), "Splash", "MainPreloader" (tap to continue) and the
/// transit scene "Preloader".
void RegisterStartupScenes(engine::World& world);
