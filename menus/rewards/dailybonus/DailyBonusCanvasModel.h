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
    /// Shown, until its closing slide is over.
    bool IsOpen() const { return open_; }

    /// Pays the due day's coins, records the collection and schedules the
    /// reminder; nothing unless a bonus is due, so a second tap pays nothing.
    /// It pays only the day the window shows as due: when the streak has
    /// moved under the window (it lapsed at 48 hours), the tap redraws the
    /// window instead and pays nothing.
    void Collect();
    void Close();
    void SetAmounts();
    void SetStates();
    void SetTimer();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Redraws the window the moment the streak it shows lapses.
    void Update() override;

private:
    engine::Routine Countdown();
    void Redraw();
    static engine::Handle<DailyBonusCanvasModel> _instance;
    engine::RoutineId countdown_ = 0;
    bool open_ = false;
    bool closing_ = false;
    int shownDay_ = 0;         ///< the streak day the states were drawn for
    bool shownDue_ = false;    ///< whether they showed it due
    double lapsesAt_ = 0;      ///< when the drawn streak restarts (48 h after the last collection)
};
