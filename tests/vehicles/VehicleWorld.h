#pragma once
// A world for the vehicle tests: physics with the shipped layers, input, a
// silent audio device, an in-memory store for the progress, and the car and
// effect templates. Frames are 1/60 s as in a headless run.
#include "core/progress/ProgressManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/Car2DController.h"
#include "vehicles/templates/PlayerCarTemplates.h"
#include "vehicles/templates/RivalCarTemplates.h"

#include <string>
#include <vector>

namespace vehicles_test {

using engine::Vec2;
inline constexpr double kFrame = 1.0 / 60.0;

/// Collects the log's lines while it lives and keeps them off stderr.
struct LogLines {
    std::vector<std::string> lines;
    int id = 0;
    LogLines() {
        engine::Log::SetConsoleEnabled(false);
        id = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            lines.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
        });
    }
    ~LogLines() {
        engine::Log::RemoveListener(id);
        engine::Log::SetConsoleEnabled(true);
    }
    bool Has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

struct VehicleWorld {
    engine::PrefsStore store;  // in memory
    LogLines log;
    engine::World world;
    engine::Physics* physics = nullptr;
    engine::Input* input = nullptr;

    VehicleWorld() {
        // The shared generator starts where a fresh run's does, whatever the
        // tests before this one drew from it.
        engine::Random::Shared().Seed(0);
        engine::Prefs::Install(&store);
        input = world.AddSubsystem<engine::Input>();
        physics = world.AddSubsystem<engine::Physics>();
        world.AddSubsystem<engine::AudioDevice>(engine::AudioDevice::OpenBackend(true));
        grumbold::RegisterPlayerCarTemplates(world.templates());
        grumbold::RegisterCarEffectTemplates(world.templates());
        grumbold::RegisterRivalCarTemplates(world.templates());
    }
    ~VehicleWorld() { engine::Prefs::Install(nullptr); }

    ProgressManager& progress() { return ProgressManager::instance(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    int Layer(const char* name) const { return physics->NameToLayer(name); }

    /// A static slab whose top is at y, on the layer "Ground".
    engine::Object* Ground(float y = 0, float halfWidth = 200) {
        auto* o = world.CreateObject("ground");
        o->SetLayer(Layer("Ground"));
        o->SetPosition({0, y - 1});
        o->AddComponent<engine::BoxCollider>()->SetSize({2 * halfWidth, 2});
        return o;
    }

    /// The player car `number` as the race spawns it, assembled; every
    /// upgrade family at `level` (a negative level keeps the record's).
    grumbold::Car2DController* Car(int number, int level = 0, Vec2 at = {0, 2.2f}) {
        progress().game().activeCar = number;
        auto& car = progress().GetCar(number);
        if (level >= 0) {
            car.armorActLev = car.engineActLev = car.nitroActLev = level;
            car.activeWheel = car.activeAbsorber = car.activeWeapon = level;
        }
        auto* o = world.templates().Instantiate("Car_Player_" + std::to_string(number), at);
        auto* controller = o ? o->GetComponent<grumbold::Car2DController>() : nullptr;
        if (controller) controller->Init();
        return controller;
    }
};

}  // namespace vehicles_test
