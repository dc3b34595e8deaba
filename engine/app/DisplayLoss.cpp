#include "engine/app/DisplayLoss.h"

#include "engine/app/ExitCode.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>
#include <unistd.h>

namespace engine {
namespace {

// Xlib's handler takes no user data, so the one handler of the process
// lives here.
std::function<void()>& LastWords() {
    static std::function<void()> lastWords;
    return lastWords;
}

int OnIoError(Display*) {
    if (auto& words = LastWords()) words();
    // Returning would let Xlib exit with 1; nothing of the window is usable.
    _exit(kExitSuccess);
}

}  // namespace

void SetDisplayLostHandler(std::function<void()> lastWords) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    LastWords() = std::move(lastWords);
    XSetIOErrorHandler(LastWords() ? OnIoError : nullptr);
}

}  // namespace engine
