/*
 * Runs the tutorial as two steps, upgrade and race. Start either switches the object off or
 * records the panel's widgets and opens the first step; a click on the panel's trigger calls
 * HideTutorial, which undoes the lift, opens the second step and saves. Two flags remember which
 * step is open, so that each is traced closed once.
 */
#include "menus/garage/TutorialShop.h"

#include "core/game/Utilities.h"
#include "core/progress/ProgressManager.h"
#include "engine/scene/Object.h"
#include "engine/log/WindowTrace.h"
#include "menus/garage/GarageWidgets.h"

namespace {

void Show(const engine::Handle<engine::Object>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}

// The fuel as the purse shows it: the unlimited sign, or the amount.
std::string FuelWords() {
    return ProgressManager::instance().game().isInfinite ? "\u221E" : garage::FuelText();
}

}  // namespace

bool TutorialShop::IsDue() {
    auto& progress = ProgressManager::instance();
    const auto& game = progress.game();
    // Values below 0 count like 0 for the active car and its armor.
    return progress.tutorial().tutorShop() == 0 && game.currency >= kLeastCoins && game.activeCar <= 0 &&
           progress.Car().armorActLev <= 0;
}

void TutorialShop::Start() {
    if (!IsDue()) {
        gameObject().SetActive(false);
        return;
    }
    allWidgets.clear();
    if (auto* panel = showPanel.Get())
        for (auto* widget : panel->GetComponentsInChildren<engine::UIWidget>(true)) allWidgets.push_back(widget);
    ShowTutorial();
}

// Works on the list recorded in Start, so raising and lowering reach the same widgets: a depth of
// 3 goes to 23 and back to 3.
void TutorialShop::Lift(int steps) {
    for (auto& h : allWidgets)
        if (auto* widget = h.Get()) widget->depth += steps;
}

void TutorialShop::ShowTutorial() {
    if (auto* label = coins.Get()) {
        label->text = std::to_string(ProgressManager::instance().game().currency);
        label->gameObject().SetActive(true);
    }
    engine::Handle<TutorialShop> self(this);
    // Captures a handle instead of this, so a click after the component is gone does nothing.
    hideDelegate = [self] {
        if (auto* tutorial = self.Get()) tutorial->HideTutorial();
    };
    buttonTrigger = engine::Handle<engine::UIEventTrigger>();
    if (auto* panel = showPanel.Get())
        if (auto* trigger = panel->GetComponentInChildren<engine::UIEventTrigger>(true)) buttonTrigger = trigger;
    if (auto* trigger = buttonTrigger.Get()) hideId_ = trigger->onClick.AddListener(hideDelegate);
    Lift(kLift);
    Show(transperent, true);
    Show(textUpgrade, true);
    upgradeOpen_ = true;
    TraceWindow(kUpgradeStep, true);
}

void TutorialShop::HideTutorial() {
    // Lets the step end just once, even if called again.
    if (!upgradeOpen_) return;
    if (auto* label = coins.Get()) label->gameObject().SetActive(false);
    Show(showPanel, false);
    Show(textUpgrade, false);
    Show(textRace, true);
    Show(raceButton, true);
    Show(textEnergy, true);
    if (auto* trigger = buttonTrigger.Get()) trigger->onClick.RemoveListener(hideId_);
    hideId_ = 0;
    // Must come before the list is cleared, or the widgets would stay raised.
    Lift(-kLift);
    allWidgets.clear();
    if (auto* label = fuelObject.Get()) {
        label->gameObject().SetActive(true);
        label->text = FuelWords();
    }
    upgradeOpen_ = false;
    TraceWindow(kUpgradeStep, false);
    raceOpen_ = true;
    TraceWindow(kRaceStep, true);
    // Marked done and saved as the race step opens, so a player who leaves during that step does
    // not get the tutorial again.
    ProgressManager::instance().tutorial().p_tutorShop = 1;
    ProgressManager::SaveAll();
}

void TutorialShop::OnStartThroughTutorial() {
    auto* animation = fuelAnimObject.Get();
    if (!animation) return;
    animation->gameObject().SetActive(true);
    if (auto* label = fuelObject.Get()) label->text = FuelWords();
    engine::Handle<engine::Object> object(&animation->gameObject());
    // The callback hides the animated object again, through a handle in case the scene has gone
    // meanwhile.
    Utilities::RunActor(animation, true, [object] {
        if (auto* o = object.Get()) o->SetActive(false);
    });
}

// The overlay goes with the garage's scene: a step still open is traced closed.
void TutorialShop::OnDestroy() {
    if (upgradeOpen_) TraceWindow(kUpgradeStep, false);
    if (raceOpen_) TraceWindow(kRaceStep, false);
    upgradeOpen_ = raceOpen_ = false;
}
