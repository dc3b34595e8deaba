/*
 * Holds the background colours of five locations and puts the pair that suits the race on a
 * material. The table is built on first use and then only read; Apply asks Pick for a top and a
 * bottom colour and writes each to two of the material's colours.
 */
#include "race/world/parallax/CollorForParallax.h"

#include "engine/render/renderers/Material.h"

namespace grumbold {

namespace {

using engine::Color;

// The arguments follow the field order of Currency, since the return fills it by position. A text
// that does not parse becomes white.
CollorForParallax::Currency Entry(const char* lvlTop, const char* lvlBottom, const char* chalTop,
                                  const char* chalBottom, const char* bossTop, const char* bossBottom,
                                  const char* arenaTop, const char* arenaBottom) {
    auto c = [](const char* hex) { return Color::Parse(hex).value_or(Color::White()); };
    return {c(lvlTop), c(lvlBottom), c(chalTop), c(chalBottom), c(bossTop), c(bossBottom), c(arenaTop), c(arenaBottom)};
}

CollorForParallax Made() {
    CollorForParallax r;
    // Per location: meadows, desert, snow, graveyard, the alien world.
    r.Location = {
        Entry("#b8e0a8", "#5f9a58", "#c8c8f0", "#6a6ab0", "#e0a890", "#8a4a3a", "#a8d0e8", "#4a7a9a"),
        Entry("#f5d9a0", "#c08a4a", "#f0c8e0", "#a05a8a", "#f0a070", "#a04a2a", "#f0e0b0", "#b09050"),
        Entry("#e8f4ff", "#8fb4d8", "#d8e0ff", "#7a88c8", "#c0d0f0", "#5a6a9a", "#f0fbff", "#a0c8e0"),
        Entry("#a8a0b8", "#4a4258", "#b0a8d0", "#5a4a88", "#c08080", "#5a2a2a", "#9ab0a0", "#3a5048"),
        Entry("#d0a8f0", "#6a3a9a", "#a8f0e0", "#3a8a7a", "#f0a8c0", "#8a2a5a", "#b8c8f8", "#4a5aa8"),
    };
    return r;
}

}  // namespace

const CollorForParallax& CollorForParallax::instance() {
    static const CollorForParallax record = Made();
    return record;
}

void CollorForParallax::Pick(int pack, int level, bool challenge, Color& top, Color& bottom) const {
    // Set first, so both outputs hold a colour even when the pack has no entry.
    top = bottom = Color::White();
    // The test for pack < 1 comes before the cast to unsigned. With five entries, pack 5 is the
    // last and pack 6 stays white.
    if (pack < 1 || static_cast<std::size_t>(pack) > Location.size()) return;
    const Currency& c = Location[static_cast<std::size_t>(pack - 1)];
    // The challenge is tested before the level, so level 9 of a challenge gets the challenge pair,
    // not the boss pair.
    if (challenge) top = c.ColorChal1Top, bottom = c.ColorChal2Botom;
    else if (level < 9) top = c.ColorLvl1Top, bottom = c.ColorLvl2Botom;
    else if (level == 9) top = c.ColorBoss1Top, bottom = c.ColorBoss2Botom;
    else top = c.ColorArena1Top, bottom = c.ColorArena2Botom;
}

void CollorForParallax::Apply(engine::Material& material, int pack, int level, bool challenge) const {
    Color top, bottom;
    Pick(pack, level, challenge, top, bottom);
    material.SetColor("_Color1", top);
    material.SetColor("_Color2", top);
    material.SetColor("_Color3", bottom);
    material.SetColor("_Color4", bottom);
}

}  // namespace grumbold
