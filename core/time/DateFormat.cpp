#include "core/time/DateFormat.h"

#include <cstdio>

namespace grumbold::DateFormat {
namespace {

bool StartsWith(std::string_view s, std::size_t at, std::string_view token) { return s.substr(at, token.size()) == token; }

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

int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

std::string Format(const engine::DateTime& t, std::string_view f) {
    std::string out;
    char buf[8];
    for (std::size_t i = 0; i < f.size();) {
        if (StartsWith(f, i, "yyyy")) {
            std::snprintf(buf, sizeof buf, "%04d", t.year);
            out += buf;
            i += 4;
        } else if (StartsWith(f, i, "fff")) {
            std::snprintf(buf, sizeof buf, "%03d", t.millisecond);
            out += buf;
            i += 3;
        } else if (StartsWith(f, i, "MM") || StartsWith(f, i, "dd") || StartsWith(f, i, "HH") ||
                   StartsWith(f, i, "mm") || StartsWith(f, i, "ss") || StartsWith(f, i, "hh")) {
            int v = 0;
            switch (f[i]) {
                case 'M': v = t.month; break;
                case 'd': v = t.day; break;
                case 'H': v = t.hour; break;
                case 'h': v = t.hour % 12 == 0 ? 12 : t.hour % 12; break;
                case 'm': v = t.minute; break;
                case 's': v = t.second; break;
            }
            std::snprintf(buf, sizeof buf, "%02d", v);
            out += buf;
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
    if (pos != text.size()) return std::nullopt;
    if (hour12 >= 0) t.hour = (hour12 % 12) + (haveTt && pm ? 12 : 0);
    if (!t.Valid()) return std::nullopt;
    return t;
}

engine::DateTime AddMonths(const engine::DateTime& t, int months) {
    engine::DateTime r = t;
    int total = t.year * 12 + (t.month - 1) + months;
    r.year = total / 12;
    r.month = total % 12 + 1;
    if (r.day > DaysInMonth(r.year, r.month)) r.day = DaysInMonth(r.year, r.month);
    return r;
}

}  // namespace grumbold::DateFormat
