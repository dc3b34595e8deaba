#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

namespace grumbold {

/// The place badge "NumberCarPosition", the progress strip's two slider
/// templates and the rocket-hit mini view's dialog "UIMini".
void RegisterRaceWidgetTemplates(engine::World& world);

/// Puts the progress strip on the HUD's panel and the aim marker on its root.
void AddRaceWidgets(engine::World& world, engine::Object& hudRoot, engine::Object& panel);

}  // namespace grumbold
