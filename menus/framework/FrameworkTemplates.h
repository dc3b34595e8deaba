#pragma once

namespace engine {
class World;
}

/// Registers the menu framework's templates: "MenuManager" (with the reward
/// pop-up among its dialogs), "GoldPanel", "CanvasNoVideo" and "CanvasRateUs".
void RegisterFrameworkTemplates(engine::World& world);
