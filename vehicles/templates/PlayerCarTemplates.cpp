/*
 * Assembles a complete player car from its design: a root with the chassis body, a hull, a body
 * sprite carrying decal, engines and rams, then the other parts, the wheels and finally the
 * controller. Each part's renderer is handed to the skin module as it is made, and the position in
 * those lists carries meaning: engine level, ram slot or wheel. One builder per design is
 * registered under the car's number.
 */
#include "vehicles/templates/PlayerCarTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/WheelComponent.h"
#include "vehicles/sensing/RamTrigger.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"
#include "vehicles/skin/SpriteNames.h"
#include "vehicles/templates/PlayerCarDesign.h"
#include "vehicles/templates/TemplateParts.h"

#include <string>

namespace grumbold {

namespace {

using TemplateParts::AddSprite;
using TemplateParts::LayerOf;

constexpr const char* kCarLayer = "Car";
/// The launchable rocket every car's weapon stores.
constexpr const char* kRocketItem = "Rocket_Prefab";

engine::Object* Child(engine::World& world, engine::Object& parent, const char* name, engine::Vec2 at, int layer) {
    return TemplateParts::Child(world, parent, name, at, layer, "CarMainChild");
}

engine::Object* BuildPlayerCar(engine::World& world, const PlayerCarDesign& d) {
    const std::string& s = d.stem;
    const std::string collection = "cars_" + s;
    // The level is spliced into the sprite names: level 5 of "alien" gives "alien_body5.0",
    // "alien_turbo5" and "alien_wheel5.0".
    const std::string L = std::to_string(d.templateLevel);
    const int layer = LayerOf(world, kCarLayer);

    engine::Object* root = world.CreateObject("Car_Player_" + std::to_string(d.number));
    root->SetTag("CarMain");
    root->SetLayer(layer);
    TemplateParts::CarBody(*root, d.centerOfMass, d.gravityScale, d.drag);
    auto* skin = root->AddComponent<NEWCar2DSkinerModule>();

    // The first polygon collider: the hull relay shares every hit over the car.
    engine::Object* hull = Child(world, *root, "Hull", {0, 0}, layer);
    // The outline is in car coordinates, which is why its object sits at the origin.
    hull->AddComponent<engine::PolygonCollider>()->SetPoints(d.hull);

    // Parts hung under the body must have this offset taken off, since designs give car
    // coordinates. For car 0 the engine at (1.85, 1.45) becomes (1.85, 0.25) below a body at (0,
    // 1.2).
    engine::Vec2 b = d.bodySpriteOffset;
    engine::Object* bodyObject = Child(world, *root, "Body0", b, layer);
    // The last argument is the drawing order, back to front: absorbers 5, turbo 6, pilot 8, body
    // 10, decal 11, engine 12, rams 13, weapon 14, wheels 20.
    auto* bodySprite = AddSprite(*bodyObject, collection, s + "_body" + L + ".0", 10);
    if (d.number == 0) {
        const auto& own = kBodyColors[kFirstTruckPaint];
        bodySprite->color = engine::Color::Bytes(own.r, own.g, own.b);
    }
    skin->BodySkin.BodySprites = bodySprite;

    engine::Object* decal = Child(world, *bodyObject, "Decal", d.decalAt - b, layer);
    // The digits are body group, decal and damage state. Group 2 agrees with DecalGroup(5). A car
    // without a decal still gets a full name, and its renderer is switched off below.
    auto* decalSprite = AddSprite(*decal, collection, s + "_decal" + (d.templateLevel >= 5 ? "2.3.0" : "0.0.0"), 11);
    decalSprite->SetEnabled(d.templateLevel >= 5);
    skin->PaintsSkin.PaintsSprites = decalSprite;

    // One object for each engine level 0 to 5, all present from the start with just the template's
    // own level shown. The list index is the level, so the order must hold.
    for (int i = 0; i < 6; ++i) {
        std::string name = "Engine" + std::to_string(i);
        engine::Object* e = Child(world, *bodyObject, name.c_str(), d.engineAt - b, layer);
        auto* sr = AddSprite(*e, collection, s + "_engine" + std::to_string(i) + ".0", 12);
        sr->SetEnabled(i == d.templateLevel);
        skin->engineSkin.EngineSprites.emplace_back(sr);
    }

    for (int slot = 0; slot < 4; ++slot) {
        std::string name = "Ram" + std::to_string(slot);
        engine::Object* ram = Child(world, *bodyObject, name.c_str(), d.ramAt[slot] - b, layer);
        bool fitted = d.templateLevel >= 5;
        // After the slot come level and state: slot 2 fitted gives "_ram210", unfitted "_ram200".
        auto* sr = AddSprite(*ram, collection, s + "_ram" + std::to_string(slot) + (fitted ? "10" : "00"), 13);
        sr->SetEnabled(fitted);
        auto* box = ram->AddComponent<engine::BoxCollider>();
        box->SetSize(d.ramSize[slot]);
        // The box follows the sprite, so a ram that is not shown cannot hit anything.
        box->SetEnabled(fitted);
        ram->AddComponent<RamTrigger>();
        skin->TuningSkin.TuningSprites.emplace_back(sr);
    }

    // The nose rams even before a ram is fitted; a fitted ram adds its damage (Ram0 sits on it).
    engine::Object* bumper = Child(world, *bodyObject, "Bumper", d.ramAt[0] - b, layer);
    // Same place and size as Ram0's box, but without a sprite and with its collider left on.
    bumper->AddComponent<engine::BoxCollider>()->SetSize(d.ramSize[0]);
    bumper->AddComponent<RamTrigger>();

    // From here on parts hang from the root, so their design positions are used unchanged.
    engine::Object* turbo = Child(world, *root, "Turbo", d.turboAt, layer);
    skin->TurboSkin.TurboSprite = AddSprite(*turbo, collection, s + "_turbo" + L, 6);
    engine::Object* absorbers = Child(world, *root, "Absorbers", d.absorbersAt, layer);
    skin->AbsorsesSkin.AbsorsesSprites = AddSprite(*absorbers, collection, s + "_absorber" + L, 5);
    engine::Object* weapon = Child(world, *root, "Weapon", d.weaponAt, layer);
    skin->RocketSkin.WeaponSprite = AddSprite(*weapon, collection, s + "_weapon" + L, 14);

    // Rear before front, which makes index 0 of WheelsSprites the rear wheel.
    const std::pair<const char*, engine::Vec2> wheels[] = {{"RearWheel", d.rearWheel}, {"FrontWheel", d.frontWheel}};
    for (const auto& [name, at] : wheels) {
        engine::Object* w = Child(world, *root, name, at, layer);
        // Wheels get the same gravity scale as the chassis, so both fall at the same rate.
        TemplateParts::WheelBody(*w, d.wheelRadius, d.gravityScale);
        w->AddComponent<WheelComponent>();
        auto* sr = AddSprite(*w, collection, s + "_wheel" + L + ".0", 20);
        skin->WheelSkin.WheelsSprites.emplace_back(sr);
    }

    // An empty marker at the exhaust point; it has no sprite of its own.
    Child(world, *root, "turboTransform", d.exhaustAt, layer);
    engine::Object* pilot = Child(world, *root, "Player", d.pilotAt, layer);
    AddSprite(*pilot, collection, "pilot_" + s, 8);

    // Its turbo and weapon modules are used right below, so they must exist as soon as the
    // controller has been added.
    auto* controller = root->AddComponent<Car2DController>();
    // The player's turbo refills by itself over its restore time.
    controller->TurboModule->barrel.Restore = true;
    controller->WeaponModule->Whizbang = kRocketItem;
    return root;
}

}  // namespace

void RegisterPlayerCarTemplates(engine::Templates& templates) {
    // Each builder keeps its own copy of the design and needs nothing from this loop when it runs
    // later. The names go from "Car_Player_0" to "Car_Player_4".
    for (const auto& design : PlayerCarDesigns())
        templates.Register("Car_Player_" + std::to_string(design.number),
                           [design](engine::World& world) { return BuildPlayerCar(world, design); });
}

}  // namespace grumbold
