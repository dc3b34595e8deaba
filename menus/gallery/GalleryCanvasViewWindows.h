#pragma once
// The level gallery's windows over the map, on the object
// "GalleryCanvasViewWindows" of the scene "LevelsViewCanvasWindows": the
// briefing of the clicked level (its location, mission, goals, the cup and
// star already won and a live preview of the player's car) with the buttons
// that start the race, go to car selection or to the garage; the failure
// panel; and the counters of cups and stars.
#include "core/data/LevelData.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "menus/framework/interfacesLocalizator.h"
#include "menus/gallery/GalleryConnectionFailed.h"
#include "menus/gallery/ILevelsWindowsView.h"
#include "menus/rewards/ShopWindowHost.h"
#include "race/windows/CanvasWindows.h"
#include "vehicles/Car2DController.h"

#include <optional>
#include <string>
#include <vector>

class GalleryCanvasViewWindows : public engine::Component,
                                 public ILevelsWindowsView,
                                 public IGalleryConnectionFailed {
public:
    using Obj = engine::Handle<engine::Object>;
    using ButtonH = engine::Handle<engine::Button>;
    using LevelData = SerializableClasses::LevelData;

    static constexpr const char* kBriefingClip = "NewBriefingWindow";
    /// The name the briefing's opening and closing are traced under.
    static constexpr const char* kBriefingName = "Briefing";
    /// Where the cars on show stand, on a ground of their own, far from every camera.
    static constexpr engine::Vec2 kPreviewStage{0, -5000};

    /// The level of the open briefing; none while no briefing is open.
    std::optional<LevelData> leveData;
    /// The briefing window; its object is shown while the briefing is open.
    engine::Handle<engine::Animation> ToDoAnimator;
    /// One picture per location, entry i for pack i + 1.
    std::vector<Obj> locationimages;
    grumbold::CanvasWindows::RaceMissionImages missionImages1_4, missionImages5_5;
    engine::Handle<engine::Text> ToDoCaptionText, CupText, StarText, LevelNumberText;
    engine::Handle<engine::CanvasGroup> Cup, Star;
    engine::Handle<engine::Animator> CupAnim, CupTextAnim, StarAnim, StarTextAnim;
    engine::Handle<interfacesLocalizator> Localizator;
    std::vector<Obj> toDoCars;
    Obj todoSpawnPoint;
    /// The preview scale per car number; 17 for a car past the list.
    std::vector<float> toDoCarScales;
    engine::Handle<grumbold::Car2DController> todoCar;
    ButtonH btnToDoRace, btnToDoRaceADS, btnToDoCarShop, btnToDoGarage, btnToDoOverCar, btnToDoClose;
    engine::Color btnCarShopColorNoUpgrades, btnCarShopColorUpgradesAvailable, btnRaceColorNoUpgrades,
        btnRaceColorUpgradesAvailable;
    Obj ToDoUpgradeAvailable, ToDoUpgradeAvailable2;
    /// The failure panel a failed video shows.
    Obj fb_ConnectionFailed;
    ButtonH fb_ConnectionFailedClose;
    engine::Handle<engine::Text> cupsCounter, starsCounter;
    /// The tournament button's holder on the gallery's own canvas, shown
    /// while the tournament is open.
    std::string tournamentCanvas = "CanvasLevels", tournamentButton = "TournamentButton";

    /// The race scene of the last launch.
    std::string _levelContent;

    // -- ILevelsWindowsView --
    void Init(ILevelsController& controller) override;
    void SetCupsStar(const std::string& cups, const std::string& stars) override;
    /// Opens the briefing of the level's record in "LevelData"; a level with
    /// no record is logged and opens nothing.
    void ShowToDo(int pack, int level) override;
    void ShowTurnireOpened() override;

    // -- IGalleryConnectionFailed --
    engine::Object* ConnectionFailedPanel() override { return fb_ConnectionFailed.Get(); }

    /// Opens the briefing for a level record (the active pack and level are set).
    void ShowToDo(const LevelData& record);
    /// The start button: the race, paid with fuel or, in the tournament, a video.
    void ToDoLoadLevel();
    /// To car selection, or to the garage.
    void ToDoCarShop(bool toGarage);
    /// Closes the briefing with its clip backwards; the back key calls it too.
    void CloseToDoList();
    bool BriefingOpen() const;
    /// Opens the shop window on its coins or fuel panel.
    void LoadBuyCanvasWindow(bool isCoins);
    void LoadLevelContent(const std::string& scene);
    void CbLoadLevel() { LoadLevelContent(_levelContent); }
    void CbShowVideoInster(bool) { LoadLevelContent(_levelContent); }
    void CloseConnectionFailed();

    void Awake() override;
    /// A briefing still open when its scene goes (a race launched) is traced closed.
    void OnDestroy() override;

private:
    void ShowMission(SerializableClasses::LevelData::Mission mission, int pack);
    void ShowGoals(const LevelData& record);
    void SpawnCar(int car, engine::Object* parent, float scale);
    void DropPreviewCar();
    void ShowButtons(bool upgradesAvailable);
    /// The tournament button's holder, shown or not; none when the gallery has none.
    engine::Object* TournamentButton() const;

    ShopWindowHost shop_;
    bool closing_ = false;
    bool tracedOpen_ = false;
    void TraceBriefing(bool open);
};
