#pragma once
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <array>
#include <functional>
#include <string>

/// The daily bonus window's drawing: five day cells with their amounts and
/// states, the collect button with its caption or countdown, and the
/// panel's slide and the backdrop's fade in and out.
class DailyBonusCanvasView : public engine::Component {
public:
    enum class State { locked = 0, active = 1, collected = 2 };

    struct DayCell {
        engine::Handle<engine::Object> collectedCheckbox;
        /// The day's caption; its "*" becomes the day's number.
        engine::Handle<engine::Text> chekboxText;
        engine::Handle<engine::Text> currencyAmountText;
        engine::Handle<engine::Image> currencyBgImageLocked, currencyBgImageActive, currencyBgImageCollected;
    };

    static constexpr const char* kMoveClip = "DailyBonusMove";
    static constexpr const char* kAlfaClip = "DailyBonusAlfa";

    engine::Color currencyAmountColorUnactive, currencyAmountColorAvailable, currencyAmountColorCollected;
    engine::Handle<engine::Text> currencyAmountTextsPrefix;
    DayCell day1, day2, day3, day4, day5;
    engine::Handle<engine::Text> collectButtonTimer;
    /// What the countdown counts to, shown with it (a child of its label).
    engine::Handle<engine::Text> collectButtonTimerCaption;
    engine::Handle<engine::Object> collectButtonCollectText;
    engine::Handle<engine::Button> buttonCollect;
    engine::Handle<engine::Object> buttonClose;
    engine::Handle<engine::Animation> animationMove;
    /// On an object with a button (the backdrop, blocked while animations run) and an image.
    engine::Handle<engine::Animation> animationAlfa;

    void Show();
    /// The callback runs once the slide out has finished.
    void Hide(std::function<void()> callback);
    void SetCurrencyAmountValue(int day, int amount);
    void SetState(int day, State state);
    void SetBtnCollectState(bool available);
    void SetTimerText(const std::string& text);
    /// Day 1 to 5; any other number is an error ("Day {0} not found") and gives none.
    DayCell* getDay(int day);

private:
    engine::Routine KostylUpdateTransparent();
    engine::Routine LocalizeDays();
    void BlockBackdrop(bool blocked);
    std::function<void()> hidden_;
    /// Each caption's language key and text as the screen made them, kept
    /// when a caption is first filled in: the filled caption is plain text,
    /// and every opening fills it again from them in the language of the day.
    struct Caption {
        bool kept = false;
        std::string key, text;
    };
    std::array<Caption, 5> captions_;
};
