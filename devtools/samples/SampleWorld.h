#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

/// What the test scenes are built from: a camera with a location's
/// background, the driving tool's rolling hills, and the speed test's finish.
namespace SampleWorld {

/// The main camera, `halfHeight` world units up from its centre, with the
/// background of `location` (1..5) under it.
engine::Object* Camera(engine::World& w, float halfHeight, int location = 1, engine::Vec2 at = {0, 2});
/// Rolling hills from x = -40 to `length`, a wall at their end, and the
/// start flag at 0.
void Hills(engine::World& w, float length);
/// The finish of the speed test at x on the hills: its flag standing on the
/// ground and a tall trigger with a `SpeedTestExample`.
engine::Object* SpeedTestFinish(engine::World& w, float x);
/// The height of the test hills' ground at x (their first stretch is flat at 0).
float HillsHeightAt(float x);

/// Flat ground from x = -40 to `length`, and a wall at its end.
void Flat(engine::World& w, float length);
/// A sprite on the sorting layer "Decor_Near" (the scene's props).
engine::Object* Prop(engine::World& w, const char* name, const char* sprite, engine::Vec2 at, float scale = 1);

/// Registers the demo cars "Car2DControllerExample" (the keyboard car, its
/// ghost recorded) and "AIControllerExample" (the car that drives itself).
void RegisterDemoCarTemplates(engine::World& w);

}  // namespace SampleWorld

/// How a scene is driven, in a box along the bottom of the screen.
class SampleHelp : public engine::Component {
public:
    std::string text;
    void OnGUI() override;
};

/// Moves its object round a circle (radius 0 along x: a bob), a turn every
/// `period` seconds of game time; an object with a (kinematic) body travels
/// there by its body.
class Orbit : public engine::Component {
public:
    engine::Vec2 centre;
    engine::Vec2 radius{2, 2};
    float period = 4;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Vec2 At(double time) const;
};
