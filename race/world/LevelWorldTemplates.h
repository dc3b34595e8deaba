#pragma once

namespace engine {
class Templates;
}

namespace grumbold {

/// The level world's templates: "Shadow", "Parallax", the decor rows
/// "decor_<location>" and the scrap pieces of the breakable objects and the
/// zombies.
void RegisterLevelWorldTemplates(engine::Templates& templates);

}  // namespace grumbold
