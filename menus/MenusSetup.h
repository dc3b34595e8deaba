#pragma once

namespace engine {
class World;
}

/// Registers the menus' templates and scenes in the world.
void RegisterMenus(engine::World& world);
