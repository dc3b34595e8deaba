/*
 * Building blocks for car templates: they look up a layer, create tagged child objects and put
 * sprites, bodies and colliders on them. They keep no state; what they add belongs to the object
 * passed in, and the returned pointers let the caller set up more.
 */
#include "vehicles/templates/TemplateParts.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace grumbold::TemplateParts {

int LayerOf(engine::World& world, const char* name) {
    auto* physics = engine::Physics::Of(world);
    // A world without physics and a negative lookup result both end up as layer 0.
    int layer = physics ? physics->NameToLayer(name) : -1;
    return layer >= 0 ? layer : 0;
}

engine::SpriteRenderer* AddSprite(engine::Object& o, const std::string& collection, std::string name, int order) {
    auto* sr = o.AddComponent<engine::SpriteRenderer>(std::move(name));
    sr->collection = collection;
    sr->SetSortingLayerName("Car");
    sr->sortingOrder = order;
    return sr;
}

// Adds no collider; the caller supplies the car's shape, as BuildRival does with its "Hull" child.
engine::Rigidbody* CarBody(engine::Object& root, engine::Vec2 centerOfMass, float gravityScale, float drag) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetCenterOfMass(centerOfMass);
    // A sleeping body is skipped by the simulation until something wakes it.
    body->SetSleepingAllowed(false);
    body->SetGravityScale(gravityScale);
    body->SetDrag(drag);
    return body;
}

void WheelBody(engine::Object& wheel, float radius, float gravityScale) {
    auto* body = wheel.AddComponent<engine::Rigidbody>();
    body->SetSleepingAllowed(false);
    body->SetGravityScale(gravityScale);
    wheel.AddComponent<engine::CircleCollider>()->SetRadius(radius);
}

engine::Object* Child(engine::World& world, engine::Object& parent, const char* name, engine::Vec2 at, int layer,
                      const char* tag) {
    // Created under its parent first, so the position counts from the parent, not from the car's
    // root, when parts are nested.
    engine::Object* o = world.CreateObject(name, &parent);
    o->SetLocalPosition(at);
    o->SetLayer(layer);
    o->SetTag(tag);
    return o;
}

}  // namespace grumbold::TemplateParts
