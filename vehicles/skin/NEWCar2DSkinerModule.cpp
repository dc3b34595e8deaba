/*
 * Dresses a car by rewriting the tails of its sprite names, and breaks its body off when it is
 * wrecked. Init passes the upgrade types to one small skin object per part; each edits the name
 * its renderer already has, so the template's sprite fixes the stem and the type or damage digits
 * at the end select the look. Renderers are reached through handles and a missing one is passed
 * over. Damage changes the body's last digit later on, so it relies on the name Init has left.
 */
#include "vehicles/skin/NEWCar2DSkinerModule.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "vehicles/skin/SpriteNames.h"

#include <algorithm>
#include <string>

namespace grumbold {

void NEWCar2DSkinerModule::Init(int BodyType, int WheelsType, int TurboType, int EngineType, int AbsorsType,
                                const std::optional<std::vector<int>>& TuningType, int PaintType, int color,
                                int weapon) {
    BodySkin.SetSprite(BodyType);
    WheelSkin.SetSprite(WheelsType);
    TurboSkin.SetSprite(TurboType);
    engineSkin.SetSprite(EngineType);
    AbsorsesSkin.SetSprite(AbsorsType);
    RocketSkin.SetSpriteWeapon(weapon);
    // No tuning list means the rams stay as they are, unlike a list of negative levels, which
    // hides them. In the same way a PaintType of -1 leaves the decal alone.
    if (TuningType && !TuningSkin.TuningSprites.empty()) TuningSkin.SetSprite(*TuningType);
    if (PaintType != -1) PaintsSkin.SetSprite(PaintType, BodyType);
    BodySkin.SetBodyColor(color);
}

// -- body --

void NEWCar2DSkinerModule::BodyNEW::SetSprite(int bodytipe) {
    // The last three characters are type, dot and damage state: type 2 gives "2.0", so fitting a
    // body also shows it undamaged. The type has to be a single digit for the tail to keep its
    // length.
    if (auto* sr = BodySprites.Get()) sr->SetSprite(ReplaceTail(sr->sprite(), 3, std::to_string(bodytipe) + ".0"));
}

void NEWCar2DSkinerModule::BodyNEW::SetBodyColor(int _color) {
    auto* sr = BodySprites.Get();
    if (!sr) return;
    if (_color == -1) return;  // the present tint stays as it is
    // Bounds the index into kBodyColors; a colour outside 0 to 7 changes nothing.
    if (_color < 0 || _color > 7) return;
    const auto& c = kBodyColors[_color];
    // The alpha is carried over, so a translucent car stays translucent when it is painted: 0.5
    // becomes 127.
    int alpha = static_cast<int>(sr->color.a * 255.0f);
    sr->color = engine::Color::Bytes(c.r, c.g, c.b, alpha);
}

std::uint8_t NEWCar2DSkinerModule::BodyNEW::GetDegreeDamage(float p) { return DamageState(p); }

void NEWCar2DSkinerModule::BodyNEW::CheckBodyDetail(float rate) {
    auto* body = BodySprites.Get();
    if (!body) return;
    std::string state = std::to_string(GetDegreeDamage(rate));
    std::string candidate = ReplaceTail(body->sprite(), 1, state);
    // A body without a picture for this state keeps its present look, and so do its attached
    // parts, which keeps them in step.
    if (!body->HasSprite(candidate)) return;
    body->SetSprite(candidate);
    for (auto* sr : body->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        sr->SetSprite(ReplaceTail(sr->sprite(), 1, state));
}

// While `rate` is above 0 this only changes the look; at 0 or below the body breaks off. `index`
// serves the log message alone.
void NEWCar2DSkinerModule::BodyNEW::CheckBodyDetail(std::uint8_t index, float rate) {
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
    // A car that can still be revived keeps its body.
    if (RaceManager::DeathIsFinal()) DestroyElement(body->gameObject());
}

// Turns the body into a loose wreck: it gets the dead layer, a collider and a grey tint, then
// moves under a new holder with its own rigidbody, so it no longer hangs on the car.
void NEWCar2DSkinerModule::BodyNEW::DestroyElement(engine::Object& object) {
    engine::World& world = object.world();
    if (auto* physics = engine::Physics::Of(world)) {
        int dead = physics->NameToLayer("DeadCar");
        if (dead >= 0) object.SetLayer(dead);
    }
    // A collider the body already has is kept. Otherwise a box of 80 percent of the drawn size is
    // added, 1.6 by 0.8 for a 2 by 1 sprite; with no drawn size the box keeps its default.
    if (!object.GetComponent<engine::Collider>()) {
        auto* box = object.AddComponent<engine::BoxCollider>();
        if (auto* sr = BodySprites.Get()) {
            engine::Vec2 size = sr->drawSize();
            if (size.x > 0 && size.y > 0) box->SetSize(size * 0.8f);
        }
    }
    if (auto* sr = BodySprites.Get()) sr->color = engine::Color::Bytes(100, 100, 100, 255);
    engine::Object* holder = world.CreateObject("DestroyedComponent");
    // The holder is moved to the body before it becomes the parent, so its rigidbody starts where
    // the wreck is.
    holder->SetPosition(object.position());
    object.SetParent(holder, true);
    holder->AddComponent<engine::Rigidbody>()->SetMass(10000);
}

// -- engine looks, rams, decal, absorbers, launcher --

void NEWCar2DSkinerModule::EngineSkin::SetSprite(int EngineType) {
    // All looks go off first, so one at most is left showing, and a type outside the list shows
    // none.
    for (auto& s : EngineSprites)
        if (auto* sr = s.Get()) sr->SetEnabled(false);
    if (EngineType >= 0 && EngineType < static_cast<int>(EngineSprites.size()))
        if (auto* sr = EngineSprites[EngineType].Get()) sr->SetEnabled(true);
}

void NEWCar2DSkinerModule::Tuning::SetSprite(const std::vector<int>& Tuningtipe) {
    // A hidden ram does not hit either: its collider goes off with its look.
    for (auto& s : TuningSprites) {
        auto* sr = s.Get();
        if (!sr) continue;
        sr->SetEnabled(false);
        if (auto* c = sr->gameObject().GetComponent<engine::Collider>()) c->SetEnabled(false);
    }
    // With {1, -1, 2} slots 0 and 2 come back on and slot 1 stays hidden, as do slots beyond the
    // list. Entries without a slot are ignored.
    for (std::size_t i = 0; i < Tuningtipe.size(); ++i) {
        if (Tuningtipe[i] < 0 || i >= TuningSprites.size()) continue;
        if (auto* sr = TuningSprites[i].Get()) sr->SetEnabled(true);
        CheckBodyDetail(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(Tuningtipe[i]));
    }
}

void NEWCar2DSkinerModule::Tuning::CheckBodyDetail(std::uint8_t slot, std::uint8_t level) {
    if (slot >= TuningSprites.size()) return;
    auto* sr = TuningSprites[slot].Get();
    if (!sr) return;
    // The tail is slot, level and a 0: slot 2 at level 1 gives "210".
    sr->SetSprite(ReplaceTail(sr->sprite(), 3, std::to_string(slot) + std::to_string(level) + "0"));
    // A translucent (ghost) ram stays without collisions.
    if (auto* c = sr->gameObject().GetComponent<engine::Collider>(); c && sr->color.a == 1.0f) c->SetEnabled(true);
}

void NEWCar2DSkinerModule::Paints::SetSprite(int Paintstipe, int bodytype) {
    auto* sr = PaintsSprites.Get();
    if (!sr) return;
    int p = std::clamp(Paintstipe, 0, 3);
    sr->SetEnabled(true);
    std::string stem = ReplaceTail(sr->sprite(), 5, "");
    // The five-character tail is decal group, decal and 0, with dots between: group 2 and decal 1
    // give "2.1.0". If that picture does not exist, group 0 is used, here "0.1.0".
    std::string candidate = stem + std::to_string(DecalGroup(bodytype)) + "." + std::to_string(p) + ".0";
    if (sr->HasSprite(candidate))
        sr->SetSprite(candidate);
    else
        sr->SetSprite(stem + "0." + std::to_string(p) + ".0");
}

void NEWCar2DSkinerModule::Absorses::SetSprite(int Absorsestype) {
    if (auto* sr = AbsorsesSprites.Get()) sr->SetSprite(ReplaceTail(sr->sprite(), 1, std::to_string(Absorsestype)));
}

void NEWCar2DSkinerModule::Rocket::SetSpriteWeapon(int RocketType) {
    if (auto* sr = WeaponSprite.Get()) sr->SetSprite(ReplaceTail(sr->sprite(), 1, std::to_string(RocketType)));
}

// Takes a complete sprite name for a renderer the caller supplies, and leaves WeaponSprite alone.
void NEWCar2DSkinerModule::Rocket::SetSprite(const std::string& RocketName, engine::SpriteRenderer* RocketSprite) {
    if (RocketSprite) RocketSprite->SetSprite(RocketName);
}

}  // namespace grumbold
