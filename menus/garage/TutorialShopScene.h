#pragma once

namespace engine {
class World;
}

class UIShopView;

/// The shop tutorial's overlay over the garage, linked to the garage's view.
void BuildTutorialShop(engine::World& w, UIShopView& view);
