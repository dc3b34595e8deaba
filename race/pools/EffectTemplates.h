#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// The pickup bursts the race plays at the player's car: "HealthParticle",
/// "TurboParticle" and "RocketParticle". Each switches itself off when its
/// particles are gone, which hands it back to the pool.
void RegisterRaceEffectTemplates(engine::World& world);

}  // namespace grumbold
