#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The `--trace` stream: one line per event, `trace FRAME KIND DETAILS`.
/// FRAME is the frame number (0 during start-up). Tests read these lines, so
/// the format is a contract: kinds are added, never changed.
namespace Trace {

void SetEnabled(bool enabled);
bool Enabled();

/// Where lines go; stdout unless a test redirects them.
void SetSink(std::function<void(const std::string&)> sink);
void ResetSink();

/// The frame counter the lines carry; the application loop sets it.
void SetFrame(std::int64_t frame);
std::int64_t Frame();

void Emit(std::string_view kind, std::string_view details);

}  // namespace Trace
}  // namespace engine
