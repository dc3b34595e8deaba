#pragma once
// A data folder, an application data folder and a preferences store of a
// test's own, installed for the test's lifetime; the game's loaded services
// are forgotten on the way in and out so each test reads its own files.
#include "core/config/ConfigSettings.h"
#include "core/config/PriceConfig.h"
#include "core/language/LanguageRuntime.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/Resources.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

/// Collects the log's lines while it lives and keeps them off stderr.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetConsoleEnabled(false);
        id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            lines.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
        });
    }
    ~LogCapture() {
        engine::Log::RemoveListener(id_);
        engine::Log::SetConsoleEnabled(true);
    }
    /// Lines holding `part`.
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    bool Has(const std::string& part) const { return Count(part) > 0; }
    std::string All() const {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

inline void ForgetLoadedServices() {
    ConfigSettings::Reset();
    PriceConfig::Reset();
    LanguageRuntime::Current().Reset();
}

class DataSandbox {
public:
    /// withShippedData: start from a copy of the game's data folder.
    explicit DataSandbox(bool withShippedData = false)
        : previousData_(engine::Resources::DataDir()), root_("sandbox") {
        data = root_ / "data";
        appData = root_ / "appdata";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(appData);
        if (withShippedData)
            std::filesystem::copy(previousData_, data, std::filesystem::copy_options::recursive);
        folder_ = engine::DataFolder(appData);
        engine::Resources::SetDataDir(data);
        engine::DataFolder::Install(&folder_);
        engine::Prefs::Install(&prefs);
        ForgetLoadedServices();
    }
    ~DataSandbox() {
        engine::Resources::SetDataDir(previousData_);
        engine::DataFolder::Install(nullptr);
        engine::Prefs::Install(nullptr);
        ForgetLoadedServices();
        // root_ goes after this (kept when the test failed).
    }

    /// A file in the game's data folder.
    void Write(const std::string& name, const std::string& text) const { WriteTo(data / name, text); }
    /// A file in the application's data folder (cached copies, user settings).
    void WriteAppData(const std::string& name, const std::string& text) const { WriteTo(appData / name, text); }
    void Remove(const std::string& name) const { std::filesystem::remove(data / name); }

    std::filesystem::path data;
    std::filesystem::path appData;
    engine::PrefsStore prefs;  // in memory

private:
    static void WriteTo(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::filesystem::path previousData_;
    ScratchFolder root_;
    engine::DataFolder folder_;
};

}  // namespace testing_support
