/*
 * Parses one line of a long FTP listing into its columns and works out the entry's date from them.
 * The constructor fills the text fields or, when the line does not match, leaves them at their
 * defaults with parsed() false. DateIn() interprets the stored month, day and year-or-time only
 * when asked, and Date() and ToString() build on it.
 */
#include "core/config/ConfigSettings.h"

#include "core/time/DateFormat.h"

#include "engine/scene/World.h"

#include <chrono>
#include <regex>

namespace {

// Gives 1 to 12 for an English three-letter month in either case, and 0 for anything else.
int MonthNumber(const std::string& month) {
    static const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                    "jul", "aug", "sep", "oct", "nov", "dec"};
    if (month.size() != 3) return 0;
    std::string lower;
    // The cast is needed because tolower() is undefined for negative char values.
    for (char c : month) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < 12; ++i)
        if (lower == kMonths[i]) return i + 1;
    return 0;
}

// Accepts unsigned digits only. Nine digits reach at most 999999999, which fits an int, so the
// loop cannot overflow. On a bad character out keeps what was read so far: "12a" fails and leaves
// 12.
bool ToInt(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

ConfigSettings::FTPListDetail::FTPListDetail(const std::string& line) {
    // Compiled once and shared by all lines. For "-rw-r--r-- 1 owner group 1024 Jan 05 12:30 a
    // b.xml" the groups are "-", "rw-r--r--", "1", "owner", "group", "1024", "Jan", "05", "12:30"
    // and "a b.xml"; the last takes the rest of the line, spaces included.
    static const std::regex kLine(
        R"(^([-ld])([-rwx]{9})\s+(\d+)\s+(\w+)\s+(\w+)\s+(\d+)\s+(\w{3})\s+(\d{1,2})\s+([\d:]{4,5})\s+(.*)$)");
    std::smatch m;
    if (!std::regex_match(line, m, kLine)) return;
    parsed_ = true;
    Dir = m[1];
    Permission = m[2];
    Filecode = m[3];
    Owner = m[4];
    Group = m[5];
    // A size of ten digits or more does not pass ToInt() and is stored as 0.
    if (!ToInt(m[6], Size)) Size = 0;
    Month = m[7];
    Day = m[8];
    YearTime = m[9];
    Name = m[10];
    while (!Name.empty() && (Name.back() == '\r' || Name.back() == '\n')) Name.pop_back();
}

std::optional<engine::DateTime> ConfigSettings::FTPListDetail::DateIn(int currentYear) const {
    engine::DateTime d;
    d.month = MonthNumber(Month);
    if (d.month == 0 || !ToInt(Day, d.day)) return std::nullopt;
    // A colon marks a time, as in "12:30", and the year comes from the caller; "2019" is read as
    // the year itself. A time out of range, such as "25:10", is left out but the date still
    // counts.
    if (auto colon = YearTime.find(':'); colon != std::string::npos) {
        d.year = currentYear;
        int h = 0, m = 0;
        if (ToInt(YearTime.substr(0, colon), h) && ToInt(YearTime.substr(colon + 1), m) && h < 24 && m < 60) {
            d.hour = h;
            d.minute = m;
        }
    } else if (!ToInt(YearTime, d.year)) {
        return std::nullopt;
    }
    if (!d.Valid()) return std::nullopt;
    return d;
}

std::optional<engine::DateTime> ConfigSettings::FTPListDetail::Date() const {
    double now = 0;
    // Without a world the system clock stands in; only the year of the result is used.
    if (auto* world = engine::World::Current())
        now = world->clock().NowUnix(world->time().realtimeSinceStartup);
    else
        now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return DateIn(engine::DateTime::FromUnixSeconds(now).year);
}

std::string ConfigSettings::FTPListDetail::ToString() const {
    std::string date;
    // When no date can be made the column stays empty, leaving two spaces before the name.
    if (auto d = Date()) date = grumbold::DateFormat::Format(*d, "MM/dd/yyyy");
    return Dir + " " + Permission + " " + Filecode + " " + Owner + " " + Group + " " + std::to_string(Size) + " " +
           date + " " + Name;
}
