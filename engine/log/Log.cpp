#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

namespace Log {
namespace {

struct LogState {
    std::map<int, Listener> listeners;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    std::shared_ptr<spdlog::logger> logger;
    bool writing = false;
    // Pictures are decoded and sprites painted off the main thread, and what
    // they find is logged from there: one line at a time reaches the
    // listeners. Recursive: a listener may log.
    std::recursive_mutex lock;
};

LogState& State() {
    static LogState state;
    if (!state.logger) {
        state.logger = spdlog::stderr_color_mt("grumbold");
        state.logger->set_pattern("[%l] %v");
        state.logger->set_level(spdlog::level::trace);
    }
    return state;
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard<std::recursive_mutex> hold(s.lock);
    if (s.consoleEnabled && level >= s.consoleLevel) {
        switch (level) {
            case LogLevel::Info: s.logger->info("{}", text); break;
            case LogLevel::Warning: s.logger->warn("{}", text); break;
            case LogLevel::Error: s.logger->error("{}", text); break;
        }
    }
    // A listener that logs must not recurse into itself.
    if (s.writing) return;
    s.writing = true;
    auto copy = s.listeners;
    for (auto& [id, l] : copy) l(level, text);
    s.writing = false;
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

int AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard<std::recursive_mutex> hold(s.lock);
    int id = s.nextId++;
    s.listeners[id] = std::move(listener);
    return id;
}

void RemoveListener(int id) {
    auto& s = State();
    std::lock_guard<std::recursive_mutex> hold(s.lock);
    s.listeners.erase(id);
}
void SetConsoleLevel(LogLevel minimum) { State().consoleLevel = minimum; }
void SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

}  // namespace Log
}  // namespace engine
