/*
 * Builds two button dialogs whose presses change stored progress, coins or the fuel rule, or call
 * other services directly. Create finds or makes the component, Show and ShowInApps put its
 * dialogs on the modal layer, and each button runs a small action wrapped by Cheat. Actions that
 * change what a scene displays write the progress first and then call ReloadIf, so the reloaded
 * scene reads the new state. The dialogs' ids are kept in the component, which lets a second
 * request show the same dialog again.
 */
#include "devtools/debug/cheats/GameCheats.h"

#include "core/game/GameManager.h"
#include "core/progress/Counters.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "menus/framework/rateus/RateUs.h"
#include "menus/framework/rateus/SendMail.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/garage/UIShopModel.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/dailybonus/DailyBonus.h"
#include "race/RaceManager.h"
#include "devtools/debug/windows/ModalWindow.h"
#include "services/games/GameCenterWrapper.h"
#include "services/notifications/NotificationsWrapper.h"

#include <algorithm>
#include <functional>

using Plonkar::DebugModule::DebugWindows::ModalWindow;

engine::Handle<GameCheats> GameCheats::s_instance;

namespace {

// The scenes the reloads name: the old main menu, the level gallery and the
// garage (which is also where the coins are spent).
constexpr const char* kMenu = "Menu";
constexpr const char* kLevels = "Levels";
const char* const kGarage = UIShopModel::kSceneName;

/// A button whose press is traced before its cheat runs.
GameCheats::ButtonInfo Cheat(const std::string& caption, std::function<void()> action) {
    return {caption,
            [caption, action = std::move(action)] {
                // Traced before the action runs, so the trace names the cheat even if the action
                // does not return normally. The lambda owns copies of the caption and action
                // because it outlives this call.
                engine::Trace::Emit("cheat", caption);
                if (action) action();
            },
            -1};
}

// Shows the gallery window of that member, when the gallery's windows are loaded.
void ShowGalleryWindow(GalleryCanvasViewWindows::Obj GalleryCanvasViewWindows::*window) {
    auto* world = engine::World::Current();
    auto* windows = world ? world->FindObjectOfType<GalleryCanvasViewWindows>() : nullptr;
    // The pointer to member picks the window from the live object at the time of the press, so one
    // helper serves several buttons.
    if (windows) windows->ShowWindow(windows->*window, true);
}

void AddCoins(int amount) {
    progress::AddTo(ProgressManager::instance().game().currency, amount);
    GameCheats::ReloadIf(kGarage);
}

void LogCarIndex() {
    auto* race = grumbold::RaceManager::instance();
    if (!race) return;
    const auto& cars = race->carTransforms();
    const engine::Object* car = race->car();
    // A missing car matches no entry because of the null test, so the log then shows -1, the same
    // as for a car that is not in the list.
    const auto it = std::find_if(cars.begin(), cars.end(), [car](const auto& t) { return car && t.Get() == car; });
    const long index = it == cars.end() ? -1 : static_cast<long>(it - cars.begin());
    engine::Log::Info("carTransforms.IndexOf(car) ==> " + std::to_string(index));
}

void RaceFinish() {
    auto* world = engine::World::Current();
    if (!world) return;
    engine::Object* car = world->FindWithTag("CarMain");
    engine::Object* finish = world->FindWithTag("Finish");
    // Both objects are required before any progress is touched; without either one the record
    // stays as it was.
    if (!car || !finish) return;
    auto& pm = ProgressManager::instance();
    // The changes are made on a copy and stored in one go by the setter below. Only the active
    // level of the active pack is altered.
    ProgressManager::Levels record = pm.levels();
    auto& level = record.Pack(record.activePack).Level(record.activeLevel);
    level.isComplete = level.isFirstPlace = level.isMissionWin = level.isOpen = true;
    pm.levels(record);
    // The car is put 2 units above the finish object's position, not on it.
    car->SetPosition(finish->position() + engine::Vec2{0, 2});
}

void RateApp() {
    auto& prefs = engine::Prefs::Current();
    prefs.SetInt(RateUs::kRatedKey, -5);
    // The value is written and saved before RateApp is called, so it is already stored when that
    // call runs.
    prefs.Save();
    RateUs::RateApp(1);
}

}  // namespace

void GameCheats::Create() {
    // The handle is empty before the first call and after the component is gone, so a new scene
    // gets a new component, with dialog ids back at -1.
    if (!s_instance) {
        auto* world = engine::World::Current();
        if (!world) return;
        s_instance = world->CreateObject(kObjectName)->AddComponent<GameCheats>();
    }
    if (auto* cheats = s_instance.Get()) cheats->Show();
}

ModalWindow* GameCheats::modal() {
    // A failed lookup leaves the handle empty, so the next call asks again. Callers must handle
    // null.
    if (!_modal) _modal = ModalWindow::instance();
    return _modal.Get();
}

void GameCheats::Show() {
    auto* window = modal();
    if (!window) return;
    // The id alone does not prove that the dialog still exists, so the window is asked. A known
    // dialog is shown as it was built; CheatButtons is not called again for it.
    if (window->HasWindow(cheatsWindowID)) {
        window->Show(cheatsWindowID, true);
        return;
    }
    cheatsWindowID = window->Show(kCheatsQuestion, CheatButtons());
    window->SetDialogLinesCount(cheatsWindowID, 2);
}

void GameCheats::ShowInApps() {
    auto* window = modal();
    if (!window) return;
    // Works as Show does, but with its own id, so both dialogs can exist side by side in the modal
    // layer.
    if (window->HasWindow(cheatsLevelWindowID)) {
        window->Show(cheatsLevelWindowID, true);
        return;
    }
    cheatsLevelWindowID = window->Show(kLevelsQuestion, LevelButtons());
    window->SetDialogLinesCount(cheatsLevelWindowID, 1);
}

std::vector<GameCheats::ButtonInfo> GameCheats::CheatButtons() {
    // The buttons are held by the modal window, not by this component. A handle instead of a plain
    // pointer lets a press find out that the component is gone and do nothing.
    engine::Handle<GameCheats> self(this);
    auto* energy = GameEnergyLogic::instance();
    const bool energyOff = energy && energy->isDebug;
    return {
        Cheat("Add 1 Day",
              [] {
                  // 86400 seconds are one day: the last collection is stamped exactly a day before
                  // the device's present time, and the menu is then reloaded if it is the active
                  // scene.
                  DailyBonus::lastCollectedDB(engine::DateTime::FromUnixSeconds(grumbold::DeviceNowUnix() - 86400.0));
                  ReloadIf(kMenu);
              }),
        Cheat("Email", [] { SendMail::EmailUs("Grumbold/Suggestion", ""); }),
        Cheat("cloud", [] { GameCenterWrapper::ShowCloudProgress(); }),
        Cheat("Levels",
              [self] {
                  if (auto* cheats = self.Get()) cheats->ShowInApps();
              }),
        Cheat("carTransforms.IndexOf(car)", LogCarIndex),
        Cheat("Add 8 start",
              [] {
                  // The record is stored inside MarkLevels before either reload is tried. Each
                  // ReloadIf acts only when its own scene is active, so both can be called without
                  // checking first.
                  MarkLevels(false);
                  ReloadIf(kLevels);
                  ReloadIf(kGarage);
              }),
        Cheat("Add 8 cups",
              [] {
                  MarkLevels(true);
                  ReloadIf(kLevels);
                  ReloadIf(kGarage);
              }),
        Cheat("5k coins", [] { AddCoins(5000); }),
        Cheat("50k coins", [] { AddCoins(50000); }),
        Cheat(energyOff ? "Energy Off" : "Energy On",
              [] {
                  // The logic object is looked up again at the press, since the one read while
                  // building the list may be gone by then.
                  if (auto* logic = GameEnergyLogic::instance()) logic->isDebug = !logic->isDebug;
              }),
        Cheat("Race Finish", RaceFinish),
        Cheat("RateApp", RateApp),
        Cheat("Connection Success", [] { ShowGalleryWindow(&GalleryCanvasViewWindows::fb_ConnectionSuccess); }),
        Cheat("Connection Fail", [] { ShowGalleryWindow(&GalleryCanvasViewWindows::fb_ConnectionFailed); }),
        Cheat("Beat Friend", [] { ShowGalleryWindow(&GalleryCanvasViewWindows::fb_beatFriend); }),
        Cheat("Leaderboard", [] { GameCenterWrapper::LeaderboardUIShow(); }),
        Cheat("Achievements", [] { GameCenterWrapper::AchievementsShow(); }),
        Cheat("Reset Achievements", [] { GameCenterWrapper::AchievementsReset(); }),
        Cheat("Reset leaders", [] { GameCenterWrapper::LeaderboardsReset(); }),
        Cheat("Local Notification in 10sec",
              [] {
                  NotificationsWrapper::ScheduleLocalNotification(3, "Test Local", "Test local notification", 10, true,
                                                                  false);
              }),
        Cheat("ShowFyber",
              [] {
                  if (auto* gm = GameManager::instance()) gm->ShowVantorVideo(false, nullptr);
              }),
    };
}

std::vector<GameCheats::ButtonInfo> GameCheats::LevelButtons() {
    return {
        Cheat("Next",
              [] {
                  ProgressManager::OpenNextLevel();
                  ReloadIf(kLevels);
              }),
        Cheat("Next 5",
              [] {
                  OpenNextLevels(5);
                  ReloadIf(kLevels);
              }),
        Cheat("All",
              [] {
                  ProgressManager::OpenAllLevels();
                  // Saved before the reload, so that the opened levels are stored by the time the
                  // scene loads.
                  ProgressManager::SaveAll();
                  ReloadIf(kLevels);
              }),
    };
}

void GameCheats::ReloadIf(const std::string& scene) {
    auto* world = engine::World::Current();
    const engine::Scene* active = world ? world->scenes().GetActiveScene() : nullptr;
    // A cheat used in another scene, for example during a race, must not throw the player out of
    // it, so a different name ends the call here.
    if (!active || active->name != scene) return;
    if (auto* gm = GameManager::instance()) gm->LoadLevel(scene, true);
}

int GameCheats::MarkLevels(bool cups, int count) {
    auto& pm = ProgressManager::instance();
    // Works on a copy; nothing is visible to the rest of the game until the setter call after the
    // loops.
    ProgressManager::Levels record = pm.levels();
    int marked = 0;
    // Both loop conditions test the count, so reaching it in the middle of a pack ends the outer
    // loop too. At most 4 x 9 = 36 levels can be marked, however large the count.
    for (int p = 1; p <= 4 && marked < count; ++p) {
        for (int l = 1; l <= 9 && marked < count; ++l) {
            auto& level = record.Pack(p).Level(l);
            bool& flag = cups ? level.isFirstPlace : level.isMissionWin;
            // Levels that already have the flag are passed over without counting. With 1/1 to 1/3
            // starred, a call for 8 stars marks 1/4 to 1/9 (six) and then 2/1 and 2/2.
            if (flag) continue;
            level.isOpen = level.isComplete = flag = true;
            ++marked;
        }
    }
    pm.levels(record);
    return marked;
}

void GameCheats::OpenNextLevels(int count) {
    // A reference, not a copy: OpenNextLevel works from the live record, so the active pack and
    // level must be changed in place for each call to start from the next level.
    auto& levels = ProgressManager::instance().levels();
    const auto pack = levels.activePack, level = levels.activeLevel;
    // Each opening opens the level after the active one: the active level
    // walks along the road the game opens, and comes back at the end.
    for (int k = 0; k < count; ++k) {
        ProgressManager::OpenNextLevel();
        // Read again after the call, so the step starts from whatever the live record holds at
        // that point.
        const int p = levels.activePack, l = levels.activeLevel;
        // This ends the walk early in a pack that has no pack after it, where the level number
        // counts on past 9.
        if (l > 11) break;
        // Level 9 of packs 1 to 3 leads to level 1 of the next pack. Starting at 1/8 with a count
        // of 3, the active level moves to 1/9, 2/1 and 2/2 before it is put back to 1/8.
        if (p <= 3 && l == 9) {
            levels.activePack = static_cast<std::uint8_t>(p + 1);
            levels.activeLevel = 1;
        } else {
            levels.activeLevel = static_cast<std::uint8_t>(l + 1);
        }
    }
    // Restored before SaveAll, so the temporary position of the walk is not what gets saved.
    levels.activePack = pack;
    levels.activeLevel = level;
    ProgressManager::SaveAll();
}

void GameCheats::OnDestroy() {
    // Cleared only if the handle points to this component, so destroying another one does not lose
    // the live menu.
    if (s_instance.Get() == this) s_instance.Reset();
}
