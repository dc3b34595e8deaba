#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// "DebugCheck": the debug module over a menu screen, opened as the settings
/// screen's hidden taps open it (its "CUSTOM" shows a pair of sample
/// dialogs). The store entry "DebugCheck" picks what is open at the start:
/// nothing (the default; a swipe of the configured fingers opens the bar),
/// "open" (the bar with its console and frame-rate window) or "dialog" (the
/// bar and the first sample dialog). A build without the debug tools shows
/// the screen and opens nothing.
void BuildDebugCheck(engine::World& world);

}  // namespace grumbold
