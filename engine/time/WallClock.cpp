/*
 * Converts between Unix seconds, calendar fields and ISO text through the chrono calendar, and
 * gives the current Unix time. ToUnixSeconds does not check its fields, so they should pass
 * Valid() first, as ParseIso makes sure of for what it returns.
 */
#include "engine/time/WallClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace engine {
namespace chr = std::chrono;
namespace {

// Builds the date unchecked: 30 February comes out as a value whose ok() is false, which Valid()
// relies on.
chr::year_month_day Civil(const DateTime& t) {
    return chr::year{t.year} / chr::month{static_cast<unsigned>(t.month)} / chr::day{static_cast<unsigned>(t.day)};
}

// Reads exactly `count` digits at `pos`.
bool Digits(const std::string& text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    const char* first = text.data() + pos;
    // from_chars alone would take a minus sign, or stop early at a letter and still report
    // success.
    if (!std::all_of(first, first + count, [](char c) { return c >= '0' && c <= '9'; })) return false;
    return std::from_chars(first, first + count, out).ec == std::errc();
}

}  // namespace

int DateTime::DaysInMonth(int year, int month) {
    // The calendar's last day knows leap years: February gives 29 in 2024 and 28 in 2023.
    const auto last = chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    // Rounding down keeps the milliseconds from going negative before 1970: -0.25 splits into -1
    // and 750 ms.
    double whole = std::floor(seconds);
    auto total = static_cast<std::int64_t>(whole);
    int ms = static_cast<int>(std::llround((seconds - whole) * 1000.0));
    // Rounding can reach a full second: 1.9996 gives 1 and 1000 ms, carried over to 2 and 0.
    if (ms >= 1000) {
        ms -= 1000;
        ++total;
    }
    const chr::sys_seconds at{chr::seconds{total}};
    // This floor also goes to the earlier day, so one second before 1970 reads as 23:59:59 on 31
    // December 1969.
    const auto day = chr::floor<chr::days>(at);
    const chr::year_month_day date{day};
    const chr::hh_mm_ss time{at - day};
    DateTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    t.hour = static_cast<int>(time.hours().count());
    t.minute = static_cast<int>(time.minutes().count());
    t.second = static_cast<int>(time.seconds().count());
    t.millisecond = ms;
    return t;
}

double DateTime::ToUnixSeconds() const {
    // Adding seconds makes the sum a time point in whole seconds, so count() below needs no
    // conversion.
    const auto at = chr::sys_days{Civil(*this)} + chr::hours{hour} + chr::minutes{minute} + chr::seconds{second};
    return static_cast<double>(at.time_since_epoch().count()) + millisecond / 1000.0;
}

bool DateTime::Valid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && Civil(*this).ok() && hour >= 0 &&
           hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

bool DateTime::ParseIso(const std::string& text, DateTime& out) {
    // YYYY-MM-DDTHH:MM:SS, every field its full width.
    DateTime t;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return false;
    if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
        !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second))
        return false;
    if (!t.Valid()) return false;
    // Written only once all checks have passed, so a rejected text leaves the caller's value
    // alone.
    out = t;
    return true;
}

// Milliseconds are left out, so a round trip through ParseIso returns them as 0.
std::string DateTime::ToIso() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

double WallClock::NowUnix(double realtimeSinceStartup) const {
    // A start of 1000 with 2.5 seconds elapsed gives 1002.5; the system clock ignores the
    // argument.
    if (fixed_) return startUnix_ + realtimeSinceStartup;
    return chr::duration<double>(chr::system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
