#pragma once
#include "services/sdk/CallLog.h"
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sdk {

/// One analytics event as the sink receives it.
struct AnalyticsEvent {
    std::string category;  ///< the sink's "event name"
    std::string action;    ///< the sink's "parameter name"
    std::string label;     ///< the sink's "parameter value"
    std::int64_t frame = 0;
    std::int64_t time = 0;  ///< unix seconds of the game's wall clock
};

/// The analytics plugin of this build: every event becomes one JSON line
/// {"category","action","label","frame","time"} in "analytics.jsonl" in the
/// prefs folder (nothing is uploaded). The file keeps the latest kMaxKeptLines
/// events across runs and is rewritten atomically per event. An empty folder
/// keeps the events in memory only.
class AnalyticsStandIn {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kMaxKeptLines = 10000;

    explicit AnalyticsStandIn(std::filesystem::path folder);

    void LogEvent(const AnalyticsEvent& event);
    void StopTracking();

    /// The events of this run, in order.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    /// The latest calls (`kKeptCalls` at least): "LogEvent CATEGORY ACTION LABEL", "StopTracking".
    const std::vector<std::string>& calls() const { return calls_; }
    std::filesystem::path file() const;

    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    std::filesystem::path folder_;
    std::vector<std::string> lines_;  // the file's lines, oldest first
    std::vector<AnalyticsEvent> events_;
    std::vector<std::string> calls_;
};

}  // namespace sdk
