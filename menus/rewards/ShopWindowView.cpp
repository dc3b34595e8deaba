/*
 * Shows the shop window and turns its buttons into calls on the controller or into video requests.
 * Init must run first: it hides the panel, stores the controller and attaches the listeners.
 * ShowCoins and ShowFuel switch the tabs, SetMainPanel starts the opening or closing clip, and
 * EndAnim finishes a close. Between calls _direction tells whether the panel is opening or
 * closing, and _restoreFuel whether the countdown stands in for pack 1. Update refreshes the fuel
 * figure, the countdown and both video buttons.
 */
#include "menus/rewards/ShopWindowView.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/ui/ClosingWindow.h"
#include "engine/ui/animation/Animator.h"
#include "engine/log/WindowTrace.h"
#include "menus/framework/dialogs/GalleryConnectionFailed.h"
#include "menus/gallery/ConfigFormap.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/IShopWindowController.h"
#include "services/analytics/AnalyticsManager.h"

#include <algorithm>

namespace {

engine::Button* Entry(const std::vector<engine::Handle<engine::Button>>& list, std::size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

// Returns the first text below the component, which is why the scene builds the price and
// countdown labels ahead of others. Null in gives null out.
engine::Text* ChildText(engine::Component* c) {
    return c ? c->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

void SetActive(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// The fuel pack entries of _buyFuelBtns (entry 1 is the video).
constexpr std::size_t kPackEntries[] = {0, 2, 3};

}  // namespace

void ShopWindowView::Init(IShopWindowController* controller) {
    SetActive(_mainPanel.Get(), false);
    // A later model takes over here; the listeners look controller_ up at each click, so they need
    // no rewiring.
    controller_ = controller;
    AttachButtonEvents();
    // The fuel video's amount never changes with the tank; it is written once.
    if (_fuelValues.size() > 1)
        if (auto* t = _fuelValues[1].Get()) t->text = std::to_string(ConfigFormap::instance().currency.CollFuelZaREclamu);
}

void ShopWindowView::ForgetController(IShopWindowController* controller) {
    // The comparison matters when a newer model has already called Init: the older one's
    // destructor must not cut the newer one off.
    if (controller_ == controller) controller_ = nullptr;
}

void ShopWindowView::AttachButtonEvents() {
    // Without this guard a second Init would add every listener again, and one click on a pack
    // would buy it twice.
    if (eventsAttached_) return;
    eventsAttached_ = true;
    // The listeners hold a handle and not a raw pointer, so a click after the view is destroyed
    // does nothing.
    engine::Handle<ShopWindowView> self(this);
    auto withController = [self](auto call) {
        return [self, call] {
            if (auto* v = self.Get())
                if (auto* c = v->controller_) call(*c);
        };
    };
    if (auto* b = _showGetCoinsBtn.Get())
        b->onClick.AddListener(withController([](IShopWindowController& c) { c.OnCoinsButtonClick(); }));
    if (auto* b = _showGetFuelBtn.Get())
        b->onClick.AddListener(withController([](IShopWindowController& c) { c.OnFuelButtonClick(); }));
    if (auto* b = _showCoinsFuelNewButton.Get())
        b->onClick.AddListener([self] {
            if (auto* v = self.Get()) v->ChangeContentButton();
        });
    if (auto* b = _closeBtn.Get())
        b->onClick.AddListener(withController([](IShopWindowController& c) { c.OnCloseButtonClick(); }));
    if (auto* b = Entry(_buyCoinsBtns, 0))
        b->onClick.AddListener([self] {
            if (auto* v = self.Get()) v->ShowVideoForCoins();
        });
    for (std::size_t i : kPackEntries) {
        if (auto* b = Entry(_buyFuelBtns, i)) {
            engine::Handle<engine::Button> button(b);
            b->onClick.AddListener([self, button] {
                auto* v = self.Get();
                auto* pressed = button.Get();
                // The pressed button's object name is the pack number, so one listener body serves
                // all the packs.
                if (v && pressed && v->controller_) v->controller_->OnBuyFuelClick(pressed->gameObject().name());
            });
        }
    }
    if (auto* b = Entry(_buyFuelBtns, 1))
        b->onClick.AddListener([self] {
            if (auto* v = self.Get()) v->ShowVideoForFuel();
        });
    if (auto* b = _closeVideoWindowBtn.Get())
        b->onClick.AddListener(withController([](IShopWindowController& c) { c.OnCloseVideoWindowButtonClick(); }));
}

void ShopWindowView::ShowCoins() {
    isCoins = true;
    // Stops the countdown's updates while the coins tab is shown; ShowFuel works the flag out
    // again through SetFirstFuelItem.
    _restoreFuel = false;
    SetActive(_mainPanel.Get(), true);
    SetActive(_getCoinsContent.Get(), true);
    SetActive(_getFuelContent.Get(), false);
    SwitchMainPanelBtns(true);
    RefreshCoinsPrices();
    TracePanel(kCoinsPanelName);
}

void ShopWindowView::ShowFuel(bool isFull) {
    isCoins = false;
    SetActive(_mainPanel.Get(), true);
    SetActive(_getFuelContent.Get(), true);
    SetActive(_getCoinsContent.Get(), false);
    SwitchMainPanelBtns(false);
    SetFirstFuelItem(isFull);
    TracePanel(kFuelPanelName);
}

void ShopWindowView::RefreshCoinsPrices() {
    if (!_currencyPacksAmount.empty())
        if (auto* t = _currencyPacksAmount[0].Get()) t->text = std::to_string(VideoRewards::CoinsPerVideo());
}

// The shown tab goes to _coinsBtnPosX or _fuelBtnPosX with the Pressed tint; the two "press"
// positions belong to the tab that is not shown. Only x changes, the height stays as built.
void ShopWindowView::SwitchMainPanelBtns(bool coinsShown) {
    auto place = [](engine::Button* b, int x, engine::Color tint) {
        if (!b) return;
        b->gameObject().SetLocalPosition({static_cast<float>(x), b->gameObject().localPosition().y});
        engine::Graphic* target = b->targetGraphic.Get();
        if (!target) target = b->GetComponent<engine::Graphic>();
        if (target) target->color = tint;
    };
    if (coinsShown) {
        place(_showGetCoinsBtn.Get(), _coinsBtnPosX, Pressed);
        place(_showGetFuelBtn.Get(), _pressFuelBtnPosX, Original);
    } else {
        place(_showGetCoinsBtn.Get(), _pressCoinsBtnPosX, Original);
        place(_showGetFuelBtn.Get(), _fuelBtnPosX, Pressed);
    }
    PlayTweenIcon(coinsShown);
}

void ShopWindowView::PlayTweenIcon(bool coinsShown) {
    auto play = [](engine::TweenScale* t) {
        if (!t) return;
        // The scene builds the tweens disabled, so they have to be enabled here; the reset makes
        // the pulse start from its beginning and not from where it was stopped.
        t->SetEnabled(true);
        t->ResetToBeginning();
        t->PlayForward();
    };
    auto stop = [](engine::TweenScale* t) {
        if (t) t->SetEnabled(false);
    };
    if (coinsShown) {
        stop(_tweenIcons[0].Get());
        play(_tweenIcons[1].Get());
    } else {
        play(_tweenIcons[0].Get());
        stop(_tweenIcons[1].Get());
    }
}

void ShopWindowView::ShowMainPanel(bool isEnergyFull, int currency, bool isCoinsPanel) {
    Audio::PlayAsync("screen_on");
    SetMainPanel(true, isEnergyFull, isCoinsPanel);
    RefreshCoinsText(currency);
}

void ShopWindowView::HideMainPanel() {
    Audio::Play("screen_off");
    _restoreFuel = false;
    SetMainPanel(false, false, false);
    TracePanel("");
}

// Keeps at most one panel open in the trace: the old name is closed before the new one is opened.
// An empty name means no panel, and a repeated name does nothing, so calling ShowCoins on the
// coins tab adds no second entry.
void ShopWindowView::TracePanel(const char* name) {
    if (tracedPanel_ == name) return;
    if (!tracedPanel_.empty()) TraceWindow(tracedPanel_, false);
    tracedPanel_ = name;
    if (!tracedPanel_.empty()) TraceWindow(tracedPanel_, true);
}

// Closes the trace entry if the view is destroyed with the window still open.
void ShopWindowView::OnDestroy() { TracePanel(""); }

void ShopWindowView::SetMainPanel(bool direction, bool isEnergyFull, bool isCoinsPanel) {
    isCoins = isCoinsPanel;
    _direction = direction;
    if (direction) {
        // The tab is shown before the animation is triggered, because ShowCoins and ShowFuel
        // activate the panel that holds the animator.
        if (isCoinsPanel) ShowCoins();
        else ShowFuel(isEnergyFull);
    }
    if (auto* panel = _mainPanel.Get()) {
        engine::ClosingWindow::Set(*panel, !direction);
        if (auto* animator = panel->GetComponent<engine::Animator>()) {
            animator->Rebind();
            animator->SetTrigger(direction ? "IN" : "OUT");
        }
    }
}

void ShopWindowView::EndAnim() {
    // Both clips send the end event, but only a close may hide the panel. If the window is
    // reopened while closing, _direction is already true and a late event leaves the panel up.
    if (!_direction) SetActive(_mainPanel.Get(), false);
}

void ShopWindowView::RefreshFuelText(const std::string& count) {
    auto* t = _fuelText.Get();
    if (!t) return;
    // The built size is remembered once, because Update calls this repeatedly: from 30 the sign
    // gets 54 each time, whereas scaling the current size would give 54, then 97.2 and so on.
    if (fuelFontSize_ <= 0) fuelFontSize_ = t->fontSize;
    // The font draws the unlimited sign at about half the digits' height:
    // it is set larger so it reads as big as the count it stands for (the
    // label still shrinks it to its box if needed).
    constexpr float kUnlimitedSignScale = 1.8f;
    t->fontSize = count == "\u221E" ? fuelFontSize_ * kUnlimitedSignScale : fuelFontSize_;
    t->text = count;
}

void ShopWindowView::RefreshCoinsText(int count) {
    if (auto* t = _coinsText.Get()) t->text = std::to_string(count);
}

// Swaps pack 1 and the countdown card according to _restoreFuel, then writes prices and amounts.
// Entry i reads index i of both tables, and a table that is too short leaves its labels as they
// were.
void ShopWindowView::RefreshFuelItems() {
    auto* fuel = GameEnergyLogic::instance();
    engine::Button* pack1 = Entry(_buyFuelBtns, 0);
    SetActive(pack1, !_restoreFuel);
    SetActive(_fuelTimerBtn.Get(), _restoreFuel);
    if (fuel) {
        const auto& prices = fuel->Prices();
        const auto& values = fuel->Values();
        for (std::size_t i : kPackEntries) {
            engine::Button* b = Entry(_buyFuelBtns, i);
            // Pack 1's price is skipped while the card is hidden; the call that brings the card
            // back writes it.
            if (!(b == pack1 && _restoreFuel) && i < prices.size())
                if (auto* price = ChildText(b)) price->text = std::to_string(prices[i]);
            if (i < _fuelValues.size() && i < values.size())
                if (auto* amount = _fuelValues[i].Get()) amount->text = std::to_string(values[i]);
        }
    }
    if (ProgressManager::instance().game().isInfinite) SetFuelsButtonActive(false);
}

// Acts on the pack cards only, not on the video or the countdown. Each image keeps its own alpha,
// so see-through art stays see-through.
void ShopWindowView::SetFuelsButtonActive(bool active) {
    for (std::size_t i : kPackEntries) {
        engine::Button* b = Entry(_buyFuelBtns, i);
        if (!b) continue;
        b->interactable = active;
        for (auto* image : b->gameObject().GetComponentsInChildren<engine::Image>(true)) {
            engine::Color tint = !active ? FuelInActiveBtnColor
                                 : image->gameObject().name() == "backdrop" ? FuelActiveBtnColor
                                                                           : engine::Color::White();
            image->color = tint.WithAlpha(image->color.a);
        }
    }
}

void ShopWindowView::SetFirstFuelItem(bool isFull) {
    if (isFull) {
        _restoreFuel = false;
        if (auto* fill = _jerrycanFill.Get()) fill->fillAmount = 1;
    } else {
        _restoreFuel = true;
    }
    RefreshFuelItems();
}

void ShopWindowView::SetVideoWindow(bool turn) { SetActive(_videoWindow.Get(), turn); }

void ShopWindowView::ChangeContentButton() {
    if (!controller_) return;
    auto* coins = _getCoinsContent.Get();
    // Goes through the controller like a click on a tab, so the sound and the check for a full
    // tank happen the same way.
    if (coins && coins->activeSelf()) controller_->OnFuelButtonClick();
    else controller_->OnCoinsButtonClick();
}

void ShopWindowView::ShowVideoForCoins() { AskForVideo(VideoState::Coins); }
void ShopWindowView::ShowVideoForFuel() { AskForVideo(VideoState::Fuel); }

void ShopWindowView::AskForVideo(VideoState state) {
    // Remembered here because the answer tells only success or failure, not which reward was asked
    // for.
    videoState = state;
    engine::Handle<ShopWindowView> self(this);
    auto answer = [self](bool success) {
        if (auto* v = self.Get()) v->Vantor_OnFyberClosed(success);
    };
    if (auto* gm = GameManager::instance()) gm->ShowVantorVideo(false, answer);
}

void ShopWindowView::Vantor_OnFyberClosed(bool success) {
    // Without success nothing is paid and the offer stays as it was.
    if (!success) {
        ShowGalleryConnectionFailed(world());
        return;
    }
    if (videoState == VideoState::Fuel) {
        // Payment comes first, since the controller then reads the fuel level to display it.
        VideoRewards::Pay(VideoRewards::Kind::Fuel, 0);
        if (controller_) controller_->AddFuelForVideo();
        Ornis::AnalyticsManager::LogEvent("video", "watched", "fuel", -1);
    } else if (videoState == VideoState::Coins) {
        VideoRewards::Pay(VideoRewards::Kind::Coins, VideoRewards::PlayersTier());
        if (controller_) controller_->AddCoinsForVideo();
        Ornis::AnalyticsManager::LogEvent("video", "watched", "coins", -1);
    }
    // A second answer for the same video now matches neither branch and pays nothing.
    videoState = VideoState::Default;
}

// Update calls this for each video button. CoolingDown locks the button and swaps the watch label
// for the time left; Ended undoes both, and any other state leaves the widgets untouched.
void ShopWindowView::VideoDisplay(VideoRewards::Kind kind, engine::Button* button, engine::Object* watchLabel,
                                  engine::Object* countdownLabel) {
    const auto state = VideoRewards::Check(kind, grumbold::DeviceNowUnix());
    using S = VideoRewards::CoolDown::State;
    if (state.state == S::CoolingDown) {
        if (button) button->interactable = false;
        SetActive(watchLabel, false);
        SetActive(countdownLabel, true);
        if (countdownLabel)
            if (auto* t = countdownLabel->GetComponentInChildren<engine::Text>(true)) t->text = state.countdown;
    } else if (state.state == S::Ended) {
        if (button) button->interactable = true;
        SetActive(watchLabel, true);
        SetActive(countdownLabel, false);
    }
}

void ShopWindowView::Update() {
    auto* fuel = GameEnergyLogic::instance();
    if (_restoreFuel && fuel) {
        if (auto* t = ChildText(_fuelTimerBtn.Get())) t->text = fuel->FuelTimer;
        // When the tank fills while the tab is open, pack 1 returns without the player having to
        // switch tabs.
        if (fuel->Energy() >= fuel->GetMaximum()) {
            _restoreFuel = false;
            RefreshFuelItems();
        }
        // Shows total time as a share of restore time; a restore time of zero counts as full,
        // which avoids dividing by zero.
        if (auto* fill = _jerrycanFill.Get())
            fill->fillAmount = fuel->GetRestoreTime() > 0
                                   ? static_cast<float>(fuel->GetTotalTime() / fuel->GetRestoreTime())
                                   : 1.0f;
    }
    if (fuel)
        RefreshFuelText(ProgressManager::instance().game().isInfinite ? std::string("\u221E")
                                                                       : std::to_string(fuel->Energy()));
    if (auto* sw = _showCoinsFuelNewButton.Get()) {
        // The icons are found by path on first use and kept in handles; they are searched for
        // again only if a handle is empty.
        if (!goCoins.Get()) goCoins = sw->gameObject().FindChild("Art/coins");
        if (!goFuel.Get()) goFuel = sw->gameObject().FindChild("Art/fuel");
        const bool coinsShown = _getCoinsContent.Get() && _getCoinsContent->activeSelf();
        SetActive(goFuel.Get(), coinsShown);
        SetActive(goCoins.Get(), !coinsShown);
    }
    VideoDisplay(VideoRewards::Kind::Coins, Entry(_buyCoinsBtns, 0), CoinsVideoTextObj.Get(), CoinsVideoTimerObj.Get());
    VideoDisplay(VideoRewards::Kind::Fuel, Entry(_buyFuelBtns, 1), FuelVideoTextObj.Get(), FuelVideoTimerObj.Get());
}
