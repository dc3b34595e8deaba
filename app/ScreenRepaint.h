#pragma once
// What a screen of the game repaints in a window frame by frame: run in a
// hidden window (SDL's dummy driver and its software renderer), in frames
// of 1/60 s from a fresh store in memory with seed 0, so the same build
// counts the same pixels on every machine.
#include "engine/math/Vec2.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace grumbold {

struct ScreenRun {
    std::string name;   ///< for reports: "car select"
    std::string scene;  ///< the first scene
    std::string level;  ///< P:L of a race, or empty
    int width = 1280, height = 720;
    std::vector<std::pair<std::string, int>> prefInts;
    struct Tap {
        double at = 0;       ///< seconds from the start
        engine::Vec2 point;  ///< screen fractions from the top-left
    };
    std::vector<Tap> taps;
    double settleSeconds = 3;   ///< run before counting: the screen's way in
    double measureSeconds = 4;  ///< counted
};

struct ScreenRepaint {
    std::string failure;  ///< empty once measured
    std::int64_t frames = 0, whole = 0, inPart = 0, shownAgain = 0;
    double repaintedPerFrame = 0;  ///< pixels drawn again, a frame
    /// Pixels the drawings sent fill, a frame: textured, untextured, and of
    /// them blended.
    double texturedPerFrame = 0, untexturedPerFrame = 0, blendedPerFrame = 0;
};

/// Runs the screen and counts the measured frames.
ScreenRepaint MeasureScreenRepaint(const ScreenRun& run);

/// The menu screens a player spends time on, as the README's window table
/// opens them, at one size: the gallery, Locations, the garage, car select,
/// the settings window over the gallery and the wheel of fortune spinning
/// for free and showing its prize; with `race`, race 4:12 too.
std::vector<ScreenRun> MenuScreens(int width, int height, bool race);

}  // namespace grumbold
