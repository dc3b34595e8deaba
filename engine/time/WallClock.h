#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// A calendar date and time (UTC; the game has no time zones).
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static DateTime FromUnixSeconds(double seconds);
    double ToUnixSeconds() const;
    /// "YYYY-MM-DDTHH:MM:SS"; false for anything else or an impossible date.
    static bool ParseIso(const std::string& text, DateTime& out);
    std::string ToIso() const;
    bool Valid() const;
    /// 28 to 31; month 1 to 12.
    static int DaysInMonth(int year, int month);
    auto operator<=>(const DateTime&) const = default;
};

/// The wall clock the game reads for dates. Either the machine's clock, or a
/// fixed start (`--clock`) that then advances with the world's real time.
class WallClock {
public:
    void UseSystemClock() { fixed_ = false; }
    void SetStart(double unixSeconds) {
        fixed_ = true;
        startUnix_ = unixSeconds;
    }
    bool fixed() const { return fixed_; }
    /// Seconds since 1970 at the given real time since start-up.
    double NowUnix(double realtimeSinceStartup) const;

private:
    bool fixed_ = false;
    double startUnix_ = 0;
};

}  // namespace engine
