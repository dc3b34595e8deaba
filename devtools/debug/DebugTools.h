#pragma once

namespace Plonkar::DebugModule {

/// Opens the debug module with the cheat menu behind its "CUSTOM" button,
/// as the settings screen's hidden taps on its credits page do: the panel
/// exists from then on, and a swipe opens its bar. False, and nothing
/// opens, in a build without the debug tools.
bool OpenDebugWithCheats();

/// The testers' shortcut to the same: the store entry "DebugModule" = 1
/// opens the module when the game manager starts. A build without the
/// debug tools ignores the entry.
void OpenDebugFromStore();

/// The store entry of OpenDebugFromStore.
inline constexpr const char* kDebugModuleKey = "DebugModule";

}  // namespace Plonkar::DebugModule
