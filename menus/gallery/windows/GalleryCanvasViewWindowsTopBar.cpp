// The gallery windows' top bar: the purse and counters, the car-shop
// button's upgrade badge, the wheel's button with its countdown and its
// opening on entry, the challenges, the games service's screens and the
// bitcoin panel.
#include "core/audio/Audio.h"
#include "core/config/PriceConfig.h"
#include "core/game/GameManager.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/ProgressDates.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "core/time/RealTime.h"
#include "core/time/WorldTimeAPI.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "menus/framework/dialogs/GoldPanelCanvas.h"
#include "engine/log/WindowTrace.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/windows/GalleryWindowsParts.h"
#include "menus/gallery/ILevelsController.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/fortune/Fortune.h"
#include "menus/rewards/fortune/FortuneView.h"
#include "services/games/GameCenterWrapper.h"
#include "services/social/FBManager.h"

#include <cmath>
#include <cstdio>

using namespace gallery_parts;

namespace {

// Keeps the top bar in step with the player's progress and handles its buttons. Update redraws
// fuel and coins every frame and, when online, the package countdown; rockets and bitcoins change
// on screen only when their own update methods are called. WireWindows ties the buttons to
// handlers, many of which switch a window through ShowWindow. OnEnable and OnDisable add and
// remove the social listeners, and OnEnable also restarts a waiting window queue and asks for the
// wheel if a free spin is due.
constexpr const char* kFortuneLastFreeSpin = "fortuneLastFreeSpin";
constexpr const char* kFortuneDateFormat = "yyyy.dd.MM HH:mm:ss";
// Stands for no recorded spin: OpenWheelWhenDue ends up with it when the saved date is missing or
// cannot be parsed, and then does not open the wheel.
const engine::DateTime kMinDate{};

// A key the current language lacks comes back as itself, so the label still has text.
std::string Word(const std::string& key) { return LanguageRuntime::Current().Text(key).value_or(key); }

// Two decimals with thousands grouped, as "1,234.50".
std::string N2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::fabs(value));
    std::string digits(text);
    const auto point = digits.find('.');
    // Commas go in from right to left, so an insertion never shifts a position still to come:
    // 1234567.50 has its point at 7 and gets commas at 4 and then at 1. Stopping at zero keeps
    // 123.00 from starting with a comma.
    for (int at = static_cast<int>(point) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    // The sign is added after grouping, and dropped when the rounded digits are zero: -0.004 shows
    // as 0.00.
    return (value < 0 && digits != "0.00" ? "-" : "") + digits;
}

}  // namespace

void GalleryCanvasViewWindows::WireWindows() {
    // Only logged: the wiring of the other buttons goes on.
    if (!TurnireButton.Get()) engine::Log::Error("Not all object all references!!!");
    Wire(backButton, this, [this] { OnBackClick(); });
    Wire(TurnireButton, this, [this] { OpenTurniresPanel(); });
    Wire(TurnireExitButton, this, [this] { CloseTurniresPanel(); });
    Wire(TurnireOpenedClose, this, [this] {
        Audio::Play("btn_push");
        ShowWindow(TurnireOpenedWindow, false);
    });
    Wire(TurnireWinClose, this, [this] {
        Audio::Play("btn_push");
        ShowWindow(TurnireWinWindow, false);
    });
    Wire(btnLeaderboard, this, [] {
        Audio::Play("btn_push");
        GameCenterWrapper::LeaderboardUIShow();
    });
    Wire(btnAchievements, this, [] {
        Audio::Play("btn_push");
        GameCenterWrapper::AchievementsShow();
    });
    Wire(btnFortune, this, [] {
        Audio::Play("btn_push");
        Fortune::Show();
    });
    Wire(btnCarShop, this, [this] { btnCarShopClick(); });
    Wire(btnShop, this, [this] { btnShopClick(); });
    Wire(btnFuelShop, this, [this] {
        Audio::Play("btn_push");
        LoadBuyCanvasWindow(false);
    });
    Wire(btnBitCoins, this, [this] { ShowBitCoinPanelInfo(); });
    // BtnX and btnRefresh are held as plain objects, so their button component is looked up here,
    // and one without it is left unwired.
    if (auto* x = BtnX.Get())
        if (auto* b = x->GetComponent<engine::Button>()) b->onClick.Add(this, [this] { HideBitCoinPanelInfo(); });
    if (auto* r = btnRefresh.Get())
        if (auto* b = r->GetComponent<engine::Button>()) b->onClick.Add(this, [this] { RefreshBitCoinPanel(); });
    Wire(btnChallenges, this, [this] { OpenChallenges(); });
    Wire(challengesClose, this, [this] { CloseChallenges(); });
    Wire(fb_btnLoginRewardButton, this, [this] {
        Audio::Play("btn_push");
        ShowWindow(fb_LoginPanel, true);
    });
    Wire(fb_btnLoginButton, this, [this] { FbLoginClick(); });
    Wire(fb_LoginPanelLogin, this, [this] { Login(); });
    const std::pair<ButtonH*, Obj*> closes[] = {{&fb_LoginPanelClose, &fb_LoginPanel},
                                                {&fbNewObjConnectedClose, &fbNewObjConnected},
                                                {&fb_ConnectionSuccessClose, &fb_ConnectionSuccess},
                                                {&fb_beatFriendClose, &fb_beatFriend}};
    for (const auto& close : closes) {
        // Copied out of the local table, which is gone when a click comes. The pointer leads to a
        // member of this component, and its handle is read at the click, not now.
        Obj* window = close.second;
        Wire(*close.first, this, [this, window] {
            Audio::Play("btn_push");
            ShowWindow(*window, false);
        });
    }
    Wire(fb_beatFriendShare, this, [this] { FacebookShare(); });
}

void GalleryCanvasViewWindows::ShowWindow(const Obj& window, bool on) {
    auto* o = window.Get();
    // Leaving when nothing changes means each traced line marks a real opening or closing. The
    // test reads the window's own flag, not whether its parents are active.
    if (!o || o->activeSelf() == on) return;
    o->SetActive(on);
    TraceWindow(o->name(), on);
}

void GalleryCanvasViewWindows::OnBackClick() {
    // The handle holds a plain component, so the interface has to be recovered by a cast; it gives
    // null before Init has run or if the component is not a levels controller.
    auto* controller = dynamic_cast<ILevelsController*>(_controller.Get());
    if (!controller) {
        engine::Log::Error("controller is not inited");
        return;
    }
    controller->OnBackClick();
}

void GalleryCanvasViewWindows::OnEnable() {
    // Disabling ended the routine but left the queue as it was, so requests still waiting need a
    // new routine. This runs before OpenWheelWhenDue, which may add to the same queue.
    if (!waitingTurn_.empty() && !turns_) turns_ = StartRoutine(OpenWaitingInTurn());
    auto& levels = ProgressManager::instance().levels();
    Show(globalBtn, levels.Pack(1).Level(6).isOpen);
    loggedSubscription_ = FBManager::OnLogged().Add(this, [this](bool logged) { OnFbLogged(logged); });
    OpenWheelWhenDue();
}

void GalleryCanvasViewWindows::OnDisable() {
    FBManager::OnLogged().Remove(loggedSubscription_);
    // A post still unanswered at this point loses its handler, so its answer no longer pays fuel
    // here.
    FBManager::OnPostComplete().Remove(postSubscription_);
    loggedSubscription_ = postSubscription_ = 0;
    turns_ = 0;  // its routine ends with the component's enabling
}

void GalleryCanvasViewWindows::OpenWheelWhenDue() {
    const std::string text =
        engine::Prefs::Current().GetString(kFortuneLastFreeSpin, ProgressDates::Format(kMinDate, kFortuneDateFormat));
    lastFreeSpin = ProgressDates::Parse(text, kFortuneDateFormat).value_or(kMinDate);
    if (lastFreeSpin == kMinDate) return;
    // Seconds by the device's clock. If that clock was set back behind the last spin the
    // difference is negative, and the wheel counts as not due.
    const double since = grumbold::DeviceNowUnix() - lastFreeSpin.ToUnixSeconds();
    if (since >= PriceConfig::instance().timers.freeFortune) OpenInTurn([] { Fortune::Show(); });
}

void GalleryCanvasViewWindows::ShowUpgradeBadge() {
    if (auto* badge = animatorCarShopUpgAvailable.Get()) badge->gameObject().SetActive(UpgradeBadgeDue());
}

void GalleryCanvasViewWindows::Update() {
    auto& game = ProgressManager::instance().game();
    if (auto* t = txtFuel.Get()) {
        // With infinite fuel the number is left alone and hidden, and fuelInfinity shows in its
        // place.
        if (!game.isInfinite)
            if (auto* fuel = GameEnergyLogic::instance()) t->text = std::to_string(fuel->Energy());
        t->gameObject().SetActive(!game.isInfinite);
    }
    Show(fuelInfinity, game.isInfinite);
    SetText(txtCoins, std::to_string(game.currency));
    if (game.currency != pCurrency) {
        pCurrency = game.currency;
        ShowUpgradeBadge();
    }
    // What follows needs the network, so offline the countdown keeps its last text while fuel and
    // coins above go on updating.
    if (!WorldTimeAPI::IsHaveInternet()) return;
    // A rate answered since the last refresh shows at once.
    if (Shown(BitCoinPanel)) ShowBitCoinPrices();
    auto* clock = RealTime::instance();
    if (!clock) return;
    // A package time already past is held at zero, so no negative parts are drawn.
    const long long left = std::max(0LL, static_cast<long long>(clock->GetTimeUpdatePackageGame()));
    // Days, hours, minutes and seconds, each marked as the language marks it.
    const long long parts[] = {left / 86400, (left / 3600) % 24, (left / 60) % 60, left % 60};
    // Each star is a place for one number, filled from left to right. With the fallback text,
    // 93784 seconds show as 01D:02h:03m:04s; a translation with fewer stars simply leaves out the
    // last parts.
    std::string text = LanguageRuntime::Current().Text("TimeLeftDHMS").value_or("*D:*h:*m:*s");
    for (long long part : parts) {
        const auto star = text.find('*');
        if (star == std::string::npos) break;
        char two[24];
        std::snprintf(two, sizeof two, "%02lld", part);
        text.replace(star, 1, two);
    }
    SetText(txtTimerBit, text);
    SetText(txtTimerPVP, text);
}

void GalleryCanvasViewWindows::UpdateNumRockets() {
    // Without a game manager the text keeps what it showed before.
    if (auto* gm = GameManager::instance()) SetText(txtRocket, std::to_string(gm->GetNumRocket()));
}

void GalleryCanvasViewWindows::UpdateBitCoins() {
    SetText(txtBitCoins, GoldPanelCanvas::ToLongString(ProgressManager::instance().game().bitcoins));
}

void GalleryCanvasViewWindows::UpdateFortuneButton() {
    const int s = FortuneView::minTimeToFreeOrVideoSpin();
    // Saved free spins make the button free even while the countdown still has time left.
    const bool free = s <= 0 || ProgressManager::instance().game().freespins > 0;
    engine::Object* art = nullptr;
    if (auto* b = btnFortune.Get()) art = b->gameObject().FindChild("Art");
    auto* button = art ? art->FindChild("Button") : nullptr;
    if (auto* animator = button ? button->GetComponent<engine::Animator>() : nullptr) animator->SetEnabled(free);
    if (auto* glow = art ? art->FindChild("glow") : nullptr) glow->SetActive(free);
    if (free) {
        SetText(fortuneTimer, Word("FREE"));
        return;
    }
    // A clock time: 24 hours or more wrap around.
    char text[16];
    // Zero or less has already returned as free, so s is positive here: 3725 gives 01:02:05, and
    // 90000, which is 25 hours, gives 01:00:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (s / 3600) % 24, (s / 60) % 60, s % 60);
    SetText(fortuneTimer, text);
}

// Has no end of its own and checks on every frame, so a countdown that runs out or a free spin
// gained elsewhere shows without any call to the button.
engine::Routine GalleryCanvasViewWindows::FortuneCountdown() {
    for (;;) {
        UpdateFortuneButton();
        co_await engine::NextFrame();
    }
}

void GalleryCanvasViewWindows::btnCarShopClick() {
    Audio::Play("btn_push");
    // Cleared before the scene change is asked for, so no level is marked as selected when car
    // selection loads.
    ProgressManager::instance().game().activeLevelSelected = false;
    if (auto* gm = GameManager::instance()) gm->LoadLevel("CarSelect", false);
}

void GalleryCanvasViewWindows::btnShopClick() {
    Audio::Play("btn_push");
    LoadBuyCanvasWindow(true);
}

void GalleryCanvasViewWindows::ShowBitCoinPanelInfo() {
    Audio::Play("btn_push");
    ShowWindow(BitCoinPanel, true);
    RefreshBitCoinPanel();
}

void GalleryCanvasViewWindows::HideBitCoinPanelInfo() {
    Audio::Play("btn_push");
    ShowWindow(BitCoinPanel, false);
}

// The player's own bitcoins are known without the network; their prices are
// not: a refresh online asks the rates service, and until a good answer has
// come the prices stay as last shown (no price at first).
void GalleryCanvasViewWindows::RefreshBitCoinPanel() {
    SetText(txtYourCoinValueBit, GoldPanelCanvas::ToLongString(ProgressManager::instance().game().bitcoins));
    if (!WorldTimeAPI::IsHaveInternet()) {
        engine::Log::Info("Error. Check internet connection!");
        return;
    }
    // The answer may come later, so the call below draws the last known rate; Update draws the new
    // one while the panel is open.
    if (auto* api = WorldTimeAPI::Instance()) api->GetBitCoinValue();
    ShowBitCoinPrices();
}

void GalleryCanvasViewWindows::ShowBitCoinPrices() {
    auto* api = WorldTimeAPI::Instance();
    const double price = api ? api->BitCoinsValue : 0;
    // Written as a negated test so that a price that is not a number is turned away along with
    // zero, which also stands for a missing service. The labels then keep their text.
    if (!(price > 0)) return;
    SetText(txtCoinValueDola, N2(price) + "$");
    // The holding times the rate: 2 bitcoins at 1234.5 show as 2,469.00$.
    SetText(txtYourCoinValueDola, N2(ProgressManager::instance().game().bitcoins * price) + "$");
}

void GalleryCanvasViewWindows::OpenChallenges() {
    Audio::Play("btn_push");
    // This panel is among those AnyWindowOpen checks, so windows waiting their turn stay queued
    // until CloseChallenges hides it.
    Show(challengesPanel, true);
}

void GalleryCanvasViewWindows::CloseChallenges() {
    Audio::Play("btn_push");
    Show(challengesPanel, false);
}
