#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "menus/rewards/dailybonus/DailyBonusCanvasView.h"

/// The daily bonus window: it sits on the window's root object and shows
/// itself whenever that object is enabled, with the five days' amounts and
/// states and the collect button or the countdown to the next bonus. Collect
/// pays the day's coins and records the collection; Close slides the window
/// out and disables its object. Traced as `window DailyBonus open|close`.
class DailyBonusCanvasModel : public engine::Component {
public:
    static constexpr const char* kWindowName = "DailyBonus";

    engine::Handle<engine::Object> canvas;
    engine::Handle<DailyBonusCanvasView> view;

    /// The window in the loaded scenes, shown or not; none when there is none.
    static DailyBonusCanvasModel* Find();
    /// Enables the window of the loaded scenes, which then shows itself.
    static void Show();

    /// Pays the due day's coins, records the collection and schedules the
    /// reminder; nothing unless a bonus is due, so a second tap pays nothing.
    void Collect();
    void Close();
    void SetAmounts();
    void SetStates();
    void SetTimer();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Countdown();
    static engine::Handle<DailyBonusCanvasModel> _instance;
    engine::RoutineId countdown_ = 0;
    bool open_ = false;
    bool closing_ = false;
};
