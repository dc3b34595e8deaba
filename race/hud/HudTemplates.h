#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// The race's HUD canvas "CanvasHUD", the bonus label "BonusMessage" and
/// the race windows' canvas "CanvasWindow".
void RegisterRaceHudTemplates(engine::World& world);

}  // namespace grumbold
