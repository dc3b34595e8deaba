#pragma once
// A race in a world of its own, set up as a headless run of the game is,
// with its trace lines collected and a store in a folder of
// its own. Frames are 1/60 s.
#include "app/GameSetup.h"
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/imgui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "race/RaceManager.h"
#include "race/hud/InterfaceModel.h"
#include "tests/support/RunGame.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace race_test {

struct RaceWorld {
    std::filesystem::path folder = testing_support::TempDir("race-world");
    engine::PrefsStore store{folder};
    std::vector<std::string> trace;
    std::vector<std::string> log;
    int logId = 0;
    engine::World world;

    /// `seed` writes what the store holds before the race is set up.
    explicit RaceWorld(const std::string& level = "1:1", const std::string& scene = "1_1",
                       const std::function<void(engine::PrefsStore&)>& seed = {})
        : RaceWorld(level, scene, 1280, 720, seed) {}
    RaceWorld(const std::string& level, const std::string& scene, int width, int height,
              const std::function<void(engine::PrefsStore&)>& seed = {}) {
        engine::Log::SetConsoleEnabled(false);
        logId = engine::Log::AddListener([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
        engine::Trace::SetEnabled(true);
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(line); });
        engine::Random::Shared().Seed(0);
        engine::Prefs::Install(&store);
        store.SetInt("tutorRace", 1);
        if (seed) seed(store);
        engine::AppOptions options;
        options.autopilot = true;
        options.level = level;
        options.width = width;
        options.height = height;
        world.screen() = {width, height};
        grumbold::SetUpHeadlessWorld(world, options);
        world.scenes().LoadScene(scene);
        world.scenes().ProcessPendingLoads();
        Frames(1);
    }
    ~RaceWorld() {
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
        engine::Log::RemoveListener(logId);
        engine::Log::SetConsoleEnabled(true);
        engine::Prefs::Install(nullptr);
        std::filesystem::remove_all(folder);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    /// Runs until the state is `state` (at most `limit` seconds); true when reached.
    bool RunUntilState(gameState state, double limit = 30) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (auto* gm = GameManager::existing(); gm && gm->currentState == state) return true;
            Frames(1);
        }
        return false;
    }
    /// Runs past the countdown until the cars are let go; true when they are.
    bool RunUntilStarted(double limit = 30) {
        if (!RunUntilState(gameState::Race, limit)) return false;
        for (int i = 0; i < static_cast<int>(limit * 60) && !race().isStarted(); ++i) Frames(1);
        return race().isStarted();
    }
    grumbold::RaceManager& race() { return *grumbold::RaceManager::instance(); }
    grumbold::InterfaceModel& hud() { return *grumbold::InterfaceModel::instance(); }

    /// Trace lines of a kind ("countdown", "outcome" ...), details only.
    std::vector<std::string> Lines(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& l : trace) {
            // "trace FRAME KIND DETAILS"
            auto a = l.find(' '), b = l.find(' ', a + 1), c = l.find(' ', b + 1);
            if (b == std::string::npos) continue;
            std::string k = l.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
            if (k == kind) out.push_back(c == std::string::npos ? "" : l.substr(c + 1));
        }
        return out;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace race_test
