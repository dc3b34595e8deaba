#pragma once
// A running game for the service tests: a world on its own preferences store
// (in memory, or in a temporary prefs folder that a test can start the game
// on again), the trace captured, and frames of 1/60 s.
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace services_test {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Trace::SetEnabled(true);
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(line); });
        logId_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) warnings.emplace_back(text);
            logLines.emplace_back(text);
        });
        engine::Log::SetConsoleEnabled(false);
    }

    void TearDown() override {
        StopGame();
        engine::Log::RemoveListener(logId_);
        engine::Log::SetConsoleEnabled(true);
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
    }

    /// A fresh temporary prefs folder for StartGame(true); it goes when the test ends.
    const std::filesystem::path& Folder() {
        if (folder.empty()) folder = testing_support::TempDir("services");
        return folder;
    }

    /// Starts the game (ending the one running): on the prefs folder, or in memory.
    void StartGame(bool onDisk = false, double clockStartUnix = 1.7e9) {
        StopGame();
        prefs = std::make_unique<engine::PrefsStore>(onDisk ? Folder() : std::filesystem::path{});
        prefs->Load();
        engine::Prefs::Install(prefs.get());
        world = std::make_unique<engine::World>();
        world->clock().SetStart(clockStartUnix);
    }

    void StopGame() {
        world.reset();
        engine::Prefs::Install(nullptr);
        prefs.reset();
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) world->RunFrame(1.0 / 60.0);
    }

    sdk::PlatformSdks& Sdks() { return *sdk::PlatformSdks::Current(); }

    /// The traced events of one kind, as "DETAILS".
    std::vector<std::string> Traced(const std::string& kind) const {
        std::vector<std::string> out;
        for (auto& line : trace) {
            std::istringstream in(line);
            std::string word, frame, k;
            in >> word >> frame >> k;
            if (k != kind) continue;
            std::string rest;
            std::getline(in, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            out.push_back(rest);
        }
        return out;
    }

    static std::string ReadText(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void WriteText(const std::filesystem::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary);
        out << text;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::PrefsStore> prefs;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> trace;
    std::vector<std::string> warnings;
    std::vector<std::string> logLines;

private:
    int logId_ = 0;
};

}  // namespace services_test
