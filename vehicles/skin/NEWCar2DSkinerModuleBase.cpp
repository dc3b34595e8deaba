/*
 * Changes a car's look by rewriting the last characters of the sprite name a renderer already
 * shows, so the stem and part name survive and just the level or damage state changes. The part
 * classes reach their renderers through handles and skip one that no longer resolves. The
 * whole-car operations instead walk the hierarchy under a given root and do nothing when it is
 * null.
 */
#include "vehicles/skin/NEWCar2DSkinerModuleBase.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/skin/SpriteNames.h"

#include <charconv>
#include <string>

namespace grumbold {

// -- layered body --

void NEWCar2DSkinerModuleBase::Body::SetSprite(int bodytipe) {
    // A level past the last layer keeps the current look. A negative level passes this test, hides
    // every layer and shows none.
    if (BodySprites.empty() || bodytipe >= static_cast<int>(BodySprites.size())) return;
    for (auto& s : BodySprites)
        if (auto* sr = s.Get()) sr->SetEnabled(false);
    // Layers stack: with four pieces, level 2 shows 0, 1 and 2 and leaves 3 hidden.
    for (int i = 0; i <= bodytipe; ++i)
        if (auto* sr = BodySprites[i].Get()) sr->SetEnabled(true);
}

void NEWCar2DSkinerModuleBase::Body::SetBodyColor(engine::Color color) {
    for (auto& s : BodySprites)
        if (auto* sr = s.Get()) sr->color = color;
}

void NEWCar2DSkinerModuleBase::Body::CheckBodyDetail(std::uint8_t index, std::uint8_t rate) {
    // An index out of range and a piece that is gone both end up as null here, so the cases below
    // need a single test.
    engine::SpriteRenderer* piece = index < BodySprites.size() ? BodySprites[index].Get() : nullptr;
    if (rate == 0) {
        if (piece) {
            DestroyElement(piece->gameObject());
        } else {
            engine::Log::Info("Car2DSkinerModule: The object Body[" + std::to_string(index) +
                              "] has been destroyed but you are still trying to access it.");
        }
        return;
    }
    // The state is one digit, so cutting one character replaces the old state: rate 45 makes the
    // name end in 1, 29 in 2, and 60 in 0.
    if (piece) piece->SetSprite(ReplaceTail(piece->sprite(), 1, std::to_string(GetDegreeDamage(rate))));
}

// The piece is not deleted: it loses its box, gains a body of its own and moves under a new holder
// placed where it was, so it leaves the car's hierarchy.
void NEWCar2DSkinerModuleBase::Body::DestroyElement(engine::Object& object) {
    if (auto* box = object.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    engine::World& world = object.world();
    engine::Object* holder = world.CreateObject("DestroyedComponent");
    holder->SetPosition(object.position());
    object.AddComponent<engine::Rigidbody>();
    object.SetParent(holder, true);
}

std::uint8_t NEWCar2DSkinerModuleBase::Body::GetDegreeDamage(std::uint8_t p) { return DamageState(p); }

// -- wheels, turbo, engine --

void NEWCar2DSkinerModuleBase::Wheels::SetSprite(int wheelstype) {
    // Level and state go together: "monstro_wheel0.1" at level 3 becomes "monstro_wheel3.0", which
    // also resets the state.
    for (auto& s : WheelsSprites)
        if (auto* sr = s.Get()) sr->SetSprite(ReplaceTail(sr->sprite(), 3, std::to_string(wheelstype) + ".0"));
}

void NEWCar2DSkinerModuleBase::Turbo::SetSprite(int turbotype) {
    if (auto* sr = TurboSprite.Get()) sr->SetSprite(ReplaceTail(sr->sprite(), 1, std::to_string(turbotype)));
}

void NEWCar2DSkinerModuleBase::Engine::SetSprite(int enginestype) {
    if (auto* sr = EngineSprite.Get()) sr->SetSprite(ReplaceTail(sr->sprite(), 1, std::to_string(enginestype)));
}

// -- whole car --

void NEWCar2DSkinerModuleBase::Rendering::GhostAlpha(engine::Object* root) {
    if (!root) return;
    for (auto* sr : root->GetComponentsInChildren<engine::SpriteRenderer>()) {
        sr->color = engine::Color(1, 1, 1, 0.5f);
        // Subtracting keeps the parts' order among themselves: 10 and 20 become -10 and 0. A
        // second call would shift them again.
        sr->sortingOrder -= 20;
    }
    if (auto* body = root->GetComponent<engine::Rigidbody>()) root->world().Destroy(body);
    for (auto* rb : root->GetComponentsInChildren<engine::Rigidbody>()) rb->SetKinematic(true);
    for (auto* c : root->GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
}

void NEWCar2DSkinerModuleBase::Rendering::SetSortingLayer(engine::Object* root, const std::string& sort) {
    if (!root) return;
    for (auto* r : root->GetComponentsInChildren<engine::Renderer>()) r->SetSortingLayerName(sort);
}

void NEWCar2DSkinerModuleBase::Rendering::SetLayerDepth(engine::Object* root, int sort) {
    if (!root) return;
    // Relative, so repeated calls add up.
    for (auto* sr : root->GetComponentsInChildren<engine::SpriteRenderer>()) sr->sortingOrder += sort;
}

void NEWCar2DSkinerModuleBase::Rendering::ChangeDefoultSprite(engine::SpriteRenderer* sprite, int num) {
    if (!sprite) return;
    // Asked every frame for every wheel: a look already worn is told apart
    // without making its name.
    char digits[16];
    // An int has at most 11 characters with its sign, so the buffer cannot run out and the error
    // result needs no test.
    const auto end = std::to_chars(digits, digits + sizeof digits, num).ptr;
    const std::string_view tail(digits, static_cast<std::size_t>(end - digits));
    const std::string_view name = sprite->sprite();
    const std::size_t kept = name.size() > 1 ? name.size() - 1 : 0;
    // Compares one character, so this early return serves single-digit numbers; a longer one goes
    // on to the lookup each time.
    if (name.substr(kept) == tail) return;
    std::string candidate = ReplaceTail(name, 1, tail);
    // Without such a sprite the present look stays, rather than a name that cannot be drawn.
    if (!sprite->HasSprite(candidate)) return;
    sprite->SetSprite(std::move(candidate));
}

}  // namespace grumbold
