#pragma once
#include "core/data/LevelData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/hud/AnimStyle.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace grumbold {

class InterfaceModel;

/// The widget side of the race HUD: links to the HUD's widgets, the
/// mission icon and label, the control layout, the coin label, the bonus
/// messages, the countdown's digits and the time left; briefing, pause and
/// result requests go on to the race windows.
class InterfaceView : public engine::Component {
public:
    /// The race camera's size at speed once the race runs: portrait shows at
    /// least 60 % of landscape's road ahead of the car.
    static constexpr float kLandscapeZoom = 14;
    static constexpr float kPortraitZoom = 28;
    using AnimStyle = grumbold::AnimStyle;
    using Handle = engine::Handle<engine::Object>;
    using TextHandle = engine::Handle<engine::Text>;

    struct RaceMissionImages {
        Handle Coins, Flips, Kills, Place, Time, Ram, Obstacles, WinRaces;
        std::vector<engine::Object*> All() const;
    };

    RaceMissionImages MissionProgressIcon;
    TextHandle MissionProgressLabel;
    Handle InterfacePanel;
    TextHandle Coin;
    TextHandle positionLable;
    TextHandle timeLabel;
    Handle StartCountPanel;
    std::vector<Handle> CountSprite;  ///< the digits 3, 2 and 1
    TextHandle GoSprite;
    Handle LeftHandControlls, RightHandControlls, ExtraControlls, TiltControlls;
    Handle massagesParent;
    Handle FORNUMBER;

    InterfaceModel* model();

    void SetMissionIcon(SerializableClasses::LevelData::Mission mission);
    void SetMissionLabelText(const std::string& text);
    void ShowInterfaceBtns();
    void HideRaceInterface();
    void InitToDoList(bool isCup, bool isStar, const std::string& mission, int target);
    void HideToDoList();
    void CheckControlls();
    void SetControlls(bool tilt, bool left, bool extra);
    void Pause();
    void Resume();
    void ShowResultView(bool first, bool missionWin, int firstPlaceCoins, int missionCoins, int collCoins,
                        int enemiesCoins, bool death, int kills);
    void AddCoinsForVideo(int countToAdd);
    void SetCoin(int cost);
    void Levels();
    void Restart();
    void OnBtnLeftClick();
    void OnBtnRightClick();
    /// The countdown: 3, 2, 1 0.85 s apart, then the go with the brake
    /// released, and the state Race 1.2 s later.
    engine::Routine StartCounting();
    void SetBonusMessage(const std::string& bonusText, AnimStyle style);
    engine::Routine WaitLabel(float time, Handle go);
    std::vector<engine::Object*> find_child(engine::Object& parent) const;
    engine::Object* GetChildFromInrerface(const std::string& name) const;

    void Start() override;
    void Update() override;

private:
    engine::Handle<InterfaceModel> model_;
};

/// Whole seconds left of a Time mission's limit, never below 0.
int SecondsLeft(float totalTime, float timeElapsed);

}  // namespace grumbold
