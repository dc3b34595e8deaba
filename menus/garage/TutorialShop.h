#pragma once
// The garage's guided shop tutorial, on the second widget toolkit: it dims
// the screen, lifts the armor row above the dimmer for the player's first
// upgrade, then shows the race button with a word on fuel. Shown once per
// profile, to a player on car 0 with no armor yet and at least 100 coins.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/lite/UIEventTrigger.h"
#include "engine/ui/lite/UILabel.h"
#include "engine/ui/lite/UIWidget.h"

#include <functional>
#include <vector>

class TutorialShop : public engine::Component {
public:
    /// How many depth steps the lifted panel's widgets rise above the dimmer.
    static constexpr int kLift = 20;
    static constexpr int kLeastCoins = 100;
    /// The window names its two steps are traced under.
    static constexpr const char* kUpgradeStep = "TutorialShop";
    static constexpr const char* kRaceStep = "TutorialShopRace";

    using Obj = engine::Handle<engine::Object>;
    Obj transperent;
    Obj textUpgrade, textRace, textEnergy;
    /// The panel lifted above the dimmer; a click trigger below it ends the step.
    Obj showPanel;
    Obj raceButton;
    engine::Handle<engine::UILabel> coins, fuelObject;
    engine::Handle<engine::Animation> fuelAnimObject;
    std::vector<engine::Handle<engine::UIWidget>> allWidgets;
    std::function<void()> hideDelegate;
    engine::Handle<engine::UIEventTrigger> buttonTrigger;

    /// Whether the progress asks for the tutorial: not done yet, at least
    /// 100 coins, car 0 active with no armor level.
    static bool IsDue();

    void ShowTutorial();
    void HideTutorial();
    void OnStartThroughTutorial();

    void Start() override;
    void OnDestroy() override;

private:
    void Lift(int steps);
    engine::UIEvent<>::Id hideId_ = 0;
    bool upgradeOpen_ = false, raceOpen_ = false;
};
