#pragma once
#include <string>
#include <utility>

namespace engine {
class Templates;
}

namespace grumbold {

/// Registers the rivals "Car_Enemy_<pack>_<kind>" (packs 1 to 5, kinds a, b,
/// c and the boss B), their health bar "AIHealthBar" and their turbo flame
/// "enemyturbo".
void RegisterRivalCarTemplates(engine::Templates& templates);

/// The collection and the name of the body sprite "Car_Enemy_<pack>_<kind>"
/// is built with; empty names for a rival there is none of.
std::pair<std::string, std::string> RivalBodySprite(int pack, char kind);

}  // namespace grumbold
