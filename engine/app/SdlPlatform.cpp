#include "engine/app/SdlPlatform.h"

#include "engine/app/AppOptions.h"
#include "engine/app/DisplayLoss.h"
#include "engine/app/WindowFit.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace engine {

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    graphics_.reset();
    for (auto* s : sensors_) SDL_SensorClose(s);
    // Still watched while it goes: a window destroyed from outside fails
    // these requests too.
    if (window_) SDL_DestroyWindow(window_);
    WatchWindow(nullptr);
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
    Graphics::PrepareWindow();
    // Never larger than the display: BACK, the gear and the purse stay in reach.
    const WindowBox area = UsableArea(0);
    const WindowBox fitted = FitWindowBox(options.width, options.height, area);
    const bool known = area.w > 0 && area.h > 0;
    window_ = SDL_CreateWindow("Grumbold", known ? fitted.x : int(SDL_WINDOWPOS_CENTERED),
                               known ? fitted.y : int(SDL_WINDOWPOS_CENTERED), fitted.w, fitted.h, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        failure_ = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // Its frame too, once a window manager has put one round it (often
    // only after it is shown; every frame looks again).
    KeepFramedWindowInItsDisplay(window_, frame_);
    graphics_ = Graphics::ForWindow(window_, true);
    if (!graphics_) {
        failure_ = "no renderer for the window";
        return false;
    }
    // After the renderer: making an OpenGL one may make the window anew.
    WatchWindow(window_);
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 30 && mode.refresh_rate <= 480)
        refreshRate_ = mode.refresh_rate;
    world.screen() = {graphics_->width(), graphics_->height()};
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
                if (SDL_Sensor* s = SDL_SensorOpen(i)) sensors_.push_back(s);
    }
    return true;
}

std::string SdlPlatform::rendererDescription() const {
    if (!graphics_) return "none";
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(graphics_->sdl(), &info) != 0) return "unknown";
    std::string text = info.name ? info.name : "unknown";
    text += (info.flags & SDL_RENDERER_SOFTWARE) ? " software" : " accelerated";
    if (info.flags & SDL_RENDERER_PRESENTVSYNC) text += " vsync";
    // Which OpenGL draws for it: a GPU's driver or a software one (llvmpipe).
    if (text.rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* name = get(kGlRenderer)) text += std::string(" gl ") + reinterpret_cast<const char*>(name);
    }
    return text;
}

double SdlPlatform::BeginFrame(World& world) {
    auto* input = world.GetSubsystem<Input>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        KeepWindowInItsDisplay(window_, e);
        if (input) HandleSdlEvent(e, *input, world, state_);
    }
    KeepFramedWindowInItsDisplay(window_, frame_);
    if (state_.minimized) SDL_Delay(16);  // nothing to show: spare the machine
    const std::uint64_t now = SDL_GetPerformanceCounter();
    double dt = 1.0 / 60.0;
    if (last_ != 0) dt = double(now - last_) / double(SDL_GetPerformanceFrequency());
    last_ = now;
    return dt;
}

bool SdlPlatform::EndFrame(World& world) {
    if (graphics_ && !WindowDestroyedFromOutside()) {
        if (state_.exposed || state_.minimized) graphics_->PresentNextFrameWhole();
        state_.exposed = false;
        // What came in while the frame ran is taken in (and stamped) before
        // the frame is shown: a key pressed before a new screen was on the
        // display is then known to be meant for the one before.
        SDL_PumpEvents();
        graphics_->Present();
        world.FramePresented(SDL_GetTicks() / 1000.0);
    }
    if (WindowDestroyedFromOutside()) {
        Log::Warning("the window was destroyed from outside: the game ends as after a close");
        return false;
    }
    Pace();
    return !state_.closeRequested;
}

void SdlPlatform::Pace() {
    // Frames keep to the display's rate. A renderer without vsync, or one
    // whose vsync does not wait (a virtual display has no refresh to wait
    // for), would run as fast as it can; with a vsync that waits the frame
    // already took its period and this waits for nothing. The frames are
    // paced by deadlines a period apart, not by the length of each frame, so
    // the rate stays at the display's, not a little above it.
    const double frequency = double(SDL_GetPerformanceFrequency());
    const auto period = static_cast<std::uint64_t>(frequency / refreshRate_);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0) nextFrame_ = now;
    nextFrame_ += period;  // when this frame's period ends
    if (now >= nextFrame_) {
        // Late: no wait. Behind by more than a frame (a load, a stall), the
        // periods start again from now rather than rushing to catch up.
        if (now - nextFrame_ > period) nextFrame_ = now;
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(double(nextFrame_ - now) / frequency));
}

}  // namespace engine
