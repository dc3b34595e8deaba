/*
 * Translates SDL events, one at a time, into calls on Input and World, with WindowState carrying
 * what has to outlast a single event. Pointer and key events go through small helpers that write a
 * trace line and then push to Input, so both see the same order. Window events update the focus
 * and minimised flags first, and the pause is then worked out from the two together. The caller
 * has to pass the same WindowState throughout, since fingers, focus and tilt are compared with
 * what earlier events left in it.
 */
#include "engine/app/SdlEvents.h"

#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// Sends the pause when the combined result changes, not when one flag does. Losing focus pauses;
// minimising after that sends nothing, nor does restoring while still unfocused; regaining focus
// then resumes.
void UpdatePause(World& world, WindowState& s) {
    bool shouldPause = !s.focused || s.minimized;
    if (shouldPause == s.paused) return;
    s.paused = shouldPause;
    world.SendApplicationPause(shouldPause);
}

// Window input is traced in the words of a script line, so a window session
// reads like a headless one.
std::string Fraction(float pixels, int size) {
    char buf[32];
    // Three significant digits: 100 pixels of 300 give "0.333". A size of zero or less gives "0"
    // instead of a division by zero.
    std::snprintf(buf, sizeof buf, "%.3g", size > 0 ? pixels / static_cast<float>(size) : 0.0f);
    return buf;
}

std::string Point(Vec2 px, const World::Screen& screen) {
    return Fraction(px.x, screen.width) + " " + Fraction(px.y, screen.height);
}

void Down(Input& input, int id, Vec2 px, const World::Screen& screen) {
    Trace::Emit("input", "down " + Point(px, screen) + " " + std::to_string(id));
    input.PushDown(id, px);
}

// Moves are traced only while a touch is down: a hovering mouse touches nothing.
void Move(Input& input, int id, Vec2 px, const World::Screen& screen, bool down) {
    if (down) Trace::Emit("input", "move " + Point(px, screen) + " " + std::to_string(id));
    input.PushMove(id, px);
}

void Up(Input& input, int id) {
    Trace::Emit("input", "up " + std::to_string(id));
    input.PushUp(id);
}

// A key keeps the time SDL took it in (its clock is SDL's ticks, the one
// the platform stamps a frame's presentation with).
void Key(Input& input, const std::string& name, bool down, std::uint32_t ticks) {
    Trace::Emit("input", std::string("key ") + (down ? "down " : "up ") + name);
    // SDL's ticks are milliseconds; dividing by a double keeps the fraction, so 2500 becomes 2.5
    // and not 2.
    input.PushKey(name, down, ticks / 1000.0);
}

}  // namespace

void HandleSdlEvent(const SDL_Event& e, Input& input, World& world, WindowState& s) {
    const auto& screen = world.screen();
    switch (e.type) {
        case SDL_QUIT: s.closeRequested = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A repeated loss of focus stops here, so components hear of it once.
                    if (!s.focused) break;
                    s.focused = false;
                    Trace::Emit("input", "focus lost");
                    world.SendApplicationFocus(false);
                    UpdatePause(world, s);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (s.focused) break;
                    s.focused = true;
                    Trace::Emit("input", "focus back");
                    // The reverse of the order on losing focus: there the focus message goes
                    // before the pause, here the resume goes before the focus message.
                    UpdatePause(world, s);
                    world.SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    s.minimized = true;
                    UpdatePause(world, s);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    // Set before the early break, because a window that was covered but never
                    // minimised needs it too: EndFrame reads it to present a whole frame, then
                    // clears it.
                    s.exposed = true;
                    if (!s.minimized) break;
                    s.minimized = false;
                    UpdatePause(world, s);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // A size without area is ignored and the last usable one stays, since finger
                    // positions are scaled by it.
                    if (e.window.data1 > 0 && e.window.data2 > 0) world.screen() = {e.window.data1, e.window.data2};
                    break;
                case SDL_WINDOWEVENT_CLOSE: s.closeRequested = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a finger as a mouse, marked with this id. Without the check one
            // finger would arrive twice, as touch 0 and as its own touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            s.mouseDown = true;
            Down(input, 0, {float(e.button.x), float(e.button.y)}, screen);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Move(input, 0, {float(e.motion.x), float(e.motion.y)}, screen, s.mouseDown);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            s.mouseDown = false;
            Up(input, 0);
            break;
        case SDL_FINGERDOWN: {
            // Ids are not reused while a finger is still down: with touches 1 and 2 held, lifting
            // 1 and touching again gives 3. Numbering restarts at 1 once the map is empty.
            int id = s.nextFinger++;
            s.fingers[static_cast<std::int64_t>(e.tfinger.fingerId)] = id;
            // SDL gives finger positions as fractions of the window, so 0.5 on a screen 1280 wide
            // becomes pixel 640.
            Down(input, id, {e.tfinger.x * screen.width, e.tfinger.y * screen.height}, screen);
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = s.fingers.find(static_cast<std::int64_t>(e.tfinger.fingerId));
            if (it != s.fingers.end())
                Move(input, it->second, {e.tfinger.x * screen.width, e.tfinger.y * screen.height}, screen, true);
            break;
        }
        case SDL_FINGERUP: {
            auto it = s.fingers.find(static_cast<std::int64_t>(e.tfinger.fingerId));
            // A finger with no recorded press has no touch id to release.
            if (it == s.fingers.end()) break;
            Up(input, it->second);
            s.fingers.erase(it);
            if (s.fingers.empty()) s.nextFinger = 1;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats of a held key are dropped, leaving one down and one up.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (e.key.keysym.sym == SDLK_AC_BACK) {
                Key(input, "Escape", down, e.key.timestamp);
                break;
            }
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            // SDL returns an empty name for a key it cannot name; such a key is not reported.
            if (name && *name) Key(input, name, down, e.key.timestamp);
            break;
        }
        case SDL_TEXTINPUT:
            Trace::Emit("input", std::string("text ") + e.text.text);
            input.PushText(e.text.text);
            break;
        case SDL_SENSORUPDATE: {
            SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
            if (sensor && SDL_SensorGetType(sensor) == SDL_SENSOR_ACCEL) {
                // The reading is in metres per second squared, so dividing by gravity gives a tilt
                // in g: about 4.9 becomes 0.5. A hard shake beyond 1 g is held at the ends of the
                // range.
                const float tilt = std::clamp(e.sensor.data[0] / SDL_STANDARD_GRAVITY, -1.0f, 1.0f);
                // The accelerometer reports all the time: a line when the tilt moved
                // by a step a player could feel, not one a sample.
                if (std::abs(tilt - s.tracedTilt) >= 0.05f) {
                    // Compared with the last traced value, not the last sample, so a slow drift
                    // still shows: from 0, a tilt of 0.03 is silent and 0.06 is traced.
                    s.tracedTilt = tilt;
                    Trace::Emit("input", "tilt " + Fraction(tilt, 1));
                }
                input.PushTilt(tilt);
            }
            break;
        }
        default: break;
    }
}

}  // namespace engine
