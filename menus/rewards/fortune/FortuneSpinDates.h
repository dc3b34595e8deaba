#pragma once
// The moments of the last free and the last video spin of the wheel of
// fortune, kept as plain store entries in the device's local time,
// "yyyy.dd.MM HH:mm:ss" in the invariant culture.
#include "engine/time/WallClock.h"

#include <optional>
#include <string>
#include <string_view>

namespace FortuneSpinDates {

inline constexpr const char* kLastFreeSpin = "fortuneLastFreeSpin";
inline constexpr const char* kLastVideoSpin = "fortuneLastVideoSpin";
inline constexpr const char* kFormat = "yyyy.dd.MM HH:mm:ss";

/// The text of a moment as it is stored.
std::string Format(double unixSeconds);
/// The moment of a stored text; nothing unless the whole text is a real date
/// in the stored form.
std::optional<engine::DateTime> Parse(std::string_view text);

/// The moment stored under `key`, as seconds since 1970. An absent entry is
/// the minimum date (a spin never taken is due). An unreadable one counts as
/// absent: it is logged and removed. One later than `nowUnix` (the clock was
/// set back) is replaced by now, so that the wait starts again from now
/// rather than lasting until the clock catches up.
double Read(const std::string& key, double nowUnix);
/// Stores `nowUnix` under `key` (no flush).
void Write(const std::string& key, double nowUnix);

/// Whole seconds left of a wait of `waitSeconds` since `sinceUnix`, at
/// `nowUnix`; 0 or less once it is over.
int SecondsLeft(double sinceUnix, double nowUnix, int waitSeconds);

}  // namespace FortuneSpinDates
