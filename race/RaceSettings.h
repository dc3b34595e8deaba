#pragma once
#include "engine/scene/Subsystem.h"
#include "engine/scene/World.h"

#include <set>
#include <string>

namespace grumbold {

/// What the command line asks of every race of the run, and the templates
/// of later content already reported missing (each is logged once).
class RaceSettings : public engine::Subsystem {
public:
    bool autopilot = false;

    /// True the first time a name is reported.
    bool FirstReport(const std::string& name) { return reported_.insert(name).second; }

    /// The world's settings, made with the defaults when missing.
    static RaceSettings& Of(engine::World& world) {
        if (auto* s = world.GetSubsystem<RaceSettings>()) return *s;
        return *world.AddSubsystem<RaceSettings>();
    }

private:
    std::set<std::string> reported_;
};

/// Builds a template that later content provides; a missing one is logged
/// once per run and gives none.
engine::Object* InstantiateIfPresent(engine::World& world, const std::string& name, engine::Vec2 position = {},
                                     engine::Object* parent = nullptr);

}  // namespace grumbold
