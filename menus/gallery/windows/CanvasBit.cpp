/*
 * Turns the play time read from RealTime into a filling bar and three gifts that can be claimed.
 * StartBar, run by both OnEnable and Start, fixes the bar's length and sets _inited; while that
 * holds, Update lets UpdateTimers write fill_ and UpdateGift unlock gifts from it. A full bar or a
 * lost network clears _inited. btn_Click pays a gift, relying on two flags per gift kept by
 * RealTime: active means it may be taken, actived that it has been.
 */
#include "menus/gallery/windows/CanvasBit.h"

#include "core/config/PriceConfig.h"
#include "core/game/GameManager.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/Counters.h"
#include "core/progress/PrefKeys.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DateFormat.h"
#include "core/time/RealTime.h"
#include "core/time/WorldTimeAPI.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "menus/framework/dialogs/GoldPanel.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "services/analytics/FirebaseController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A key without an entry in the current language is shown as it stands.
std::string Word(const std::string& key) { return LanguageRuntime::Current().Text(key).value_or(key); }

// The callers here pass kind 0 with coins, 1 with bitcoins and 2 with rockets.
void Announce(float amount, int kind) {
    GoldPanel::Show();
    if (auto* panel = GoldPanel::Instance())
        if (auto* canvas = panel->GoldPanelCanvas()) canvas->SetOnStart(amount, kind, nullptr);
}

// Gifts are logged counting from 1, so gift 0 goes out as "1".
void LogGift(int gift) {
    if (auto* sink = FirebaseController::Instance()) sink->LogEvent("CanvasBitcoins", std::to_string(gift + 1), "1");
}

int BaseLength() { return PriceConfig::instance().timers.maxTimeRewaredGiftInGame; }

}  // namespace

double CanvasBit::BarLength(int baseSeconds, int cycles) {
    if (baseSeconds <= 0) return 0;
    const double base = baseSeconds;
    // A base of 3600 s after 50 cycles gives 36 * 50 + 3600 = 5400 s; after 250 cycles it would be
    // 12600 s and is cut to 10800.
    const double grown = base / 100 * std::max(cycles, 0) + base;
    return std::min(std::max(grown, base), kLongestBar);
}

double CanvasBit::FillOf(double played, double length) {
    // The negated comparisons also send a NaN to 0, which a plain "<= 0" would let through.
    if (!(length > 0) || !(played > 0)) return 0;
    return std::min(played / length, 1.0);
}

std::string CanvasBit::TimeText(double seconds) {
    const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    // Fractions are dropped: 3725.9 s reads 01h:02m:05s. Hours wrap at a day, so 90000 s reads
    // 01h:00m:00s.
    std::snprintf(text, sizeof text, "%02lldh:%02lldm:%02llds", (s / 3600) % 24, (s / 60) % 60, s % 60);
    return text;
}

std::string CanvasBit::GetSaveTime() { return engine::Prefs::Current().GetString(PrefKeys::kPlayClockStart); }

void CanvasBit::SetSaveTime(const std::string& value) {
    engine::Prefs::Current().SetString(PrefKeys::kPlayClockStart, value);
    engine::Prefs::Current().Save();
}

void CanvasBit::SetText(const std::string& text) {
    if (auto* t = txtValue.Get()) {
        // Drops the key an earlier SetWord left, so the label holds plain text and not a word to
        // translate.
        t->localizationKey.clear();
        t->text = text;
    }
}

// The bar stands still offline or full and writes its text no more: the
// label itself takes the word from the current language.
void CanvasBit::SetWord(const std::string& key) {
    if (auto* t = txtValue.Get()) {
        t->localizationKey = key;
        t->text = Word(key);
    }
}

void CanvasBit::Fill(double amount) {
    // The value is kept apart from the image, so gifts unlock by it even when no image is set.
    fill_ = amount;
    if (auto* image = imgFill.Get()) image->fillAmount = static_cast<float>(amount);
}

void CanvasBit::SetAnimator(int n, bool on) {
    if (n < 0 || n >= static_cast<int>(mocs.size())) return;
    auto* gift = mocs[static_cast<std::size_t>(n)].Get();
    auto* animator = gift ? gift->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    animator->SetEnabled(on);
    if (on) return;
    // Back to the rest pose: the glow out, the box upright.
    animator->Rebind();
    animator->Advance(0);
    if (auto* glow = gift->FindChild("Art/glow"))
        if (auto* image = glow->GetComponent<engine::Image>()) image->color.a = 0;
}

// Puts the gifts to rest and refreshes their claimed marks; UpdateGift starts the animators again
// for those still waiting.
void CanvasBit::StopAnimators() {
    for (int n = 0; n < static_cast<int>(mocs.size()); ++n) {
        SetAnimator(n, false);
        ShowClaimed(n);
    }
}

void CanvasBit::ShowClaimed(int n) {
    // n must not be negative; only the upper end is checked here.
    auto* gift = n < static_cast<int>(mocs.size()) ? mocs[static_cast<std::size_t>(n)].Get() : nullptr;
    if (auto* mark = gift ? gift->FindChild(kClaimedMark) : nullptr) mark->SetActive(RealTime::GetIsActivedGift(n) == 1);
}

bool CanvasBit::TellOffline(const char* message) {
    if (WorldTimeAPI::IsHaveInternet()) return false;
    engine::Log::Info("Error. Check internet connection!");
    // Stops Update, so the message is written once and not every frame; the bar runs again only
    // after another StartBar. A true result tells the caller to go no further.
    _inited = false;
    SetWord(message);
    return true;
}

// The length counts the completed cycles every time the bar starts, so a bar
// shown again keeps the length its gifts were measured against.
void CanvasBit::StartBar() {
    StopAnimators();
    if (TellOffline(kNoInternet)) return;
    maxTimeGift = BarLength(BaseLength(), RealTime::GetnumGetRewaredCanvasBit());
    // StartBar runs on every enable, so the flag keeps this warning to one per component.
    if (maxTimeGift <= 0 && !loggedNoLength_) {
        engine::Log::Warning("gift bar: the base length " + std::to_string(BaseLength()) +
                             " s is not positive; the bar stays empty");
        loggedNoLength_ = true;
    }
    _inited = true;
}

void CanvasBit::OnEnable() { StartBar(); }

void CanvasBit::Start() {
    StartBar();
    if (auto* clock = skeletonGraphic.Get()) {
        // Whether the clock ticks is settled here from the network's state at this moment; Update
        // does not touch it.
        const bool ticking = WorldTimeAPI::IsHaveInternet();
        if (ticking) clock->Play("Tick", 0);
        clock->SetEnabled(ticking);
    }
}

void CanvasBit::Update() {
    if (!_inited) return;
    if (TellOffline(kLostInternet)) return;
    // The timers go first because UpdateGift compares against the fill_ they write. The frame that
    // completes the bar therefore still unlocks the last gift, although _inited is already false
    // by then.
    UpdateTimers();
    UpdateGift();
}

void CanvasBit::UpdateTimers() {
    if (maxTimeGift <= 0) {
        // A bar of no length: the played time shows, nothing fills.
        if (auto* clock = RealTime::instance()) _timeValue = clock->GetTimePlayGame();
        Fill(0);
        SetText(TimeText(_timeValue));
        return;
    }
    // Tests the time read on an earlier frame, so the end takes two frames. With a length of 3600,
    // a read of 3600.1 first shows a full bar with the clock text; the next frame goes on to
    // "MAX".
    if (_timeValue < maxTimeGift) {
        if (auto* clock = RealTime::instance()) _timeValue = clock->GetTimePlayGame();
        Fill(FillOf(_timeValue, maxTimeGift));
        SetText(TimeText(_timeValue));
        return;
    }
    Fill(1);
    // Update stops here, so the time below is stamped once and not on every frame the bar stays
    // full.
    _inited = false;
    SetWord("MAX");
    SetSaveTime(grumbold::DateFormat::Format(WorldTimeAPI::GetCurrentDateTime(), grumbold::DateFormat::kGeneral));
}

void CanvasBit::UpdateGift() {
    for (int n = 0; n < static_cast<int>(kGiftFills.size()); ++n) {
        // With a length of 3600 s, gift 0 unlocks only beyond 900 s. Claimed gifts are skipped so
        // that their animators stay off.
        if (!(fill_ > kGiftFills[static_cast<std::size_t>(n)]) || RealTime::GetIsActivedGift(n) == 1) continue;
        if (RealTime::GetIsActiveGift(n) != 1) RealTime::SetIsActiveGift(n, 1);
        SetAnimator(n, true);
    }
}

// Each gift is paid and stored before it is marked claimed: a game that ends
// in between pays it again rather than losing it.
void CanvasBit::btn_Click(int i) {
    engine::Log::Info("gift " + std::to_string(i));
    if (i < 0 || i >= static_cast<int>(kGiftFills.size())) {
        engine::Log::Warning("wtf ???");
        return;
    }
    // The claimed flag is set within the same call that pays, so a second tap on the gift ends
    // here.
    if (RealTime::GetIsActiveGift(i) != 1 || RealTime::GetIsActivedGift(i) == 1) return;
    auto* gallery = windows.Get();
    auto& game = ProgressManager::instance().game();
    LogGift(i);
    switch (i) {
        case 0:
            if (auto* gm = GameManager::instance()) gm->SetNumRocket(progress::SaturatedSum(gm->GetNumRocket(), 3));
            RealTime::SetIsActivedGift(0, 1);
            ShowClaimed(0);
            if (gallery) gallery->UpdateNumRockets();
            SetAnimator(0, false);
            Announce(3, 2);
            break;
        case 1:
            progress::AddTo(game.currency, 500);
            ProgressManager::Save(ProgressManager::SaveType::Game);
            RealTime::SetIsActivedGift(1, 1);
            ShowClaimed(1);
            SetAnimator(1, false);
            Announce(500, 0);
            break;
        default:
            // Only gift 2 gets here, since i was range-checked above. The bitcoins are looked up
            // from the raised step number, not added to, and the panel is given that resulting
            // value.
            game.numStateBitCoins += 1;
            if (auto* gm = GameManager::instance()) game.bitcoins = gm->GetBitCoins(game.numStateBitCoins);
            ProgressManager::Save(ProgressManager::SaveType::Game);
            RealTime::SetIsActivedGift(2, 1);
            ShowClaimed(2);
            if (gallery) gallery->UpdateBitCoins();
            SetAnimator(2, false);
            Announce(static_cast<float>(game.bitcoins), 1);
            break;
    }
}
