#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

/// The engine log. Lines go to spdlog (stderr) and to every listener, in the
/// order the listeners were added; the debug console and the trace hook in here.
namespace Log {

using Listener = std::function<void(LogLevel, std::string_view)>;

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

/// Returns an id for RemoveListener.
int AddListener(Listener listener);
void RemoveListener(int id);

/// Info lines are not printed to stderr below this level (listeners still get them).
void SetConsoleLevel(LogLevel minimum);
/// Silences stderr entirely (tests that provoke errors on purpose).
void SetConsoleEnabled(bool enabled);

}  // namespace Log
}  // namespace engine
