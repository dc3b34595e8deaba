#include "race/world/water/WaterPools.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/scenes/RaceLayout.h"
#include "race/world/water/Water.h"

#include <algorithm>
#include <vector>

namespace grumbold {

namespace {

constexpr float kWidth = 10;      ///< the pool's span
constexpr float kFlatness = 0.8f; ///< the most the ground may rise or fall under it
constexpr float kDepth = 0.45f;   ///< water over the ground's highest point

}  // namespace

int PlaceWaterPools(engine::World& world, const RaceLayout& layout) {
    // Arenas are for fighting: their ground stays dry.
    if (layout.arena) return 0;
    std::vector<engine::Vec2> ground;
    for (const auto& s : layout.segments)
        if (s.solid) ground.insert(ground.end(), s.points.begin(), s.points.end());
    const float from = layout.start.x + (layout.finish.x - layout.start.x) / 3;
    const float to = layout.finish.x - 60;
    for (std::size_t i = 0; i < ground.size(); ++i) {
        if (ground[i].x < from) continue;
        if (ground[i].x + kWidth > to) break;
        float lo = ground[i].y, hi = ground[i].y;
        std::size_t j = i;
        while (j + 1 < ground.size() && ground[j + 1].x <= ground[i].x + kWidth) {
            ++j;
            lo = std::min(lo, ground[j].y);
            hi = std::max(hi, ground[j].y);
        }
        if (hi - lo > kFlatness || ground[j].x - ground[i].x < kWidth * 0.9f) continue;
        engine::Object* o = world.CreateObject("Water");
        o->SetPosition({ground[i].x + kWidth / 2, hi + kDepth});
        auto* water = o->AddComponent<Water>();
        water->_Left = -kWidth / 2;
        water->_Width = kWidth;
        water->_Top = 0;
        water->_Bottom = -(kDepth + kFlatness + 0.5f);
        water->Detalization = 3;
        water->Frequency = 2;  // a puddle: it slows the cars, it does not stop them
        return 1;
    }
    return 0;
}

}  // namespace grumbold
