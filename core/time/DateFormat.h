#pragma once
#include "engine/time/WallClock.h"

#include <optional>
#include <string>
#include <string_view>

namespace grumbold {

/// Dates as the game writes and reads them back: custom format strings in
/// the invariant culture. Supported fields: yyyy, MM, dd, HH (24 h), hh (12 h),
/// mm, ss, fff (milliseconds), tt (AM/PM); any other character stands for itself.
namespace DateFormat {

/// "MM/dd/yyyy HH:mm:ss": the general form used where the game's own dates
/// would otherwise follow the device's locale.
inline constexpr std::string_view kGeneral = "MM/dd/yyyy HH:mm:ss";

std::string Format(const engine::DateTime& t, std::string_view format);
/// The whole text must match the format and name a real date.
std::optional<engine::DateTime> Parse(std::string_view text, std::string_view format);

/// Adds calendar months, keeping the day where the month has it (else its last day).
engine::DateTime AddMonths(const engine::DateTime& t, int months);

}  // namespace DateFormat
}  // namespace grumbold
