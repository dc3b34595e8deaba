/*
 * Runs the race's lessons one step at a time while game time stands still. The race manager's
 * onShowTutorial event leads to ShowTutorial, which shows the step's text and highlighted buttons
 * and has those buttons wired to HideTutorial. A press, a driving key, a tap or, for tilt, a timer
 * ends the step there, and time runs again unless the pause window is open. showing_, step_ and
 * serial_ carry the current step between these paths, and Update holds time at zero until the step
 * ends.
 */
#include "race/tutorial/TutorialInterface.h"

#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/scene/Object.h"
#include "engine/scene/ShowHandle.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "race/RaceManager.h"
#include "race/pickups/Boosts.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"

namespace grumbold {

namespace {

const char* StepName(TutorialType type) {
    switch (type) {
        case TutorialType::balance: return "balance";
        case TutorialType::nitro: return "nitro";
        case TutorialType::rocket: return "rocket";
    }
    return "balance";
}

/// The pause window stands over the race: time is its to give back.
bool PauseWindowOpen() {
    auto* gm = GameManager::existing();
    return gm && gm->currentState == gameState::Pause;
}

}  // namespace

// Lessons belong to level 1 of pack 1 until tutorRace is set, which ShowTutorial does as soon as
// the rocket step is up.
bool TutorialInterface::isTutorial() {
    auto& progress = ProgressManager::instance();
    return progress.levels().activePack == 1 && progress.levels().activeLevel == 1 &&
           progress.tutorial().tutorRace() == 0;
}

void TutorialInterface::Start() {
    if (auto* race = RaceManager::instance()) {
        subscribedTo_ = race;
        // The listener holds a handle, so an event raised after this component is gone does
        // nothing. subscribedTo_ lets OnDestroy unsubscribe from the same race manager.
        engine::Handle<TutorialInterface> self(this);
        subscription_ = race->onShowTutorial.Add([self](TutorialType type) {
            if (auto* t = self.Get()) t->ShowTutorial(type);
        });
    }
    CheckControlls();
}

void TutorialInterface::OnDestroy() {
    if (auto* race = dynamic_cast<RaceManager*>(subscribedTo_.Get())) race->onShowTutorial.Remove(subscription_);
}

void TutorialInterface::CheckControlls() {
    auto& s = ProgressManager::instance().settings();
    SetControlls(s.isTilt, s.isLeftHanded, s.isExtraControlls);
}

void TutorialInterface::SetControlls(bool tilt, bool leftHanded, bool extra) {
    // All four go off first, so that one layout at most is left on. Tilt wins over left-handed,
    // and that over extra: with tilt and left-handed both set, only tilt shows.
    for (auto* h : {&LeftHandControlls, &RightHandControlls, &TiltControlls, &ExtraControlls}) Show(*h, false);
    // The same order of choice as the HUD's own layouts, so the highlights
    // sit over the buttons on screen.
    if (tilt) Show(TiltControlls, true);
    else if (leftHanded) Show(LeftHandControlls, true);
    else if (extra) Show(ExtraControlls, true);
    else Show(RightHandControlls, true);
}

void TutorialInterface::ShowTutorial(TutorialType type) {
    if (!isTutorial()) {
        // The race manager stops time for every step it raises; with no step
        // to show, nothing would start it again.
        if (!showing_ && !PauseWindowOpen()) world().time().timeScale = 1;
        return;
    }
    // Each step gets a new number, by which a timed hide knows its own step. A step that follows
    // another with no hide between finds the covered objects already hidden.
    ++serial_;
    if (!showing_)
        for (const Obj& h : coveredByStep) Show(h, false);
    showing_ = true;
    plainTap_ = false;
    step_ = type;
    switch (type) {
        case TutorialType::balance: BalanceStep(); break;
        case TutorialType::nitro: ButtonsStep(textNitro, nitroButtons); break;
        case TutorialType::rocket: ButtonsStep(textRocket, rocketButtons); break;
    }
    PutInHand(type);
    Shown(type);
    // The lessons count as done once the rocket step is shown, not when it is dismissed.
    // isTutorial is false from here on, yet HideTutorial still ends this step because it goes by
    // showing_.
    if (type == TutorialType::rocket) {
        ProgressManager::instance().tutorial().p_tutorRace = 1;
        ProgressManager::SaveAll();
    }
}

void TutorialInterface::PutInHand(TutorialType type) {
    // The race begins with empty gauges and the pickup before a lesson can be
    // missed: the press a lesson asks for must fire or burn something.
    auto* race = RaceManager::instance();
    Car2DController* car = race ? race->carController.Get() : nullptr;
    if (!car) return;
    // Only an empty gauge is topped up, so a player who already holds a rocket or some nitro gets
    // nothing extra.
    if (type == TutorialType::rocket && car->WeaponModule->barrel().Value < 1)
        race->AddBoost(static_cast<int>(Boosts::enBoost::Rocket), kLessonRockets, nullptr);
    if (type == TutorialType::nitro && car->TurboModule->barrel.Value <= 0)
        race->AddBoost(static_cast<int>(Boosts::enBoost::Nitro), kLessonTurbo, nullptr);
}

void TutorialInterface::Shown(TutorialType type) {
    engine::Trace::Emit("tutorial", std::string(StepName(type)) + " show");
}

void TutorialInterface::BalanceStep() {
    Show(transperent, true);
    // Tilting has no button to press, so this step ends by a timer, counted in real seconds
    // because game time is stopped.
    if (ProgressManager::instance().settings().isTilt) {
        Show(imageTilt, true);
        Show(textTilt, true);
        StartRoutine(HideTutorialForSeconds(kTiltBalanceSeconds));
        return;
    }
    Show(textBalance, true);
    if (!Highlight(controlButtons, false)) FallBackToTap();
}

void TutorialInterface::ButtonsStep(const Obj& text, const std::vector<Obj>& list) {
    Show(text, true);
    Show(transperent, true);
    if (!Highlight(list, true)) FallBackToTap();
}

// Answers whether at least one button was found to end the step; on false the callers turn to
// FallBackToTap.
bool TutorialInterface::Highlight(const std::vector<Obj>& list, bool delayed) {
    bool any = false;
    for (const Obj& h : list) {
        engine::Object* o = h.Get();
        if (!o) continue;
        o->SetActive(true);
        // An object switched on can still be hidden by a parent that is off; its buttons could not
        // be pressed, so it does not count.
        if (!o->activeInHierarchy()) continue;
        sprites.clear();
        for (auto* image : o->GetComponentsInChildren<engine::Image>()) sprites.emplace_back(image);
        buttons.clear();
        for (auto* button : o->GetComponentsInChildren<engine::Button>()) buttons.emplace_back(button);
        for (const ButtonH& b : buttons) {
            if (delayed) StartRoutine(AddDelayedTrigger(b, 0));
            else if (auto* button = b.Get()) WireHide(*button);
        }
        any = any || !buttons.empty();
    }
    return any;
}

void TutorialInterface::WireHide(engine::Button& button) {
    // The listener outlives this call, so it holds handles and checks each before use.
    engine::Handle<TutorialInterface> self(this);
    engine::Handle<engine::Object> object(&button.gameObject());
    button.onClick.AddListener([self, object] {
        if (auto* t = self.Get()) t->HideTutorial();
        if (auto* o = object.Get()) o->SetActive(false);
    });
}

void TutorialInterface::FallBackToTap() {
    // The scheme has no highlight for this step: the whole layer takes the tap.
    engine::Log::Warning(std::string("tutorial ") + StepName(step_) +
                         ": no control of this scheme to highlight; a tap anywhere goes on");
    plainTap_ = true;
    Show(tapToContinue, true);
    auto* layer = transperent.Get();
    auto* button = layer ? layer->GetComponent<engine::Button>() : nullptr;
    // A button the layer already has is reused, and its listeners are cleared first so that one
    // tap does not hide the step twice.
    if (!button) button = layer ? layer->AddComponent<engine::Button>() : nullptr;
    if (!button) return;  // no layer either: Update's tap check still lets the step go
    button->onClick.Clear();
    engine::Handle<TutorialInterface> self(this);
    button->onClick.AddListener([self] {
        if (auto* t = self.Get()) t->HideTutorial();
    });
}

engine::Routine TutorialInterface::AddDelayedTrigger(ButtonH button, float seconds) {
    // With no delay the wait is skipped. The button is looked up only afterwards, since it may be
    // gone by then.
    if (seconds > 0) co_await WaitForRealSeconds(seconds);
    if (auto* b = button.Get()) WireHide(*b);
}

void TutorialInterface::AddPressEventOnTrigger(ButtonH button, float seconds) {
    StartRoutine(AddDelayedTrigger(button, seconds));
}

void TutorialInterface::RestorePressEvents(ButtonH button) {
    if (auto* b = button.Get()) b->onClick.Clear();
}

engine::Routine TutorialInterface::HideTutorialForSeconds(float seconds) {
    // Copied before the wait: if step 3 is tapped away and step 4 comes up meanwhile, 3 no longer
    // matches serial_ and step 4 stays.
    const int serial = serial_;
    co_await WaitForRealSeconds(seconds);
    // A step dismissed meanwhile (or a later one) is not this wait's to hide.
    if (showing_ && serial == serial_) HideTutorial();
}

engine::Routine TutorialInterface::WaitForRealSeconds(float seconds) {
    // Game time stands at zero during a step, so a wait on it would not end; this one checks the
    // real clock once a frame.
    const double from = world().time().realtimeSinceStartup;
    while (world().time().realtimeSinceStartup - from < seconds) co_await engine::NextFrame();
}

// Ends a step for whichever path asks. Called with no step showing, it still hides the step's
// objects and lets time run, but the covered objects, the trace and the rocket shot depend on
// wasShowing.
void TutorialInterface::HideTutorial() {
    for (auto* list : {&rocketButtons, &controlButtons, &nitroButtons})
        for (const Obj& h : *list) Show(h, false);
    for (auto* h : {&textRocket, &textNitro, &textBalance, &textTilt, &imageTilt, &transperent, &tapToContinue})
        Show(*h, false);
    if (!sprites.empty())
        for (const ButtonH& b : buttons) RestorePressEvents(b);
    if (auto* layer = transperent.Get())
        if (auto* button = layer->GetComponent<engine::Button>()) button->onClick.Clear();
    const bool wasShowing = showing_;
    if (wasShowing)
        for (const Obj& h : coveredByStep) Show(h, true);
    showing_ = false;
    plainTap_ = false;
    if (wasShowing) engine::Trace::Emit("tutorial", std::string(StepName(step_)) + " hide");
    if (!PauseWindowOpen()) world().time().timeScale = 1;
    // The press that ends the rocket lesson lands on its highlight, not on the
    // real button: it fires as the real one would.
    if (wasShowing && step_ == TutorialType::rocket)
        if (auto* race = RaceManager::instance())
            if (auto* car = race->carController.Get()) car->Fire();
}

bool TutorialInterface::StepKeyPressed() const {
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return false;
    switch (step_) {
        case TutorialType::balance:
            // With tilt steering these keys do not end the balance step; its timer does.
            return !ProgressManager::instance().settings().isTilt &&
                   (input->GetKeyDown("Left") || input->GetKeyDown("Right"));
        case TutorialType::nitro: return input->GetKeyDown("Left Shift");
        case TutorialType::rocket: return input->GetKeyDown("Space");
    }
    return false;
}

void TutorialInterface::Update() {
    // Under the pause window a key press does not end the step, and time is left to the window.
    if (!showing_ || PauseWindowOpen()) return;
    // The keys that drive the car teach as well as the buttons do.
    if (StepKeyPressed()) {
        HideTutorial();
        return;
    }
    // Needed only when there is no layer to carry a button; otherwise the layer's own button hears
    // the tap.
    if (plainTap_ && !transperent.Get()) {
        auto* input = world().GetSubsystem<engine::Input>();
        if (input && input->GetMouseButtonDown(0)) {
            HideTutorial();
            return;
        }
    }
    // Back from the pause window with a step still on screen: time stays stopped.
    world().time().timeScale = 0;
}

}  // namespace grumbold
