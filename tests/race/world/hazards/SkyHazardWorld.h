#pragma once
// A small world for the hazards of the air: physics without gravity, a
// camera at the origin that sees 16 by 9 units, the data folder for the
// sounds, and the trace lines collected.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "race/scenes/RaceLayout.h"
#include "race/world/LevelWorldTemplates.h"
#include "race/world/hazards/SkyHazards.h"
#include "tests/support/BuildPaths.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace sky_test {

struct SkyHazardWorld {
    engine::World world;
    engine::Physics* physics = nullptr;
    engine::Object* camera = nullptr;
    grumbold::RaceLayout layout;  ///< no ground: hazards stand at their markers' height
    std::vector<std::string> trace;

    SkyHazardWorld() {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetDataDir(GRUMBOLD_DATA);
        engine::Trace::SetEnabled(true);
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(line); });
        world.screen() = {320, 180};
        physics = world.AddSubsystem<engine::Physics>();
        physics->SetGravity({0, 0});
        world.AddSubsystem<engine::RenderSystem>();
        world.AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
        grumbold::RegisterLevelWorldTemplates(world.templates());
        camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>()->orthographicSize = 4.5f;
    }
    ~SkyHazardWorld() {
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
        engine::Log::SetConsoleEnabled(true);
    }

    /// The hazard a marker of that kind at `at` stands for, as a race scene builds it.
    engine::Object* Place(grumbold::SpawnKind kind, engine::Vec2 at) {
        world.BeginBuild();
        engine::Object* marker = world.CreateObject("marker");
        marker->SetPosition(at);
        engine::Object* o = grumbold::PlaceSkyHazard(world, *marker, kind, layout);
        world.EndBuild();
        return o;
    }
    /// A collider standing for a part of some car.
    engine::Collider* Part(const char* tag, const char* layer) {
        auto* o = world.CreateObject(tag);
        o->SetTag(tag);
        o->SetLayer(physics->NameToLayer(layer));
        o->SetPosition({-500, 50});
        return o->AddComponent<engine::BoxCollider>();
    }
    /// One physics step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(0.02);
    }
    long Count(const std::string& tail) const {
        return std::count_if(trace.begin(), trace.end(), [&](const std::string& l) {
            return l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
        });
    }
};

}  // namespace sky_test
