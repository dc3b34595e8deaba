#pragma once

namespace engine {
class World;
}

/// The garage scene "ShopNew 2".
void BuildShopNew(engine::World& w);
