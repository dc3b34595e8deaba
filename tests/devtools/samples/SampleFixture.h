#pragma once
// A headless game world for the sample and test scenes' components: set up
// as the game is, on a store and an application data folder of its own,
// with its trace and log lines collected. Frames are 1/60 s.
#include "app/GameSetup.h"
#include "engine/app/AppOptions.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/math/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/DataFolder.h"
#include "engine/scene/World.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace samples_test {

class SampleWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        logId_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
        engine::Trace::SetEnabled(true);
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(line); });
        engine::Random::Shared().Seed(0);
        engine::Prefs::Install(&store);
        engine::DataFolder::Install(&data);
        grumbold::SetUpHeadlessWorld(world, engine::AppOptions{});
        input = world.GetSubsystem<engine::Input>();
    }
    void TearDown() override {
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
        engine::Log::RemoveListener(logId_);
        engine::Log::SetConsoleEnabled(true);
        engine::DataFolder::Install(nullptr);
        engine::Prefs::Install(nullptr);
        std::filesystem::remove_all(folder);
    }

    void Load(const std::string& scene) {
        world.scenes().LoadScene(scene);
        world.scenes().ProcessPendingLoads();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0 / 60.0);
    }
    /// A press and release of the debug interface's button at a pixel.
    void Press(engine::Vec2 at) {
        input->PushDown(0, at);
        Frames(1);
        input->PushUp(0);
        Frames(1);
    }
    int Logged(const std::string& part) const {
        int n = 0;
        for (const auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }
    int Traced(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : trace) {
            auto kind = l.find(' ', l.find(' ') + 1);
            n += kind != std::string::npos && l.compare(kind + 1, prefix.size(), prefix) == 0;
        }
        return n;
    }

    std::filesystem::path folder = testing_support::TempDir("samples");
    engine::PrefsStore store{folder};
    engine::DataFolder data{folder / "data"};
    std::vector<std::string> trace;
    std::vector<std::string> log;
    engine::World world;
    engine::Input* input = nullptr;

private:
    int logId_ = 0;
};

}  // namespace samples_test
