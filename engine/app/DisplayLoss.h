#pragma once
#include <functional>

struct SDL_Window;

namespace engine {

/// What to do when the X display connection goes away under the window (the
/// server stopped, the window's client killed from outside). Xlib then
/// never returns to the game, so `lastWords` runs inside its error handler
/// and the process ends with the exit code it returns, as a close would.
/// Null removes it. May be set before the display is opened; other video
/// drivers never call it.
void SetDisplayLostHandler(std::function<int()> lastWords);

/// Watches the game's window for its destruction by another client (a
/// window manager's kill, a tool): the X errors about the window that
/// follow are taken in, not left to end the process, and
/// WindowDestroyedFromOutside() turns true, so the frame loop ends as after
/// a close. Does nothing for other video drivers; null stops watching.
void WatchWindow(SDL_Window* window);
bool WindowDestroyedFromOutside();

}  // namespace engine
