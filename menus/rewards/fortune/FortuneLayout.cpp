/*
 * Moves and scales the wheel and its panel for a landscape or portrait screen, again at each
 * LateUpdate, so that a turned screen is followed.
 */
#include "menus/rewards/fortune/FortuneLayout.h"

#include "engine/scene/World.h"

namespace {

constexpr float kPortraitScale = 1.45f;

void Place(engine::Object* o, engine::Vec2 at, float scale) {
    if (!o) return;
    o->SetLocalPosition(at);
    o->SetLocalScale({scale, scale});
}

}  // namespace

void FortuneLayout::Fit() {
    const auto& screen = world().screen();
    // A square screen counts as landscape.
    if (screen.height > screen.width) {
        Place(wheel.Get(), {0, 470}, kPortraitScale);
        Place(panel.Get(), {0, -560}, kPortraitScale);
    } else {
        Place(wheel.Get(), {-250, 0}, 1);
        Place(panel.Get(), {330, 0}, 1);
    }
}
