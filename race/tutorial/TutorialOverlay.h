#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

namespace grumbold {

class InterfaceView;

/// Builds the tutorial overlay into the race HUD `hud`: the dimming layer,
/// the steps' texts and the tilt picture, and per touch layout of `view` a
/// variant whose highlighted buttons sit over that layout's rotation, turbo
/// and rocket buttons. Call it after the touch buttons are in place.
void BuildTutorialOverlay(engine::World& world, engine::Object& hud, const InterfaceView& view);

}  // namespace grumbold
