#pragma once

namespace engine {
class Templates;
}

namespace grumbold {

/// Registers the player cars "Car_Player_0" … "Car_Player_4".
void RegisterPlayerCarTemplates(engine::Templates& templates);
/// Registers the cars' effects: "CarExplodion", "Skull", "Spark",
/// "playrturbo", "dragonturbo", "smoke_03" and the bar "PlayerHealthBar (1)".
void RegisterCarEffectTemplates(engine::Templates& templates);

}  // namespace grumbold
