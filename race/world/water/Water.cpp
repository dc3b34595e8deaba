/*
 * Builds a pool of water between its banks, animates its surface and acts on bodies that enter.
 * SpawnWater finds the banks and the ground by raycasts, then makes the trigger box, the surface
 * columns, the line and the mesh. FixedUpdate steps the surface and redraws it while it moves. The
 * trigger callbacks feed it: entering bodies cause a splash, and bodies that stay are slowed once
 * per step.
 */
#include "race/world/water/Water.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/World.h"
#include "race/world/objects/ObjectActor.h"

#include <algorithm>
#include <cmath>

namespace grumbold {

namespace {

const engine::Color kSurface = engine::Color::Bytes(200, 235, 255, 230);
const engine::Color kTop = engine::Color::Bytes(70, 150, 215, 170);
const engine::Color kDeep = engine::Color::Bytes(25, 70, 140, 210);

// Water is left out as well as Default, so the bank rays pass through objects on the water's own
// layer.
engine::LayerMask AllButDefault(const engine::Physics& physics) {
    return engine::kAllLayers & ~physics.layers().GetMask({"Default", "Water"});
}

}  // namespace

void Water::Start() { SpawnWater(); }

// Looks inwards from the left edge for the bank, at most half the width, so it cannot pass the
// middle; RightPoint mirrors it. With no hit the edge itself is the bank. For edges at 15 and 25
// with hits at 16 and 24, the surface is 8 wide.
float Water::LeftPoint(float x, float y) const {
    auto* physics = engine::Physics::Of(world());
    if (!physics) return x;
    auto hit = physics->Raycast({x, y}, {1, 0}, _Width / 2, AllButDefault(*physics));
    return hit ? hit->point.x : x;
}

float Water::RightPoint(float x, float y) const {
    auto* physics = engine::Physics::Of(world());
    if (!physics) return x;
    auto hit = physics->Raycast({x, y}, {-1, 0}, _Width / 2, AllButDefault(*physics));
    return hit ? hit->point.x : x;
}

float Water::GroundHeight(float x, float y) const {
    auto* physics = engine::Physics::Of(world());
    const float fallback = transform().position().y + _Bottom;
    if (!physics) return fallback;
    // The ray starts at the surface and ends at the pool's bottom: with _Top 1 and _Bottom -3 it
    // is 4 long. Deeper ground is not found, and the fallback gives the bottom instead.
    auto hit = physics->Raycast({x, y}, {0, -1}, _Top + std::fabs(_Bottom), physics->layers().GetMask({"Ground"}));
    return hit ? hit->point.y : fallback;
}

void Water::SpawnWater() {
    if (Inited) return;
    const engine::Vec2 p = transform().position();
    const float left = LeftPoint(_Left + p.x, _Top + p.y);
    const float right = RightPoint(_Left + p.x + _Width, _Top + p.y);
    SpawnWater(left, std::fabs(right - left), _Top + p.y, _Bottom + p.y);
    Inited = true;
}

void Water::SpawnWater(float left, float width, float top, float) {
    auto* box = gameObject().AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    // The box is in local units and spans the full configured width, while the surface is in world
    // units and ends at the banks. With _Left -5, _Width 10, _Top 1 and _Bottom -3, the centre is
    // (0, -1) and the size 10 by 4.
    box->SetOffset({_Left + _Width / 2, (_Top + _Bottom) / 2});
    box->SetSize({_Width, _Top - _Bottom});
    if (auto* physics = engine::Physics::Of(world())) gameObject().SetLayer(physics->NameToLayer("Water"));

    surface_.Build(left, width, top, Detalization);
    const int c = surface_.columns();
    if (c == 0) engine::Log::Warning("water \"" + gameObject().name() + "\": too narrow for a single column");
    bottoms_.resize(surface_.xpositions.size());
    for (std::size_t k = 0; k < bottoms_.size(); ++k) {
        // The two end columns taper to the surface at the banks.
        const bool bank = k == 0 || k + 1 == bottoms_.size();
        // Capped at the surface, so ground that rises above it gives a depth of zero and not a
        // negative one.
        bottoms_[k] = bank ? top : std::min(top, GroundHeight(surface_.xpositions[k], top));
    }
    engine::Object* line = world().CreateObject("Surface", &gameObject());
    auto* body = line->AddComponent<engine::LineRenderer>();
    body->startWidth = body->endWidth = 0.1f;
    body->startColor = body->endColor = kSurface;
    body->SetSortingLayerName(SortingLayer);
    body->sortingOrder = SortingOrder + 1;
    Body = body;
    engine::Object* fill = world().CreateObject("Water Body", &gameObject());
    auto* mesh = fill->AddComponent<engine::MeshRenderer>();
    mesh->SetSortingLayerName(SortingLayer);
    mesh->sortingOrder = SortingOrder;
    mesh_ = mesh;
    // The line and the mesh are laid in world units.
    line->SetPosition({0, 0});
    fill->SetPosition({0, 0});
    UpdateMeshes();
}

void Water::UpdateMeshes() {
    const auto& xs = surface_.xpositions;
    const auto& ys = surface_.ypositions;
    if (auto* body = Body.Get()) {
        body->SetPositionCount(static_cast<int>(xs.size()));
        for (std::size_t k = 0; k < xs.size(); ++k)
            body->SetPosition(static_cast<int>(k), {xs[k], std::max(ys[k], bottoms_[k])});
    }
    auto* renderer = mesh_.Get();
    if (!renderer) return;
    auto& mesh = renderer->mesh();
    // Neighbouring points share a quad, so 5 points give 4 quads, 16 vertices and 24 indices. The
    // test for fewer than 2 keeps the unsigned subtraction from wrapping on an empty surface.
    const std::size_t quads = xs.size() < 2 ? 0 : xs.size() - 1;
    // A column's quad: its two top corners on the surface (never below the
    // ground), its two bottom corners on the ground.
    auto corners = [&](std::size_t i, engine::Vec2* at) {
        at[0] = {xs[i], std::max(ys[i], bottoms_[i])};
        at[1] = {xs[i + 1], std::max(ys[i + 1], bottoms_[i + 1])};
        at[2] = {xs[i], bottoms_[i]};
        at[3] = {xs[i + 1], bottoms_[i + 1]};
    };
    // The columns stay where they are: once laid, only the corners move.
    if (laidQuads_ == quads && mesh.vertices.size() == 4 * quads && mesh.uv.size() == 4 * quads &&
        mesh.colors.size() == 4 * quads && mesh.triangles.size() == 6 * quads) {
        for (std::size_t i = 0; i < quads; ++i) corners(i, &mesh.vertices[4 * i]);
        return;
    }
    mesh.Clear();
    for (std::size_t i = 0; i < quads; ++i) {
        const int at = static_cast<int>(mesh.vertices.size());
        mesh.vertices.resize(mesh.vertices.size() + 4);
        corners(i, &mesh.vertices[static_cast<std::size_t>(at)]);
        // The uv and colour entries follow the order corners() writes: top left, top right, bottom
        // left, bottom right. Change one and the others must change too.
        mesh.uv.insert(mesh.uv.end(), {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
        mesh.colors.insert(mesh.colors.end(), {kTop, kTop, kDeep, kDeep});
        mesh.triangles.insert(mesh.triangles.end(), {at, at + 1, at + 3, at + 3, at + 2, at});
    }
    laidQuads_ = quads;
}

void Water::FixedUpdate() {
    // Cleared on each fixed step, or a body slowed once would never be slowed again.
    draggedThisStep_.clear();
    if (!Inited) return;
    // A surface at rest is drawn as it was.
    if (surface_.Step()) UpdateMeshes();
}

void Water::Splash(float x, float velocity) {
    const int k = surface_.Splash(x, velocity);
    // A negative index means no column was hit, so no drops are made and the lookups below stay in
    // range.
    if (k < 0) return;
    // Only the size of the velocity counts, not its sign. For -4 the speed is 2 * 2 + 17 = 21, so
    // drops start at 1.05 to 2.1, and the life is 0.28 + 0.5 = 0.78 seconds.
    const float speed = 2 * std::sqrt(std::fabs(velocity)) + 17;
    const float life = 0.07f * std::fabs(velocity) + 0.5f;
    engine::Object* splash = world().CreateObject("Splash");
    splash->SetPosition({surface_.xpositions[static_cast<std::size_t>(k)],
                         surface_.ypositions[static_cast<std::size_t>(k)] - 0.35f});
    auto* ps = splash->AddComponent<engine::ParticleSystem>();
    ps->SetSortingLayerName("Particles");
    ps->loop = false;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 16}};
    ps->direction = 90;
    ps->shapeAngle = 25;
    // The effect's speed is made for a tall pool; a puddle's drops fly a tenth as far.
    ps->startSpeed = {speed * 0.05f, speed * 0.1f};
    ps->startLifetime = life;
    ps->startSize = {0.15f, 0.3f};
    ps->gravityModifier = 1;
    ps->colorOverLifetime = {{0, kSurface}, {1, kSurface.WithAlpha(0)}};
    // The extra 0.3 seconds let the last drops fade before their object goes.
    StartRoutine(RemoveLater(splash, life + 0.3f));
}

engine::Routine Water::RemoveLater(engine::Handle<engine::Object> splash, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The splash may have been destroyed during the wait, so the handle is asked again.
    if (auto* o = splash.Get()) world().Destroy(o);
}

void Water::OnTriggerEnter(engine::Collider& other) {
    // The car has several tagged parts, so they are counted and the trace is sent when the count
    // leaves 0. It can be sent again after all of them have left.
    if (IsPlayerCarTag(other.tag()) && playerPartsInside_++ == 0) engine::Trace::Emit("hazard", "water");
    auto* body = other.attachedRigidbody();
    // Mass and Density are divisors below, so zero is turned away. A vertical velocity of -12 with
    // mass 2 and Density 1.5 gives a splash of -4.
    if (!body || body->mass() <= 0 || Density == 0) return;
    Splash(other.transform().position().x, body->velocity().y / body->mass() / Density);
}

void Water::OnTriggerExit(engine::Collider& other) {
    if (IsPlayerCarTag(other.tag()) && playerPartsInside_ > 0) --playerPartsInside_;
}

void Water::OnTriggerStay(engine::Collider& other) {
    auto* body = other.attachedRigidbody();
    if (!body) return;
    // A body with several colliders in the water is slowed once, not once per collider.
    engine::Handle<engine::Rigidbody> handle(body);
    if (std::find(draggedThisStep_.begin(), draggedThisStep_.end(), handle) != draggedThisStep_.end()) return;
    draggedThisStep_.push_back(handle);
    const engine::Vec2 v = body->velocity();
    // A body at rest has no direction to push against.
    if (v.SqrLength() == 0) return;
    // The force points against the motion and its size does not depend on speed: mass 2 and
    // Frequency 3 give 6. Scaling by mass slows heavy and light bodies alike.
    body->AddForce(v.Normalized() * (-body->mass() * Frequency));
}

}  // namespace grumbold
