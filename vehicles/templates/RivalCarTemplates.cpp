/*
 * Turns the rows of RivalCarDesigns into templates that build whole rival cars, and adds the
 * templates for their health bar and turbo flame. Registration gives each design a builder holding
 * its own copy; when run, it makes the root with its body and controller, hangs the parts below
 * it, hands their sprites to the controller's skin and last copies the design's numbers into the
 * controller's modules. Names of collections and body sprites come from shared helpers, so a
 * lookup by pack and kind gives what the car is built with.
 */
#include "vehicles/templates/RivalCarTemplates.h"

#include "engine/math/Vec2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "vehicles/rivals/Car2DAIController.h"
#include "vehicles/templates/RivalCarDesign.h"
#include "vehicles/templates/TemplateParts.h"

#include <string>

namespace grumbold {

namespace {

using TemplateParts::AddSprite;
using TemplateParts::LayerOf;

// The layer and the tag are two different words, not one spelling. LayerOf turns an unknown layer
// name into layer 0 without an error, so a slip here would go unnoticed until collisions behave
// differently.
constexpr const char* kLayer = "EnemyCar";
constexpr const char* kTag = "CarEnemy";
/// The engine's own first difficulty step raises the top speed by 10 %.
constexpr float kFirstEngineStep = 1.1f;

engine::Object* Child(engine::World& world, engine::Object& parent, const char* name, engine::Vec2 at, int layer) {
    return TemplateParts::Child(world, parent, name, at, layer, kTag);
}

/// Wheel spin in degrees per second for a rim speed in units per second.
float SpinFor(float rimSpeed, float radius) { return rimSpeed / radius / engine::kDegToRad; }

// Dereferences the controller's modules unchecked, so they must exist as soon as the component has
// been added. Health and turbo start full, with Value equal to MaxValue.
void SetModules(Car2DAIController& c, const RivalCarDesign& d) {
    c.HealthModule->MaxValue = d.health;
    c.HealthModule->Value = d.health;
    // Divided by the first engine step so that cruiseSpeed is the speed after that step. The first
    // location's racer: 24 / 0.72 is 33.3 radians per second, about 1910 degrees per second,
    // stored as about 1736; 10 % more gives 1910 again.
    c.EngineModule->MaxSpeed = SpinFor(d.cruiseSpeed, d.wheelRadius) / kFirstEngineStep;
    c.EngineModule->Torque = d.torque;
    auto& s = *c.SuspensionModule;
    s.BodyMass = d.bodyMass;
    s.WheelMass = d.wheelMass;
    s.SpringMass = d.springMass;
    s.Distance = d.travel;
    s.Frequency = d.frequency;
    s.MaxFriquency = d.frequency;
    s.Damping = d.damping;
    s.WheelsFriction = d.wheelsFriction;
    s.RotationAcceleration = d.rotationAcceleration;
    auto& t = *c.Turbo;
    t.Power = d.turboPower;
    t.Angle = 3;
    t.barrel.MaxValue = d.turboGauge;
    t.barrel.Value = d.turboGauge;
    t.barrel.UsageValue = 1;
    t.barrel.Restore = true;
    t.barrel.RestoreTime = d.turboRestoreTime;
    c.Radius = d.weaponRadius;
    auto& w = *c.WeaponModule;
    w.Whizbang = "Rocket_Prefab";
    w.barrel().MaxValue = d.rocketGauge;
    // One rocket is loaded from the start, which fills the gauge of 1 that every design keeps.
    w.barrel().Value = 1;
    w.barrel().UsageValue = 1;
    w.barrel().Restore = true;
    w.barrel().RestoreTime = d.rocketRestoreTime;
    w.dmg = d.rocketDamage;
    w.PauseTime = d.rocketPause;
    c.isBoss = d.isBoss;
}

std::string CollectionOf(const RivalCarDesign& d) { return "rivals_" + std::to_string(d.pack); }
std::string BodySpriteOf(const RivalCarDesign& d) { return d.stem + "_body0.0"; }

engine::Object* BuildRival(engine::World& world, const RivalCarDesign& d) {
    const std::string& s = d.stem;
    const std::string collection = CollectionOf(d);
    const int layer = LayerOf(world, kLayer);

    // The same name the template is registered under, such as "Car_Enemy_1_a"; the kind is
    // appended as a letter.
    engine::Object* root = world.CreateObject("Car_Enemy_" + std::to_string(d.pack) + "_" + d.kind);
    root->SetTag(kTag);
    root->SetLayer(layer);
    TemplateParts::CarBody(*root, d.centerOfMass, d.gravityScale, d.drag);
    auto* controller = root->AddComponent<Car2DAIController>();
    auto& skin = controller->SkinerModule;

    // The first polygon collider: the hull relay shares every hit over the car.
    engine::Object* hull = Child(world, *root, "Hull", {0, 0}, layer);
    hull->AddComponent<engine::PolygonCollider>()->SetPoints(d.hull);

    // Sprite orders run from back to front: absorbers 5, turbo 6, pilot 8, body 10, engine 12,
    // wheels 20. The pilot thus sits behind the body and the wheels cover everything.
    engine::Vec2 b = d.bodySpriteOffset;
    engine::Object* bodyObject = Child(world, *root, "Body0", b, layer);
    skin.BodySkin.BodySprites = AddSprite(*bodyObject, collection, BodySpriteOf(d), 10);
    // The engine hangs on the body sprite's object, while engineAt is measured from the car's
    // origin, so the body's offset is taken off: for the racer (1.5, 0.85) − (0, 0.55) = (1.5,
    // 0.3).
    engine::Object* engineObject = Child(world, *bodyObject, "Engine0", d.engineAt - b, layer);
    skin.engineSkin.EngineSprites.emplace_back(AddSprite(*engineObject, collection, s + "_engine0.0", 12));

    engine::Object* turbo = Child(world, *root, "Turbo", d.turboAt, layer);
    skin.TurboSkin.TurboSprite = AddSprite(*turbo, collection, s + "_turbo0", 6);
    engine::Object* absorbers = Child(world, *root, "Absorbers", d.absorbersAt, layer);
    skin.AbsorsesSkin.AbsorsesSprites = AddSprite(*absorbers, collection, s + "_absorber0", 5);

    // The rear wheel comes first, so it is also the first entry in WheelsSprites.
    const std::pair<const char*, engine::Vec2> wheels[] = {{"RearWheel", d.rearWheel}, {"FrontWheel", d.frontWheel}};
    for (const auto& [name, at] : wheels) {
        engine::Object* w = Child(world, *root, name, at, layer);
        TemplateParts::WheelBody(*w, d.wheelRadius, d.gravityScale);
        skin.WheelSkin.WheelsSprites.emplace_back(AddSprite(*w, collection, s + "_wheel0.0", 20));
    }

    // The flame trails towards the sprite's -x: back along the racer's side
    // pipes, up out of the others' stacks.
    Child(world, *root, "turboTransform", d.exhaustAt, layer)->SetLocalRotation(d.kind == 'a' ? 0.0f : -90.0f);
    engine::Object* pilot = Child(world, *root, "Player", d.pilotAt, layer);
    AddSprite(*pilot, collection, "pilot_" + s, 8);

    SetModules(*controller, d);
    return root;
}

engine::Object* HealthBar(engine::World& world) {
    engine::Object* root = world.CreateObject("AIHealthBar");
    // The line is the bar's first child; it grows from its left end, where its sprite's pivot is.
    engine::Object* line = world.CreateObject("Line", root);
    line->SetLocalPosition({-0.75f, 0});
    auto* fill = line->AddComponent<engine::SpriteRenderer>("rival_healthbar_line");
    fill->collection = "cars_fx";
    fill->SetSortingLayerName("Forward");
    fill->sortingOrder = 1;
    engine::Object* back = world.CreateObject("Back", root);
    auto* frame = back->AddComponent<engine::SpriteRenderer>("rival_healthbar_back");
    frame->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    frame->SetSortingLayerName("Forward");
    return root;
}

// A template of its own, not a part of the car: BuildRival gives the car only the empty, turned
// point "turboTransform".
engine::Object* Flame(engine::World& world) {
    engine::Object* o = world.CreateObject("enemyturbo");
    auto* sr = o->AddComponent<engine::SpriteRenderer>("car_fx_flame_enemy");
    sr->collection = "cars_fx";
    sr->SetSortingLayerName("Particles");
    sr->sortingOrder = 2;
    return o;
}

}  // namespace

void RegisterRivalCarTemplates(engine::Templates& templates) {
    // The lambda captures the design by value, so a builder run later does not depend on the
    // loop's reference.
    for (const auto& design : RivalCarDesigns())
        templates.Register("Car_Enemy_" + std::to_string(design.pack) + "_" + design.kind,
                           [design](engine::World& world) { return BuildRival(world, design); });
    templates.Register("AIHealthBar", HealthBar);
    templates.Register("enemyturbo", Flame);
}

// The kind is case-sensitive: 'b' is the brawler, 'B' the boss. Pack 1 with 'a' gives "rivals_1"
// and "rival1racer_body0.0".
std::pair<std::string, std::string> RivalBodySprite(int pack, char kind) {
    for (const auto& design : RivalCarDesigns())
        if (design.pack == pack && design.kind == kind) return {CollectionOf(design), BodySpriteOf(design)};
    return {};
}

}  // namespace grumbold
