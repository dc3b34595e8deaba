#pragma once
// Widgets the garage and car select share: the purse in the top bar (coins
// with the add-coins button, fuel or the unlimited sign) and the
// wheel-of-fortune button with its countdown.
#include "engine/math/Vec2.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace engine {
class Image;
class Object;
class World;
}  // namespace engine

namespace garage {

struct Purse {
    engine::Handle<engine::Text> coins, fuel;
    engine::Handle<engine::Button> addCoins;
    engine::Handle<engine::Object> infinity;
};
/// The purse at the top right of a canvas.
Purse BuildPurse(engine::World& w, engine::Object* canvas);

struct FortuneButton {
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> timer;
};
/// The wheel's button at `at` of its parent, its children "Art/Button"
/// (pulsing while a spin is due) and "Art/glow", and its countdown under it.
FortuneButton BuildFortuneButton(engine::World& w, engine::Object* parent, engine::Vec2 at);

/// The purse's fuel: the unlimited sign while fuel is unlimited, else the
/// label with `fuel` (which it holds in both cases).
void ShowFuel(const engine::Handle<engine::Object>& infinity, const engine::Handle<engine::Text>& label,
              const std::string& fuel);
/// The fuel meter's amount, in decimal.
std::string FuelText();

/// A picture fitted inside `box` with its sprite's proportions.
engine::Image* FittedPicture(engine::World& w, const std::string& name, engine::Object* parent,
                             const std::string& sprite, engine::Vec2 at, engine::Vec2 box);

}  // namespace garage
