/*
 * Computes each location's figures from the player's progress and starts the way into a chosen
 * one. Start applies the sound settings, switches the game state to Menu and calls ResetInfo,
 * which is virtual, so a derived view can draw the figures in the same step.
 */
#include "menus/gallery/locations/LocationsSelectLogic.h"

#include "core/audio/AudioManager.h"
#include "core/game/GameManager.h"
#include "core/game/SceneRoad.h"
#include "core/progress/ProgressManager.h"

void LocationsSelectLogic::Start() {
    auto& progress = ProgressManager::instance();
    auto& audio = PLDR::AudioManager::instance();
    audio.soundEnabled(progress.settings().isSound);
    audio.musicEnabled(progress.settings().isMusic);
    // Music that is already playing goes on without a restart.
    if (!audio.isBackgroundMusicPlaying()) audio.PlayBackgroundMusic("music_interface", audio.musicVolume());
    GameManager::instance()->OnStateChange(gameState::Menu);
    ResetInfo();
    progress.levels().isTurnire = false;
}

void LocationsSelectLogic::ResetInfo() {
    auto& levels = ProgressManager::instance().levels();
    // Packs 1..5: slot 0 is no pack; a damaged store with more slots shows no extra card.
    for (int i = 1; i < progress::Levels::kSlots; ++i) {
        // Entries are added only where missing, so a repeated call refills the same ones.
        if (static_cast<int>(LocationsInfo.size()) < i) LocationsInfo.emplace_back();
        auto& info = LocationsInfo[i - 1];
        auto& pack = levels.Pack(i);
        // Pack 1 counts as open whatever its record says.
        info.isOpen = i == 1 || pack.isOpen;
        info.maxStars = 12;
        info.maxCups = 12;
        info.currentStars = 0;
        info.currentCup = 0;
        for (const auto& level : pack.level) {
            if (!level) continue;
            info.currentStars += level->isMissionWin ? 1 : 0;
            info.currentCup += level->isFirstPlace ? 1 : 0;
        }
        // Truncated: 7 stars and 5 cups give 50, and 23 of 24 give 95, so 100 is not reached early
        // by rounding.
        info.progress = static_cast<int>(static_cast<float>(info.currentCup + info.currentStars) / 24.0f * 100.0f);
    }
}

void LocationsSelectLogic::SelectLocation(int p) {
    SceneRoad::Leave("Levels", true, [p] {
        auto& levels = ProgressManager::instance().levels();
        // Card 0 selects pack 1. The pack and its level are set together, so the level belongs to
        // the new pack.
        levels.activePack = static_cast<std::uint8_t>(p + 1);
        levels.activeLevel = levels.GetLastAvailableLevelInPack(p + 1);
    });
}
