#pragma once
// A run's trace as events, for the tests that read a real binary's output.
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct Event {
    long frame = -1;
    std::string text;  ///< after "trace FRAME "
};

/// The trace lines, in order.
inline std::vector<Event> Events(const std::string& out) {
    std::vector<Event> events;
    std::istringstream in(out);
    static const std::regex traced(R"(^trace (\d+) (.*)$)");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, m, traced)) events.push_back({std::stol(m[1]), m[2]});
    return events;
}

/// A trace line split into its frame, its kind (the first word) and the rest.
struct TraceLine {
    long frame = 0;
    std::string kind, details;
};

/// The trace lines, in order, split by kind.
inline std::vector<TraceLine> TraceLines(const std::string& out) {
    std::vector<TraceLine> lines;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::istringstream words(text);
        std::string trace;
        TraceLine t;
        words >> trace >> t.frame >> t.kind;
        if (trace != "trace") continue;
        std::getline(words, t.details);
        if (!t.details.empty() && t.details[0] == ' ') t.details.erase(0, 1);
        lines.push_back(t);
    }
    return lines;
}

/// The frame of the first event after `after` that is `text`, or -1.
inline long FrameOf(const std::vector<Event>& events, const std::string& text, long after = -1) {
    for (const auto& e : events)
        if (e.frame > after && e.text == text) return e.frame;
    return -1;
}

/// The frame of the first event after `after` that starts with `prefix`, or -1.
inline long FrameStarting(const std::vector<Event>& events, const std::string& prefix, long after = -1) {
    for (const auto& e : events)
        if (e.frame > after && e.text.rfind(prefix, 0) == 0) return e.frame;
    return -1;
}

inline int Count(const std::vector<Event>& events, const std::string& prefix) {
    int n = 0;
    for (const auto& e : events) n += e.text.rfind(prefix, 0) == 0;
    return n;
}

/// The integer of an XML field in a stored record's text, or -1.
inline int IntField(const std::string& text, const std::string& field) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("<" + field + ">(-?\\d+)</" + field + ">"))) return -1;
    return std::stoi(m[1]);
}

}  // namespace testing_support
