#pragma once
// A world for the rival tests: the vehicle world with the rival templates, a
// camera whose activation window is 37.5 wide each side (size 10, aspect
// 1.5), and, when asked, a race manager whose player car stands still.
#include "engine/render/Camera.h"
#include "race/RaceManager.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/rivals/AIMove.h"
#include "vehicles/rivals/Car2DAIController.h"

#include <string>

namespace rivals_test {

using engine::Vec2;
using grumbold::AIMove;
using grumbold::Car2DAIController;

struct RivalWorld : vehicles_test::VehicleWorld {
    grumbold::RaceManager* race = nullptr;
    engine::Object* camera = nullptr;

    /// A race manager (not yet started) with the player's car standing at x.
    grumbold::Car2DController* Race(float playerX) {
        race = world.CreateObject("RaceManager")->AddComponent<grumbold::RaceManager>();
        auto* car = Car(0, 0, {playerX, 2.2f});
        race->carController = car;
        return car;
    }

    /// The rival `name` ("Car_Enemy_<pack>_<kind>") assembled at race difficulty `difficulty`.
    Car2DAIController* Rival(const std::string& name, Vec2 at, int difficulty = 1) {
        auto* o = world.templates().Instantiate(name, at);
        auto* ai = o ? o->GetComponent<Car2DAIController>() : nullptr;
        if (ai && ai->Init()) ai->Difficuld(difficulty - 1, difficulty - 1, difficulty - 1);
        return ai;
    }

    /// The main camera at x with the activation on it.
    AIMove* Activation(float x) {
        camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->SetPosition({x, 5});
        auto* cam = camera->AddComponent<engine::Camera>();
        cam->orthographicSize = 10;
        cam->aspectOverride = 1.5f;
        return camera->AddComponent<AIMove>();
    }

    /// A stand-in for the player's car: the activation waits for one.
    void PlayerMarker(float x) {
        auto* o = world.CreateObject("player");
        o->SetTag("CarMain");
        o->SetPosition({x, 0});
    }
};

}  // namespace rivals_test
