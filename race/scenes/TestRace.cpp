/*
 * Sets up a race in code, with no layout file: a hill track, tagged start and finish objects, a
 * camera and, after the rest, the race manager.
 */
#include "race/scenes/TestRace.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "vehicles/sim/TestTracks.h"

namespace grumbold {

void BuildTestRace(engine::World& w, float finishX) {
    // The track is asked for 200 past the finish: a finishX of 300 passes 500.
    BuildTestTrack(w, TestTrack::Hills, finishX + 200);
    engine::Object* start = w.CreateObject("Start");
    start->SetTag("Start");
    start->SetPosition({0, 0});
    engine::Object* finish = w.CreateObject("Finish");
    finish->SetTag("Finish");
    finish->SetPosition({finishX, 0});
    engine::Object* camera = w.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->orthographicSize = 11;
    cam->backgroundColor = engine::Color::Bytes(142, 196, 232);
    w.CreateObject("RaceManager")->AddComponent<RaceManager>();
}

}  // namespace grumbold
