/*
 * Receives engine log lines through a listener, keeps them in a bounded queue and passes each on
 * to the event for its kind. OnEnable registers the listener, which calls HandleLog; that stores
 * the line and then calls InvokeEvent. OnDisable ends the flow, while the lines already kept
 * remain readable through GetAllLogs.
 */
#include "devtools/debug/module/LogHandler.h"

#include "engine/scene/Handle.h"

namespace Plonkar::DebugModule::Logs {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumeration, which is then named like a plain log line.
    return "Log";
}

LogType LogTypeOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error: return LogType::Error;
        case engine::LogLevel::Warning: return LogType::Warning;
        case engine::LogLevel::Info: return LogType::Log;
    }
    return LogType::Log;
}

std::vector<LogHandler::Log> LogHandler::GetAllLogs() const { return {allLogs.begin(), allLogs.end()}; }

std::vector<LogHandler::Log> LogHandler::GetAllLogs(LogType type) const {
    std::vector<Log> out;
    for (const auto& line : allLogs)
        if (line.type == type) out.push_back(line);
    return out;
}

void LogHandler::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
    allLogs.push_back({message, stackTrace, type});
    while (allLogs.size() > kMaxLogs) allLogs.pop_front();
    InvokeEvent(allLogs.back());
}

void LogHandler::InvokeEvent(const Log& log) {
    const Log line = log;  // a handler may add lines, which moves the kept ones
    switch (line.type) {
        case LogType::Error: OnError.Invoke(line); break;
        case LogType::Assert: OnAssert.Invoke(line); break;
        case LogType::Warning: OnWarning.Invoke(line); break;
        case LogType::Log: OnLog.Invoke(line); break;
        case LogType::Exception: OnException.Invoke(line); break;
    }
}

void LogHandler::OnEnable() {
    // The listener holds a handle, so a call arriving after this component is gone finds null and
    // does nothing.
    engine::Handle<LogHandler> self(this);
    listener_ = engine::Log::AddListener([self](engine::LogLevel level, std::string_view text) {
        // No call stack on this platform: the line's place is its text.
        if (auto* handler = self.Get()) handler->HandleLog(std::string(text), "", LogTypeOf(level));
    });
}

void LogHandler::OnDisable() {
    engine::Log::RemoveListener(listener_);
    // OnDestroy calls this method as well, so it can run twice; the reset keeps the second run
    // from handing in an id that was already removed.
    listener_ = 0;
}

}  // namespace Plonkar::DebugModule::Logs
