/*
 * Keeps the seconds played across runs and the state of the gifts tied to them. `Start` loads the
 * stored total and marks where this run begins, `GetTimePlayGame` adds the time since that mark,
 * and `OnDisable` writes the sum back and closes the cycle once it passes the configured maximum.
 * The values live in the preferences store, and the static setters save at once. Dates come from
 * `WorldTimeAPI`.
 */
#include "core/time/RealTime.h"

#include "core/config/PriceConfig.h"
#include "core/game/GameManager.h"
#include "core/progress/PrefKeys.h"
#include "core/time/DateFormat.h"
#include "core/time/WorldTimeAPI.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <charconv>

engine::Handle<RealTime> RealTime::s_instance;

namespace {
// Saving with each write means a value is not lost if the run ends abruptly.
void SetAndFlush(const std::string& key, const std::string& value) {
    engine::Prefs::Current().SetString(key, value);
    engine::Prefs::Current().Save();
}
void SetAndFlush(const std::string& key, int value) {
    engine::Prefs::Current().SetInt(key, value);
    engine::Prefs::Current().Save();
}

// Accepts only a whole text that is one number, zero or more; NaN fails the comparison. `out` may
// be written even when the result is false: "12x" leaves 12 there.
bool ParseSeconds(const std::string& text, double& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && out >= 0;
}
}  // namespace

// Uses the remembered component, then one already in the scene, and creates a lasting object only
// if neither exists. A world must be current when no live instance is remembered.
RealTime* RealTime::instance() {
    if (auto* live = s_instance.Get()) return live;
    auto* world = engine::World::Current();
    if (auto* found = world->FindObjectOfType<RealTime>()) {
        s_instance = found;
        return found;
    }
    auto* obj = world->CreateObject("RealTime");
    world->DontDestroyOnLoad(obj);
    s_instance = obj->AddComponent<RealTime>();
    return s_instance.Get();
}

std::string RealTime::GetSaveTime() { return engine::Prefs::Current().GetString(PrefKeys::kPlayClockStart); }
void RealTime::SetSaveTime(const std::string& value) { SetAndFlush(PrefKeys::kPlayClockStart, value); }
std::string RealTime::GetSaveTimeOnSecond() { return engine::Prefs::Current().GetString(PrefKeys::kPlaySeconds); }
void RealTime::SetSaveTimeOnSecond(const std::string& value) { SetAndFlush(PrefKeys::kPlaySeconds, value); }
int RealTime::GetIsActiveGift(int n) { return engine::Prefs::Current().GetInt(PrefKeys::IsActiveGift(n)); }
void RealTime::SetIsActiveGift(int n, int value) { SetAndFlush(PrefKeys::IsActiveGift(n), value); }
int RealTime::GetIsActivedGift(int n) { return engine::Prefs::Current().GetInt(PrefKeys::IsActivedGift(n)); }
void RealTime::SetIsActivedGift(int n, int value) { SetAndFlush(PrefKeys::IsActivedGift(n), value); }
int RealTime::GetnumGetRewaredCanvasBit() { return engine::Prefs::Current().GetInt(PrefKeys::kGiftsEarned); }
void RealTime::SetnumGetRewaredCanvasBit(int value) { SetAndFlush(PrefKeys::kGiftsEarned, value); }

// Writes all six flags first and saves once, where the single setters would save six times.
void RealTime::ClearGifts() {
    auto& prefs = engine::Prefs::Current();
    for (int n = 0; n < 3; ++n) {
        prefs.SetInt(PrefKeys::IsActiveGift(n), 0);
        prefs.SetInt(PrefKeys::IsActivedGift(n), 0);
    }
    prefs.Save();
}

void RealTime::Start() {
    if (WorldTimeAPI::IsHaveInternet()) {
        const engine::DateTime now = WorldTimeAPI::GetCurrentDateTime();
        const std::string stored = GetSaveTimeOnSecond();
        storedSeconds_ = 0;
        // No stored total marks a new cycle, so gift flags left from the previous one are cleared.
        if (stored.empty()) {
            ClearGifts();
        } else if (!ParseSeconds(stored, storedSeconds_)) {
            engine::Log::Warning("played time " + engine::LogQuote(stored) + " cannot be read; counting from 0");
            // A failed parse may have left a partial number here.
            storedSeconds_ = 0;
        }
        // The saved start is moved back by the time already played: with 90 seconds stored at
        // 12:10:00 it becomes 12:08:30.
        SetSaveTime(grumbold::DateFormat::Format(engine::DateTime::FromUnixSeconds(now.ToUnixSeconds() - storedSeconds_),
                                                 grumbold::DateFormat::kGeneral));
        counting_ = true;
        startRealtime_ = world().time().realtimeSinceStartup;
    } else {
        engine::Log::Warning("Error. Check internet connection!");
        // Keep what was played before; this run adds nothing.
        double seconds = 0;
        // Parsed into a local, so a partial number from unreadable text never reaches the total.
        storedSeconds_ = ParseSeconds(GetSaveTimeOnSecond(), seconds) ? seconds : 0;
        counting_ = false;
    }
    timeValue_ = static_cast<float>(storedSeconds_);
    world().DontDestroyOnLoad(&gameObject());
    inited = true;
}

void RealTime::Update() {
    // A long stall counts as one second at most, and a negative step as none.
    mRealDelta = std::clamp(static_cast<float>(world().time().unscaledDeltaTime), 0.0f, 1.0f);
    mRealTime = static_cast<float>(world().time().realtimeSinceStartup);
}

// Works from the stored total each time, so repeated calls do not add up twice. With 100 stored, a
// mark at 5 and the clock at 65, the result is 160.
float RealTime::GetTimePlayGame() {
    currentTime_ = WorldTimeAPI::GetCurrentDateTime();
    double played = storedSeconds_;
    if (counting_) played += world().time().realtimeSinceStartup - startRealtime_;
    timeValue_ = static_cast<float>(played);
    return timeValue_;
}

double RealTime::GetTimeUpdatePackageGame() {
    std::string first = GameManager::instance()->GetTimeFistPlay();
    auto firstDate = grumbold::DateFormat::Parse(first, grumbold::DateFormat::kGeneral);
    if (!firstDate) {
        engine::Log::Warning("first-play date " + engine::LogQuote(first) + " cannot be read");
        // An unreadable date gives 0, the same value as a countdown that ends right now.
        return 0;
    }
    auto end = grumbold::DateFormat::AddMonths(*firstDate, 1);
    return end.ToUnixSeconds() - WorldTimeAPI::GetCurrentDateTime().ToUnixSeconds();
}

void RealTime::OnDisable() {
    // Before `Start` the total has not been loaded, and saving would overwrite the stored seconds
    // with 0.
    if (!inited) return;
    // Count this run's time even when nobody asked for it.
    GetTimePlayGame();
    SetSaveTimeOnSecond(engine::FloatToText(timeValue_));
    double x = 0;
    ParseSeconds(GetSaveTimeOnSecond(), x);
    const int maximum = PriceConfig::instance().timers.maxTimeRewaredGiftInGame;
    // Strictly greater: a total equal to the maximum keeps the cycle open. Passing it adds one
    // earned gift, then clears the saved start, the seconds and the gift flags.
    if (x > maximum) {
        SetnumGetRewaredCanvasBit(GetnumGetRewaredCanvasBit() + 1);
        SetSaveTime("");
        SetSaveTimeOnSecond("");
        ClearGifts();
    }
}

void RealTime::OnDestroy() {
    // Another instance may hold the handle by now, so only its own is released.
    if (s_instance.Get() == this) s_instance.Reset();
}
