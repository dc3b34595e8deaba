// What each menu screen repaints a frame in a window, held to a bound: a
// screen that starts to repaint more (a glow, a car trembling on its
// springs, rectangles joined wastefully) fails here. The count is of pixels,
// not of time: the screens run in a hidden window in frames of 1/60 s from a
// fresh store, and repaint the same on every machine (bench/bench_repaint
// prints them all, with the pixels their drawings fill).
#include "app/ScreenRepaint.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Bound {
    const char* screen;
    int width, height;
    double mostRepainted;  ///< pixels a frame; about a fifth over today's
    /// Pixels its drawings fill a frame, textured and untextured (0: not held).
    double mostFilled = 0;
};

const Bound kBounds[] = {
    {"gallery", 1280, 720, 25000},     {"Locations", 1280, 720, 0}, {"garage", 1280, 720, 17000},
    {"car select", 1280, 720, 200000}, {"settings", 1280, 720, 25000},
    {"gallery", 720, 1280, 18000},     {"Locations", 720, 1280, 0}, {"garage", 720, 1280, 16000},
    {"car select", 720, 1280, 155000}, {"settings", 720, 1280, 18000},
    // Turning, it repaints the tiles round its disc, not the square its
    // turned corners reach nor the whole screen; and there it draws little
    // but the disc: the disc's opaque middle and the rim's band cover the
    // backdrop, the dimmer and the rim's shadow under them.
    {"wheel spinning", 1280, 720, 257000, 451000}, {"wheel spinning", 720, 1280, 180000, 346000},
};

void PrintTo(const Bound& b, std::ostream* os) { *os << b.screen << " " << b.width << "x" << b.height; }

class ScreenRepaint : public ::testing::TestWithParam<Bound> {};

TEST_P(ScreenRepaint, AScreenAtRestRepaintsNoMoreThanItsBound) {
    const Bound& b = GetParam();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    grumbold::ScreenRun run;
    for (const grumbold::ScreenRun& r : grumbold::MenuScreens(b.width, b.height, false))
        if (r.name == b.screen) run = r;
    ASSERT_EQ(run.name, b.screen);
    const grumbold::ScreenRepaint r = grumbold::MeasureScreenRepaint(run);
    ASSERT_TRUE(r.failure.empty()) << r.failure;
    ASSERT_GT(r.frames, 0);
    EXPECT_EQ(r.whole, 0) << "a frame of a screen at rest drawn whole";
    EXPECT_LE(r.repaintedPerFrame, b.mostRepainted);
    if (b.mostFilled > 0) {
        EXPECT_LE(r.texturedPerFrame + r.untexturedPerFrame, b.mostFilled);
    }
    // A screen that repaints nothing leaves the window's frame as it is.
    if (b.mostRepainted == 0) {
        EXPECT_EQ(r.shownAgain, r.frames);
    }
}

std::string Name(const ::testing::TestParamInfo<Bound>& info) {
    std::string name = info.param.screen;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenRepaint, ::testing::ValuesIn(kBounds), Name);

}  // namespace
