#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/hud/AnimStyle.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Object;
}  // namespace engine

namespace grumbold {

/// The first race's lessons on the race HUD: a zone stops time and raises
/// the race manager's tutorial event, and this overlay shows the step with
/// the real controls of the current scheme highlighted. Pressing a
/// highlighted control (or its key), or in the tilt scheme waiting 2.5 s for
/// the balance step, hides it and lets time run again. A step that finds no
/// control to highlight is dismissed by a tap anywhere, so time never stays
/// stopped for want of a button; and while the pause window is open, hiding
/// a step leaves time to the pause window.
class TutorialInterface : public engine::Component {
public:
    using Obj = engine::Handle<engine::Object>;
    using ButtonH = engine::Handle<engine::Button>;

    static constexpr float kTiltBalanceSeconds = 2.5f;
    /// What a lesson puts in hand when its gauge is empty: one rocket, a nitro pickup's worth of turbo.
    static constexpr float kLessonRockets = 1;
    static constexpr float kLessonTurbo = 30;

    Obj transperent;
    std::vector<Obj> controlButtons, rocketButtons, nitroButtons;
    Obj textBalance, textNitro, textRocket, textTilt;
    Obj imageTilt;
    std::vector<engine::Handle<engine::Image>> sprites;
    std::vector<ButtonH> buttons;
    Obj LeftHandControlls, RightHandControlls, TiltControlls;
    /// The fourth touch layout (a rotation button in each corner).
    Obj ExtraControlls;
    /// The caption of a step dismissed by a tap anywhere.
    Obj tapToContinue;
    /// HUD parts that float over the track (the place badges, the bonus
    /// messages): out of the way while a step's words are up.
    std::vector<Obj> coveredByStep;

    /// Location 1 level 1 while the race tutorial is not done.
    static bool isTutorial();

    void ShowTutorial(TutorialType type);
    void HideTutorial();
    void CheckControlls();
    void SetControlls(bool tilt, bool leftHanded, bool extra = false);
    engine::Routine HideTutorialForSeconds(float seconds);
    engine::Routine WaitForRealSeconds(float seconds);
    engine::Routine AddDelayedTrigger(ButtonH button, float seconds);
    void AddPressEventOnTrigger(ButtonH button, float seconds);
    void RestorePressEvents(ButtonH button);

    /// A step is on screen.
    bool showing() const { return showing_; }
    TutorialType shownStep() const { return step_; }
    /// The step on screen waits for a tap anywhere: it found no control to highlight.
    bool waitsForAnyTap() const { return plainTap_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BalanceStep();
    void ButtonsStep(const Obj& text, const std::vector<Obj>& list);
    /// Shows every object of the list; the buttons of those that end up on
    /// screen get the hide action. False when none of them is on screen.
    bool Highlight(const std::vector<Obj>& list, bool delayed);
    void WireHide(engine::Button& button);
    void FallBackToTap();
    /// A rocket or turbo lesson with its gauge empty hands over what it teaches.
    void PutInHand(TutorialType type);
    void Shown(TutorialType type);
    bool StepKeyPressed() const;

    int subscription_ = 0;
    engine::Handle<engine::Component> subscribedTo_;
    bool showing_ = false;
    bool plainTap_ = false;
    TutorialType step_ = TutorialType::balance;
    int serial_ = 0;  // which showing a timed hide belongs to
};

}  // namespace grumbold
