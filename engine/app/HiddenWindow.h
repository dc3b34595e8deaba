#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Graphics;

/// A window of SDL's dummy video driver, never shown, and a window's
/// renderer on it (SDL's software one): the frames a window draws, drawn
/// again only where they changed, without a display. For measuring what a
/// window repaints, in benchmarks and tests.
class HiddenWindow {
public:
    HiddenWindow(int width, int height);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    /// Null when the window or its renderer could not be made (failure says why).
    Graphics* graphics() const { return graphics_.get(); }
    const std::string& failure() const { return failure_; }

private:
    bool started_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Graphics> graphics_;
    std::string failure_;
};

}  // namespace engine
