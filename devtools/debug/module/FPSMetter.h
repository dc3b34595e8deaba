#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Plonkar::DebugModule::FPS {

/// A second, plain frame-rate display: a button at the top left showing the
/// frames per second of the last half second and their running average;
/// pressing it starts a fresh average. Nothing in the game opens it.
class FPSMetter : public engine::Component {
public:
    static constexpr const char* kObjectName = "_fps metter instance";
    static constexpr double kPeriod = 0.5;

    int FramesPerSec = 0;
    int FramesPerLev = 0;  ///< the average of the periods so far

    /// The meter, made (and kept across scene loads) on first use; null
    /// without a running game.
    static FPSMetter* instance();
    void Show(bool active);
    /// Starts counting again.
    void FPS();
    void Destroy();

    void OnGUI() override;

private:
    engine::Routine Sampling();
    static engine::Handle<FPSMetter> _instance;
    engine::RoutineId fpsEnumerator = 0;
};

}  // namespace Plonkar::DebugModule::FPS
