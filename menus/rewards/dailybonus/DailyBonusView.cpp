/*
 * Runs a daily bonus window with two faces: one offers today's coins, the other counts down to the
 * next bonus. DailyBonus supplies the streak and whether a bonus is due, and that answer picks the
 * face both at start and on request. Collecting pays the coins, records the day, saves and turns
 * to the countdown; when the countdown runs out, the offer comes back. Both faces paint the five
 * cells through one helper and open through PlayDailyBonusAnim, which also handles closing. The
 * isRunning flag keeps a second open or close from starting during the first.
 */
#include "menus/rewards/dailybonus/DailyBonusView.h"

#include "core/audio/Audio.h"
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

namespace {

// Looks up a named child's component and gives null if the object, the child or the component is
// absent. The names used below must therefore match those given where the window is built, or that
// part stays unpainted.
template <class T>
T* Find(engine::Object* o, const char* name) {
    auto* child = o ? o->FindChild(name) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void DailyBonusView::Show() {
    auto* world = engine::World::Current();
    auto* view = world ? world->FindObjectOfType<DailyBonusView>(true) : nullptr;
    if (!view) return;
    view->gameObject().SetActive(true);
    view->ShowViewImmediately();
}

void DailyBonusView::Start() {
    for (std::size_t i = 0; i < labels.size() && i < coinsToAdd.size(); ++i)
        if (auto* l = labels[i].Get()) l->text = "+" + std::to_string(coinsToAdd[i]);
    if (DailyBonus::isAvailable()) StartRoutine(WaitAndShow());
    else LoadDataAndSetTimer();
}

engine::Routine DailyBonusView::WaitAndShow() {
    double accumulated = 0;
    // Adds up fixed steps, so the wait follows the game's time and not the wall clock.
    while (accumulated <= 1.5) {
        co_await engine::NextFixedStep();
        accumulated += world().time().fixedDeltaTime;
    }
    ShowView();
}

void DailyBonusView::ShowViewImmediately() {
    if (DailyBonus::isAvailable()) LoadDataAndSetView();
    else LoadDataAndSetTimer();
}

void DailyBonusView::ShowView() {
    // Availability is asked again because the wait before this call leaves time for the bonus to
    // be collected.
    if (DailyBonus::isAvailable()) LoadDataAndSetView();
}

// Repaints one cell, counted from 0, so the day number less one is passed. An index outside the
// buttons is ignored, which covers a streak of 0 arriving as -1.
void DailyBonusView::Paint(int day, const std::string& sprite, engine::Color dayColor, engine::Color textColor,
                           const std::string& checkpoint, float checkAlpha, bool checkOn) {
    if (day < 0 || static_cast<std::size_t>(day) >= buttons.size()) return;
    auto* b = buttons[static_cast<std::size_t>(day)].Get();
    if (auto* bg = Find<engine::UISprite>(b, "bg")) bg->spriteName = sprite;
    if (auto* check = Find<engine::UISprite>(b, "checkPoint")) {
        check->spriteName = checkpoint;
        check->SetAlpha(checkAlpha);
        check->SetEnabled(checkOn);
    }
    if (auto* l = Find<engine::UILabel>(b, "checkLabel")) l->color = dayColor;
    if (auto* l = Find<engine::UILabel>(b, "label")) l->color = textColor;
}

void DailyBonusView::LoadDataAndSetView() {
    daysRunning = DailyBonus::daysRunning();
    const int r = daysRunning;
    for (int i = 0; i < 5; ++i) {
        // With a streak of 3, cells 0 and 1 are earlier days in yellow with their check on, cell 2
        // is today in green, and cells 3 and 4 are violet with the check at alpha 0.
        const bool before = i < r - 1, today = i == r - 1;
        Paint(i, today ? _spriteGreen : before ? _spriteYellow : _spriteViolet,
              today ? _colorDayGreen : before ? _colorDayYellow : _colorDayViolet,
              today ? _colorTextGreen : before ? _colorTextYellow : _colorTextViolet,
              before ? "db_checkpoint_yellow" : "db_checkpoint_green", i > r - 1 ? 0.0f : 1.0f, before);
    }
    SetCollider(true);
    if (auto* label = Find<engine::UILabel>(buttonCollect.Get() ? &buttonCollect->gameObject() : nullptr, "label"))
        label->text = "COLLECT";
    Audio::PlayAsync("screen_on");
    PlayDailyBonusAnim(true);
}

void DailyBonusView::LoadDataAndSetTimer() {
    daysRunning = DailyBonus::daysRunning();
    const int r = daysRunning;
    for (int i = 0; i < 5; ++i) {
        // With a streak of 3, cells 0 and 1 count as done and cells 2 to 4 stay violet: no cell is
        // marked as today while waiting.
        const bool done = i <= r - 2;
        Paint(i, done ? _spriteYellow : _spriteViolet, done ? _colorDayYellow : _colorDayViolet,
              done ? _colorTextYellow : _colorTextViolet, done ? "db_checkpoint_yellow" : "db_checkpoint_violet",
              done ? 1.0f : 0.0f, done);
    }
    SetCollider(false);
    // The next bonus falls due 86400 seconds, one full day, after the last one was collected.
    dateTo = engine::DateTime::FromUnixSeconds(DailyBonus::lastCollectedDB().ToUnixSeconds() + 86400);
    // Ends a countdown still running from an earlier call, so that two of them never write to the
    // same label.
    StopAllRoutines();
    StartRoutine(Countdown());
    // The opening plays only if the window is not already up; after a collect it is, and just the
    // cells and button change.
    if (!black.Get() || !black->activeSelf()) PlayDailyBonusAnim(true);
}

engine::Routine DailyBonusView::Countdown() {
    auto* label = Find<engine::UILabel>(buttonCollect.Get() ? &buttonCollect->gameObject() : nullptr, "label");
    for (;;) {
        const double left = dateTo.ToUnixSeconds() - grumbold::DeviceNowUnix();
        if (left <= 0) break;
        // Rounding up keeps the label from reading zero while time is left: 0.4 s shows 00:00:01,
        // and 3661.2 s becomes 3662 and shows 01:01:02.
        const long long s = static_cast<long long>(std::ceil(left));
        char text[32];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
        if (label) label->text = text;
        co_await engine::WaitSeconds(1);
    }
    SetCollider(true);
    if (label) label->text = "COLLECT";
    SetNextDB();
}

void DailyBonusView::SetNextDB() { LoadDataAndSetView(); }

void DailyBonusView::SetCollider(bool on) {
    if (auto* b = buttonCollect.Get()) b->raycastTarget = on;
}

void DailyBonusView::CollectDB() {
    // A tap that arrives when no bonus is due pays nothing.
    if (!DailyBonus::isAvailable()) return;
    // The streak is read before Collect records the day, so the amount and the painted cell both
    // belong to the day being paid. A streak of 3 takes coinsToAdd[2], which is 200 by default.
    const int r = DailyBonus::daysRunning();
    try {
        if (r < 1 || static_cast<std::size_t>(r) > coinsToAdd.size()) throw std::out_of_range("no amount for the day");
        const int amount = coinsToAdd[static_cast<std::size_t>(r) - 1];
        auto& progress = ProgressManager::instance();
        auto game = progress.game();
        progress::AddTo(game.currency, amount);
        // The game data was taken as a copy, so the added coins count only once it is written
        // back.
        progress.game(game);
        engine::Log::Info("Added " + std::to_string(amount) + " coins to shop. Daily Bonus " + std::to_string(r));
        engine::Trace::Emit("bonus", "day " + std::to_string(r) + " paid " + std::to_string(amount));
    } catch (const std::exception& e) {
        engine::Log::Warning("Something wrong in Daily Bonus " + std::to_string(r) + ". " + e.what());
    }
    SetCollider(false);
    Paint(r - 1, _spriteYellow, _colorDayYellow, _colorTextYellow, "db_checkpoint_yellow", 1, true);
    Audio::Play("shop_purchase");
    DailyBonus::Collect();
    DailyBonus::AddNotifications();
    // Saving comes after both the coins and the collected day are set, so the two are stored
    // together.
    ProgressManager::SaveAll();
    LoadDataAndSetTimer();
}

void DailyBonusView::CloseDB() { PlayDailyBonusAnim(false); }

void DailyBonusView::PlayDailyBonusAnim(bool forward) {
    // The star is gone after the first pass, so later calls leave the captions alone. An entry
    // without a star keeps its text.
    for (std::size_t i = 0; i < days.size(); ++i)
        if (auto* l = days[i].Get())
            if (auto at = l->text.find('*'); at != std::string::npos) l->text.replace(at, 1, std::to_string(i + 1));
    // A request made while the panel is still animating is dropped whole, sound and fade included.
    if (isRunning) return;
    auto* anim = DailyBonusAnim.Get();
    if (anim) {
        isRunning = true;
        anim->onFinished.RemoveAllListeners();
        engine::Handle<DailyBonusView> self(this);
        anim->onFinished.AddListener([self](const std::string&) {
            if (auto* v = self.Get()) v->isRunning = false;
        });
        anim->Play(kOpenClip, forward);
    }
    if (forward) {
        Audio::PlayAsync("screen_on", 1.0f);
        // The trace is written only when the object really changes, so repeated openings do not
        // report the window twice.
        if (auto* b = black.Get(); b && !b->activeSelf()) {
            b->SetActive(true);
            TraceWindow(kTemplateName, true);
        }
        if (auto* t = TransperentAnim.Get()) t->Play(kFadeClip, true);
    } else {
        Audio::Play("screen_off");
        if (auto* t = TransperentAnim.Get()) t->Play(kFadeClip, false);
        StartRoutine(HideBlack());
    }
}

engine::Routine DailyBonusView::HideBlack() {
    // The wait outlasts the 0.3 s clips the template gives the window, so the closing is seen to
    // its end before the object goes off.
    co_await engine::WaitSeconds(0.5);
    if (auto* b = black.Get(); b && b->activeSelf()) {
        b->SetActive(false);
        TraceWindow(kTemplateName, false);
    }
}
