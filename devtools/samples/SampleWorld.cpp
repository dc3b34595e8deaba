/*
 * Supplies the parts the sample scenes are put together from: test roads closed by a wall, start
 * and finish gates, a camera with its backdrop, props, and two demo cars. Both cars go through one
 * body builder and one set of tuning values, and then each gets its own controller component. The
 * cars are registered as templates, so a scene can instantiate them by name once that registration
 * has run. The gates and the end wall take their height from the track profile, the same source
 * for both. The small components at the end draw the help line and move an object round an
 * ellipse.
 */
#include "devtools/samples/SampleWorld.h"

#include "engine/imgui/Gui.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/world/parallax/ParallaxSystem.h"
#include "devtools/debug/SpeedTestExample.h"
#include "devtools/samples/examples/AIControllerExample.h"
#include "devtools/samples/examples/Car2DControllerExample.h"
#include "vehicles/sim/TestTracks.h"
#include "vehicles/templates/PlayerCarDesign.h"
#include "vehicles/templates/TemplateParts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace SampleWorld {

namespace {

using grumbold::PlayerCarDesign;
using grumbold::TemplateParts::AddSprite;
using grumbold::TemplateParts::LayerOf;

engine::Object* Child(engine::World& w, engine::Object& parent, const char* name, engine::Vec2 at, int layer) {
    return grumbold::TemplateParts::Child(w, parent, name, at, layer, "CarMainChild");
}

engine::SpriteRenderer* Ground(engine::Object& o, const std::string& sprite, int order) {
    auto* sr = o.AddComponent<engine::SpriteRenderer>(sprite);
    sr->SetSortingLayerName("Ground");
    sr->sortingOrder = order;
    return sr;
}

/// The body, hull, wheels and looks of player car `d`, on the layer "Car".
/// The returned parts are the skin's: body, wheels, turbo, engine, absorbers.
struct Looks {
    // The pointers belong to the scene's objects, not to this struct, and stay null until
    // DemoCarBody fills them. The member called engine does not hide the namespace, because a name
    // in front of :: is looked up among namespaces and types.
    engine::SpriteRenderer *body = nullptr, *turbo = nullptr, *engine = nullptr, *absorbers = nullptr;
    std::vector<engine::SpriteRenderer*> wheels;
};

// Builds the object tree that both demo cars share and hands the sprite renderers back through
// looks. It adds no controller; the caller does that on the returned root.
engine::Object* DemoCarBody(engine::World& w, const std::string& name, const PlayerCarDesign& d, Looks& looks) {
    const std::string& s = d.stem;
    const std::string collection = "cars_" + s;
    const int layer = LayerOf(w, "Car");
    engine::Object* root = w.CreateObject(name);
    root->SetTag("CarMain");
    root->SetLayer(layer);
    grumbold::TemplateParts::CarBody(*root, d.centerOfMass, d.gravityScale, d.drag);
    Child(w, *root, "Hull", {0, 0}, layer)->AddComponent<engine::PolygonCollider>()->SetPoints(d.hull);
    engine::Object* bodyObject = Child(w, *root, "Body0", d.bodySpriteOffset, layer);
    looks.body = AddSprite(*bodyObject, collection, s + "_body0.0", 10);
    // Engine0 hangs under Body0 and not under the root, so the body's own offset is taken off its
    // place. With the body at (0.1, 0.3) and the engine at (0.5, 0.4) on the car, the local place
    // is (0.4, 0.1).
    looks.engine = AddSprite(*Child(w, *bodyObject, "Engine0", d.engineAt - d.bodySpriteOffset, layer), collection,
                             s + "_engine0.0", 12);
    looks.turbo = AddSprite(*Child(w, *root, "Turbo", d.turboAt, layer), collection, s + "_turbo0", 6);
    looks.absorbers = AddSprite(*Child(w, *root, "Absorbers", d.absorbersAt, layer), collection, s + "_absorber0", 5);
    // The rear wheel comes first, so looks.wheels[0] is the rear one. Spelling out std::pair turns
    // both names into const char*; as bare literals they are arrays of different lengths and the
    // list would have no common type.
    for (auto [wheelName, at] : {std::pair{"RearWheel", d.rearWheel}, std::pair{"FrontWheel", d.frontWheel}}) {
        engine::Object* wheel = Child(w, *root, wheelName, at, layer);
        grumbold::TemplateParts::WheelBody(*wheel, d.wheelRadius, d.gravityScale);
        looks.wheels.push_back(AddSprite(*wheel, collection, s + "_wheel0.0", 20));
    }
    AddSprite(*Child(w, *root, "Player", d.pilotAt, layer), collection, "pilot_" + s, 8);
    return root;
}

/// The designer's tuning of the demo cars: car 0's start values.
template <class Engine, class Suspension, class Turbo>
void Tune(Engine& engine, Suspension& s, Turbo& turbo) {
    // A template, so one set of numbers serves both controllers whatever their module classes are,
    // as long as the fields have these names.
    engine.MaxSpeed = 1550;
    engine.Torque = 30;
    s.BodyMass = 4;
    s.WheelMass = 0.6f;
    s.SpringMass = 0.3f;
    s.Distance = 0.6f;
    s.Frequency = 6.5f;
    s.MaxFriquency = 6.5f;
    s.Damping = 0.45f;
    s.WheelsFriction = 0.95f;
    s.RotationAcceleration = 150;
    turbo.Power = 18;
    turbo.Angle = 3;
    // Value equals MaxValue, so the turbo barrel starts full.
    turbo.barrel.MaxValue = 100;
    turbo.barrel.Value = 100;
    turbo.barrel.UsageValue = 1;
    turbo.barrel.Restore = true;
    turbo.barrel.RestoreTime = 14;
}

engine::Object* KeyboardCar(engine::World& w) {
    Looks looks;
    engine::Object* root = DemoCarBody(w, "Car2DControllerExample", grumbold::PlayerCarDesigns()[0], looks);
    // The modules are dereferenced straight after AddComponent, so the controller must have
    // created them by then.
    auto* car = root->AddComponent<Car2DControllerExample>();
    car->WriteGhost = true;
    Tune(*car->EngineModule, *car->SuspensionModule, *car->TurboModule);
    auto& jump = *car->JumpModule;
    jump.Power = 7;  // an upward kick of 7 units per second
    jump.Angle = 0;
    jump._forceMode = engine::ForceMode::Impulse;
    jump.barrel.MaxValue = 3;
    jump.barrel.UsageValue = 1;
    jump.barrel.Restore = true;
    jump.barrel.RestoreTime = 6;
    car->WeaponModule->Whizbang = "Rocket_Prefab";
    car->WeaponModule->barrel().MaxValue = 3;
    car->WeaponModule->barrel().Value = 3;
    car->WeaponModule->barrel().Restore = true;
    car->WeaponModule->barrel().RestoreTime = 6;
    car->WeaponModule->Speed = 40;
    car->WeaponModule->FlyTime = 4;
    auto& skin = car->SkinerModule;
    skin.BodySkin.BodySprites = looks.body;
    // Follows the order of looks.wheels: rear, then front.
    for (auto* wheel : looks.wheels) skin.WheelSkin.WheelsSprites.emplace_back(wheel);
    skin.TurboSkin.TurboSprite = looks.turbo;
    skin.engineSkin.EngineSprites.emplace_back(looks.engine);
    skin.AbsorsesSkin.AbsorsesSprites = looks.absorbers;
    return root;
}

engine::Object* SelfDrivingCar(engine::World& w) {
    Looks looks;
    engine::Object* root = DemoCarBody(w, "AIControllerExample", grumbold::PlayerCarDesigns()[1], looks);
    auto* car = root->AddComponent<AIControllerExample>();
    Tune(*car->EngineModule, *car->SuspensionModule, *car->TurboModule);
    return root;
}

}  // namespace

engine::Object* Camera(engine::World& w, float halfHeight, int location, engine::Vec2 at) {
    engine::Object* o = w.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->SetPosition(at);
    auto* camera = o->AddComponent<engine::Camera>();
    // This is half the view: a halfHeight of 7 shows 14 world units from bottom to top.
    camera->orthographicSize = halfHeight;
    camera->backgroundColor = engine::Color::Bytes(142, 196, 232);
    grumbold::ParallaxSystem::Create(o, location);
    return o;
}

namespace {

/// A wall across the road's end, so a car that drives on past the finish
/// stops there instead of falling off the end of the world.
void EndWall(engine::World& w, grumbold::TestTrack track, float length) {
    // Must be called with the track and length the road was built with, or the wall will not stand
    // at its last point. An empty profile has no last point, so no wall is built.
    const auto profile = grumbold::TestTrackProfile(track, length);
    if (profile.empty()) return;
    // From the foot of the track's earth to well above a car's roof.
    constexpr float kFoot = -30, kAbove = 14, kThickness = 1;
    const engine::Vec2 end = profile.back();
    // For a road ending at (260, 2) the height is 2 + 14 + 30 = 46. The centre is then at y = -30
    // + 23 = -7, so the wall reaches from -30 up to 16, 14 above the road. Half the thickness is
    // taken off x, so it covers 259 to 260 and ends flush with the road.
    const float height = end.y + kAbove - kFoot;
    engine::Object* wall = w.CreateObject("End");
    wall->SetPosition({end.x - kThickness / 2, kFoot + height / 2});
    if (auto* physics = engine::Physics::Of(w)) {
        const int layer = physics->NameToLayer("Ground");
        // A negative index means there is no such layer; the wall then keeps the layer it was
        // created with.
        if (layer >= 0) wall->SetLayer(layer);
    }
    wall->AddComponent<engine::Rigidbody>()->SetBodyType(engine::BodyType::Static);
    wall->AddComponent<engine::BoxCollider>()->SetSize({kThickness, height});
    auto* sr = wall->AddComponent<engine::SpriteRenderer>("sample_wall");
    sr->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    sr->SetSize({kThickness, height});
    sr->SetSortingLayerName("Ground");
}

}  // namespace

float HillsHeightAt(float x) {
    // The profile is computed afresh on each call, which suits building a scene but not calling
    // every frame. It is asked for 2 units more than x, so that a segment reaches past x; a
    // negative x counts as 0 here, which keeps the length at 2 or more.
    const auto profile = grumbold::TestTrackProfile(grumbold::TestTrack::Hills, std::max(x, 0.0f) + 2);
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const engine::Vec2 a = profile[i - 1], b = profile[i];
        // Straight-line interpolation: between (4, 1) and (6, 2), x = 5 gives 1 + 1 * 1 / 2 = 1.5.
        // Two points with the same x would divide by zero, so the later point's height is taken
        // instead. An x left of the first point extends the first segment.
        if (x <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
    }
    // Reached when x lies beyond the last point, or when there are too few points to form a
    // segment.
    return profile.empty() ? 0 : profile.back().y;
}

// The gates stand on the ground, their posts' feet at its height, as in a race.
void Hills(engine::World& w, float length) {
    grumbold::BuildTestTrack(w, grumbold::TestTrack::Hills, length);
    EndWall(w, grumbold::TestTrack::Hills, length);
    engine::Object* start = w.CreateObject("Start");
    start->SetTag("Start");
    start->SetPosition({0, HillsHeightAt(0)});
    Ground(*start, "race_start", 5);
}

engine::Object* SpeedTestFinish(engine::World& w, float x) {
    engine::Object* finish = w.CreateObject("Finish");
    finish->SetTag("Finish");
    finish->SetPosition({x, HillsHeightAt(x)});
    Ground(*finish, "race_finish", 5);
    auto* body = finish->AddComponent<engine::Rigidbody>();
    body->SetBodyType(engine::BodyType::Static);
    auto* gate = finish->AddComponent<engine::BoxCollider>();
    // Centred on the ground point, the gate reaches 20 units up and 20 down, so a car in mid-jump
    // still crosses it. As a trigger it reports the car without stopping it.
    gate->SetSize({1, 40});
    gate->SetTrigger(true);
    finish->AddComponent<SpeedTestExample>();
    return finish;
}

void Flat(engine::World& w, float length) {
    grumbold::BuildTestTrack(w, grumbold::TestTrack::Flat, length);
    EndWall(w, grumbold::TestTrack::Flat, length);
}

engine::Object* Prop(engine::World& w, const char* name, const char* sprite, engine::Vec2 at, float scale) {
    engine::Object* o = w.CreateObject(name);
    o->SetPosition(at);
    o->SetLocalScale({scale, scale});
    auto* sr = o->AddComponent<engine::SpriteRenderer>(sprite);
    sr->SetSortingLayerName("Decor_Near");
    return o;
}

// Nothing is built here: each function runs when a scene instantiates its template.
void RegisterDemoCarTemplates(engine::World& w) {
    w.templates().Register("Car2DControllerExample", KeyboardCar);
    w.templates().Register("AIControllerExample", SelfDrivingCar);
}

}  // namespace SampleWorld

void SampleHelp::OnGUI() {
    const auto& screen = world().screen();
    // Leaves 10 pixels on each side up to a width of 760: a 480 pixel screen gives 460, a 1280
    // pixel one gives 760.
    const float width = std::min(static_cast<float>(screen.width) - 20, 760.0f);
    engine::GUI::Box({10, static_cast<float>(screen.height) - 46, width, 36}, text);
}

// Overwrites any centre set earlier, so a scene places the orbit by positioning the object and
// needs to set just the radius.
void Orbit::Start() { centre = transform().position(); }

// With period 4 and radius (1.5, 1), time 0 gives the centre plus (1.5, 0), and time 1, a quarter
// turn, gives the centre plus (0, 1). The period must not be zero.
engine::Vec2 Orbit::At(double time) const {
    const float a = static_cast<float>(time) / period * 6.2831853f;
    return centre + engine::Vec2{radius.x * std::cos(a), radius.y * std::sin(a)};
}

// Update and FixedUpdate share the work by one test: without a body the object is placed here by
// frame time, with one it is moved in the physics step by fixed time. Dropping the test would have
// both of them move the same object.
void Orbit::Update() {
    if (!GetComponent<engine::Rigidbody>()) transform().SetPosition(At(world().time().time));
}

void Orbit::FixedUpdate() {
    // A body travels along, so what it meets on the way is met.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->MovePosition(At(world().time().fixedTime));
}
