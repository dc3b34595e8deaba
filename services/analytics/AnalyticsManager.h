#pragma once
#include <string>

namespace Ornis {

/// The analytics facade. Events are three texts (category, action, label);
/// the integer is not forwarded. Nothing is returned and nothing fails: with
/// no sink in the scenes one is made, and with no running game the event is
/// dropped with a warning.
class AnalyticsManager {
public:
    static void LogEvent(const std::string& category, const std::string& action, const std::string& label, int val);
    /// Remembers the active scene's name at each scene load (once per game).
    static void StartSession();
    static void TrackNewLevel();
    static void EndSession();
    /// The active scene's name.
    static std::string LoadedLevelName();
    /// The active scene's name at the last scene load since StartSession.
    static std::string CurrentLevelName();
};

}  // namespace Ornis
