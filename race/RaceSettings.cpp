/*
 * Checks that a template exists before instantiating it, so callers must be ready for nullptr.
 */
#include "race/RaceSettings.h"

#include "engine/log/Log.h"

namespace grumbold {

engine::Object* InstantiateIfPresent(engine::World& world, const std::string& name, engine::Vec2 position,
                                     engine::Object* parent) {
    if (!world.templates().Has(name)) {
        // Of() creates the settings on first use, so no set-up is needed.
        if (RaceSettings::Of(world).FirstReport(name))
            engine::Log::Warning("template \"" + name + "\" is not in the game yet; skipped");
        return nullptr;
    }
    return world.templates().Instantiate(name, position, 0, parent);
}

}  // namespace grumbold
