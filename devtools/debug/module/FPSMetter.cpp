/*
 * Counts frames against real time and shows the latest rate beside a running average. A routine
 * does the sampling and OnGUI draws its two results on a button. Show and the button both go
 * through FPS, which stops the old routine and starts another with fresh totals.
 */
#include "devtools/debug/module/FPSMetter.h"

#include "engine/imgui/Gui.h"
#include "engine/scene/World.h"

#include <cmath>

namespace Plonkar::DebugModule::FPS {

engine::Handle<FPSMetter> FPSMetter::_instance;

FPSMetter* FPSMetter::instance() {
    if (auto* live = _instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    auto* object = world->CreateObject(kObjectName);
    world->DontDestroyOnLoad(object);
    _instance = object->AddComponent<FPSMetter>();
    return _instance.Get();
}

void FPSMetter::Show(bool active) {
    gameObject().SetActive(active);
    if (active) FPS();
}

void FPSMetter::FPS() {
    // The old routine must stop first, or two of them would write the same two fields.
    if (fpsEnumerator) StopRoutine(fpsEnumerator);
    FramesPerSec = 0;
    FramesPerLev = 0;
    fpsEnumerator = StartRoutine(Sampling());
}

void FPSMetter::Destroy() { world().Destroy(&gameObject()); }

engine::Routine FPSMetter::Sampling() {
    double elapsed = 0;
    int count = 0, sum = 0;
    std::int64_t frameMark = world().time().frameCount;
    double timeMark = world().time().realtimeSinceStartup;
    for (;;) {
        const auto& time = world().time();
        const double seconds = time.realtimeSinceStartup - timeMark;
        // The period is measured in game time but the rate in real time. The second test also
        // prevents a division by zero when no real time has passed.
        if (elapsed >= kPeriod && seconds > 0) {
            // To the nearest integer, a half to the even neighbour.
            FramesPerSec = static_cast<int>(std::nearbyint(static_cast<double>(time.frameCount - frameMark) / seconds));
            ++count;
            sum += FramesPerSec;
            // Integer division drops the fraction: periods of 60 and 61 give 121 / 2 = 60.
            FramesPerLev = sum / count;
            elapsed = 0;
            frameMark = time.frameCount;
            timeMark = time.realtimeSinceStartup;
        }
        elapsed += time.deltaTime;
        co_await engine::NextFrame();
    }
}

void FPSMetter::OnGUI() {
    if (engine::GUI::Button({0, 30, 100, 100}, std::to_string(FramesPerSec) + " / " + std::to_string(FramesPerLev)))
        FPS();
}

}  // namespace Plonkar::DebugModule::FPS
