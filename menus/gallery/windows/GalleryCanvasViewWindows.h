#pragma once
// The level gallery's windows over the map, on the object
// "GalleryCanvasViewWindows" of the scene "LevelsViewCanvasWindows": the
// briefing of the clicked level (its location, mission, goals, the cup and
// star already won and a live preview of the player's car) with the buttons
// that start the race, go to car selection or to the garage; the failure
// panel; the counters of cups and stars; and the top bar (fuel, coins,
// rockets, bitcoins, the car-shop button with its upgrade badge, the wheel
// with its countdown, the challenges, the leaderboard and achievements), the
// tournament's level panel and windows, the social log-in, the beat-a-friend
// window with its feed post, and the bitcoin panel.
#include "core/data/LevelData.h"
#include "engine/time/WallClock.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/dialogs/GalleryConnectionFailed.h"
#include "menus/framework/widgets/interfacesLocalizator.h"
#include "menus/gallery/windows/ILevelsWindowsView.h"
#include "menus/rewards/ShopWindowHost.h"
#include "race/windows/CanvasWindows.h"
#include "vehicles/Car2DController.h"

#include <deque>
#include <functional>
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
    using TextH = engine::Handle<engine::Text>;

    enum class FbPostState { Default = 0, Processing = 1, Ended = 2 };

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
    /// The tournament button's holder (the button to the tournament's first
    /// level), shown while the tournament is open.
    Obj tournamentButton;

    // -- the top bar --
    TextH txtFuel, txtCoins, txtRocket, txtBitCoins, cupsCountText, starsCountText;
    Obj fuelInfinity;
    /// The car-shop button's upgrade badge.
    engine::Handle<engine::Animator> animatorCarShopUpgAvailable;
    int pCurrency = 0;
    ButtonH backButton, btnCarShop, btnShop, btnFuelShop, btnChallenges;
    // -- the tournament --
    Obj TurniresPanel;
    ButtonH TurnireButton, TurnireExitButton;
    std::vector<ButtonH> TurnireLVLButtons;
    bool TurnireInited = false;
    Obj TurnireOpenedWindow, TurnireWinWindow;
    ButtonH TurnireOpenedClose, TurnireWinClose;
    // -- the wheel --
    /// Its child "Art" holds "Button" (with an animator) and "glow".
    ButtonH btnFortune;
    TextH fortuneTimer;
    engine::DateTime lastFreeSpin;
    // -- the social network --
    Obj fb_LoginPanel, fb_btnLogin, fb_btnLoginReward, fb_beatFriend, fb_ConnectionSuccess, fbNewObj,
        fbNewObjConnected, loadingObj;
    /// Its parent is the reward badge.
    TextH fb_rewardText;
    /// The log-in gift's amount in the window that hands it over.
    TextH fbConnectedAmount;
    bool isFirstFbLogin = false;
    FbPostState fbPostState = FbPostState::Default;
    /// The buttons of the social windows: open the log-in window, log in,
    /// share, and close each window. `fbNewObj` marks the log-in button as
    /// new on the visit the player reaches a new stage of the game.
    ButtonH fb_btnLoginRewardButton, fb_btnLoginButton, fb_LoginPanelLogin, fb_LoginPanelClose,
        fbNewObjConnectedClose, fb_ConnectionSuccessClose, fb_beatFriendShare, fb_beatFriendClose;
    // -- the games service --
    Obj globalBtn;
    ButtonH btnLeaderboard, btnAchievements;
    // -- the bitcoin panel --
    Obj BitCoinPanel, BtnX, btnRefresh;
    ButtonH btnBitCoins;
    /// The package countdown is written to both timer texts; the panel
    /// draws it once (both may name one label).
    TextH txtTimerBit, txtTimerPVP, txtCoinValueDola, txtYourCoinValueBit, txtYourCoinValueDola;
    /// A price the panel has not had from the network yet.
    static constexpr const char* kNoPrice = "--.--$";
    // -- the challenges panel and the daily bonus window --
    Obj challengesPanel;
    ButtonH challengesClose;

    /// The gallery's controller, once Init has run.
    engine::Handle<engine::Component> _controller;

    /// The race scene of the last launch.
    std::string _levelContent;

    // -- ILevelsWindowsView --
    void Init(ILevelsController& controller) override;
    void SetCupsStar(const std::string& cups, const std::string& stars) override;
    /// Opens the briefing of the level's record in "LevelData"; a level with
    /// no record is logged and opens nothing.
    void ShowToDo(int pack, int level) override;
    void ShowTurnireOpened() override;
    /// The windows the gallery opens by itself (the wheel with a free spin
    /// due, the tournament's news, the rating prompt, the beat-a-friend
    /// window, the daily bonus) open one at a time, in the order asked: each
    /// waits until no window is open over the gallery.
    void OpenInTurn(std::function<void()> open) override;
    /// A window is open over the map: one of these windows, the briefing,
    /// the wheel, the daily bonus, the rate window, the shop or the settings.
    bool AnyWindowOpen() const;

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

    // -- the top bar, the wheel and the bitcoin panel --
    void OnBackClick();
    void UpdateNumRockets();
    void UpdateBitCoins();
    /// Whether the car-shop button's upgrade badge shows.
    bool UpgradeBadgeDue() const;
    void btnCarShopClick();
    void btnShopClick();
    void ShowBitCoinPanelInfo();
    void HideBitCoinPanelInfo();
    void RefreshBitCoinPanel();
    /// The prices from the last good rates answer; none before one.
    void ShowBitCoinPrices();
    /// The wheel button's text and glow, from the time to the next spin.
    void UpdateFortuneButton();
    void OpenChallenges();
    void CloseChallenges();
    // -- the tournament --
    void OpenTurniresPanel();
    void CloseTurniresPanel();
    /// Starts tournament level `level` at once: no fuel, no video, no briefing.
    void StartTurnireLevel(int level);
    // -- the social network --
    void Login();
    void FbLoginClick();
    void FacebookShare();
    /// The beat window for the player's row and a friend's; false when a score
    /// is not one to show (the fifth location, no level).
    bool ShowBeatFriend(const std::shared_ptr<engine::Picture>& myImage,
                        const std::shared_ptr<engine::Picture>& friendImage, int myScore, int friendScore);
    /// The level number a progress score shows; none for the fifth location or no level.
    static std::optional<int> ShownLevel(int score);
    /// Shows or hides one of the social or tournament windows, tracing the change.
    void ShowWindow(const Obj& window, bool on);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// A briefing still open when its scene goes (a race launched) is traced closed.
    void OnDestroy() override;

private:
    void ShowMission(SerializableClasses::LevelData::Mission mission, int pack);
    void ShowGoals(const LevelData& record);
    void SpawnCar(int car, engine::Object* parent, float scale);
    void DropPreviewCar();
    void ShowButtons(bool upgradesAvailable);
    void WireWindows();
    void SetUpSocial();
    void OnFbLogged(bool logged);
    void OnPostResult(bool success);
    engine::Routine FortuneCountdown();
    engine::Routine OpenWaitingInTurn();
    engine::Routine PostWait();
    void ShowUpgradeBadge();
    void OpenWheelWhenDue();

    ShopWindowHost shop_;
    std::deque<std::function<void()>> waitingTurn_;
    engine::RoutineId turns_ = 0;
    int loggedSubscription_ = 0, postSubscription_ = 0;
    bool closing_ = false;
    bool tracedOpen_ = false;
    void TraceBriefing(bool open);
};
