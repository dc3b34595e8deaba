#pragma once

namespace engine {
class World;
}

/// Registers the template "DailyBonusView", the older daily bonus window.
void RegisterDailyBonusViewTemplate(engine::World& world);
