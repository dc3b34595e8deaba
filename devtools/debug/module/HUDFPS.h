#pragma once
#include "engine/imgui/GuiStyle.h"
#include "engine/math/Rect.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace Plonkar::DebugModule::FPS {

/// The debug bar's frame-rate window: the rate of the last sampling period
/// and the average of the periods so far, tinted green from 50, yellow above
/// 30, red below; it can be dragged anywhere on the screen. While the game's
/// time stands still (a frame delta of 0: the pause) it shows no rate, and
/// it shows one again from the first period after time runs.
class HUDFPS : public engine::Component {
public:
    /// Where the window is, moved by dragging; its size follows the screen.
    engine::Rect startRect{10, 40, 75, 50};
    bool updateColor = true;
    bool allowDrag = true;
    float frequency = 0.5f;  ///< seconds of game time per sample
    int nbDecimal = 1;
    float accum = 0;   ///< rates of the period's frames, summed
    int iFPStotal = 0; ///< the periods' rates, truncated and summed
    int frames = 0;    ///< frames of the period
    engine::Color color = engine::Color::White();
    std::string sFPS, sFPSavr;
    engine::GuiStyle style;  ///< not used

    /// The tint of a rate.
    static engine::Color RateColor(float rate);
    /// What the window shows: "60.0 FPS\n60 AVR", "--" where there is no rate.
    std::string Caption() const;

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    engine::Routine Sampling();
    void Sample();
    engine::Rect OnScreen(engine::Rect r) const;

    int samples_ = 0;
    bool placed_ = false;
};

}  // namespace Plonkar::DebugModule::FPS
