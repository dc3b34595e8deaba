#pragma once
// The mission icons a screen shows, one case per mission kind and the boss
// of every location, drawn side by side on the windows' panel colour, for
// comparing with a golden picture: the briefing and the pause window share
// theirs.
#include "core/data/LevelData.h"
#include "engine/ui/widgets/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "race/windows/CanvasWindows.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/Png.h"
#include "tests/support/RunGame.h"

#include <SDL.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

struct MissionIconCase {
    const char* name;
    SerializableClasses::LevelData::Mission mission;
    int location;
};

inline std::vector<MissionIconCase> MissionIconCases() {
    using M = SerializableClasses::LevelData::Mission;
    return {{"coins", M::Coins, 1},        {"kills", M::Kills, 1},           {"flips", M::Flips, 1},
            {"time", M::Time, 1},          {"place", M::Place, 1},           {"ram", M::Ram, 1},
            {"obstacles", M::Obstacles, 1}, {"boss of location 1", M::KillBoss, 1},
            {"boss of location 2", M::KillBoss, 2}, {"boss of location 3", M::KillBoss, 3},
            {"boss of location 4", M::KillBoss, 4}, {"the tournament's boss", M::KillBoss, 5}};
}

/// The sprites of the pictures switched on in the sets of a window's mission pictures.
inline std::vector<std::string> ShownMissionPictures(
    std::initializer_list<const grumbold::CanvasWindows::RaceMissionImages*> sets) {
    std::vector<engine::Object*> shown;
    for (const auto* set : sets) {
        for (auto* o : set->Singles())
            if (o->activeSelf()) shown.push_back(o);
        for (const auto& boss : set->Boss)
            if (boss.Get() && boss->activeSelf()) shown.push_back(boss.Get());
    }
    std::vector<std::string> sprites;
    for (auto* o : shown)
        if (auto* image = o->GetComponent<engine::Image>()) sprites.push_back(image->sprite);
    return sprites;
}

/// The windows' mission pictures are this size; the HUD's mission box icons are smaller.
constexpr int kMissionIconSize = 84;

/// Each cell's sprites drawn over each other, the cells side by side, each
/// `size` square.
inline Picture DrawMissionIcons(const std::vector<std::vector<std::string>>& cells, int size = kMissionIconSize) {
    Picture out;
    auto g = engine::Graphics::Offscreen(size * static_cast<int>(cells.size()), size);
    if (!g) return out;
    g->Clear(engine::Color::Bytes(38, 54, 80));
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (const auto& sprite : cells[i]) g->DrawSprite(sprite, {float(i) * size, 0, float(size), float(size)});
    out.width = g->width();
    out.height = g->height();
    out.rgba = g->ReadPixels();
    return out;
}

/// Empty when the picture is the golden one of that name in the fixtures'
/// render folder (small differences of rounding pass), else what differs;
/// the picture drawn is then kept in a temporary folder, to look at or to
/// take as the new golden.
inline std::string AgainstGolden(const Picture& drawn, const std::string& name) {
    const std::string golden = std::string(GRUMBOLD_FIXTURES) + "/render/" + name;
    Picture want;
    std::string why;
    if (!LoadPng(golden, want)) why = "no golden picture " + golden;
    else if (DifferingShare(drawn, want, 24) >= 0.002) why = "the icons differ from " + golden;
    else return {};
    const std::string kept = (TempDir("mission-icons") / name).string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(drawn.rgba.data()), drawn.width,
                                                        drawn.height, 32, drawn.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s && IMG_SavePNG(s, kept.c_str()) == 0) why += "; drawn: " + kept;
    if (s) SDL_FreeSurface(s);
    return why;
}

}  // namespace testing_support
