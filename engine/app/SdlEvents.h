#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class Input;
class World;

/// What the window has told the game so far: focus, minimised, the pause
/// sent to components, close, and the fingers on the screen.
struct WindowState {
    bool focused = true;
    bool minimized = false;
    bool paused = false;       ///< the application pause last sent
    bool closeRequested = false;
    bool exposed = false;    ///< uncovered since the last frame: what it showed may be gone
    bool mouseDown = false;  ///< the left button, touch 0
    float tracedTilt = 0;    ///< the tilt the last trace line gave
    std::map<std::int64_t, int> fingers;  ///< SDL finger id -> touch id (the mouse is 0)
    int nextFinger = 1;
};

/// Turns one SDL event into the game's input and application events:
/// the mouse as touch 0, fingers as touches 1.., keys by SDL's names, the
/// Android back key as "Escape", the accelerometer as tilt; focus lost or
/// minimised pauses the application, focus back (and not minimised) resumes
/// it; a window resize changes the world's screen; closing asks to quit.
/// Every input and focus event is traced as an `input` line in the words
/// of a script line (points as screen fractions). Keys keep the time SDL
/// took them in, in seconds of SDL's ticks.
void HandleSdlEvent(const SDL_Event& event, Input& input, World& world, WindowState& state);

}  // namespace engine
