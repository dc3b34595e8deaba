// The scenes that try out pieces of the race world on their own: ranking,
// the two pools, the cameras, activation, rockets and the screenshot recorder.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/pools/Pool.h"
#include "devtools/samples/testkit/CameraController.h"
#include "devtools/samples/examples/CameraExample.h"
#include "devtools/samples/examples/CameraFollowExample.h"
#include "devtools/samples/testkit/CreateRocket.h"
#include "devtools/samples/examples/ObjectsActivatorExample.h"
#include "devtools/samples/examples/ParticlePoolExample.h"
#include "devtools/samples/examples/RaceManagerExample.h"
#include "devtools/samples/SampleScenes.h"
#include "devtools/samples/SampleWorld.h"
#include "devtools/samples/testkit/SphereController.h"
#include "devtools/samples/testkit/chupscreen.h"
#include "devtools/samples/testkit/test_pool.h"
#include "vehicles/templates/RivalCarDesign.h"

#include <string>

namespace {

using engine::Vec2;
using grumbold::Pool;

void Help(engine::World& w, const char* text) { w.CreateObject("help")->AddComponent<SampleHelp>()->text = text; }

engine::Object* Piece(engine::World& w, const std::string& name, const std::string& sprite, float scale) {
    engine::Object* o = w.CreateObject(name);
    o->SetLocalScale({scale, scale});
    auto* sr = o->AddComponent<engine::SpriteRenderer>(sprite);
    sr->SetSortingLayerName("Particles");
    return o;
}

/// The pool's kinds the race has no pieces of get look-alikes for this scene.
void RegisterMissingScraps(engine::World& w) {
    auto& templates = w.templates();
    // Walks the numbers from 101 to 411 and skips the gaps, which leaves 101 to 104, 201 to 203,
    // 301 to 305 and 401 to 411. A kind added to the pool outside these ranges must be let through
    // here too.
    for (int kind = 101; kind <= 411; ++kind) {
        if ((kind > 104 && kind < 201) || (kind > 203 && kind < 301) || (kind > 305 && kind < 401)) continue;
        const std::string name = Pool::name(static_cast<Pool::Scraps>(kind));
        // A template that is already there wins, so the race's own pieces are kept and building
        // the scene again does not register a name twice.
        if (name.empty() || templates.Has(name)) continue;
        // The first matching limit decides: 203 gets scrap_wood, 404 gets scrap_coffin, and 405 to
        // 411 get fx_spark.
        const char* sprite = kind < 200 ? "scrap_stone" : kind < 300 ? "scrap_wood" : kind < 400 ? "scrap_ice"
                             : kind < 405 ? "scrap_coffin" : "fx_spark";
        // The name is captured by value because the local string is gone by the time the template
        // is used. The sprite pointer can be copied as it is, since it points to a string literal.
        templates.Register(name, [name, sprite](engine::World& world) { return Piece(world, name, sprite, 0.6f); });
    }
}

/// A rival standing on flat ground: its body and wheels, no physics.
engine::Object* StandingRival(engine::World& w, const grumbold::RivalCarDesign& d, float x) {
    const std::string collection = "rivals_" + std::to_string(d.pack);
    engine::Object* root = w.CreateObject("Rival " + std::string(1, d.kind));
    // Lifts the root until the rear wheel touches y = 0: with radius 0.4 and the wheel at -0.3
    // below the root, the root stands at 0.7, the wheel's centre at 0.4 and its lowest point at 0.
    root->SetPosition({x, d.wheelRadius - d.rearWheel.y});
    auto add = [&](const std::string& sprite, Vec2 at, int order) {
        engine::Object* part = w.CreateObject(sprite, root);
        part->SetLocalPosition(at);
        auto* sr = part->AddComponent<engine::SpriteRenderer>(sprite);
        // The parts are drawn from the rival's own pack, which is why the collection is set on
        // each renderer besides the sprite name.
        sr->collection = collection;
        sr->SetSortingLayerName("Car");
        sr->sortingOrder = order;
    };
    // Both wheels use the same sprite, and their order of 20 against the body's 10 puts them in
    // front of it.
    add(d.stem + "_body0.0", d.bodySpriteOffset, 10);
    add(d.stem + "_wheel0.0", d.rearWheel, 20);
    add(d.stem + "_wheel0.0", d.frontWheel, 20);
    return root;
}

void BuildRaceManagerExample(engine::World& w) {
    SampleWorld::Flat(w, 320);
    // On the flat ground, as in a race.
    engine::Object* start = SampleWorld::Prop(w, "Start", "race_start", {0, 0});
    // The road runs on to 320, which leaves 120 units behind the finish for the car to slow down
    // before the end wall.
    engine::Object* finish = SampleWorld::Prop(w, "Finish", "race_finish", {200, 0});
    // Needs the demo car templates, which RegisterDemoCarScenes registers, not this group.
    engine::Object* car = w.templates().Instantiate("Car2DControllerExample", {-4, 2.5f});
    auto* race = w.CreateObject("RaceManagerExample")->AddComponent<RaceManagerExample>();
    race->obj_Start = start;
    race->obj_Finish = finish;
    race->obj_Car = car;
    const auto& rivals = grumbold::RivalCarDesigns();
    // Places the rivals at x = 6, 13 and 20, ahead of the car at -4. The design list must hold at
    // least three entries.
    for (int i = 0; i < 3; ++i) race->obj_enemies.emplace_back(StandingRival(w, rivals[static_cast<std::size_t>(i)], 6.0f + 7 * i));
    SampleWorld::Camera(w, 7, 1, {0, 2.5f})->AddComponent<CameraFollowExample>();
    Help(w, "Start Race, then Up drives the car past the rivals; Restart loads the scene again");
}

void BuildTestPool(engine::World& w) {
    // Comes first, so that the names of all the listed kinds can be instantiated before the pool
    // component exists.
    RegisterMissingScraps(w);
    SampleWorld::Camera(w, 6, 2, {2, 3});
    SampleWorld::Flat(w, 60);
    engine::Object* point = w.CreateObject("dynamicPoint");
    point->SetPosition({5, 2.5f});
    point->AddComponent<engine::SpriteRenderer>("fx_spark")->SetSortingLayerName("Forward");
    // The orbit takes its centre from the position set above, so the point circles (5, 2.5),
    // between x 3.5 and 6.5 and y 1.5 and 3.5. It has no body, so it moves in Orbit::Update.
    point->AddComponent<Orbit>()->radius = {1.5f, 1};
    auto* pool = w.CreateObject("test_pool")->AddComponent<test_pool>();
    pool->dynamicPoint = point;
    Help(w, "Each button spawns that explosion, or throws that scrap kind");
}

void BuildParticlePoolExample(engine::World& w) {
    SampleWorld::Camera(w, 6, 3, {0, 2});
    SampleWorld::Flat(w, 60);
    // The particle this scene uses is registered as a template in RegisterTestScenes, not here.
    w.CreateObject("ParticlePoolExampleCall")->AddComponent<ParticlePoolExampleCall>();
    Help(w, "Animate: a spark at the origin; the second Animate throws one up");
}

void BuildCameraController(engine::World& w) {
    SampleWorld::Hills(w, 600);
    engine::Object* camera = SampleWorld::Camera(w, 7, 1, {0, 3});
    camera->AddComponent<CameraController>();
    Help(w, "Arrows move the camera; type a location 1-5 and press SetLocation");
}

// One builder for two scenes that differ in the camera's component and the help text; the road,
// the car and the camera's starting place are the same, so the two can be compared.
void BuildCameraExample(engine::World& w, bool follow) {
    SampleWorld::Hills(w, 400);
    w.templates().Instantiate("AIControllerExample", {2, 2.5f});
    engine::Object* camera = SampleWorld::Camera(w, 7, 1, {6, 3});
    if (follow) camera->AddComponent<CameraFollowExample>();
    else camera->AddComponent<CameraExample>();
    Help(w, follow ? "The camera copies the car's position" : "Look-ahead and zoom bound to the car, not stepped");
}

void BuildObjectsActivatorExample(engine::World& w) {
    SampleWorld::Flat(w, 420);
    const char* props[] = {"tree", "rock", "sign"};
    for (int i = 0; i < 60; ++i) {
        // The props run from x = -20 to 334 in steps of 6, with a coin halfway between neighbours,
        // the last at 337. All of it lies on the 420 units of ground; more items or wider steps
        // need a longer road.
        const float x = 6.0f * static_cast<float>(i) - 20;
        SampleWorld::Prop(w, props[i % 3], props[i % 3], {x, 1.0f});
        w.templates().Instantiate("Coin", {x + 3, 1.5f});
    }
    engine::Object* camera = SampleWorld::Camera(w, 6, 1, {0, 3});
    camera->AddComponent<CameraController>();
    w.CreateObject("ObjectsActivatorExample")->AddComponent<ObjectsActivatorExample>();
    Help(w, "Arrows move the camera: only what is near it is switched on");
}

void BuildCreateRocket(engine::World& w) {
    SampleWorld::Camera(w, 6, 4, {0, 3});
    SampleWorld::Flat(w, 60);
    engine::Object* cube = w.CreateObject("cube");
    cube->SetPosition({7, 4});
    auto* sr = cube->AddComponent<engine::SpriteRenderer>("sample_target");
    sr->SetSortingLayerName("Forward");
    // A kinematic body is moved by its script and not by forces. Orbit finds it and moves the
    // target through MovePosition in the physics step, so this body decides which of its two paths
    // runs.
    cube->AddComponent<engine::Rigidbody>()->SetBodyType(engine::BodyType::Kinematic);
    cube->AddComponent<engine::BoxCollider>()->SetSize({1.4f, 1.4f});
    // No radius along x makes the circle a vertical bob: the target stays at x = 7 and swings
    // between y = 2 and 6.
    cube->AddComponent<Orbit>()->radius = {0, 2};
    auto* launcher = w.CreateObject("CreateRocket")->AddComponent<CreateRocket>();
    launcher->cube = cube;
    Help(w, "Click to launch a rocket at the target; a finger held down launches one a step");
}

void BuildChupscreen(engine::World& w) {
    SampleWorld::Camera(w, 6, 1, {0, 4});
    SampleWorld::Flat(w, 40);
    // Each wall is 1 wide and 8 high around y = 4, so it stands on the ground at 0, and the inner
    // faces at -9 and 9 keep the ball between them. The sprite is given the collider's size and
    // must change with it.
    for (float x : {-9.5f, 9.5f}) {
        engine::Object* wall = w.CreateObject("wall");
        wall->SetPosition({x, 4});
        wall->AddComponent<engine::BoxCollider>()->SetSize({1, 8});
        auto* sr = wall->AddComponent<engine::SpriteRenderer>("sample_wall");
        sr->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
        sr->SetSize({1, 8});
        sr->SetSortingLayerName("Ground");
    }
    engine::Object* ball = w.CreateObject("ball");
    // Starts in the air and drops: with radius 0.5 its centre comes to rest at y = 0.5.
    ball->SetPosition({0, 3});
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetMass(400);
    body->SetDrag(1);
    ball->AddComponent<engine::CircleCollider>()->SetRadius(0.5f);
    ball->AddComponent<engine::SpriteRenderer>("sample_ball")->SetSortingLayerName("Car");
    ball->AddComponent<SphereController>();
    w.CreateObject("ReloadSceneOnKeyDown")->AddComponent<ReloadSceneOnKeyDown>();
    // The recorder survives reloads: one is enough.
    if (!w.FindObjectOfType<chupscreen>(true)) w.CreateObject("chupscreen")->AddComponent<chupscreen>();
    Help(w, "Arrows push the ball; hold Space to record screenshots; R reloads");
}

}  // namespace

// The particle template is registered along with the scenes, so it is there before
// ParticlePoolExample can be opened.
void RegisterTestScenes(engine::World& world) {
    world.templates().Register(ParticlePoolExample::kParticle, [](engine::World& w) {
        return Piece(w, ParticlePoolExample::kParticle, "sample_particle", 1);
    });
    auto& scenes = world.scenes();
    scenes.Register("RaceManagerExample", BuildRaceManagerExample);
    scenes.Register("test_pool", BuildTestPool);
    scenes.Register("ParticlePoolExample", BuildParticlePoolExample);
    scenes.Register("CameraController", BuildCameraController);
    // A scene builder takes just the world, so these two lambdas fix the follow argument of the
    // shared builder.
    scenes.Register("CameraExample", [](engine::World& w) { BuildCameraExample(w, false); });
    scenes.Register("CameraFollowExample", [](engine::World& w) { BuildCameraExample(w, true); });
    scenes.Register("ObjectsActivatorExample", BuildObjectsActivatorExample);
    scenes.Register("CreateRocket", BuildCreateRocket);
    scenes.Register("chupscreen", BuildChupscreen);
}
