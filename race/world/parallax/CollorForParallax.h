#pragma once
#include "engine/render/Color.h"

#include <vector>

namespace engine {
struct Material;
}

namespace grumbold {

/// The background's colours per location, by the kind of race.
struct CollorForParallax {
    struct Currency {
        engine::Color ColorLvl1Top, ColorLvl2Botom;    ///< levels 1 to 8
        engine::Color ColorChal1Top, ColorChal2Botom;  ///< any level of a challenge
        engine::Color ColorBoss1Top, ColorBoss2Botom;  ///< level 9
        engine::Color ColorArena1Top, ColorArena2Botom;  ///< levels 10 and up
    };
    std::vector<Currency> Location;  ///< entry 0 for pack 1

    static const CollorForParallax& instance();

    /// The pair for the race: Chal in a challenge, else by the level. A pack
    /// without an entry gets white, which leaves the pictures as drawn.
    void Pick(int pack, int level, bool challenge, engine::Color& top, engine::Color& bottom) const;
    /// Writes the race's pair to the material's four corner colours.
    void Apply(engine::Material& material, int pack, int level, bool challenge) const;
};

}  // namespace grumbold
