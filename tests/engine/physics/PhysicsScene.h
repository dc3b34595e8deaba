#pragma once
// A small world with physics for the adapter's tests: one physics step per
// frame, a layer set of its own, and helpers for the usual bodies.
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <string>
#include <vector>

namespace physics_test {

using engine::Vec2;

inline constexpr const char* kTestLayers = R"(
<physicsLayers>
  <layer index="0" name="Default"/>
  <layer index="8" name="Ground"/>
  <layer index="9" name="Car"/>
  <layer index="10" name="EnemyCar"/>
  <layer index="11" name="Ghost"/>
  <ignore a="Ghost" b="Ground"/>
</physicsLayers>)";

struct Scene {
    engine::World world;
    engine::Physics* physics;

    Scene() { physics = world.AddSubsystem<engine::Physics>(engine::PhysicsLayers::FromXml(kTestLayers)); }

    /// One physics step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(0.02);
    }
    void Seconds(double s) { Steps(static_cast<int>(s / 0.02 + 0.5)); }

    int Layer(const char* name) const { return physics->NameToLayer(name); }

    /// A static slab whose top is at y, on the "Ground" layer.
    engine::Object* Ground(float y = 0, float halfWidth = 50, const char* name = "ground") {
        auto* o = world.CreateObject(name);
        o->SetLayer(Layer("Ground"));
        o->SetPosition({0, y - 0.5f});
        o->AddComponent<engine::BoxCollider>()->SetSize({2 * halfWidth, 1});
        return o;
    }

    engine::Rigidbody* Box(Vec2 position, Vec2 size = {1, 1}, const char* name = "box") {
        auto* o = world.CreateObject(name);
        o->SetPosition(position);
        auto* body = o->AddComponent<engine::Rigidbody>();
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return body;
    }
};

/// Collects the engine's error lines while it lives, keeping them off stderr.
struct LogCapture {
    std::vector<std::string> errors;
    int id;
    LogCapture() {
        engine::Log::SetConsoleEnabled(false);
        id = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~LogCapture() {
        engine::Log::RemoveListener(id);
        engine::Log::SetConsoleEnabled(true);
    }
};

}  // namespace physics_test
