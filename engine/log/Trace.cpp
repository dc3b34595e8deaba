/*
 * Formats each event as one line from the frame number, a kind and optional details, then hands it
 * to a replaceable sink or to stdout. The setters and Emit share one state with no lock, so
 * callers on several threads must order their calls themselves.
 */
#include "engine/log/Trace.h"

#include <cstdio>

namespace engine::Trace {
namespace {

struct TraceState {
    bool enabled = false;
    std::int64_t frame = 0;
    std::function<void(const std::string&)> sink;
};

// Built on the first call, so static initialisers elsewhere may use it whatever order they run in.
TraceState& State() {
    static TraceState s;
    return s;
}

}  // namespace

void SetEnabled(bool enabled) { State().enabled = enabled; }
bool Enabled() { return State().enabled; }
void SetSink(std::function<void(const std::string&)> sink) { State().sink = std::move(sink); }
void ResetSink() { State().sink = nullptr; }
void SetFrame(std::int64_t frame) { State().frame = frame; }
std::int64_t Frame() { return State().frame; }

void Emit(std::string_view kind, std::string_view details) {
    auto& s = State();
    if (!s.enabled) return;
    std::string line = "trace " + std::to_string(s.frame) + " ";
    line.append(kind);
    if (!details.empty()) {
        line += ' ';
        line.append(details);
    }
    // Details are one line by contract.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    if (s.sink) {
        s.sink(line);
    } else {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
    }
}

}  // namespace engine::Trace
