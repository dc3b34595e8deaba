#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

namespace grumbold {

/// The place badge "NumberCarPosition", the progress strip's two slider
/// templates and the rocket-hit mini view's dialog "UIMini".
void RegisterRaceWidgetTemplates(engine::World& world);

/// Puts the progress strip and the aim marker on the HUD's panel.
void AddRaceWidgets(engine::World& world, engine::Object& panel);

}  // namespace grumbold
