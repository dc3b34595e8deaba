#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// "ShopWindowCheck": a menu screen hosting the shop window over a demo
/// profile (2450 coins, 32 of 50 fuel refilling, the second location open).
/// The store entry "ShopWindowCheck" picks what opens: "coins" (default),
/// "fuel", "cooldown" (the coins tab with its video cooling down) or
/// "infinite" (the fuel tab of a profile with unlimited fuel). Each change
/// the window reports traces `shop callback COINS`.
void BuildShopWindowCheck(engine::World& world);

}  // namespace grumbold
