/*
 * Builds video, window and renderer in that order, stopping at the first failure with its reason
 * kept, and takes down in reverse whatever was made.
 */
#include "engine/app/HiddenWindow.h"

#include "engine/render/Graphics.h"

#include <SDL.h>

namespace engine {

HiddenWindow::HiddenWindow(int width, int height) {
    // The dummy driver whatever display there is: the same frames on any machine.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure_ = std::string("no video: ") + SDL_GetError();
        return;
    }
    // Set only after the subsystem started, so the destructor never quits one that this object did
    // not start.
    started_ = true;
    window_ = SDL_CreateWindow("hidden", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window_) {
        failure_ = std::string("no window: ") + SDL_GetError();
        return;
    }
    graphics_ = Graphics::ForWindow(window_, false);
    if (!graphics_) failure_ = "no renderer for the window";
    else if (!graphics_->keepsShownFrame()) failure_ = "the window does not keep the frame it shows";
}

HiddenWindow::~HiddenWindow() {
    // The renderer draws on the window, so it must go first.
    graphics_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
