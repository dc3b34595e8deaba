#include "menus/backkey/EscQuitGame.h"

#include "core/game/GameManager.h"
#include "core/game/SceneRoad.h"
#include "core/progress/ProgressManager.h"
#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"
#include "menus/framework/rateus/RateUs.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"
#include "engine/log/WindowTrace.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/garage/CarSelectView.h"
#include "menus/garage/UIShopView.h"
#include "menus/rewards/ShopWindowView.h"
#include "menus/rewards/dailybonus/DailyBonusCanvasModel.h"
#include "menus/rewards/fortune/Fortune.h"
#include "menus/settings/SettingsInspector.h"
#include "race/hud/InterfaceModel.h"
#include "services/ads/AdsManager.h"

void EscQuitGame::Update() {
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input || !input->backPressed()) return;
    auto* gm = GameManager::existing();
    if (!gm) return;
    // The screen is being left, or was not yet on the display when the key
    // went down, or an advertisement covers it: going back from it, closing
    // its windows or arming the quit would undo a change already paid for,
    // or load a second scene after the first.
    auto* ads = world().FindObjectOfType<Ornis::src::AdsManager>();
    if (gm->sceneChangePending() || gm->PressedBeforeShown(input->backPressedStamp()) ||
        (ads && ads->FullScreenAdUp())) {
        engine::Trace::Emit("back", "ignored");
        return;
    }
    // The rate prompt lies over whatever screen it opened on.
    if (CheckRateUs()) return;
    switch (gm->currentState) {
        case gameState::Menu: Escape(); break;
        case gameState::Levels:
            if (!CheckLevels()) SceneRoad::Leave("Locations", true);
            break;
        case gameState::CarSelect:
            if (!CheckCarSelect()) SceneRoad::Leave("Levels", true);
            break;
        case gameState::Shop:
            if (!CheckShop())
                SceneRoad::Leave(ProgressManager::instance().levels().activePack == 5 ? "Levels" : "CarSelect", true);
            break;
        case gameState::Finish:
            if (!CheckShopWindow()) SceneRoad::Leave("Levels", true);
            break;
        case gameState::ToDoList:
            if (auto* hud = grumbold::InterfaceModel::instance()) hud->OnButtonStartClick();
            break;
        case gameState::Pause:
            // The pause window's buttons resume, restart or leave; the key does nothing.
            break;
        case gameState::Race:
        case gameState::StartCounting:
            if (auto* hud = grumbold::InterfaceModel::instance()) hud->OnButtonPauseClick();
            break;
        default: break;
    }
}

void EscQuitGame::Escape() {
    if (isEscape) {
        engine::Trace::Emit("quit", "");
        world().Quit();
        return;
    }
    StartRoutine(escapeTrueForSeconds(1.2f));
}

engine::Routine EscQuitGame::escapeTrueForSeconds(float delay) {
    isEscape = true;
    RateUs::ShowToastNotification("Are you sure you want to quit the game?");
    for (;;) {
        delay -= static_cast<float>(world().time().unscaledDeltaTime);
        if (delay <= 0) break;
        co_await engine::NextFrame();
    }
    isEscape = false;
}

// The open wheel takes the back key as its close button's tap, which a spin
// under way refuses.
bool EscQuitGame::CheckForture() {
    auto* wheel = Fortune::instance();
    if (!wheel || !wheel->gameObject().activeInHierarchy()) return false;
    if (auto* close = wheel->btnClose.Get()) close->onClick.Invoke();
    return true;
}

bool EscQuitGame::CheckShopWindow() {
    auto* view = world().FindObjectOfType<ShopWindowView>();
    if (!view) return false;
    auto* panel = view->MainPanel();
    if (!panel || !panel->activeSelf()) return false;
    // Closes with its animation; the host's close callback does not run.
    view->HideMainPanel();
    return true;
}

bool EscQuitGame::CheckSettings() {
    // The window's own back button: from a page back to the main page, else
    // closed with the settings saved.
    if (auto* settings = world().FindObjectOfType<SettingsInspector>(); settings && settings->IsShown()) {
        settings->OnBackBtnClick();
        return true;
    }
    // A window left without its controller is closed here.
    engine::Object* view = world().Find(kSettingsViewName);
    if (!view || !view->activeSelf()) return false;
    view->SetActive(false);
    TraceWindow(view->name(), false);
    return true;
}

bool EscQuitGame::CheckRateUs() {
    auto* window = RateUsDoubleWindow::Current();
    if (!window) return false;
    if (auto* close = window->btnClose.Get()) close->onClick.Invoke();
    else window->Close();
    return true;
}

bool EscQuitGame::CheckLevels() {
    if (CheckSettings()) return true;
    if (CheckForture()) return true;
    auto* windows = world().FindObjectOfType<GalleryCanvasViewWindows>();
    if (!windows) return false;
    if (CheckShopWindow()) return true;
    // The log-in button's "NEW" mark (fbNewObj) is no window: the key goes
    // past it to what the player sees.
    for (auto* window : {&windows->fb_beatFriend, &windows->fb_ConnectionFailed, &windows->fb_ConnectionSuccess,
                         &windows->TurnireOpenedWindow, &windows->fbNewObjConnected}) {
        auto* panel = window->Get();
        if (!panel || !panel->activeSelf()) continue;
        panel->SetActive(false);
        TraceWindow(panel->name(), false);
        return true;
    }
    if (auto* briefing = windows->ToDoAnimator.Get(); briefing && briefing->gameObject().activeSelf()) {
        windows->CloseToDoList();
        return true;
    }
    return CloseGalleryPanel(*windows);
}

// The panels the player opens from the gallery's bar, and the daily bonus,
// close as their own close button closes them: with one open, the key closes
// what the player sees instead of leaving the screen under it.
bool EscQuitGame::CloseGalleryPanel(GalleryCanvasViewWindows& windows) {
    auto* bitCoinsX = windows.BtnX.Get();
    const std::pair<engine::Object*, engine::Button*> panels[] = {
        {windows.TurniresPanel.Get(), windows.TurnireExitButton.Get()},
        {windows.TurnireWinWindow.Get(), windows.TurnireWinClose.Get()},
        {windows.BitCoinPanel.Get(), bitCoinsX ? bitCoinsX->GetComponent<engine::Button>() : nullptr},
        {windows.challengesPanel.Get(), windows.challengesClose.Get()},
        {windows.fb_LoginPanel.Get(), windows.fb_LoginPanelClose.Get()},
    };
    for (auto [panel, close] : panels) {
        if (!panel || !panel->activeSelf() || !close) continue;
        close->onClick.Invoke();
        return true;
    }
    auto* bonus = DailyBonusCanvasModel::Find();
    if (!bonus || !bonus->IsOpen()) return false;
    bonus->Close();
    return true;
}

bool EscQuitGame::CheckCarSelect() {
    if (CheckForture() || CheckShopWindow()) return true;
    auto* view = world().FindObjectOfType<CarSelectView>();
    if (!view || !view->LockedWindowOpen()) return false;
    view->CloseLockedWindow();
    return true;
}

bool EscQuitGame::CheckShop() {
    if (CheckForture() || CheckShopWindow()) return true;
    auto* view = world().FindObjectOfType<UIShopView>();
    engine::Object* hint = view ? view->TutorialGO.Get() : nullptr;
    if (!hint || !hint->activeSelf()) return false;
    ProgressManager::instance().tutorial().p_tutorShop = 1;
    ProgressManager::SaveAll();
    hint->SetActive(false);
    return true;
}
