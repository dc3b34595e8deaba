#include "engine/app/DisplayLoss.h"

#include "engine/app/ExitCode.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstring>
#include <unistd.h>

namespace engine {
namespace {

// Xlib's handler takes no user data, so the one handler of the process
// lives here.
std::function<int()>& LastWords() {
    static std::function<int()> lastWords;
    return lastWords;
}

int OnIoError(Display*) {
    auto& words = LastWords();
    // Returning would let Xlib exit with 1; nothing of the window is usable.
    _exit(words ? words() : kExitSuccess);
}

// The window watched, the handler it was before ours, and whether the
// window has gone.
struct Watch {
    Display* display = nullptr;
    unsigned long window = 0;
    XErrorHandler previous = nullptr;
    std::atomic<bool> gone{false};
};
Watch& TheWatch() {
    static Watch watch;
    return watch;
}

int OnXError(Display* display, XErrorEvent* error) {
    Watch& w = TheWatch();
    // Every request about the window fails once it is destroyed: drawing,
    // presenting, its properties. Those are the window's end, not the game's.
    if (w.window != 0 && error->resourceid == w.window) {
        w.gone = true;
        return 0;
    }
    return w.previous ? w.previous(display, error) : 0;
}

bool IsX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

}  // namespace

void WatchWindow(SDL_Window* window) {
    Watch& w = TheWatch();
    if (window) w.gone = false;
    if (!window) {
        if (w.window != 0) {
            // The errors the window's last requests still have coming are
            // taken in here, before the handler goes.
            XSync(w.display, False);
            XSetErrorHandler(w.previous);
        }
        w.window = 0;
        w.display = nullptr;
        return;
    }
    if (!IsX11()) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    const bool installed = w.window != 0;
    w.window = static_cast<unsigned long>(info.info.x11.window);
    w.display = info.info.x11.display;
    if (!installed) w.previous = XSetErrorHandler(OnXError);
}

bool WindowDestroyedFromOutside() { return TheWatch().gone.load(); }

void SetDisplayLostHandler(std::function<int()> lastWords) {
    // Set before the video driver is chosen: Xlib calls it only for its own
    // connections, so under another driver it is never heard of.
    LastWords() = std::move(lastWords);
    XSetIOErrorHandler(LastWords() ? OnIoError : nullptr);
}

}  // namespace engine
