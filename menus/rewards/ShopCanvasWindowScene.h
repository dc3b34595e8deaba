#pragma once

namespace engine {
class World;
}

/// Builds the scene "ShopCanvasWindow": the shop window's canvas with its
/// view, the coins and fuel tabs and the panel's animation.
void BuildShopCanvasWindow(engine::World& w);
