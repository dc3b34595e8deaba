#pragma once

namespace engine {
class Templates;
}

namespace grumbold {

/// Registers the rivals "Car_Enemy_<pack>_<kind>" (packs 1 to 5, kinds a, b,
/// c and the boss B), their health bar "AIHealthBar" and their turbo flame
/// "enemyturbo".
void RegisterRivalCarTemplates(engine::Templates& templates);

}  // namespace grumbold
