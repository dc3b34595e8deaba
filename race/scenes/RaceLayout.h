#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"

#include <string>
#include <vector>

namespace grumbold {

/// What a spawn marker stands for: where a rival, a coin, a pickup or a
/// breakable level object goes once the race fills the scene, or a zone of
/// the first race's tutorial steps.
enum class SpawnKind { Rival, Coin, Pickup, Obstacle, TutorialBalance, TutorialNitro, TutorialRocket };

const char* SpawnKindName(SpawnKind kind);
bool ParseSpawnKind(const std::string& name, SpawnKind& out);

struct LayoutSpawn {
    SpawnKind kind = SpawnKind::Coin;
    engine::Vec2 at;
};

/// Spawn markers switched on or off together by the level's difficulty:
/// tag "" (always there), "Objects_Medium" or "Objects_Hard".
struct LayoutGroup {
    std::string tag;
    std::vector<LayoutSpawn> spawns;
};

/// A stretch of ground: its top edge left to right, down to a flat bottom.
struct LayoutSegment {
    std::vector<engine::Vec2> points;
    float bottom = -60;
    bool solid = true;  ///< false: decoration only, nothing drives on it
};

/// A scenery sprite.
struct LayoutDecor {
    std::string sprite;
    engine::Vec2 at;
    float scale = 1;
    bool front = false;  ///< drawn over the cars
};

/// How the location looks.
struct LayoutLook {
    engine::Color skyTop = engine::Color::Bytes(63, 127, 214);
    engine::Color skyBottom = engine::Color::Bytes(191, 227, 255);
    std::string earth = "earth_1";
    std::string edge = "edge_1";
    engine::Color deep = engine::Color::Bytes(70, 44, 28);
    engine::Color hills = engine::Color::Bytes(120, 170, 140);  ///< the far hills' colour
    float cameraSize = 11;
};

/// A race scene as data: terrain, start and finish, spawn markers, scenery.
struct RaceLayout {
    std::string scene;     ///< "<pack>_<base level>"
    int location = 1;
    bool arena = false;
    LayoutLook look;
    engine::Vec2 start;
    engine::Vec2 finish;
    std::vector<LayoutSegment> segments;
    std::vector<LayoutGroup> groups;
    std::vector<LayoutDecor> decor;
};

}  // namespace grumbold
