// A window is never larger than its display's usable area: fitted keeping
// its shape, centred, at start and when it comes onto another display.
#include "engine/app/WindowFit.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::FitWindowBox;
using engine::WindowBox;

// Tests the fitting of a window in two steps. FitWindowBox is first checked as plain arithmetic,
// from a table of wanted sizes and display areas. Then a real but hidden SDL window is made too
// large, KeepWindowInItsDisplay is handed an event, and the window's size and place are read back
// and compared with what FitWindowBox gives for the same numbers.
struct FitCase {
    const char* what;
    int w, h;
    WindowBox area, expected;
};

// The smaller of the two ratios scales both sides, and parts of a pixel are dropped. 720 x 1280 in
// 1280 x 720 scales by 0.5625 to 405 x 720, and the 875 pixels left over put x at 437. The place
// counts from the area's own corner: 1528 wide in an area of 1600 that starts at 1920 gives 1920 +
// 36.
const FitCase kFitCases[] = {
    {"a wide screen on a smaller display", 2560, 1080, {0, 0, 1280, 720}, {0, 90, 1280, 540}},
    {"a tall screen on a landscape display", 720, 1280, {0, 0, 1280, 720}, {437, 0, 405, 720}},
    {"a screen that fits keeps its size", 1280, 720, {0, 0, 1920, 1080}, {320, 180, 1280, 720}},
    {"exactly the area", 1280, 720, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
    {"a task bar's room left out, a second display's place", 1920, 1080, {1920, 0, 1600, 860},
     {1920 + 36, 0, 1528, 860}},
    {"too wide only", 3000, 500, {0, 0, 1500, 1000}, {0, 375, 1500, 250}},
    {"a display of no known size leaves it as asked", 800, 600, {0, 0, 0, 0}, {0, 0, 800, 600}},
};

TEST(WindowFit, AWindowTooLargeForItsAreaShrinksToItsShapeAndIsCentred) {
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.what);
        const WindowBox got = FitWindowBox(c.w, c.h, c.area);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.w, c.expected.w);
        EXPECT_EQ(got.h, c.expected.h);
        // An area of no size has no bounds to stay within, so only the exact numbers above apply
        // to it.
        if (c.area.w > 0) {
            EXPECT_GE(got.x, c.area.x);
            EXPECT_GE(got.y, c.area.y);
            EXPECT_LE(got.x + got.w, c.area.x + c.area.w);
            EXPECT_LE(got.y + got.h, c.area.y + c.area.h);
            // Whole pixels cannot keep the shape exactly: 1528 x 860 is 1.7767 where 1920 x 1080
            // is 1.7778.
            EXPECT_NEAR(double(got.w) / got.h, double(c.w) / c.h, 0.01) << "the screen's shape";
        }
    }
}

// On the dummy video driver (one display): a window grown past the display
// is fitted again when SDL says it came onto another display or a display
// changed, and left alone for other events or when it fits.
TEST(WindowFit, AWindowComingOntoADisplayItDoesNotFitIsFittedIntoIt) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // SDL's software window renderer, whatever display there is
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const WindowBox area = engine::UsableArea(0);
    // With an empty area FitWindowBox leaves a size as asked, and the steps that expect a fit
    // would show nothing.
    ASSERT_GT(area.w, 100);
    SDL_Window* window = SDL_CreateWindow("fit", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    auto event = [&](Uint32 type, Uint8 what) {
        SDL_Event e{};
        e.type = type;
        // A window event names its window by id; a display event belongs to a display and has none
        // to name.
        if (type == SDL_WINDOWEVENT) {
            e.window.event = what;
            e.window.windowID = SDL_GetWindowID(window);
        } else {
            e.display.event = what;
        }
        return e;
    };
    struct Step {
        const char* what;
        SDL_Event event;
        int width, height;  // the window's size before the event
        bool fitted;
    };
    // Sizes are given relative to the area, so the steps do not depend on how large the dummy
    // display is. The window must exist by now, since event() reads its id.
    const Step steps[] = {
        {"moved onto another display", event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_DISPLAY_CHANGED), area.w * 2, area.h, true},
        {"a display's orientation", event(SDL_DISPLAYEVENT, SDL_DISPLAYEVENT_ORIENTATION), area.w, area.h * 3, true},
        {"a display connected", event(SDL_DISPLAYEVENT, SDL_DISPLAYEVENT_CONNECTED), area.w + 10, area.h + 10, true},
        {"moved within its display", event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED), area.w * 2, area.h, false},
        {"resized", event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED), area.w * 2, area.h, false},
        {"on another display where it fits", event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_DISPLAY_CHANGED), 300, 200, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Size and place are set anew for each step, so that a fit made in one does not carry over
        // into the next.
        SDL_SetWindowSize(window, s.width, s.height);
        SDL_SetWindowPosition(window, 0, 0);
        engine::KeepWindowInItsDisplay(window, s.event);
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        if (!s.fitted) {
            EXPECT_EQ(w, s.width);
            EXPECT_EQ(h, s.height);
            continue;
        }
        // At twice the area's width and its full height, the window should come back at the area's
        // width and half its height, centred.
        const WindowBox expected = FitWindowBox(s.width, s.height, area);
        EXPECT_EQ(w, expected.w);
        EXPECT_EQ(h, expected.h);
        EXPECT_EQ(x, expected.x);
        EXPECT_EQ(y, expected.y);
        EXPECT_LE(w, area.w);
        EXPECT_LE(h, area.h);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
