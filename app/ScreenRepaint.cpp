/*
 * Plays a screen in a hidden window for a fixed number of frames and reports how much is painted
 * per frame. The run is made repeatable by its own store, clock, random seed and constant frame
 * step. Frames before the settling time are played but not counted: the renderer's running totals
 * are noted at that point and subtracted at the end. A second function lists the menu screens, and
 * optionally a race, to run this way.
 */
#include "app/ScreenRepaint.h"

#include "app/GameSetup.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/ProgressManager.h"
#include "engine/app/AppOptions.h"
#include "engine/app/HiddenWindow.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

#include <cmath>

namespace grumbold {

namespace {

constexpr double kFrame = 1.0 / 60;
/// 2026-06-01 12:00:00 UTC: a clock of its own, not the machine's.
constexpr double kClockStart = 1780315200;

}  // namespace

ScreenRepaint MeasureScreenRepaint(const ScreenRun& run) {
    ScreenRepaint out;
    engine::HiddenWindow window(run.width, run.height);
    engine::Graphics* g = window.graphics();
    // Returning here is possible without any clean-up, since no global state has been replaced
    // yet.
    if (!g) {
        out.failure = window.failure();
        return out;
    }
    g->SetFillCount(true);
    // This local store is installed globally, so it has to be uninstalled before the function
    // returns.
    engine::PrefsStore store;
    for (const auto& [key, value] : run.prefInts) store.SetInt(key, value);
    engine::Prefs::Install(&store);
    ProgressManager::Reset();
    LanguageRuntime::Current().Reset();
    engine::Random::Shared().Seed(0);
    {
        // The block makes the world go away before the store is uninstalled and while the window
        // still exists.
        engine::World world;
        world.screen() = {run.width, run.height};
        world.clock().SetStart(kClockStart);
        engine::AppOptions options;
        options.width = run.width;
        options.height = run.height;
        options.scene = run.scene;
        options.level = run.level;
        SetUpHeadlessWorld(world, options, g);
        world.scenes().LoadScene(run.scene);
        // Carries out the load at once, so that frame 0 already runs in the requested scene.
        world.scenes().ProcessPendingLoads();
        auto* input = world.GetSubsystem<engine::Input>();
        // Seconds become whole frames by rounding: 1.5 s gives 90.
        const auto settle = static_cast<std::int64_t>(std::lround(run.settleSeconds / kFrame));
        const auto frames = settle + static_cast<std::int64_t>(std::lround(run.measureSeconds / kFrame));
        std::size_t nextTap = 0;
        bool fingerDown = false;
        std::uint64_t repainted = 0, inPart = 0, again = 0;
        engine::Graphics::FillCount filled;
        for (std::int64_t frame = 0; frame < frames; ++frame) {
            // Noted before the frame runs, so the frame numbered settle is the first one counted.
            if (frame == settle) {
                repainted = g->pixelsRepainted(), inPart = g->framesDrawnInPart(), again = g->framesShownAgain();
                filled = g->filled();
            }
            // A tap is pressed in one frame and released in the next. A tap that falls due during
            // the release waits one more frame, and taps must be listed in order of time because
            // only the next one is looked at.
            if (fingerDown) {
                input->PushUp(0);
                fingerDown = false;
            } else if (nextTap < run.taps.size() && double(frame) * kFrame >= run.taps[nextTap].at) {
                const engine::Vec2 p = run.taps[nextTap++].point;
                // Tap points are fractions of the screen: x = 0.5 at a width of 1280 is pixel 640.
                input->PushDown(0, {p.x * float(run.width), p.y * float(run.height)});
                fingerDown = true;
            }
            world.RunFrame(kFrame);
            g->Present();
        }
        out.frames = frames - settle;
        out.inPart = static_cast<std::int64_t>(g->framesDrawnInPart() - inPart);
        out.shownAgain = static_cast<std::int64_t>(g->framesShownAgain() - again);
        // Whatever was neither drawn in part nor shown again was drawn whole.
        out.whole = out.frames - out.inPart - out.shownAgain;
        // At least 1, so that a run with no measured frames does not divide by zero.
        const double n = double(std::max<std::int64_t>(1, out.frames));
        out.repaintedPerFrame = double(g->pixelsRepainted() - repainted) / n;
        out.texturedPerFrame = double(g->filled().textured - filled.textured) / n;
        out.untexturedPerFrame = double(g->filled().untextured - filled.untextured) / n;
        out.blendedPerFrame = double(g->filled().blended - filled.blended) / n;
    }
    // Takes the global pointer off the local store before that is destroyed.
    engine::Prefs::Install(nullptr);
    ProgressManager::Reset();
    return out;
}

std::vector<ScreenRun> MenuScreens(int width, int height, bool race) {
    // A square screen counts as landscape.
    const bool portrait = height > width;
    const std::vector<std::pair<std::string, int>> played = {{"tutorRace", 1}, {"tutorShop", 1}};
    std::vector<ScreenRun> screens = {
        {"gallery", "Levels", "", width, height, played, {}},
        {"Locations", "Locations", "", width, height, {}, {}},
        {"garage", "ShopNew 2", "", width, height, played, {}},
        {"car select", "CarSelect", "", width, height, {{"tutorRace", 1}}, {}},
        // The gear, where the screen's shape puts it.
        {"settings", "Levels", "", width, height, played, {{1.5, portrait ? engine::Vec2{0.956f, 0.021f}
                                                                              : engine::Vec2{0.956f, 0.067f}}}},
    };
    // The wheel over its host screen, spun for free and stopped 0.9 s later:
    // counted from its landing turns to the prize shown.
    ScreenRun wheel{"wheel spinning", "FortuneCheck", "", width, height, {}, {}};
    const engine::Vec2 freeSpin = portrait ? engine::Vec2{0.5f, 0.709f} : engine::Vec2{0.758f, 0.422f};
    // The same spot is tapped twice, 2.4 - 1.5 = 0.9 s apart: first to spin, then to stop.
    wheel.taps = {{1.5, freeSpin}, {2.4, freeSpin}};
    wheel.measureSeconds = 6;
    screens.push_back(wheel);
    // The scene and the level have to match: level 4:12 is raced in scene "4_6".
    if (race) screens.push_back({"race 4:12", "4_6", "4:12", width, height, {{"tutorRace", 1}}, {}});
    return screens;
}

}  // namespace grumbold
