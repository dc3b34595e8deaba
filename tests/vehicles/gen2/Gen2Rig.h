#pragma once
// A truck put together for the second-generation modules: a body with a
// hull, and two wheels of their own under it, on the layer "Car".
#include "tests/vehicles/VehicleWorld.h"

#include <vector>

namespace gen2_test {

using engine::Vec2;

struct Truck {
    engine::Object* root = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Object* hull = nullptr;
    std::vector<engine::Rigidbody*> wheels;

    std::vector<engine::Object*> wheelObjects() const {
        std::vector<engine::Object*> out;
        for (auto* w : wheels) out.push_back(&w->gameObject());
        return out;
    }
    std::vector<engine::Object*> Hubs() const {
        std::vector<engine::Object*> out;
        for (auto* c : root->children())
            if (c->name() == "Hub") out.push_back(c);
        return out;
    }
};

/// The body at `at`, the wheels `wheelXs` along it, 0.4 below it.
inline Truck BuildTruck(vehicles_test::VehicleWorld& w, Vec2 at = {0, 1.3f},
                        std::vector<float> wheelXs = {-1.3f, 1.3f}) {
    Truck t;
    const int layer = w.Layer("Car");
    t.root = w.world.CreateObject("Car");
    t.root->SetPosition(at);
    t.root->SetLayer(layer);
    t.body = t.root->AddComponent<engine::Rigidbody>();
    t.hull = w.world.CreateObject("Hull", t.root);
    t.hull->SetLayer(layer);
    t.hull->SetLocalPosition({0, 0.5f});
    t.hull->AddComponent<engine::BoxCollider>()->SetSize({3.4f, 0.7f});
    for (float x : wheelXs) {
        auto* o = w.world.CreateObject("Wheel", t.root);
        o->SetLayer(layer);
        o->SetLocalPosition({x, -0.4f});
        t.wheels.push_back(o->AddComponent<engine::Rigidbody>());
        o->AddComponent<engine::CircleCollider>()->SetRadius(0.5f);
    }
    return t;
}

}  // namespace gen2_test
