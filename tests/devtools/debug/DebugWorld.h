#pragma once
// A running game for the debug tools' tests: the services' world with input,
// the widgets, the immediate-mode interface and the debug module's
// templates, on a screen of a chosen size, and fingers to drive it.
#include "engine/imgui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "devtools/debug/DebugModuleSetup.h"
#include "tests/services/ServicesFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace debug_test {

class DebugWorldTest : public services_test::ServicesTest {
protected:
    void StartDebugWorld(int width = 1280, int height = 720) {
        StartGame();
        world->screen() = {width, height};
        input = world->AddSubsystem<engine::Input>();
        ui = world->AddSubsystem<engine::UISystem>();
        gui = world->AddSubsystem<engine::GuiSystem>();
        Plonkar::DebugModule::RegisterDebugModule(*world);
    }

    engine::Vec2 At(float fx, float fy) const {
        return {fx * static_cast<float>(world->screen().width), fy * static_cast<float>(world->screen().height)};
    }

    /// A press and a release of finger 0 (the mouse) at a point in pixels.
    void Tap(engine::Vec2 px) {
        input->PushDown(0, px);
        RunFrames(1);
        input->PushUp(0);
        RunFrames(2);
    }

    /// Fingers 1..n put down at the screen fraction `fromY` and moved to
    /// `toY` over a few frames; lifted when `lift` is set.
    void Swipe(int fingers, float fromY, float toY, bool lift = true) {
        for (int f = 1; f <= fingers; ++f) input->PushDown(f, At(0.2f + 0.1f * static_cast<float>(f), fromY));
        RunFrames(1);
        for (int step = 1; step <= 3; ++step) {
            const float y = fromY + (toY - fromY) * static_cast<float>(step) / 3;
            for (int f = 1; f <= fingers; ++f) input->PushMove(f, At(0.2f + 0.1f * static_cast<float>(f), y));
            RunFrames(1);
        }
        if (!lift) return;
        for (int f = 1; f <= fingers; ++f) input->PushUp(f);
        RunFrames(1);
    }

    /// The `window` lines traced for NAME, as "open" and "close".
    std::vector<std::string> WindowLines(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& details : Traced("window"))
            if (details.rfind(name + " ", 0) == 0) out.push_back(details.substr(name.size() + 1));
        return out;
    }

    bool Logged(const std::string& part) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    engine::Input* input = nullptr;
    engine::UISystem* ui = nullptr;
    engine::GuiSystem* gui = nullptr;
};

}  // namespace debug_test
