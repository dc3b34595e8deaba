/*
 * Keeps a window inside the usable area of its display. The box arithmetic stands apart from the
 * SDL calls, which measure the window and its frame and apply the result. Two entry points decide
 * when to refit: one on display events, one when the frame's borders change.
 */
#include "engine/app/WindowFit.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace engine {

WindowBox FitWindowBox(int width, int height, WindowBox area) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (area.w <= 0 || area.h <= 0) return {area.x, area.y, width, height};
    int w = width, h = height;
    if (w > area.w || h > area.h) {
        // The side that meets the area first sets the scale; the other
        // follows it, rounded down so it never spills over.
        if (std::int64_t(area.w) * height <= std::int64_t(area.h) * width) {
            w = area.w;
            h = static_cast<int>(std::int64_t(height) * area.w / width);
        } else {
            h = area.h;
            w = static_cast<int>(std::int64_t(width) * area.h / height);
        }
        // Rounding down can reach 0 for a very thin window.
        w = std::max(w, 1);
        h = std::max(h, 1);
    }
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

WindowBox UsableArea(int display) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0) return {};
    return {r.x, r.y, r.w, r.h};
}

bool FitWindowIntoItsDisplay(SDL_Window* window, bool centre) {
    if (!window) return false;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) return false;
    WindowBox area = UsableArea(display);
    if (area.w <= 0 || area.h <= 0) return false;
    // The window manager's frame around it takes room too (none without one).
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
        // SDL's position and size leave the frame out, so the area shrinks instead: a 30 pixel
        // title bar turns 1920x1080 into 1920x1050, starting 30 lower.
        area = {area.x + left, area.y + top, std::max(1, area.w - left - right), std::max(1, area.h - top - bottom)};
    }
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return false;
    const bool fits = w <= area.w && h <= area.h;
    if (fits && !centre) return false;
    const WindowBox to = FitWindowBox(w, h, area);
    if (to == WindowBox{x, y, w, h}) return false;
    if (to.w != w || to.h != h) SDL_SetWindowSize(window, to.w, to.h);
    SDL_SetWindowPosition(window, to.x, to.y);
    return true;
}

void KeepWindowInItsDisplay(SDL_Window* window, const SDL_Event& event) {
    const bool moved = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED &&
                       event.window.windowID == SDL_GetWindowID(window);
    if (moved || event.type == SDL_DISPLAYEVENT) FitWindowIntoItsDisplay(window, false);
}

bool KeepFramedWindowInItsDisplay(SDL_Window* window, WindowFrame& known) {
    if (!window) return false;
    WindowFrame now;
    if (SDL_GetWindowBordersSize(window, &now.top, &now.left, &now.bottom, &now.right) != 0 || now == known) return false;
    // Stored even when the window already fits, so the same frame does not cause a refit on later
    // calls. A failed query leaves it as it was.
    known = now;
    return FitWindowIntoItsDisplay(window, false);
}

}  // namespace engine
