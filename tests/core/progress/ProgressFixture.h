#pragma once
// A fresh preferences store in a temporary folder, installed as the process's
// store, with the progress loaded from it on first access.
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace progress_test {

inline const char* const kProgressKeys[] = {
    "ProgressManager+Game+p_game",
    "ProgressManager+CarUpgrades[]+p_cars",
    "ProgressManager+Levels+p_levels",
    "ProgressManager+Review+p_review",
    "ProgressManager+Settings+p_settings",
    "ProgressManager+Notifications+p_notifications",
    "ProgressManager+Facebook+p_facebook",
    "ProgressManager+Tutorial+p_tutorial",
};

inline std::vector<std::string> ProgressEntries(const engine::PrefsStore& store) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.Entries())
        if (key.rfind("ProgressManager+", 0) == 0) keys.push_back(key);
    return keys;
}

struct ProgressTest : ::testing::Test {
    std::filesystem::path dir = testing_support::TempDir("progress");
    std::unique_ptr<engine::PrefsStore> store;
    std::vector<std::string> logLines;
    std::vector<std::string> traceLines;
    int logListener = 0;

    void SetUp() override {
        logListener = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            logLines.push_back(std::string(engine::LogLevelName(level)) + " " + std::string(text));
        });
        engine::Log::SetConsoleEnabled(false);
        engine::Trace::SetEnabled(true);
        engine::Trace::SetSink([this](const std::string& line) { traceLines.push_back(line); });
        Restart();
    }
    void TearDown() override {
        engine::Prefs::Install(nullptr);
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
        engine::Log::SetConsoleEnabled(true);
        engine::Log::RemoveListener(logListener);
        std::filesystem::remove_all(dir);
    }

    /// A quit and a new start: what is not flushed yet is kept (as the
    /// application does on quit), the store is read again from disk and the
    /// progress loaded again on its next access.
    void Restart() {
        if (store && store->Dirty()) store->Save();
        store = std::make_unique<engine::PrefsStore>(dir);
        store->Load();
        engine::Prefs::Install(store.get());
    }
    ProgressManager& pm() { return ProgressManager::instance(); }

    bool Logged(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    int Traced(const std::string& kind) const {
        int n = 0;
        for (const auto& l : traceLines)
            if (l.find(" " + kind) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace progress_test
