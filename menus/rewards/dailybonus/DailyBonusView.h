#pragma once
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/WallClock.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/lite/UILabel.h"
#include "engine/ui/lite/UISprite.h"

#include <string>
#include <vector>

/// The older daily bonus window, on the second widget toolkit (sprites by
/// name, labels): its own amounts, the same streak. It opens itself when it
/// is created and a bonus is due, after 1.5 s of game time; otherwise its
/// waiting view counts down to the next bonus. Template "DailyBonusView".
class DailyBonusView : public engine::Component {
public:
    static constexpr const char* kTemplateName = "DailyBonusView";
    static constexpr const char* kOpenClip = "DailyBonusOpen";
    static constexpr const char* kFadeClip = "DailyBonusFade";

    engine::Color _colorTextYellow = engine::Color::Bytes(239, 106, 1);
    engine::Color _colorTextGreen = engine::Color::Bytes(52, 122, 1);
    engine::Color _colorTextViolet = engine::Color::Bytes(134, 14, 186);
    engine::Color _colorDayYellow = engine::Color::Bytes(252, 210, 36);
    engine::Color _colorDayGreen = engine::Color::Bytes(147, 234, 34);
    engine::Color _colorDayViolet = engine::Color::Bytes(1, 1, 1);
    std::vector<int> coinsToAdd{50, 100, 200, 500, 1000};
    std::vector<engine::Handle<engine::UILabel>> labels;
    engine::Handle<engine::Object> panel, black;
    /// The collect button: its sprite takes touches while a bonus is due; its child label "label".
    engine::Handle<engine::UISprite> buttonCollect;
    /// The five days: children sprites "bg" and "checkPoint", labels "checkLabel" and "label".
    std::vector<engine::Handle<engine::Object>> buttons;
    engine::Handle<engine::Animation> DailyBonusAnim, TransperentAnim;
    /// Day captions whose "*" becomes the day's number.
    std::vector<engine::Handle<engine::UILabel>> days;
    std::string _spriteYellow = "db_yellow", _spriteGreen = "db_green", _spriteViolet = "db_violet";
    int daysRunning = 1;
    engine::DateTime dateTo;
    bool isRunning = false;

    /// Finds the window, enables it and shows the view that fits at once.
    static void Show();
    void ShowViewImmediately();
    /// The due view, only when a bonus is due.
    void ShowView();
    void CollectDB();
    void CloseDB();

    void Start() override;

private:
    void LoadDataAndSetView();
    void LoadDataAndSetTimer();
    void SetNextDB();
    void PlayDailyBonusAnim(bool forward);
    void SetCollider(bool on);
    engine::Routine WaitAndShow();
    engine::Routine Countdown();
    engine::Routine HideBlack();
    void Paint(int day, const std::string& sprite, engine::Color dayColor, engine::Color textColor,
               const std::string& checkpoint, float checkAlpha, bool checkOn);
};
