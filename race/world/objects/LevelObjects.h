#pragma once
#include "engine/math/Vec2.h"

#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace grumbold {

struct RaceLayout;

/// A breakable level object in the location's look (every third one of a
/// second kind) standing at `at` under `parent`: a light body on the layer
/// "LevelObject" with an ObjectActor that counts toward the obstacles
/// mission, and a shadow. A location outside 1-5 gets the first one's.
engine::Object* PlaceLevelObject(engine::World& world, engine::Object* parent, engine::Vec2 at, int number,
                                 int location = 1);

/// The height of the layout's solid ground under x, or `fallback` off it.
/// Objects set down on it do not fall (a fall would break a crate).
float GroundHeightAt(const RaceLayout& layout, float x, float fallback);

/// The same heights as GroundHeightAt, for many lookups in one layout: each
/// solid line's x span is kept, and a line whose points run left to right is
/// searched by halves. The layout must outlive it, unchanged.
class GroundProfile {
public:
    explicit GroundProfile(const RaceLayout& layout);
    float HeightAt(float x, float fallback) const;

private:
    struct Line {
        const std::vector<engine::Vec2>* points;
        float minX, maxX;
        bool rising;  ///< x never falls from one point to the next
    };
    std::vector<Line> lines_;
};

}  // namespace grumbold
