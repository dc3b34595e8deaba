#include "engine/app/SdlPlatform.h"

#include "engine/app/AppOptions.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <cstring>

namespace engine {

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    graphics_.reset();
    for (auto* s : sensors_) SDL_SensorClose(s);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::Init(World& world, const AppOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        failure_ = std::string("no display: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        failure_ = std::string("the video driver \"") + driver + "\" shows nothing";
        return false;
    }
    window_ = SDL_CreateWindow("Grumbold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        failure_ = std::string("no window: ") + SDL_GetError();
        return false;
    }
    graphics_ = Graphics::ForWindow(window_, true);
    if (!graphics_) {
        failure_ = "no renderer for the window";
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(graphics_->sdl(), &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    world.screen() = {graphics_->width(), graphics_->height()};
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
                if (SDL_Sensor* s = SDL_SensorOpen(i)) sensors_.push_back(s);
    }
    return true;
}

double SdlPlatform::BeginFrame(World& world) {
    auto* input = world.GetSubsystem<Input>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (input) HandleSdlEvent(e, *input, world, state_);
    }
    if (state_.minimized) SDL_Delay(16);  // nothing to show: spare the machine
    const std::uint64_t now = SDL_GetPerformanceCounter();
    frameStart_ = now;
    double dt = 1.0 / 60.0;
    if (last_ != 0) dt = double(now - last_) / double(SDL_GetPerformanceFrequency());
    last_ = now;
    return dt;
}

bool SdlPlatform::EndFrame(World&) {
    if (graphics_) graphics_->Present();
    if (!vsync_) {
        // Without vsync, keep to about 60 frames a second.
        const double spent = double(SDL_GetPerformanceCounter() - frameStart_) / double(SDL_GetPerformanceFrequency());
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    return !state_.closeRequested;
}

}  // namespace engine
