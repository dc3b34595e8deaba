#pragma once

namespace engine {
class World;
}

namespace Plonkar::DebugModule {

/// Registers the debug module's templates: the dialogs' in every build, the
/// console's where the debug tools are built.
void RegisterDebugModule(engine::World& world);

}  // namespace Plonkar::DebugModule
