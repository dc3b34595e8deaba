#include "menus/gallery/VideoRewards.h"

#include "core/progress/Counters.h"
#include "core/progress/ProgressDates.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "menus/gallery/ConfigFormap.h"
#include "menus/rewards/GameEnergyLogic.h"

#include <cmath>
#include <cstdio>

namespace VideoRewards {

namespace {

bool PackOpen(const progress::Levels& levels, int p) {
    return p < static_cast<int>(levels.pack.size()) && levels.pack[static_cast<std::size_t>(p)] &&
           levels.pack[static_cast<std::size_t>(p)]->isOpen;
}

const engine::DateTime kNeverWatched{};  // the minimum date

struct KindFields {
    std::string& stamp;
    int& counter;
    int threshold;
    int wait;
};

KindFields FieldsOf(Kind kind) {
    auto& s = ProgressManager::instance().settings();
    const auto& c = ConfigFormap::instance().currency;
    if (kind == Kind::Coins) return {s.timerForRuby, s.CollReclamForRuby, c.CollReclamToTimerCoin, c.TimeCoinInSeconds};
    return {s.timerForFuel, s.CollReclamForFuel, c.CollReclamToTimerFuel, c.TimeFuelInSeconds};
}

}  // namespace

int Tier(const progress::Levels& levels) {
    const struct {
        int pack, tier;
    } order[] = {{4, 5}, {3, 4}, {5, 3}, {2, 2}, {1, 1}};
    for (const auto& o : order)
        if (PackOpen(levels, o.pack)) return o.tier;
    return 0;
}

int PlayersTier() {
    auto& levels = ProgressManager::instance().levels();
    // Asked of the record as every screen asks: it opens pack 1 on first
    // access, which a run started in the garage has not made yet.
    levels.Pack(1);
    return Tier(levels);
}

int CoinsPerVideo() { return ConfigFormap::instance().currency.CollCoinZaREclamu * PlayersTier(); }

std::string StampText(double unixSeconds) {
    return ProgressDates::Format(engine::DateTime::FromUnixSeconds(unixSeconds));
}

double StampTime(const std::string& text) {
    if (auto date = ProgressDates::Parse(text)) return date->ToUnixSeconds();
    engine::Log::Warning("video reward time stamp " + engine::LogQuote(text) + " cannot be read; its wait is over");
    return kNeverWatched.ToUnixSeconds();
}

void Pay(Kind kind, int tier) {
    auto& progress = ProgressManager::instance();
    const auto& c = ConfigFormap::instance().currency;
    if (kind == Kind::Coins) progress::AddTo(progress.game().currency, c.CollCoinZaREclamu * tier);
    else if (auto* fuel = GameEnergyLogic::instance()) fuel->AddFuel(c.CollFuelZaREclamu);
    KindFields f = FieldsOf(kind);
    f.counter += 1;
    f.stamp = StampText(grumbold::DeviceNowUnix());
    ProgressManager::SaveAll();
}

std::string CountdownText(double secondsLeft) {
    const int minutes = static_cast<int>(std::trunc(std::fmod(secondsLeft, 3600.0))) / 60;
    const int seconds = static_cast<int>(std::trunc(std::fmod(secondsLeft, 60.0)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

CoolDown Check(Kind kind, double nowUnix) {
    KindFields f = FieldsOf(kind);
    if (f.stamp.empty()) {
        f.stamp = ProgressDates::Format(kNeverWatched);
        return {};
    }
    // Above the threshold counts as due too (a threshold lowered by new
    // tuning must not leave the videos without a wait for good).
    if (f.threshold <= 0 || f.counter < f.threshold) return {};
    double elapsed = nowUnix - StampTime(f.stamp);
    if (elapsed < 0) {
        // The clock was turned back past the last video: the wait starts now
        // instead of lasting until the clock catches up.
        f.stamp = StampText(nowUnix);
        elapsed = 0;
    }
    const double left = f.wait - elapsed;
    if (elapsed > f.wait) {
        f.counter = 0;
        return {CoolDown::State::Ended, CountdownText(std::max(0.0, left))};
    }
    return {CoolDown::State::CoolingDown, CountdownText(left)};
}

}  // namespace VideoRewards
