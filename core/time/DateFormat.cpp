/*
 * Turns dates into text and back by walking a format string from left to right, with the same
 * field tokens in both directions. `Format` appends each field to the output. `Parse` moves a
 * second position through the text and gives up at the first mismatch. `AddMonths` stands apart
 * and does calendar arithmetic on the date itself.
 */
#include "core/time/DateFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace grumbold::DateFormat {
namespace {

// `at` must not lie past the end, or `substr` throws; the loops' bounds see to that. Near the end
// the piece is shorter than the token and simply does not match.
bool StartsWith(std::string_view s, std::size_t at, std::string_view token) { return s.substr(at, token.size()) == token; }

// Needs exactly `count` digits: no sign, no spaces. On failure `pos` and `out` keep their values.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& out) {
    if (pos + count > text.size()) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += count;
    out = v;
    return true;
}

}  // namespace

std::string Format(const engine::DateTime& t, std::string_view f) {
    std::string out;
    auto put = std::back_inserter(out);
    // Tokens are matched by case and full length: "MM" is the month and "mm" the minute, while a
    // lone "M" is copied as it stands.
    for (std::size_t i = 0; i < f.size();) {
        if (StartsWith(f, i, "yyyy")) {
            fmt::format_to(put, "{:04}", t.year);
            i += 4;
        } else if (StartsWith(f, i, "fff")) {
            fmt::format_to(put, "{:03}", t.millisecond);
            i += 3;
        } else if (StartsWith(f, i, "MM") || StartsWith(f, i, "dd") || StartsWith(f, i, "HH") ||
                   StartsWith(f, i, "mm") || StartsWith(f, i, "ss") || StartsWith(f, i, "hh")) {
            int v = 0;
            switch (f[i]) {
                case 'M': v = t.month; break;
                case 'd': v = t.day; break;
                case 'H': v = t.hour; break;
                // On the 12-hour dial, 0 and 12 both show as 12, and 15 shows as 03.
                case 'h': v = t.hour % 12 == 0 ? 12 : t.hour % 12; break;
                case 'm': v = t.minute; break;
                case 's': v = t.second; break;
            }
            fmt::format_to(put, "{:02}", v);
            i += 2;
        } else if (StartsWith(f, i, "tt")) {
            out += t.hour < 12 ? "AM" : "PM";
            i += 2;
        } else {
            out += f[i++];
        }
    }
    return out;
}

std::optional<engine::DateTime> Parse(std::string_view text, std::string_view f) {
    engine::DateTime t;
    t.year = 1;
    std::size_t pos = 0;
    // The 12-hour value waits here because "tt" may come before or after "hh" in the format; -1
    // means no "hh" was met.
    int hour12 = -1;
    bool pm = false, haveTt = false;
    for (std::size_t i = 0; i < f.size();) {
        if (StartsWith(f, i, "yyyy")) {
            if (!ReadDigits(text, pos, 4, t.year)) return std::nullopt;
            i += 4;
        } else if (StartsWith(f, i, "fff")) {
            if (!ReadDigits(text, pos, 3, t.millisecond)) return std::nullopt;
            i += 3;
        } else if (StartsWith(f, i, "MM")) {
            if (!ReadDigits(text, pos, 2, t.month)) return std::nullopt;
            i += 2;
        } else if (StartsWith(f, i, "dd")) {
            if (!ReadDigits(text, pos, 2, t.day)) return std::nullopt;
            i += 2;
        } else if (StartsWith(f, i, "HH")) {
            if (!ReadDigits(text, pos, 2, t.hour)) return std::nullopt;
            i += 2;
        } else if (StartsWith(f, i, "hh")) {
            if (!ReadDigits(text, pos, 2, hour12) || hour12 < 1 || hour12 > 12) return std::nullopt;
            i += 2;
        } else if (StartsWith(f, i, "mm")) {
            if (!ReadDigits(text, pos, 2, t.minute)) return std::nullopt;
            i += 2;
        } else if (StartsWith(f, i, "ss")) {
            if (!ReadDigits(text, pos, 2, t.second)) return std::nullopt;
            i += 2;
        } else if (StartsWith(f, i, "tt")) {
            // `pos` never passes the end of the text, so `substr` cannot throw; a cut-off marker
            // is just a mismatch.
            auto ampm = text.substr(pos, 2);
            if (ampm == "AM") pm = false;
            else if (ampm == "PM") pm = true;
            else return std::nullopt;
            haveTt = true;
            pos += 2;
            i += 2;
        } else {
            if (pos >= text.size() || text[pos] != f[i]) return std::nullopt;
            ++pos;
            ++i;
        }
    }
    // Text left over after the format is used up makes the whole parse fail.
    if (pos != text.size()) return std::nullopt;
    // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15. Without "tt" the hour is taken as
    // morning, and without "hh" the marker has no effect.
    if (hour12 >= 0) t.hour = (hour12 % 12) + (haveTt && pm ? 12 : 0);
    if (!t.Valid()) return std::nullopt;
    return t;
}

engine::DateTime AddMonths(const engine::DateTime& t, int months) {
    namespace chr = std::chrono;
    // Chrono carries over the year: December 2023 plus 1 is January 2024. The day is left out here
    // and limited below, so January 31 plus 1 month gives February 28 or 29. The time of day stays
    // the same.
    const auto ym = chr::year{t.year} / chr::month{static_cast<unsigned>(t.month)} + chr::months{months};
    engine::DateTime r = t;
    r.year = static_cast<int>(ym.year());
    r.month = static_cast<int>(static_cast<unsigned>(ym.month()));
    r.day = std::min(t.day, engine::DateTime::DaysInMonth(r.year, r.month));
    return r;
}

}  // namespace grumbold::DateFormat
