/*
 * Dresses a rival car and shows its damage on the body. Init passes one index per part to the part
 * skins, which pick the sprites. Later the health reports arrive at the two CheckBodyDetail
 * overloads: while some health is left they rewrite the damage digit in the sprite names, and at
 * zero they hand the body to DestroyElement, which turns it into a wreck under a holder of its
 * own. BodySprites is the handle these steps share, and an empty one means there is nothing left
 * to change.
 */
#include "vehicles/rivals/Car2DSkinerModule.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/world/activation/DisableOnInvisible.h"
#include "vehicles/modules/Car2DModuleBase.h"
#include "vehicles/skin/SpriteNames.h"

#include <string>

namespace grumbold {

void Car2DSkinerModule::Init(int BodyType, int WheelsType, int TurboType, int EngineType, int AbsorsType,
                             const std::optional<std::vector<int>>& TuningType, int PaintType, int color) {
    BodySkin.SetSprite(BodyType);
    WheelSkin.SetSprite(WheelsType);
    TurboSkin.SetSprite(TurboType);
    engineSkin.SetSprite(EngineType);
    AbsorsesSkin.SetSprite(AbsorsType);
    if (TuningType) TuningSkin.SetSprite(*TuningType);
    // The decal depends on the body too, so it takes both indices; -1 skips it. The body's sprite
    // is already set by the time the colour is applied.
    if (PaintType != -1) PaintsSkin.SetSprite(PaintType, BodyType);
    if (color != -1) BodySkin.SetBodyColor(color);
}

// Only the last character of each name is replaced, so "truck_body0.1" at damage state 2 becomes
// "truck_body0.2" and keeps its paint. The state therefore has to stay a single digit.
void Car2DSkinerModule::BodyNEW::CheckBodyDetail(float rate) {
    auto* body = BodySprites.Get();
    if (!body) return;
    std::string state = std::to_string(GetDegreeDamage(rate));
    body->SetSprite(ReplaceTail(body->sprite(), 1, state));
    for (auto* sr : body->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        if (sr != body) sr->SetSprite(ReplaceTail(sr->sprite(), 1, state));
}

// The index serves the log line alone; whichever element reports, the one body sprite is affected.
void Car2DSkinerModule::BodyNEW::CheckBodyDetail(std::uint8_t index, float rate) {
    if (rate > 0) {
        CheckBodyDetail(rate);
        return;
    }
    auto* body = BodySprites.Get();
    if (!body) {
        engine::Log::Info("Car2DSkinerModule: The object Body[" + std::to_string(index) +
                          "] has been destroyed but you are still trying to access it.");
        return;
    }
    DestroyElement(body->gameObject());
}

void Car2DSkinerModule::BodyNEW::DestroyElement(engine::Object& object) {
    engine::World& world = object.world();
    if (auto* physics = engine::Physics::Of(world)) {
        int dead = physics->NameToLayer("DeadCar");
        // Without a "DeadCar" layer the body stays on its own, and the disabled collider alone
        // keeps it out of contacts.
        if (dead >= 0) object.SetLayer(dead);
    }
    if (auto* collider = object.GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (auto* sr = BodySprites.Get()) sr->color = engine::Color::Bytes(100, 100, 100, 255);
    engine::Object* holder = world.CreateObject("DestroyedComponent");
    // The holder is put at the body's position before the body is moved under it, so the new
    // rigidbody starts where the body was.
    holder->SetPosition(object.position());
    object.SetParent(holder, true);
    holder->AddComponent<engine::Rigidbody>()->SetMass(10000);
    // The wreck goes once no camera sees it, and stays while one does.
    holder->AddComponent<DisableOnInvisible>();
}

void Car2DSkinerModule::Rocket::SetSprite(const std::string& RocketName, engine::SpriteRenderer* RocketSprite) {
    NEWCar2DSkinerModule::Rocket::SetSprite(RocketName, RocketSprite);
}

}  // namespace grumbold
