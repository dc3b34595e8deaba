#pragma once
#include "engine/math/Vec2.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace grumbold {

/// The driving tool's test grounds: flat, rolling hills, a run of kickers,
/// and a bumpy, rocky road. Each starts with a flat stretch around x = 0.
enum class TestTrack { Flat, Hills, Ramp, Rough };

std::optional<TestTrack> ParseTestTrack(std::string_view name);
const char* TestTrackName(TestTrack track);

/// The ground's top edge from x = -40 to `length`, left to right.
std::vector<engine::Vec2> TestTrackProfile(TestTrack track, float length);

/// The ground as a static chain on the layer "Ground", drawn as earth with a
/// grass edge. Returns its root object.
engine::Object* BuildTestTrack(engine::World& world, TestTrack track, float length);

}  // namespace grumbold
