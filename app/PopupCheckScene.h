#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// "PopupCheck": the menus' small windows over a menu screen. The store entry
/// "PopupCheck" picks one: "gold" (the reward pop-up announcing 500 coins,
/// the default), "novideo" (the no-video window) or "rateus" (the rate window
/// with three stars chosen).
void BuildPopupCheck(engine::World& world);

}  // namespace grumbold
