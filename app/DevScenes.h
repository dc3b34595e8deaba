#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// Small scenes for checking the engine by hand and from tests:
/// "EngineCheck" loads "EngineCheckExtra" additively, counts its frames in the
/// store, and reloads itself after a while; "RenderCheck", "AudioCheck" and
/// "TestLocalization" are described where they are built.
void RegisterDevScenes(engine::World& world);

}  // namespace grumbold
