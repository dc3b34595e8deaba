#pragma once
#include <functional>

namespace engine {

/// What to do when the X display connection goes away under the window (the
/// server stopped, the window's client killed from outside). Xlib then
/// never returns to the game, so `lastWords` runs inside its error handler
/// and the process ends with exit code 0, as after a close. Null removes it.
/// Does nothing for other video drivers.
void SetDisplayLostHandler(std::function<void()> lastWords);

}  // namespace engine
