/*
 * Runs the level gallery as a controller between the saved progress and two views that live in
 * additively loaded scenes. OnEnable asks for the map and Entry for the windows; a frame later
 * Entry finds both, hands itself to them and pushes the state of each level. Clicks come back
 * through OnLevelClick to GoToLevel, which picks the car, refuses closed levels and opens the
 * briefing or, for a newcomer, the race. Either view may be absent, so each use tests for it.
 */
#include "menus/gallery/LevelGalleryModel.h"

#include "core/audio/Audio.h"
#include "core/config/Config.h"
#include "core/config/PriceConfig.h"
#include "core/data/GameData.h"
#include "core/game/GameManager.h"
#include "core/game/SceneRoad.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "menus/gallery/map/ILevelsView.h"
#include "menus/gallery/windows/ILevelsWindowsView.h"
#include "menus/rewards/dailybonus/DailyBonus.h"
#include "menus/rewards/dailybonus/DailyBonusCanvasModel.h"
#include "services/analytics/AnalyticsManager.h"

#include <algorithm>

namespace {

// Entry spells out the product, 5 x 12 = 60, in its counter texts, and the map view has its own 5
// and 12; a change here must reach them too.
constexpr int kPacks = 5, kLevels = 12;

// The named object's component of interface I, or none with a log line: the
// screen stays usable without the part.
template <class I>
engine::Component* FindPart(engine::World& w, const char* objectName) {
    auto* o = w.Find(objectName);
    auto* part = o ? o->GetComponent<I>() : nullptr;
    if (!part) {
        engine::Log::Warning(std::string("level gallery: no \"") + objectName +
                             "\" in the loaded scenes; the gallery goes on without it");
        return nullptr;
    }
    // The views are kept in component handles, so the interface is cast across to the component
    // here, and `view` and `windowsView` cast it back on each call.
    return dynamic_cast<engine::Component*>(part);
}

// The levels of packs 1..5, levels 1..12, with the flag set.
int CountLevels(bool progress::LevelInfo::*flag) {
    // The member pointer lets one loop serve cups and stars: with `isFirstPlace` set on 1-1 and
    // 2-3 alone the result is 2.
    auto& levels = ProgressManager::instance().levels();
    int n = 0;
    for (int p = 1; p <= kPacks; ++p)
        for (int l = 1; l <= kLevels; ++l) n += levels.Pack(p).Level(l).*flag ? 1 : 0;
    return n;
}

}  // namespace

ILevelsView* LevelGalleryModel::view() const { return dynamic_cast<ILevelsView*>(view_.Get()); }
ILevelsWindowsView* LevelGalleryModel::windowsView() const {
    return dynamic_cast<ILevelsWindowsView*>(windowsView_.Get());
}

bool LevelGalleryModel::LoadPart(const char* scene) {
    auto& scenes = world().scenes();
    if (!scenes.IsInBuild(scene)) {
        engine::Log::Warning(std::string("level gallery: the scene \"") + scene + "\" is not in this build");
        return false;
    }
    return scenes.LoadScene(scene, engine::LoadSceneMode::Additive);
}

void LevelGalleryModel::OnEnable() { LoadPart(kMapScene); }

void LevelGalleryModel::Start() { StartRoutine(Entry()); }

engine::Routine LevelGalleryModel::Entry() {
    GameManager::instance()->OnStateChange(gameState::Levels);
    // Fresh progress thus has one level to play. It must come before RefreshLevelsIcon, which
    // draws the locks from this flag.
    ProgressManager::instance().levels().Pack(1).Level(1).isOpen = true;
    const bool windowsLoading = LoadPart(kWindowsScene);
    // The parts are looked up a frame after their scenes were asked for; a search made at once
    // could miss them.
    co_await engine::NextFrame();

    if (windowsLoading)
        if (auto* part = FindPart<ILevelsWindowsView>(world(), "GalleryCanvasViewWindows")) windowsView_ = part;
    if (auto* windows = windowsView()) {
        windows->Init(*this);
        windows->SetCupsStar(std::to_string(totalCups()) + "/60", std::to_string(totalStars()) + "/60");
    }
    if (auto* part = FindPart<ILevelsView>(world(), "GalleryCanvasView")) view_ = part;
    auto& levels = ProgressManager::instance().levels();
    if (auto* map = view()) {
        map->Init(*this);
        map->AutoScroll(levels.activePack, levels.activeLevel);
    }
    RefreshLevelsIcon();
    if (auto* map = view())
        for (int p = 1; p <= kPacks; ++p)
            for (int l = 1; l <= kLevels; ++l) {
                const auto& level = levels.Pack(p).Level(l);
                if (level.isOpen && !level.isComplete) map->SetActiveLevel(p, l);
            }
    if (DailyBonus::isAvailable()) {
        // Half a second of real time, counted down from this frame on.
        for (double left = 0.5 - world().time().unscaledDeltaTime; left > 0; left -= world().time().unscaledDeltaTime)
            co_await engine::NextFrame();
        // Not over a window already open (the wheel's free spin, say): it waits its turn.
        if (auto* windows = windowsView()) windows->OpenInTurn(&DailyBonusCanvasModel::Show);
        else DailyBonusCanvasModel::Show();
    }
    // Last in the routine, so the fade starts only after any wait for the daily bonus.
    co_await FadeIn();
}

engine::Routine LevelGalleryModel::FadeIn() {
    double t = 0;
    // Fades linearly over one second of unscaled time: at t = 0.25 the overlay's opacity is 0.75.
    // The handle is read anew after each frame because the overlay may have gone meanwhile.
    for (;;) {
        auto* overlay = alpha.Get();
        if (!overlay || t >= 1) break;
        overlay->color = engine::Color(0, 0, 0, 1 - static_cast<float>(std::min(t, 1.0)));
        co_await engine::NextFrame();
        t += world().time().unscaledDeltaTime;
    }
    // The loop ends without drawing t >= 1, so full transparency is set here.
    if (auto* overlay = alpha.Get()) overlay->color = engine::Color(0, 0, 0, 0);
}

void LevelGalleryModel::OnBackClick() {
    Audio::Play("btn_push");
    SceneRoad::Leave("Locations", true);
}

void LevelGalleryModel::ForNemezis() {
    // Going through the map gives the button the same path as a tap on cell 5-1; both ways end in
    // GoToLevel.
    if (auto* map = view()) map->OnLevelClick(5, 1);
    else GoToLevel(5, 1);
}

void LevelGalleryModel::RefreshLevelsIcon() {
    auto& progress = ProgressManager::instance();
    auto& levels = progress.levels();
    for (int p = 1; p <= kPacks; ++p)
        for (int l = 1; l <= kLevels; ++l) {
            const auto level = levels.Pack(p).Level(l);
            auto& game = progress.game();
            // `bonusCarAdded` makes the grant happen once, however often the icons are redrawn. It
            // stands before the test for the map, so the car is granted even without one. Owning
            // car 4 also ends the tournament branch in GoToLevel.
            if (p == 5 && l == 9 && level.isComplete && !game.bonusCarAdded) {
                game.boughtCars[4] = true;
                game.bonusCarAdded = true;
                ProgressManager::SaveAll();
                Ornis::AnalyticsManager::LogEvent("car5", "unlocked", "defender", -1);
            }
            auto* map = view();
            if (!map) continue;
            map->SetLevelState(p, l, !level.isOpen, level.isComplete, level.isMissionWin, level.isFirstPlace);
            // Must follow SetLevelState, which hides the active mark and resets the cell's colour.
            if (level.isOpen && !level.isComplete) map->SetActiveLevel(p, l);
        }
}

void LevelGalleryModel::GoToLevel(int pack, int level) {
    if (pack < 1 || pack > kPacks || level < 1 || level > kLevels) {
        engine::Log::Warning("level gallery: a click on level " + std::to_string(pack) + "-" +
                             std::to_string(level) + ", which is no level; ignored");
        return;
    }
    auto& progress = ProgressManager::instance();
    auto& game = progress.game();
    auto& levels = progress.levels();
    // Remembers the player's own car before a tournament click lends car 4. With car 2 active, a
    // click on 5-1 stores 2 and sets 4; a later click on 1-3 finds 4, leaves the stored 2 alone
    // and restores it below.
    if (game.activeCar != 4) game.realActiveCar = game.activeCar;
    const bool open = levels.Pack(pack).Level(level).isOpen;
    if (pack == 5 && open && !game.boughtCars[4]) {
        Audio::Play("btn_push");
        game.activeCar = 4;
        levels.activeLevel = static_cast<std::uint8_t>(level);
        levels.isTurnire = true;
        levels.activePack = 5;
    } else {
        levels.isTurnire = false;
        game.activeCar = game.realActiveCar;
    }
    // Tested after the car choice, so a click on a closed level also ends tournament mode and puts
    // the player's own car back.
    if (!open) {
        Audio::Play("access_denied");
        return;
    }
    Audio::Play("btn_push");
    // While 1-2 is still closed, the first level skips the briefing and starts its race directly.
    if (pack == 1 && level == 1 && !levels.Pack(1).Level(2).isOpen) {
        auto data = Config::Load<SerializableClasses::GameData>("LevelData");
        // The `||` is evaluated before the `?`, and stops at an empty pack list, so `packs[0]` is
        // read only when it exists.
        const auto* first = data.packs.empty() || data.packs[0].levels.empty() ? nullptr : &data.packs[0].levels[0];
        if (!first) {
            engine::Log::Error("level gallery: \"LevelData\" has no first level; the first race cannot start");
            return;
        }
        // The scene name joins the pack and the record's base level: a `baseLevel` of 3 gives
        // "1_3".
        GameManager::instance()->LoadLevel("1_" + std::to_string(first->baseLevel), true);
        return;
    }
    // Set before ShowToDo, since the briefing expects the active pack and level to be in place.
    levels.activePack = static_cast<std::uint8_t>(pack);
    levels.activeLevel = static_cast<std::uint8_t>(level);
    progress.levels(levels);
    auto* windows = windowsView();
    if (!windows) {
        // Until the gallery's windows are in the game a level opens no briefing.
        engine::Log::Info("level gallery: no briefing window to open for level " + std::to_string(pack) + "-" +
                          std::to_string(level));
        return;
    }
    windows->ShowToDo(pack, level);
}

int LevelGalleryModel::totalCups() { return CountLevels(&progress::LevelInfo::isFirstPlace); }

int LevelGalleryModel::totalStars() { return CountLevels(&progress::LevelInfo::isMissionWin); }

int LevelGalleryModel::needCupsWithBoss(int pack) {
    const auto& g = PriceConfig::instance().levelsGallery;
    switch (pack) {
        case 1: return g.location1BossCups;
        case 2: return g.location2BossCups;
        case 3: return g.location3BossCups;
        case 4: return g.location4BossCups;
        default: return 0;
    }
}
