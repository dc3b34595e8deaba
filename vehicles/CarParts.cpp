/*
 * Finds a car's parts by the colliders, bodies and names in its object tree, and carries out the
 * moves shared by dying and speed-capped cars. The lookups keep nothing between calls: each walks
 * the tree afresh and hands back plain pointers. CapSpeedX depends on the order Bodies gives,
 * since it takes the first entry for the root.
 */
#include "vehicles/CarParts.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "vehicles/modules/Car2DModuleBase.h"
#include "vehicles/modules/ModuleRoutineRunner.h"

#include <cmath>

namespace grumbold::CarParts {

std::vector<engine::Object*> WheelObjects(const engine::Object& root) {
    std::vector<engine::Object*> out;
    for (auto* circle : root.GetComponentsInChildren<engine::CircleCollider>(true)) {
        if (circle->isTrigger() || &circle->gameObject() == &root) continue;
        if (circle->gameObject().GetComponent<engine::Rigidbody>()) out.push_back(&circle->gameObject());
    }
    return out;
}

std::vector<engine::Rigidbody*> Bodies(const engine::Object& root) {
    std::vector<engine::Rigidbody*> out;
    if (auto* body = root.GetComponent<engine::Rigidbody>()) out.push_back(body);
    // The search may yield the root's own body again, so it is filtered out here to keep it from
    // being listed twice.
    for (auto* rb : root.GetComponentsInChildren<engine::Rigidbody>(true))
        if (&rb->gameObject() != &root) out.push_back(rb);
    return out;
}

engine::Object* FirstPolygonObject(const engine::Object& root) {
    for (auto* polygon : root.GetComponentsInChildren<engine::PolygonCollider>(true))
        if (&polygon->gameObject() != &root) return &polygon->gameObject();
    return nullptr;
}

engine::Object* DirectChild(const engine::Object& root, const std::string& name) {
    for (engine::Object* child : root.children())
        if (child->name() == name) return child;
    return nullptr;
}

// An exhaust already on the car is returned at once with hasRearWheel left true, without looking
// for the wheel. With no rear wheel a new exhaust is still returned, but is not moved into place.
engine::Object* FindOrMakeExhaust(engine::Object& root, bool& hasRearWheel) {
    hasRearWheel = true;
    if (engine::Object* exhaust = root.FindChild("turboTransform")) return exhaust;
    engine::Object* exhaust = root.world().CreateObject("turboTransform", &root);
    engine::Object* rear = nullptr;
    for (auto* wheel : WheelObjects(root))
        if (wheel->name() == "RearWheel") rear = wheel;
    hasRearWheel = rear != nullptr;
    if (rear) {
        float radius = 0;
        if (auto* circle = rear->GetComponent<engine::CircleCollider>()) radius = circle->radius();
        // The exhaust is a child of the root, so the wheel's world position is turned into root
        // space first: a wheel at (-1.5, -0.5) with radius 0.4 puts it at (-1.5, -0.1).
        engine::Vec2 at = root.InverseTransformPoint(rear->position());
        exhaust->SetLocalPosition({at.x, at.y + radius});
    }
    return exhaust;
}

bool CapSpeedX(const std::vector<engine::Handle<engine::Rigidbody>>& bodies, float maxX) {
    auto* root = bodies.empty() ? nullptr : bodies[0].Get();
    // An empty list, a root body that is gone or a root within the cap leaves all bodies
    // untouched.
    if (!root || std::fabs(root->velocity().x) <= maxX) return false;
    for (auto& h : bodies) {
        auto* body = h.Get();
        if (!body) continue;
        engine::Vec2 v = body->velocity();
        // The new x is the direction's share of maxX: (30, 40) with maxX 20 gives 0.6 * 20 = 12,
        // and y stays 40.
        body->SetVelocity({v.Normalized().x * maxX, v.y});
    }
    return true;
}

void FlingWheel(engine::Rigidbody& wheel, engine::Random& random) {
    wheel.gameObject().SetParent(nullptr, true);
    float r = random.Range(-1.0f, 1.0f);
    // Scaling by the mass gives heavy and light wheels the same acceleration.
    wheel.AddForce(engine::Vec2{r, 1} * 1000.0f * wheel.mass());
}

void FlingPilot(engine::Object& pilot, engine::Vec2 force) {
    pilot.SetActive(true);
    pilot.SetParent(nullptr, true);
    auto* body = pilot.GetComponent<engine::Rigidbody>();
    if (!body) body = pilot.AddComponent<engine::Rigidbody>();
    body->SetGravityScale(0);
    body->AddForce(force);
    pilot.SetRotation(0);
    pilot.SetLocalScale({2, 2});
    StartOnRunner(Car2DModuleBase::DisableI(&pilot, 4));
}

float BodyHeight(const engine::SpriteRenderer* body) {
    engine::Bounds b;
    if (!body || !body->LocalBounds(b)) return 0;
    return b.size().y * body->gameObject().lossyScale().y;
}

engine::Object* MakeHealthBar(engine::Object& car, const std::string& templateName, engine::Vec2 at) {
    engine::Object* bar = car.world().templates().Instantiate(templateName, at, 0);
    if (!bar) return nullptr;
    // Read before the bar is attached to the car, so the bar's own sprites cannot be the first one
    // found. A car without sprites leaves the name empty.
    std::string collection;
    if (auto* first = car.GetComponentInChildren<engine::SpriteRenderer>(true)) collection = first->collection;
    for (auto* sr : bar->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (sr->drawMode == engine::SpriteRenderer::DrawMode::Sliced) sr->collection = collection;
    bar->SetParent(&car, false);
    // From here `at` counts as an offset from the car, so it must be set after the parenting.
    bar->SetLocalPosition(at);
    return bar;
}

}  // namespace grumbold::CarParts
