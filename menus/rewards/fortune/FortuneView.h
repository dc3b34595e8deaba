#pragma once
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/time/WallClock.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <functional>
#include <string>
#include <vector>

class Fortune;
class FortuneSector;

/// The window of the wheel of fortune, beside its Fortune on the root of
/// the template "CanvasFortune": the coin and fuel labels, a button for each
/// kind of spin (free, video, coins) with its caption, countdown and colours,
/// the stop button that replaces the spin button of the spin under way, and
/// the win and prize animations. A spin turns until its stop button is
/// tapped, lands on the sector drawn by weight, and pays the sector's prize
/// when the win animation ends.
class FortuneView : public engine::Component {
public:
    enum class SpinType { Default = 0, Free = 1, Video = 2, Coins = 3 };

    static constexpr const char* kWindowName = "Fortune";
    /// Real seconds after a spin comes to rest when its prize is paid even if
    /// the win animation has not ended.
    static constexpr double kPrizeFallbackSeconds = 4;
    /// Seconds of game time from a spin's start before its stop button takes a tap.
    static constexpr double kStopLockSeconds = 0.5;

    engine::Handle<engine::Text> txtFuel, txtCoins;
    /// The unlimited-fuel sign, shown in place of the fuel amount.
    engine::Handle<engine::Object> inf;
    /// Each spin button and its stop button. A stop button's child "Art" has
    /// a child "backdrop" with an image.
    engine::Handle<engine::Button> btnFree, btnFreeStop, btnVideo, btnVideoStop, btnBuy, btnBuyStop;
    engine::Handle<engine::Text> txtFreeText, txtFreeTimer;
    engine::Handle<engine::Text> txtVideoText, txtVideoTimer;
    /// The coin button's price.
    engine::Handle<engine::Text> txtCoinsText;
    engine::Color btnFreeEnabled = engine::Color::White(), btnFreeDisabled{0.5f, 0.5f, 0.5f, 1};
    engine::Color btnVideoEnabled = engine::Color::White(), btnVideoDisabled{0.5f, 0.5f, 0.5f, 1};
    engine::Color itmVideoEnabled = engine::Color::White(), itmVideoDisabled{0.5f, 0.5f, 0.5f, 1};
    engine::Color btnCoinsEnabled = engine::Color::White(), btnCoinsDisabled{0.5f, 0.5f, 0.5f, 1};
    engine::Color btnStopEnabled = engine::Color::White(), btnStopDisabled{0.5f, 0.5f, 0.5f, 1};
    /// The show and hide animations: triggers "OnShow" and "OnHide".
    engine::Handle<engine::Animator> windowAnimator;
    /// The win animation; its object has the children "backglow" and "Art".
    engine::Handle<engine::Animator> winAnimator;
    engine::Handle<engine::Animator> winAnimatorFuel, winAnimatorCoins;
    /// Images tinted with the video colours.
    std::vector<engine::Handle<engine::Image>> ItmFree;
    engine::Handle<Fortune> fortune;
    std::function<void()> callbackClose = [] {};
    int pTicketPrice = 500;
    SpinType spinType = SpinType::Default;
    engine::DateTime lastFreeSpin{}, lastVideoSpin{};
    /// The count of free spins.
    engine::Handle<engine::Text> Freespins;
    std::function<void()> callbackHide;
    /// The sector of the last spin until its prize is paid.
    int sectorn = 0;

    /// -1 when more than its wait has passed since the last free spin or
    /// since the last video spin; else the seconds until the first is due.
    static int minTimeToFreeOrVideoSpin();
    /// The same at a given moment, seconds since 1970.
    static int minTimeToFreeOrVideoSpinAt(double nowUnix);
    /// Seconds as the time of day that long after midnight, "HH:mm:ss" (a
    /// day or more wraps around).
    static std::string CountdownText(double seconds);

    void Show();
    void Show(std::function<void()> onClose);
    void Hide(std::function<void()> onHidden);
    /// The end of the hide animation.
    void HideEvent();

    /// The stop buttons' action: the wheel draws its sector and lands.
    void StopFakeSpin();
    /// The end of the win animation: pays the prize of `sectorn`.
    void prizeEvent();

    void SpinFree();
    void SpinVideo();
    /// The rewarded video's answer.
    void Vantor_OnFyberClosed(bool success);
    void SpinCoins();
    /// 0 while the first social log-in's free coin spin waits, else pTicketPrice.
    int ticketPrice() const;
    /// At the end of every spin: stores the time of a free or video spin.
    void SaveAndResetSpinType();
    /// Pays the prize of a sector that a spin landed on, once.
    void ApplyGift(int sector);
    /// Counts a label from one number to another in ten steps of four frames.
    void AnimateTextFromTo(engine::Text* label, int from, int to);

    // Hooks of the advertising SDK that the window's flow does not use.
    void Vantor_OnAdOpened();
    void Vantor_OnAdClosed();
    void Vantor_OnVideoReward(const std::string& currencyName, const std::string& currencyId, int reward);
    void Vantor_OnFyberDissmissed() {}
    void VantorVideoIsNotAvailable() {}
    void IOSAdOpen() {}
    void IOSAdClose() {}
    void UpdateValues() {}
    void HideAnimator() {}

    /// A spin asked for, under way or waiting for its prize: the window stays.
    bool busy() const;
    /// Destroys the window now, or once the spin under way has paid its prize.
    void DestroyWhenSettled();
    /// The hide animation has started and not yet ended.
    bool hiding() const { return hiding_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool OnMessage(std::string_view name, const std::any& argument) override;

private:
    bool CanStartSpin() const;
    /// Turns the wheel until stopped; it then lands on `sector`, drawn when
    /// the spin was paid for.
    void FakeSpin(int sector);
    const FortuneSector* SectorAt(int sector) const;
    /// Stores the prize of the sector drawn, with the spin's cost, in one save.
    void StorePrize(int sector);
    /// Pays a prize owed by a spin whose window went before paying it (no
    /// save); true when there was one.
    bool PayOwedPrize();
    engine::Routine HotFix();
    /// The stop button of the kind of spin under way, or none.
    engine::Button* StopOfSpinUnderWay() const;
    engine::Routine FakeSpinning();
    void SpinStart();
    void SpinEnd(int sector);
    engine::Routine PayIfTheWinAnimationNeverEnds();
    void RefreshbtnsStop();
    void AnimateCoins();
    void AnimateFuel();
    engine::Routine IEAnimatorDelay(engine::Handle<engine::Animator> animator);
    engine::Routine IAnimateTextFromTo(engine::Handle<engine::Text> label, int from, int to);
    void UpdateTimers();
    void ShowWinArt(int sector);
    void TraceShown(bool shown);

    int spinStartedId_ = -1, spinEndedId_ = -1;
    SpinType prizeKind_ = SpinType::Default;
    bool prizePending_ = false;
    bool videoPending_ = false;
    bool hiding_ = false;
    bool shown_ = false;
    bool destroyWhenSettled_ = false;
    engine::RoutineId coinsCount_ = 0, fuelCount_ = 0;
    int drawnSector_ = -1;
};
