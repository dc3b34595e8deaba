/*
 * Registers the development scenes by name and holds the one that exercises scene loading and the
 * preference store. The builders are handed over as callables, so registering a scene builds
 * nothing.
 */
#include "app/DevScenes.h"

#include "app/CoreCheckScenes.h"
#include "app/DebugCheckScene.h"
#include "app/FortuneCheckScene.h"
#include "app/PopupCheckScene.h"
#include "app/RenderCheckScene.h"
#include "app/RewardsCheckScene.h"
#include "app/ShopWindowCheckScene.h"
#include "app/WidgetCheckScene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"

namespace grumbold {
namespace {

// Start launches a routine that adds a second scene, counts the run in the store and loads its own
// scene again, which begins the cycle anew with a fresh component. Update meanwhile stores the
// number of taps.
class EngineCheck : public engine::Component {
public:
    void Start() override { StartRoutine(Run()); }

    void Update() override {
        auto* input = world().GetSubsystem<engine::Input>();
        // Incremented before it is stored, so the first tap writes 1. `taps_` belongs to the
        // component, so after a reload the stored count restarts from 1.
        if (input && input->GetMouseButtonDown(0)) engine::Prefs::Current().SetInt("engine_check_taps", ++taps_);
    }

private:
    engine::Routine Run() {
        for (int i = 0; i < 5; ++i) co_await engine::NextFrame();
        // Additive loading leaves this scene in place, so the routine lives on to do the steps
        // below.
        world().scenes().LoadScene("EngineCheckExtra", engine::LoadSceneMode::Additive);
        co_await engine::WaitSeconds(0.5);
        auto& prefs = engine::Prefs::Current();
        prefs.SetInt("engine_check_runs", prefs.GetInt("engine_check_runs") + 1);
        // Saved before the reload, so the run just counted is already written when the next one
        // reads it.
        prefs.Save();
        co_await engine::WaitSeconds(0.5);
        world().scenes().LoadScene("EngineCheck");
    }
    int taps_ = 0;
};

}  // namespace

void RegisterDevScenes(engine::World& world) {
    world.scenes().Register("EngineCheck", [](engine::World& w) {
        w.CreateObject("engine check")->AddComponent<EngineCheck>();
    });
    world.scenes().Register("EngineCheckExtra", [](engine::World& w) { w.CreateObject("extra"); });
    world.scenes().Register("RenderCheck", BuildRenderCheck);
    world.scenes().Register("AudioCheck", BuildAudioCheck);
    world.scenes().Register("TestLocalization", BuildTestLocalization);
    world.scenes().Register("WidgetCheck", BuildWidgetCheck);
    world.scenes().Register("ShopWindowCheck", BuildShopWindowCheck);
    world.scenes().Register("PopupCheck", BuildPopupCheck);
    world.scenes().Register("FortuneCheck", BuildFortuneCheck);
    world.scenes().Register("RewardsCheck", BuildRewardsCheck);
    world.scenes().Register("DebugCheck", BuildDebugCheck);
}

}  // namespace grumbold
