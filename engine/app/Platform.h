#pragma once
#include <string>

namespace engine {

class World;
class Graphics;
struct AppOptions;

/// The face the game runs behind: a window with a real clock, or headless
/// with fixed 1/60 s frames.
class Platform {
public:
    virtual ~Platform() = default;
    /// False when this platform cannot run here (no display ...).
    virtual bool Init(World& world, const AppOptions& options) = 0;
    /// The real length of the frame about to run, in seconds; waits as needed.
    virtual double BeginFrame(World& world) = 0;
    /// After the frame: present it; false when the player closed the window.
    virtual bool EndFrame(World& world) = 0;
    virtual bool headless() const = 0;
    /// Where the window's frames are drawn; null headless.
    virtual Graphics* graphics() { return nullptr; }
    /// Why Init failed, for the one line that says the run goes headless.
    virtual std::string failureReason() const { return {}; }
    /// What draws the frames, as `--timing` names it ("none" headless).
    virtual std::string rendererDescription() const { return "none"; }
};

class HeadlessPlatform : public Platform {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    bool Init(World&, const AppOptions&) override { return true; }
    double BeginFrame(World&) override { return kFrameSeconds; }
    bool EndFrame(World&) override { return true; }
    bool headless() const override { return true; }
};

}  // namespace engine
