#pragma once
#include "engine/event/Multicast.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace Plonkar::DebugModule::Logs {

/// The kinds of log line, as the console names them. The engine's log
/// writes information (Log), warnings and errors; asserts and exceptions
/// have no source here.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);
LogType LogTypeOf(engine::LogLevel level);

struct LogLine {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
};

/// Captures the engine's log lines while it is enabled and raises one event
/// per kind of line. It keeps the newest kMaxLogs lines, the oldest going
/// first, so that a long session's log does not grow without end.
class LogHandler : public engine::Component {
public:
    using Log = LogLine;
    using OnLogReceive = engine::Multicast<const Log&>;
    static constexpr std::size_t kMaxLogs = 1000;

    OnLogReceive OnError, OnAssert, OnWarning, OnLog, OnException;

    /// A copy of the kept lines, oldest first.
    std::vector<Log> GetAllLogs() const;
    /// The kept lines of one kind, oldest first.
    std::vector<Log> GetAllLogs(LogType type) const;
    void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);
    void InvokeEvent(const Log& log);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    std::deque<Log> allLogs;
    int listener_ = 0;
};

}  // namespace Plonkar::DebugModule::Logs
