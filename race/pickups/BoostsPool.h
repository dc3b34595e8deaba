#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Handle.h"
#include "race/pickups/Boosts.h"

#include <map>
#include <vector>

namespace engine {
class Object;
class World;
}

namespace grumbold {

/// Pickups handed out at a point (the flip bonus). Never made as an object;
/// the map lasts for the process, its objects belong to the race scene that
/// made them, and handles make entries of a finished scene read as gone.
class BoostsPool {
public:
    using Entries = std::vector<engine::Handle<engine::Object>>;

    /// A pickup of the kind with the amount at the point; StartActive takes it at once.
    static engine::Object* AddBoost(Boosts::enBoost Type, float _cost, bool StartActive, engine::Vec2 startpos);
    static engine::Object* Create(Boosts::enBoost Type, float _cost, bool StartActive, engine::Vec2 startpos);
    static void CurrectBoost(engine::Object& boost, float _cost, bool StartActive, engine::Vec2 startpos);

    static std::map<Boosts::enBoost, Entries>& BoostDict();
    /// The template name of a kind: "Coin", "Health", "Nitro", "Rocket"; "" for another value.
    static const char* TemplateName(Boosts::enBoost Type);
};

}  // namespace grumbold
