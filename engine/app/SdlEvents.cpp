#include "engine/app/SdlEvents.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

void UpdatePause(World& world, WindowState& s) {
    bool shouldPause = !s.focused || s.minimized;
    if (shouldPause == s.paused) return;
    s.paused = shouldPause;
    world.SendApplicationPause(shouldPause);
}

}  // namespace

void HandleSdlEvent(const SDL_Event& e, Input& input, World& world, WindowState& s) {
    const auto& screen = world.screen();
    switch (e.type) {
        case SDL_QUIT: s.closeRequested = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (!s.focused) break;
                    s.focused = false;
                    world.SendApplicationFocus(false);
                    UpdatePause(world, s);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (s.focused) break;
                    s.focused = true;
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
                    if (!s.minimized) break;
                    s.minimized = false;
                    UpdatePause(world, s);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (e.window.data1 > 0 && e.window.data2 > 0) world.screen() = {e.window.data1, e.window.data2};
                    break;
                case SDL_WINDOWEVENT_CLOSE: s.closeRequested = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.PushDown(0, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.PushMove(0, {float(e.motion.x), float(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.PushUp(0);
            break;
        case SDL_FINGERDOWN: {
            int id = s.nextFinger++;
            s.fingers[static_cast<std::int64_t>(e.tfinger.fingerId)] = id;
            input.PushDown(id, {e.tfinger.x * screen.width, e.tfinger.y * screen.height});
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = s.fingers.find(static_cast<std::int64_t>(e.tfinger.fingerId));
            if (it != s.fingers.end()) input.PushMove(it->second, {e.tfinger.x * screen.width, e.tfinger.y * screen.height});
            break;
        }
        case SDL_FINGERUP: {
            auto it = s.fingers.find(static_cast<std::int64_t>(e.tfinger.fingerId));
            if (it == s.fingers.end()) break;
            input.PushUp(it->second);
            s.fingers.erase(it);
            if (s.fingers.empty()) s.nextFinger = 1;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (e.key.keysym.sym == SDLK_AC_BACK) {
                input.PushKey("Escape", down);
                break;
            }
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            if (name && *name) input.PushKey(name, down);
            break;
        }
        case SDL_TEXTINPUT: input.PushText(e.text.text); break;
        case SDL_SENSORUPDATE: {
            SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
            if (sensor && SDL_SensorGetType(sensor) == SDL_SENSOR_ACCEL)
                input.PushTilt(std::clamp(e.sensor.data[0] / SDL_STANDARD_GRAVITY, -1.0f, 1.0f));
            break;
        }
        default: break;
    }
}

}  // namespace engine
