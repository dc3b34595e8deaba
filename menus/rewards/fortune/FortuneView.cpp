/*
 * Runs the wheel of fortune window, from the countdowns on its buttons to the payment of a prize.
 * A spin draws its sector first, takes its cost, stores the prize and saves, and only then turns
 * the wheel towards that sector. The wheel's end event leads to SpinEnd, which shows the win
 * animation; ApplyGift then pays, forgets the stored prize and saves again. The fields spinType,
 * videoPending_ and prizePending_ mark the stages in between, and while one of them is set no
 * other spin starts and the window is not destroyed by DestroyWhenSettled.
 */
#include "menus/rewards/fortune/FortuneView.h"

#include "core/audio/Audio.h"
#include "core/config/PriceConfig.h"
#include "core/game/GameManager.h"
#include "core/progress/Counters.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DateFormat.h"
#include "core/time/DeviceClock.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"
#include "engine/ui/ClosingWindow.h"
#include "engine/log/WindowTrace.h"
#include "menus/framework/dialogs/GalleryConnectionFailed.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/fortune/Fortune.h"
#include "menus/rewards/fortune/FortuneSpinDates.h"
#include "menus/rewards/fortune/FortuneUnpaidPrize.h"
#include "services/analytics/AnalyticsManager.h"

#include <algorithm>
#include <cmath>

namespace {

using SpinType = FortuneView::SpinType;
using SectorType = FortuneSector::SectorType;

// These small helpers accept null, so a part missing from the window's layout is skipped and
// callers can pass a handle's Get() unchecked.
void SetActive(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void SetText(engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}

/// Gives a colour to every image under the button but its own.
void Tint(engine::Button* button, engine::Color color) {
    if (!button) return;
    for (auto* image : button->gameObject().GetComponentsInChildren<engine::Image>(true))
        if (&image->gameObject() != &button->gameObject()) image->color = color;
}

void SetInteractable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

engine::Image* StopBackdrop(engine::Button* stop) {
    if (!stop) return nullptr;
    auto* backdrop = stop->gameObject().FindChild("Art/backdrop");
    return backdrop ? backdrop->GetComponent<engine::Image>() : nullptr;
}

// These words go into the stored prize, and FortuneUnpaidPrize::Parse accepts no others, so a new
// kind of spin has to be added in both places. Default has no word and gives null.
const char* KindName(SpinType kind) {
    switch (kind) {
        case SpinType::Free: return "free";
        case SpinType::Video: return "video";
        case SpinType::Coins: return "coins";
        default: return nullptr;
    }
}

}  // namespace

// -- the time to the next spin --

int FortuneView::minTimeToFreeOrVideoSpin() { return minTimeToFreeOrVideoSpinAt(grumbold::DeviceNowUnix()); }

int FortuneView::minTimeToFreeOrVideoSpinAt(double now) {
    const auto& timers = PriceConfig::instance().timers;
    const double lastFree = FortuneSpinDates::Read(FortuneSpinDates::kLastFreeSpin, now);
    const double lastVideo = FortuneSpinDates::Read(FortuneSpinDates::kLastVideoSpin, now);
    // One spin whose wait is over is enough for -1. Otherwise the nearer one counts: with 300
    // seconds left for the free spin and 120 for the video, the result is 120.
    if (now - lastFree > timers.freeFortune || now - lastVideo > timers.videoFortune) return -1;
    return std::min(FortuneSpinDates::SecondsLeft(lastFree, now, timers.freeFortune),
                    FortuneSpinDates::SecondsLeft(lastVideo, now, timers.videoFortune));
}

std::string FortuneView::CountdownText(double seconds) {
    // Shown as a time of day, so whole days drop out: 3661.9 seconds give "01:01:01" and 90000
    // give "01:00:00". A negative rest counts as zero.
    const double withinDay = std::fmod(std::max(0.0, std::floor(seconds)), 86400.0);
    return grumbold::DateFormat::Format(engine::DateTime::FromUnixSeconds(withinDay), "HH:mm:ss");
}

// -- showing and hiding --

void FortuneView::TraceShown(bool shown) {
    // Only a change is traced. HideEvent, OnDestroy and DestroyWhenSettled can therefore each
    // report the window gone without writing the line twice.
    if (shown == shown_) return;
    shown_ = shown;
    TraceWindow(kWindowName, shown);
}

void FortuneView::Show() {
    hiding_ = false;
    // Undoes what Hide set, so a window shown again takes taps.
    engine::ClosingWindow::Set(gameObject(), false);
    if (auto* a = windowAnimator.Get()) {
        a->SetEnabled(true);
        a->SetTrigger("OnShow");
    }
    TraceShown(true);
}

void FortuneView::Show(std::function<void()> onClose) {
    // Kept for OnDisable, which calls it however the window came to be disabled; the callback
    // given to Hide runs from HideEvent instead.
    callbackClose = std::move(onClose);
    gameObject().SetActive(true);
}

void FortuneView::Hide(std::function<void()> onHidden) {
    callbackHide = std::move(onHidden);
    hiding_ = true;
    // Its buttons take no tap while it shrinks away: a spin tapped now
    // would be paid for in a window that is going.
    engine::ClosingWindow::Set(gameObject(), true);
    if (auto* a = windowAnimator.Get()) {
        a->SetEnabled(true);
        a->SetTrigger("OnHide");
    } else {
        // With no animator there is no animation to send the "HideEvent" message, so the hiding is
        // finished at once.
        HideEvent();
    }
}

void FortuneView::HideEvent() {
    hiding_ = false;
    if (auto* a = windowAnimator.Get()) a->SetEnabled(false);
    TraceShown(false);
    gameObject().SetActive(false);
    // Called last, when the window is already inactive and traced as hidden.
    if (callbackHide) callbackHide();
}

bool FortuneView::OnMessage(std::string_view name, const std::any&) {
    // Any other message is reported as not handled.
    if (name != "HideEvent") return false;
    HideEvent();
    return true;
}

// -- the window's life --

void FortuneView::OnEnable() {
    if (auto* back = gameObject().FindChild("ImgBack"))
        if (auto* image = back->GetComponent<engine::Image>()) image->SetEnabled(false);
    fortune = GetComponent<Fortune>();
    if (auto* f = fortune.Get()) {
        // The ids are kept because OnDisable removes these listeners; without that, each new
        // showing would add another pair and one spin would be handled several times.
        spinStartedId_ = f->OnSpinStarted.Add(this, [this] { SpinStart(); });
        spinEndedId_ = f->OnSpinEnded.Add(this, [this](int sector) { SpinEnd(sector); });
    }
    // A prize still owed is this window's own while a spin of its own is under way.
    if (!busy() && PayOwedPrize()) ProgressManager::SaveAll();
    // Read after an owed prize has been paid, so the coins shown already include it.
    auto& game = ProgressManager::instance().game();
    SetText(txtCoins.Get(), std::to_string(game.currency));
    if (auto* fuel = txtFuel.Get()) {
        if (game.isInfinite) {
            fuel->text.clear();
            SetActive(inf.Get(), true);
        } else {
            auto* meter = GameEnergyLogic::instance();
            // The energy meter is asked first; the number in the game record stands in when there
            // is no meter.
            fuel->text = std::to_string(meter ? meter->Energy() : game.energy);
            SetActive(inf.Get(), false);
        }
    }
    SetActive(btnFreeStop.Get(), false);
    SetActive(btnVideoStop.Get(), false);
    SetActive(btnBuyStop.Get(), false);
}

void FortuneView::OnDisable() {
    if (auto* f = fortune.Get()) {
        f->OnSpinStarted.Remove(spinStartedId_);
        f->OnSpinEnded.Remove(spinEndedId_);
    }
    spinStartedId_ = spinEndedId_ = -1;
    if (callbackClose) callbackClose();
}

// Covers a window destroyed without passing through HideEvent.
void FortuneView::OnDestroy() { TraceShown(false); }

void FortuneView::Start() {
    // The listeners hold a handle and not a bare pointer, so a click that arrives after the view
    // is gone does nothing.
    engine::Handle<FortuneView> self(this);
    auto bind = [&](engine::Button* b, void (FortuneView::*action)()) {
        if (b)
            b->onClick.AddListener([self, action] {
                if (auto* v = self.Get()) (v->*action)();
            });
    };
    bind(btnFree.Get(), &FortuneView::SpinFree);
    bind(btnVideo.Get(), &FortuneView::SpinVideo);
    bind(btnBuy.Get(), &FortuneView::SpinCoins);
    // While this flag is 1, ticketPrice() is 0 and the coin button offers one spin for nothing.
    // SpinCoins uses the flag up and puts the price back on the label.
    if (ProgressManager::instance().facebook().fb_freeSpin() == 1)
        if (auto* price = txtCoinsText.Get()) {
            price->localizationKey = "FREE";
            price->text = "FREE";
        }
}

void FortuneView::Update() { UpdateTimers(); }

// Runs every frame and works the buttons out afresh from the stored dates, the prices and the game
// record, so a spent spin or a changed purse shows without any call from the spin code.
void FortuneView::UpdateTimers() {
    const double now = grumbold::DeviceNowUnix();
    const auto& timers = PriceConfig::instance().timers;
    const auto& game = ProgressManager::instance().game();
    if (txtFreeText.Get() && txtFreeTimer.Get()) {
        const double last = FortuneSpinDates::Read(FortuneSpinDates::kLastFreeSpin, now);
        lastFreeSpin = engine::DateTime::FromUnixSeconds(last);
        const double e = now - last;
        const bool due = e >= timers.freeFortune;
        // The same condition as in SpinFree, which must stay in step with it. With a wait of 3600
        // seconds, 3000 of them gone and no stored free spin, the button is closed and shows
        // "00:10:00".
        const bool open = due || game.freespins > 0;
        SetInteractable(btnFree.Get(), open);
        Tint(btnFree.Get(), open ? btnFreeEnabled : btnFreeDisabled);
        SetActive(txtFreeText.Get(), open);
        SetActive(txtFreeTimer.Get(), !open);
        if (!open) txtFreeTimer->text = CountdownText(timers.freeFortune - e);
        // A spin that is due by time counts as one only when none are stored: due with 0 stored
        // shows 1, due with 2 stored shows 2.
        SetText(Freespins.Get(), std::to_string(due && game.freespins == 0 ? 1 : game.freespins));
    }
    if (txtVideoText.Get() && txtVideoTimer.Get()) {
        const double last = FortuneSpinDates::Read(FortuneSpinDates::kLastVideoSpin, now);
        lastVideoSpin = engine::DateTime::FromUnixSeconds(last);
        const double e = now - last;
        const bool due = e >= timers.videoFortune;
        SetInteractable(btnVideo.Get(), due);
        Tint(btnVideo.Get(), due ? btnVideoEnabled : btnVideoDisabled);
        for (auto& image : ItmFree)
            if (auto* i = image.Get()) i->color = due ? itmVideoEnabled : itmVideoDisabled;
        SetActive(txtVideoText.Get(), due);
        SetActive(txtVideoTimer.Get(), !due);
        if (!due) txtVideoTimer->text = CountdownText(timers.videoFortune - e);
    }
    // A price of 0 is affordable with an empty purse, so the button stays open for the free offer.
    const bool affordable = game.currency >= ticketPrice();
    SetInteractable(btnBuy.Get(), affordable);
    Tint(btnBuy.Get(), affordable ? btnCoinsEnabled : btnCoinsDisabled);
}

// The stages follow one another: videoPending_ from the tap until the video's answer, spinType
// from the draw until SpinEnd, prizePending_ from SpinEnd until ApplyGift.
bool FortuneView::busy() const { return videoPending_ || prizePending_ || spinType != SpinType::Default; }

void FortuneView::DestroyWhenSettled() {
    if (busy()) {
        // Only noted for now. ApplyGift calls again once the prize is paid, and so does
        // Vantor_OnFyberClosed when a video leads to no spin.
        destroyWhenSettled_ = true;
        return;
    }
    TraceShown(false);
    world().Destroy(&gameObject());
}

// -- the three kinds of spin --

bool FortuneView::CanStartSpin() const {
    auto* f = fortune.Get();
    // Every kind of spin asks this before it takes its cost. A wheel without weights has nothing
    // to draw from, so it is refused here, before anything is charged.
    if (!f || spinType != SpinType::Default || videoPending_ || prizePending_ || f->weight.empty()) return false;
    return !f->isSpinning() && !f->isDraging() && f->canSpin;
}

int FortuneView::ticketPrice() const {
    return ProgressManager::instance().facebook().fb_freeSpin() == 1 ? 0 : pTicketPrice;
}

void FortuneView::SpinFree() {
    if (!CanStartSpin()) return;
    const double now = grumbold::DeviceNowUnix();
    const double e = now - FortuneSpinDates::Read(FortuneSpinDates::kLastFreeSpin, now);
    auto& game = ProgressManager::instance().game();
    if (e < PriceConfig::instance().timers.freeFortune && game.freespins <= 0) return;
    // Set before StorePrize and FakeSpin, which both read the kind of spin from it.
    spinType = SpinType::Free;
    const int sector = fortune.Get()->getRandomSector();
    // A stored spin is used up even when the timed one is due as well, and the wait restarts in
    // either case: due with 2 stored leaves 1 and a full countdown.
    if (game.freespins > 0) --game.freespins;
    FortuneSpinDates::Write(FortuneSpinDates::kLastFreeSpin, now);
    StorePrize(sector);
    FakeSpin(sector);
}

void FortuneView::SpinVideo() {
    if (!CanStartSpin()) return;
    const double now = grumbold::DeviceNowUnix();
    const double e = now - FortuneSpinDates::Read(FortuneSpinDates::kLastVideoSpin, now);
    if (e < PriceConfig::instance().timers.videoFortune) return;
    // Blocks other spins while the video is on. The spin date is not written yet, so a video that
    // fails costs the player no wait.
    videoPending_ = true;
    engine::Handle<FortuneView> self(this);
    auto answer = [self](bool success) {
        if (auto* v = self.Get()) v->Vantor_OnFyberClosed(success);
    };
    if (auto* gm = GameManager::instance()) gm->ShowVantorVideo(false, answer);
    else answer(false);
}

void FortuneView::Vantor_OnFyberClosed(bool success) {
    // Must be cleared before CanStartSpin below, which refuses while it is set.
    videoPending_ = false;
    if (!success) {
        ShowGalleryConnectionFailed(world());
        if (destroyWhenSettled_) DestroyWhenSettled();
        return;
    }
    // The wheel may have become unavailable while the video played. A second success report during
    // the spin is also turned away here, since spinType is then no longer Default.
    if (!CanStartSpin()) {
        engine::Log::Warning("a watched video found the wheel of fortune busy; no spin was started");
        if (destroyWhenSettled_) DestroyWhenSettled();
        return;
    }
    spinType = SpinType::Video;
    const int sector = fortune.Get()->getRandomSector();
    FortuneSpinDates::Write(FortuneSpinDates::kLastVideoSpin, grumbold::DeviceNowUnix());
    StorePrize(sector);
    FakeSpin(sector);
    Ornis::AnalyticsManager::LogEvent("video", "watched", "spin", -1);
}

void FortuneView::SpinCoins() {
    if (!CanStartSpin()) return;
    auto& progress = ProgressManager::instance();
    auto& game = progress.game();
    // Read once, before the free offer is used up below; asked again after that, ticketPrice()
    // would give the full price.
    const int price = ticketPrice();
    if (game.currency < price) return;
    spinType = SpinType::Coins;
    const int sector = fortune.Get()->getRandomSector();
    progress::TakeFrom(game.currency, price);
    auto& facebook = progress.facebook();
    if (facebook.fb_freeSpin() == 1) facebook.p_fb_freeSpin = -1;
    // Comes after the charge, because its save must hold both the coins taken and the prize they
    // bought.
    StorePrize(sector);
    SetText(txtCoins.Get(), std::to_string(game.currency));
    FakeSpin(sector);
    // The offer is gone by now, so "FREE" gives way to the ordinary price. The key is emptied
    // along with it, as Start had set both.
    if (auto* label = txtCoinsText.Get()) {
        label->localizationKey.clear();
        label->text = std::to_string(ticketPrice());
    }
}

const FortuneSector* FortuneView::SectorAt(int sector) const {
    auto* f = fortune.Get();
    // An index outside the wheel gives null, like a sector whose handle is empty; callers treat
    // both as a sector that pays nothing.
    if (!f || sector < 0 || sector >= static_cast<int>(f->sectors.size())) return nullptr;
    return f->sectors[static_cast<std::size_t>(sector)].Get();
}

// Does not save a payment itself: OnEnable saves when this returns true, and StorePrize saves the
// payment together with the new prize.
bool FortuneView::PayOwedPrize() {
    const auto prize = FortuneUnpaidPrize::PayOwed([](int amount) {
        if (auto* meter = GameEnergyLogic::instance()) meter->AddFuel(amount);
    });
    if (!prize) return false;
    engine::Log::Info("the wheel of fortune's prize of a spin whose window went before paying it (" +
                      FortuneUnpaidPrize::Format(*prize) + ") is paid now");
    return true;
}

void FortuneView::StorePrize(int sector) {
    // Paid is paid, won is won: what the spin cost and what it will pay reach
    // the store in one save before the wheel turns. A prize owed from before
    // is paid in the same save, never written over.
    PayOwedPrize();
    FortuneUnpaidPrize::Prize prize;
    // Needs a real kind in spinType: for Default, KindName returns null, from which no string can
    // be made.
    prize.kind = KindName(spinType);
    // Parse accepts no minus sign, so a draw of -1 is written as 0. SectorAt still gets the -1 and
    // finds nothing, which leaves the entry at "none" and 0.
    prize.sector = std::max(sector, 0);
    prize.pays = "none";
    // A Discount sector keeps "none" with amount 0, the only amount Parse accepts for it. Other
    // amounts are held to Parse's range, so 1200000 would be stored as 1000000.
    if (const FortuneSector* s = SectorAt(sector); s && s->sectorType != SectorType::Discount) {
        prize.pays = s->sectorType == SectorType::Fuel ? "fuel" : "coins";
        prize.amount = std::clamp(s->amount, 0, FortuneUnpaidPrize::kMaxAmount);
    }
    FortuneUnpaidPrize::Store(prize);
    ProgressManager::SaveAll();
}

void FortuneView::Vantor_OnAdOpened() {
    Audio::Pause();
    Audio::PauseBackgroundMusic();
}

void FortuneView::Vantor_OnAdClosed() {
    // Lasts only until UpdateTimers next sets the button from the date of the last video spin.
    SetInteractable(btnVideo.Get(), false);
    Audio::Resume();
    Audio::ResumeBackgroundMusic();
}

void FortuneView::Vantor_OnVideoReward(const std::string&, const std::string&, int) { Vantor_OnFyberClosed(true); }

// -- one spin --

void FortuneView::FakeSpin(int sector) {
    auto* f = fortune.Get();
    if (!f || f->isSpinning() || f->isDraging() || !f->canSpin) return;
    if (f->weight.empty()) {
        engine::Log::Warning("the wheel of fortune has no sectors; the spin does not start");
        spinType = SpinType::Default;
        return;
    }
    // Bars another start during the few frames before FakeSpinning gives the wheel back.
    f->canSpin = false;
    // FakeSpinning runs later as a routine and takes the sector from here. It is the one already
    // stored as the prize, so the wheel must not draw again.
    drawnSector_ = sector;
    engine::Button* spin = nullptr;
    engine::Button* stop = nullptr;
    switch (spinType) {
        case SpinType::Free: spin = btnFree.Get(), stop = btnFreeStop.Get(); break;
        case SpinType::Video: spin = btnVideo.Get(), stop = btnVideoStop.Get(); break;
        case SpinType::Coins: spin = btnBuy.Get(), stop = btnBuyStop.Get(); break;
        default: break;
    }
    SetActive(spin, false);
    SetActive(stop, true);
    SetInteractable(stop, true);
    for (auto* b : {btnFreeStop.Get(), btnVideoStop.Get(), btnBuyStop.Get()}) SetInteractable(b, false);
    // Drawn as not yet pressable while it takes no tap.
    if (auto* backdrop = StopBackdrop(stop)) backdrop->color = btnStopDisabled;
    // Two routines run side by side: HotFix frees the stop button after its lock time,
    // FakeSpinning sets the wheel turning.
    StartRoutine(HotFix());
    StartRoutine(FakeSpinning());
}

// Follows spinType, so it gives null before a spin starts and again once SpinEnd has reset the
// kind.
engine::Button* FortuneView::StopOfSpinUnderWay() const {
    switch (spinType) {
        case SpinType::Free: return btnFreeStop.Get();
        case SpinType::Video: return btnVideoStop.Get();
        case SpinType::Coins: return btnBuyStop.Get();
        default: return nullptr;
    }
}

engine::Routine FortuneView::HotFix() {
    co_await engine::WaitSeconds(kStopLockSeconds);
    // All three are unlocked, although FakeSpin shows only the one that belongs to the spin.
    for (auto* b : {btnFreeStop.Get(), btnVideoStop.Get(), btnBuyStop.Get()}) SetInteractable(b, true);
    auto* f = fortune.Get();
    // Looked up again after the wait: the wheel may have gone or stopped its fake turning
    // meanwhile, and then the button keeps its locked colour.
    if (f && f->isFakeSpining())
        if (auto* backdrop = StopBackdrop(StopOfSpinUnderWay())) backdrop->color = btnStopEnabled;
}

engine::Routine FortuneView::FakeSpinning() {
    for (int i = 0; i < 5; ++i) co_await engine::NextFrame();
    if (auto* f = fortune.Get()) {
        // Returns what FakeSpin took away, just before the wheel is told which sector to turn to.
        f->canSpin = true;
        f->DoFakeSpin(drawnSector_);
    }
}

void FortuneView::StopFakeSpin() {
    // Ends the fake turning only. The prize was settled before the wheel moved, and payment still
    // comes through SpinEnd.
    if (auto* f = fortune.Get()) f->isFakeSpining(false);
    engine::Button* stop = StopOfSpinUnderWay();
    if (!stop) return;
    // One press is enough, so the button is locked and drawn that way again for the rest of the
    // spin.
    SetInteractable(stop, false);
    if (auto* backdrop = StopBackdrop(stop)) backdrop->color = btnStopDisabled;
}

void FortuneView::SpinStart() {
    if (auto* f = fortune.Get()) f->canSpin = false;
    Audio::Play("fortune_spin");
}

void FortuneView::SpinEnd(int sector) {
    if (auto* f = fortune.Get()) {
        f->canSpin = true;
        // Set until ApplyGift clears it, so CanStartSpin refuses although canSpin is true again.
        f->isDraging(true);
    }
    // Copied before the reset below, because ApplyGift still needs the kind for its trace line.
    prizeKind_ = spinType;
    SaveAndResetSpinType();
    Audio::Play("fortune_win");
    sectorn = sector;
    prizePending_ = true;
    auto* win = winAnimator.Get();
    if (!win) {
        // Without a win animation nothing would call prizeEvent, so the prize is paid straight
        // away.
        ApplyGift(sector);
        return;
    }
    ShowWinArt(sector);
    win->SetEnabled(true);
    SetActive(win->gameObject().FindChild("backglow"), true);
    SetActive(win->gameObject().FindChild("Art"), true);
    // The payment normally waits for prizeEvent; this routine pays if that call does not come.
    StartRoutine(PayIfTheWinAnimationNeverEnds());
}

// The win animation shows what the sector pays.
void FortuneView::ShowWinArt(int sector) {
    auto* win = winAnimator.Get();
    auto* f = fortune.Get();
    if (!win || !f || sector < 0 || sector >= static_cast<int>(f->sectors.size())) return;
    const FortuneSector* s = f->sectors[static_cast<std::size_t>(sector)].Get();
    if (!s) return;
    auto* art = win->gameObject().FindChild("Art");
    if (!art) return;
    // A Discount sector leaves the amount blank and hides both the coin and the fuel picture.
    const bool pays = s->sectorType != SectorType::Discount;
    if (auto* amount = art->FindChild("amount"))
        if (auto* t = amount->GetComponent<engine::Text>()) t->text = pays ? "+" + std::to_string(s->amount) : "";
    SetActive(art->FindChild("coin"), s->sectorType == SectorType::Coins);
    SetActive(art->FindChild("fuel"), s->sectorType == SectorType::Fuel);
}

engine::Routine FortuneView::PayIfTheWinAnimationNeverEnds() {
    // Waits in real seconds. It is not cancelled when prizeEvent pays first, hence the check of
    // prizePending_ afterwards.
    co_await engine::WaitRealSeconds(kPrizeFallbackSeconds);
    if (!prizePending_) co_return;
    engine::Log::Warning("the wheel's win animation did not end; its prize is paid now");
    ApplyGift(sectorn);
}

void FortuneView::prizeEvent() {
    // The fallback routine may have paid already when a slow animation ends, and a second payment
    // must not follow.
    if (!prizePending_) {
        engine::Log::Info("the wheel's win animation ended after its prize was paid; nothing more is paid");
        return;
    }
    ApplyGift(sectorn);
}

void FortuneView::SaveAndResetSpinType() {
    const char* key = spinType == SpinType::Free    ? FortuneSpinDates::kLastFreeSpin
                      : spinType == SpinType::Video ? FortuneSpinDates::kLastVideoSpin
                                                    : nullptr;
    if (key) {
        // Written a second time, after the date set at the start of the spin, so the wait counts
        // from the moment the wheel stopped. A coin spin has no date and needs no save here.
        FortuneSpinDates::Write(key, grumbold::DeviceNowUnix());
        // With the record too: a stored free spin taken is saved with its time.
        ProgressManager::SaveAll();
    }
    spinType = SpinType::Default;
}

void FortuneView::ApplyGift(int sector) {
    if (!prizePending_) {
        engine::Log::Info("the wheel's prize was paid already");
        return;
    }
    // Cleared before the payment: prizeEvent, the fallback routine and SpinEnd all end up here,
    // and whichever comes later finds nothing left to pay.
    prizePending_ = false;
    engine::Log::Info("giftttt");
    if (auto* win = winAnimator.Get()) {
        win->SetEnabled(false);
        // Rewound as well as switched off, so the next win plays from its beginning.
        win->Rebind();
        SetActive(win->gameObject().FindChild("backglow"), false);
        SetActive(win->gameObject().FindChild("Art"), false);
    }
    auto* f = fortune.Get();
    const FortuneSector* s = SectorAt(sector);
    if (!s) engine::Log::Warning("the wheel of fortune landed on no sector (" + std::to_string(sector) + "); it pays nothing");
    auto& game = ProgressManager::instance().game();
    // Stays like this for a Discount sector and for an index that matches no sector.
    std::string paid = "none 0";
    if (s && s->sectorType == SectorType::Fuel) {
        AnimateFuel();
        auto* meter = GameEnergyLogic::instance();
        const int energy = meter ? meter->Energy() : game.energy;
        // The count is started before the fuel is added, from the energy read above, so it runs
        // from the old value to the new. With infinite energy the label is blank and gets no
        // count.
        if (!game.isInfinite) AnimateTextFromTo(txtFuel.Get(), energy, progress::SaturatedSum(energy, s->amount));
        if (meter) meter->AddFuel(s->amount);
        paid = "fuel " + std::to_string(s->amount);
    } else if (s && s->sectorType == SectorType::Coins) {
        AnimateCoins();
        // Must come before AddTo, which changes the starting number: with 500 coins and a prize of
        // 1500 the label counts from 500 to 2000.
        AnimateTextFromTo(txtCoins.Get(), game.currency, progress::SaturatedSum(game.currency, s->amount));
        progress::AddTo(game.currency, s->amount);
        paid = "coins " + std::to_string(s->amount);
    }
    if (const char* kind = KindName(prizeKind_))
        engine::Trace::Emit("spin", std::string(kind) + " " + std::to_string(sector) + " " + paid);
    prizeKind_ = SpinType::Default;
    RefreshbtnsStop();
    // Lifts the block set in SpinEnd; with prizePending_ cleared too, a new spin can start.
    if (f) f->isDraging(false);
    spinType = SpinType::Default;
    // Paid is kept: the prize reaches the store at once, in the save that
    // forgets it was owed.
    FortuneUnpaidPrize::Clear();
    ProgressManager::SaveAll();
    // Last, after the save, because the window may be destroyed in this call.
    if (destroyWhenSettled_) DestroyWhenSettled();
}

// Restores all three pairs without asking which spin ran; whether a button can be pressed is left
// to UpdateTimers.
void FortuneView::RefreshbtnsStop() {
    SetActive(btnVideo.Get(), true);
    SetActive(btnBuy.Get(), true);
    SetActive(btnFree.Get(), true);
    SetActive(btnFreeStop.Get(), false);
    SetActive(btnVideoStop.Get(), false);
    SetActive(btnBuyStop.Get(), false);
}

// -- the prize animations --

void FortuneView::AnimateCoins() {
    if (auto* a = winAnimatorCoins.Get()) StartRoutine(IEAnimatorDelay(a));
}

void FortuneView::AnimateFuel() {
    if (auto* a = winAnimatorFuel.Get()) StartRoutine(IEAnimatorDelay(a));
}

// Takes a handle because the animator may be gone when the second is over. The rewind makes each
// prize play the animation from its start.
engine::Routine FortuneView::IEAnimatorDelay(engine::Handle<engine::Animator> animator) {
    if (auto* a = animator.Get()) {
        a->Rebind();
        a->SetEnabled(true);
    }
    co_await engine::WaitRealSeconds(1);
    if (auto* a = animator.Get()) a->SetEnabled(false);
}

void FortuneView::AnimateTextFromTo(engine::Text* label, int from, int to) {
    if (!label) return;
    // A new count on a label replaces the one still running there.
    engine::RoutineId* slot = label == txtCoins.Get() ? &coinsCount_ : label == txtFuel.Get() ? &fuelCount_ : nullptr;
    if (slot && *slot) StopRoutine(*slot);
    const engine::RoutineId id = StartRoutine(IAnimateTextFromTo(label, from, to));
    if (slot) *slot = id;
}

engine::Routine FortuneView::IAnimateTextFromTo(engine::Handle<engine::Text> label, int from, int to) {
    // Whole-number steps, each shown for four frames: 500 to 2000 goes 500, 650 and so on up to
    // 1850. A difference below 10 gives a step of 0, so the label stands still until the end.
    const int step = (to - from) / 10;
    for (int i = 0; i < 10; ++i) {
        if (auto* t = label.Get()) t->text = std::to_string(from + i * step);
        for (int f = 0; f < 4; ++f) co_await engine::NextFrame();
    }
    // Sets the exact target, which the rounded steps do not reach by themselves.
    if (auto* t = label.Get()) t->text = std::to_string(to);
}
