// The demo cars on the speed test's track, the config-cache screen, and
// the race whose car the arrow keys move.
#include "engine/imgui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/scenes/TestRace.h"
#include "devtools/debug/DebugSceneView.h"
#include "devtools/debug/MovingCarPlayer.h"
#include "devtools/samples/examples/CameraFollowExample.h"
#include "devtools/samples/SampleScenes.h"
#include "devtools/samples/SampleWorld.h"

namespace {

constexpr float kSpeedTestFinish = 180;
constexpr float kMoverFinish = 420;
/// How far the car mover's camera sees to each side: the test race's view
/// on a 16:9 screen.
constexpr float kMoverHalfWidth = 11 * 16.0f / 9.0f;

void SpeedTestScene(engine::World& w, const char* car, const char* help) {
    SampleWorld::Hills(w, kSpeedTestFinish + 80);
    SampleWorld::SpeedTestFinish(w, kSpeedTestFinish);
    w.templates().Instantiate(car, {2, 2.5f});
    SampleWorld::Camera(w, 7, 1, {2, 2.5f})->AddComponent<CameraFollowExample>();
    w.CreateObject("help")->AddComponent<SampleHelp>()->text = help;
}

/// The car mover's button: the race's interface off.
class HideCanvasButton : public engine::Component {
public:
    engine::Handle<MovingCarPlayer> mover;
    void OnGUI() override {
        const float y = static_cast<float>(world().screen().height) - 100;
        if (engine::GUI::Button({10, y, 140, 44}, "HideCanvas"))
            if (auto* m = mover.Get()) m->HideCanvas();
    }
};

}  // namespace

void RegisterDemoCarScenes(engine::World& world) {
    SampleWorld::RegisterDemoCarTemplates(world);
    world.scenes().Register("Car2DControllerExample", [](engine::World& w) {
        SpeedTestScene(w, "Car2DControllerExample", "Up/Down drive  Left/Right turn  Shift turbo  Space jump  X fire");
    });
    world.scenes().Register("AIControllerExample", [](engine::World& w) {
        SpeedTestScene(w, "AIControllerExample", "The car drives itself to the speed test's finish");
    });
    world.scenes().Register("DebugSceneView", BuildDebugSceneView);
    world.scenes().Register("MovingCarPlayer", [](engine::World& w) {
        grumbold::BuildTestRace(w, kMoverFinish);
        // The rivals come in and drop out by how far along the road the
        // camera sees (its half-height times the screen's aspect): a camera
        // that sees the same stretch of road on every screen shape runs the
        // same race on each.
        if (auto* camera = engine::Camera::main(w); camera && camera->aspect() > 0)
            camera->orthographicSize = kMoverHalfWidth / camera->aspect();
        auto* mover = w.CreateObject("MovingCarPlayer")->AddComponent<MovingCarPlayer>();
        w.CreateObject("hide canvas")->AddComponent<HideCanvasButton>()->mover = mover;
    });
}
