#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// "WidgetCheck": a settings window over a menu screen with every widget kind
/// (top bar with counters, fills and a radial timer, toggles, a slider, a
/// scrolled list with pictures made at run time, normal, held and disabled
/// buttons, an animated badge, tweens, the second toolkit's label and sprite,
/// and the debug GUI's window). Tapping "PLAY" traces `widget click PLAY`.
void BuildWidgetCheck(engine::World& world);

}  // namespace grumbold
