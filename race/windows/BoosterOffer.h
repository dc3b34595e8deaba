#pragma once

namespace engine {
class World;
class Object;
}  // namespace engine

namespace grumbold {

class CanvasWindows;

/// The booster offer panel under `parent` (the race windows overlay),
/// hidden: an opening and a closing animation that run while time stands
/// still, a watch-video button and a close button, tied to `windows`.
void BuildBoosterOffer(engine::World& w, engine::Object* parent, CanvasWindows& windows);

}  // namespace grumbold
