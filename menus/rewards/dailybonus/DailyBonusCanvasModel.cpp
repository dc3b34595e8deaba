/*
 * Runs the daily bonus window: it draws the streak held by DailyBonus into the view, counts down
 * to the next bonus and pays the coins on a tap. Enabling the object redraws everything through
 * SetAmounts, SetStates and SetTimer. SetStates also remembers what it drew, and Update and
 * Collect compare that with the clock and the store, so a streak that lapses while the window is
 * open is redrawn, not paid.
 */
#include "menus/rewards/dailybonus/DailyBonusCanvasModel.h"

#include "core/audio/Audio.h"
#include "core/config/PriceConfig.h"
#include "core/progress/Counters.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"
#include "engine/log/WindowTrace.h"
#include "menus/rewards/dailybonus/DailyBonus.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

engine::Handle<DailyBonusCanvasModel> DailyBonusCanvasModel::_instance;

namespace {

constexpr double kDay = 86400;

// A day outside 1 to 5, such as the 0 daysRunning can return, is worth nothing.
int DayAmount(int day) {
    const auto& d = PriceConfig::instance().dailyBonus;
    switch (day) {
        case 1: return d.day1;
        case 2: return d.day2;
        case 3: return d.day3;
        case 4: return d.day4;
        case 5: return d.day5;
        default: return 0;
    }
}

}  // namespace

DailyBonusCanvasModel* DailyBonusCanvasModel::Find() {
    auto* world = engine::World::Current();
    return world ? world->FindObjectOfType<DailyBonusCanvasModel>(true) : nullptr;
}

// Only activates the object; OnEnable does the drawing. The search includes inactive objects,
// since a closed window is one.
void DailyBonusCanvasModel::Show() {
    auto* model = Find();
    if (!model) return;
    if (auto* root = model->canvas.Get()) root->SetActive(true);
    else model->gameObject().SetActive(true);
}

// Clearing closing_ makes a window that was closed respond to taps again.
void DailyBonusCanvasModel::OnEnable() {
    _instance = this;
    closing_ = false;
    Redraw();
    if (auto* v = view.Get()) v->Show();
    if (!open_) {
        open_ = true;
        TraceWindow(kWindowName, true);
    }
}

void DailyBonusCanvasModel::OnDisable() {
    if (open_) {
        open_ = false;
        TraceWindow(kWindowName, false);
    }
}

void DailyBonusCanvasModel::OnDestroy() {
    // Leaves the handle alone if another window has registered itself since.
    if (_instance.Get() == this) _instance = {};
}

void DailyBonusCanvasModel::SetAmounts() {
    auto* v = view.Get();
    if (!v) return;
    for (int day = 1; day <= 5; ++day) v->SetCurrencyAmountValue(day, DayAmount(day));
}

// Day r is the next to collect. With r = 3, days 1 and 2 show collected, day 3 is active if due
// and otherwise locked, and days 4 and 5 are locked. After day 5 is collected r is 1, so all five
// show locked.
void DailyBonusCanvasModel::SetStates() {
    auto* v = view.Get();
    if (!v) return;
    using State = DailyBonusCanvasView::State;
    for (int n = 0; n < 5; ++n) {
        const int r = DailyBonus::daysRunning();
        State state = State::locked;
        if (n < r - 1) state = State::collected;
        else if (n == r - 1 && DailyBonus::isAvailable()) state = State::active;
        v->SetState(n + 1, state);
    }
    // The snapshot that Collect and Update check against. The day is read first, because that may
    // restart the streak and move the date used by the next two lines.
    shownDay_ = DailyBonus::daysRunning();
    shownDue_ = DailyBonus::isAvailable();
    lapsesAt_ = DailyBonus::lastCollectedDB().ToUnixSeconds() + 2 * kDay;
}

void DailyBonusCanvasModel::Redraw() {
    SetAmounts();
    SetStates();
    SetTimer();
}

// The redraw restarts the streak and moves lapsesAt_ on, so this does not fire every frame. A
// window showing no due bonus is left to Countdown.
void DailyBonusCanvasModel::Update() {
    if (open_ && !closing_ && shownDue_ && grumbold::DeviceNowUnix() >= lapsesAt_) Redraw();
}

void DailyBonusCanvasModel::SetTimer() {
    const bool available = DailyBonus::isAvailable();
    if (auto* v = view.Get()) v->SetBtnCollectState(available);
    // Stops the earlier countdown so that two never write the timer text at once.
    StopRoutine(countdown_);
    countdown_ = 0;
    if (!available) countdown_ = StartRoutine(Countdown());
}

engine::Routine DailyBonusCanvasModel::Countdown() {
    const double target = DailyBonus::lastCollectedDB().ToUnixSeconds() + kDay;
    for (;;) {
        const double left = target - grumbold::DeviceNowUnix();
        if (left <= 0) break;
        // The wait's hours, minutes and whole seconds, each of its own unit:
        // half a second left reads 00:00:00, and a wait a clock set back
        // made longer than a day shows its hours past the whole days.
        const long long s = static_cast<long long>(std::floor(left));
        char text[32];
        // With 3725.4 s left, s is 3725 and the text is 01:02:05.
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (s / 3600) % 24, (s / 60) % 60, s % 60);
        if (auto* v = view.Get()) v->SetTimerText(text);
        co_await engine::NextFrame();
    }
    // Cleared first, because SetTimer stops the routine named here, and that would be this one.
    countdown_ = 0;
    // The due day lights up with the button.
    SetStates();
    SetTimer();
}

void DailyBonusCanvasModel::Collect() {
    if (closing_) return;
    // The streak day first: reading it applies the 48-hour rule, which can
    // restart the streak with its first day not due yet.
    const int r = DailyBonus::daysRunning();
    // If day 4 was drawn as due and 48 hours have passed, r is now 1 and differs from shownDay_. A
    // lapsed day 1 keeps its number, so the due check is needed as well.
    if (!DailyBonus::isAvailable() || !shownDue_ || r != shownDay_) {
        Redraw();
        return;
    }
    const int amount = DayAmount(r);
    try {
        auto& progress = ProgressManager::instance();
        // The game is a local copy; the coins count only once it is handed back.
        auto game = progress.game();
        progress::AddTo(game.currency, amount);
        progress.game(game);
        engine::Log::Info("Added " + std::to_string(amount) + " coins to shop. Daily Bonus " + std::to_string(r));
    } catch (const std::exception& e) {
        engine::Log::Warning("Something wrong in Daily Bonus " + std::to_string(r) + ". " + e.what());
    }
    Audio::Play("shop_purchase");
    // The store moves on to the next day here, so the trace below uses r, read earlier. Saving
    // comes after both calls, so the reminder's entry is included with the coins.
    DailyBonus::Collect();
    DailyBonus::AddNotifications();
    ProgressManager::SaveAll();
    engine::Trace::Emit("bonus", "day " + std::to_string(r) + " paid " + std::to_string(amount));
    Redraw();
}

void DailyBonusCanvasModel::Close() {
    if (closing_) return;
    closing_ = true;
    Audio::Play("btn_push");
    // The slide may end after the window is destroyed, so the callback holds a handle and checks
    // it instead of keeping a raw pointer.
    engine::Handle<DailyBonusCanvasModel> self(this);
    auto hide = [self] {
        auto* model = self.Get();
        if (!model) return;
        if (auto* root = model->canvas.Get()) root->SetActive(false);
        else model->gameObject().SetActive(false);
    };
    if (auto* v = view.Get()) v->Hide(hide);
    else hide();
}
