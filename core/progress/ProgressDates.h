#pragma once
// Dates the game stores as text and reads back itself. Each key or field has
// its format string, always in the invariant culture, so a profile reads back
// on any machine. Reading is exact: a text that does not match, or an
// impossible date, is treated as absent.
#include "core/time/DateFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace ProgressDates {

/// Where a date is kept in "the device's date-and-time text": the record
/// fields (video timers, challenge periods), the first-play date and the
/// play-clock start.
inline constexpr const char* kGeneral = "MM/dd/yyyy HH:mm:ss";
/// "resultLastVideoAd".
inline constexpr const char* kResultVideo = "yyyy.dd.MM HH:mm:ss";

inline std::string Format(const engine::DateTime& date, std::string_view format = kGeneral) {
    return grumbold::DateFormat::Format(date, format);
}
inline std::optional<engine::DateTime> Parse(std::string_view text, std::string_view format = kGeneral) {
    return grumbold::DateFormat::Parse(text, format);
}

}  // namespace ProgressDates
