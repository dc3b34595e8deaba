/*
 * Keeps the time of a spin as text in the preferences and turns it back into seconds, from which
 * SecondsLeft works out the remaining wait. Read also repairs the store, so it may delete or
 * rewrite the entry it was asked for.
 */
#include "menus/rewards/fortune/FortuneSpinDates.h"

#include "core/time/DateFormat.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/prefs/PrefsStore.h"

#include <cmath>

namespace FortuneSpinDates {

std::string Format(double unixSeconds) {
    return grumbold::DateFormat::Format(engine::DateTime::FromUnixSeconds(unixSeconds), kFormat);
}

std::optional<engine::DateTime> Parse(std::string_view text) { return grumbold::DateFormat::Parse(text, kFormat); }

double Read(const std::string& key, double nowUnix) {
    const double never = engine::DateTime{}.ToUnixSeconds();
    auto& store = engine::Prefs::Current();
    if (!store.HasKey(key)) return never;
    const std::string text = store.GetString(key);
    const auto date = Parse(text);
    if (!date) {
        engine::Log::Warning("the wheel's spin time \"" + key + "\" = " + engine::LogQuote(text) +
                             " cannot be read; it counts as never taken");
        store.DeleteKey(key);
        return never;
    }
    const double at = date->ToUnixSeconds();
    if (at > nowUnix) {
        engine::Log::Info("the wheel's spin time \"" + key + "\" lies ahead of the clock; its wait starts now");
        Write(key, nowUnix);
        return nowUnix;
    }
    return at;
}

void Write(const std::string& key, double nowUnix) { engine::Prefs::Current().SetString(key, Format(nowUnix)); }

int SecondsLeft(double sinceUnix, double nowUnix, int waitSeconds) {
    // Fractions are dropped: with 299.9 of 300 seconds gone, one second is still left.
    const double elapsed = std::trunc(nowUnix - sinceUnix);
    // The result needs a floor because the wait since the minimum date is tens of billions of
    // seconds, more than an int can hold.
    const double left = waitSeconds - elapsed;
    // A spin never taken lies thousands of years back.
    return left < -1e9 ? -1000000000 : static_cast<int>(left);
}

}  // namespace FortuneSpinDates
