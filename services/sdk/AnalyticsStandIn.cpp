/*
 * Records analytics events in memory and, when a folder is given, in a file of JSON lines. The
 * constructor reads back the lines of earlier runs so that LogEvent can add its own, trim the
 * oldest and write the whole file again. The event list, by contrast, starts empty in each run.
 */
#include "services/sdk/AnalyticsStandIn.h"

#include "engine/log/Log.h"
#include "services/sdk/AtomicFile.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace sdk {

AnalyticsStandIn::AnalyticsStandIn(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    auto text = ReadWholeFile(file());
    if (!text) return;
    std::istringstream in(*text);
    std::string line;
    int dropped = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions turned off, a broken line yields a discarded value and is only counted.
        // Being left out of the kept lines, it disappears from the file at the next LogEvent.
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            ++dropped;
            continue;
        }
        lines_.push_back(line);
    }
    if (dropped > 0)
        engine::Log::Warning("analytics: " + std::to_string(dropped) + " unreadable line(s) of " + file().string() +
                             " dropped");
}

std::filesystem::path AnalyticsStandIn::file() const { return folder_.empty() ? folder_ : folder_ / kFileName; }

std::string AnalyticsStandIn::ToJsonLine(const AnalyticsEvent& e) {
    // The ordered type writes the keys in the order they are set here; the plain one would sort
    // them.
    nlohmann::ordered_json j;
    j["category"] = e.category;
    j["action"] = e.action;
    j["label"] = e.label;
    j["frame"] = e.frame;
    j["time"] = e.time;
    // Texts are kept byte for byte; the game only sends UTF-8.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsStandIn::LogEvent(const AnalyticsEvent& event) {
    events_.push_back(event);
    RecordCall(calls_, "LogEvent " + event.category + " " + event.action + " " + event.label);
    if (folder_.empty()) return;
    lines_.push_back(ToJsonLine(event));
    // Lines read at start-up are not trimmed until now: 10005 of them plus this event make 10006,
    // and the oldest 6 go.
    if (lines_.size() > kMaxKeptLines) lines_.erase(lines_.begin(), lines_.end() - kMaxKeptLines);
    std::string text;
    for (auto& l : lines_) {
        text += l;
        text += '\n';
    }
    WriteFileAtomically(file(), text);
}

void AnalyticsStandIn::StopTracking() { RecordCall(calls_, "StopTracking"); }

}  // namespace sdk
