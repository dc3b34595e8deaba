/*
 * Measures the frame rate per sampling period and draws it in a small draggable window. Update
 * adds up the rate of each frame, the routine started in Start turns the sums into texts and a
 * tint through Sample, and OnGUI draws them. Sample clears the period's sums but not the totals
 * behind the average.
 */
#include "devtools/debug/module/HUDFPS.h"

#include "engine/imgui/Gui.h"
#include "engine/scene/World.h"
#include "devtools/debug/DebugFacade.h"

#include <algorithm>
#include <cstdio>

namespace Plonkar::DebugModule::FPS {

engine::Color HUDFPS::RateColor(float rate) {
    if (rate >= 50) return engine::Color(0, 1, 0);
    if (rate > 30) return engine::Color(1, 0.92f, 0.016f);
    return engine::Color(1, 0, 0);
}

std::string HUDFPS::Caption() const {
    return (sFPS.empty() ? "--" : sFPS) + " FPS\n" + (sFPSavr.empty() ? "--" : sFPSavr) + " AVR";
}

void HUDFPS::Start() { StartRoutine(Sampling()); }

void HUDFPS::Update() {
    const double delta = world().time().deltaTime;
    if (delta <= 0) {
        // Time stands still: no rate to show, and none to count.
        sFPS.clear();
        color = engine::Color::White();
        return;
    }
    // Dividing the time scale by the scaled delta gives the real rate: at half speed a delta of
    // 0.01 s means 0.5 / 0.01 = 50 frames per second.
    accum += static_cast<float>(world().time().timeScale / delta);
    ++frames;
}

engine::Routine HUDFPS::Sampling() {
    for (;;) {
        Sample();
        co_await engine::WaitSeconds(frequency);
    }
}

void HUDFPS::Sample() {
    // Also the case on the routine's first pass if no frame has been counted yet; it avoids
    // dividing by zero and leaves the texts alone.
    if (frames == 0) return;  // no frame in which time ran
    const float rate = accum / static_cast<float>(frames);
    // The fraction is cut before summing, so 59.9 counts as 59, and the average below is again an
    // integer division.
    iFPStotal += static_cast<int>(rate);
    ++samples_;
    char text[64];
    // The clamp bounds the number of decimals, and snprintf cuts the text to the buffer in any
    // case.
    std::snprintf(text, sizeof text, "%.*f", std::clamp(nbDecimal, 0, 10), static_cast<double>(rate));
    sFPS = text;
    sFPSavr = std::to_string(iFPStotal / samples_);
    color = RateColor(rate);
    accum = 0;
    frames = 0;
}

engine::Rect HUDFPS::OnScreen(engine::Rect r) const {
    const auto& screen = world().screen();
    // The inner max keeps the upper limit from falling below 0 when the window is larger than the
    // screen, since clamp needs its limits in order.
    r.x = std::clamp(r.x, 0.0f, std::max(0.0f, static_cast<float>(screen.width) - r.width));
    r.y = std::clamp(r.y, 0.0f, std::max(0.0f, static_cast<float>(screen.height) - r.height));
    return r;
}

void HUDFPS::OnGUI() {
    const auto& screen = world().screen();
    const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    // Only the position comes from startRect; the size is worked out anew each time. A height of
    // 1080 gives a window of 216 x 108.
    engine::Rect r{startRect.x, startRect.y, height / 5, height / 10};
    if (!placed_) {
        // On a narrow screen the first place would cover the bar's buttons: under the bar instead.
        const engine::Rect bar = DebugFacade::BarRect(screen.width, screen.height);
        // Checked once only, so a window the user later drags over the bar is not pushed away
        // again.
        if (r.xMax() > bar.x && r.x < bar.xMax() && r.y < bar.yMax()) r.y = bar.yMax() + 4;
        placed_ = true;
    }
    r = OnScreen(r);
    engine::Color& tint = engine::GUI::color();
    // The tint is shared by whatever is drawn afterwards, so the old value is kept here and put
    // back after the window.
    const engine::Color before = tint;
    tint = updateColor ? color : engine::Color::White();
    startRect = engine::GUI::Window(0, r, [&](int) {
        // A copy: the skin's label style serves every other tool too.
        engine::GuiStyle label = engine::GUI::skin().label;
        label.fixedHeight = height / 10;
        label.fontSize = static_cast<float>(static_cast<int>(height / 30));
        label.alignment = engine::TextAnchor::MiddleCenter;
        engine::GUI::Label({0, 0, r.width, r.height}, Caption(), &label);
        // The drag area is as large as the screen, which covers the whole window, so it can be
        // grabbed at any point.
        if (allowDrag) engine::GUI::DragWindow({0, 0, width, height});
    }, "");
    tint = before;
    // The drag may have moved the window past an edge, so the new position is limited before it is
    // kept for the next call.
    startRect = OnScreen(startRect);
}

}  // namespace Plonkar::DebugModule::FPS
