#pragma once

struct SDL_Window;
union SDL_Event;

namespace engine {

/// A window's place and size, or a display's area, in desktop pixels.
struct WindowBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowBox&) const = default;
};

/// Where a window of `width` x `height` goes in a display's usable `area`:
/// as large as it is when it fits, else the largest size of the same shape
/// that does; centred in the area either way. An area of no size (the
/// display would not say) leaves the size as asked, at the area's corner.
WindowBox FitWindowBox(int width, int height, WindowBox area);

/// The usable area (without task bars and docks) of a display.
WindowBox UsableArea(int display);

/// Fits the window, its frame counted, into the usable area of the display
/// it is on when it is larger than that area, keeping its shape; with
/// `centre` it is centred there even when it fits. True when it changed.
bool FitWindowIntoItsDisplay(SDL_Window* window, bool centre);

/// After an event that may have put the window on another display (or
/// changed a display), fits it into the one it is on.
void KeepWindowInItsDisplay(SDL_Window* window, const SDL_Event& event);

/// The window manager's frame round a window: its borders' sizes.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const WindowFrame&) const = default;
};

/// A window manager frames a window after it is made (its size comes in an
/// event later still, with no event of SDL's to say so): each time the
/// frame is not `known` (the one last looked at), it becomes known and the
/// window is fitted into its display with it. True when it was fitted.
bool KeepFramedWindowInItsDisplay(SDL_Window* window, WindowFrame& known);

}  // namespace engine
