#pragma once
#include "engine/app/Platform.h"
#include "engine/app/SdlEvents.h"
#include "engine/app/WindowFit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct _SDL_Sensor;

namespace engine {

/// The game in a resizable SDL window: real frame times, vsync and frames
/// paced at the display's refresh rate (60 Hz when it does not say), input
/// from the window, application pause and focus from the window's state.
class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    bool Init(World& world, const AppOptions& options) override;
    double BeginFrame(World& world) override;
    bool EndFrame(World& world) override;
    bool headless() const override { return false; }
    Graphics* graphics() override { return graphics_.get(); }
    std::string failureReason() const override { return failure_; }
    std::string rendererDescription() const override;

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Graphics> graphics_;
    std::vector<_SDL_Sensor*> sensors_;
    WindowState state_;
    WindowFrame frame_;  ///< the window manager's, as last looked at
    /// Waits for the next frame's deadline at the display's refresh rate.
    void Pace();

    std::uint64_t last_ = 0, nextFrame_ = 0;
    double refreshRate_ = 60;
    bool started_ = false;
    std::string failure_;
};

}  // namespace engine
