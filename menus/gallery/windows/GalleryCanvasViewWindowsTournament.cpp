// The tournament's level panel: a button per tournament level that starts
// its race at once, with the tournament car, for no fuel and no video.
#include "core/audio/Audio.h"
#include "core/config/Config.h"
#include "core/data/GameData.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/windows/GalleryWindowsParts.h"
#include "menus/launch/RaceLaunch.h"

#include <charconv>

using namespace gallery_parts;

// Shows the panel each time it is called, but names the buttons and adds their handlers only on
// the first call. TurnireInited is set after the loop and is what keeps a second opening from
// adding a second handler, which would start the race twice on one click.
void GalleryCanvasViewWindows::OpenTurniresPanel() {
    Audio::Play("btn_push");
    ShowWindow(TurniresPanel, true);
    for (std::size_t k = 0; k < TurnireLVLButtons.size(); ++k) {
        auto* button = TurnireLVLButtons[k].Get();
        if (!button) continue;
        // Every button starts its level, reached or not: the panel is the
        // tournament's direct way in.
        if (TurnireInited) continue;
        // The object's name carries the zero-based index and the label shows it plus one: the
        // third button is named "2", reads "3" and starts level 3. The handler reads the name
        // back, so renaming a button changes or disables its level.
        button->gameObject().SetName(std::to_string(k));
        if (auto* label = button->gameObject().FindChild("Text"))
            if (auto* t = label->GetComponent<engine::Text>()) t->text = std::to_string(k + 1);
        // The handler keeps a handle, not the raw pointer, so a click after the object is gone
        // ends quietly.
        engine::Handle<engine::Object> named(&button->gameObject());
        button->onClick.Add(this, [this, named] {
            auto* o = named.Get();
            if (!o) return;
            int index = 0;
            const auto& name = o->name();
            if (std::from_chars(name.data(), name.data() + name.size(), index).ec != std::errc{}) return;
            StartTurnireLevel(index + 1);
        });
    }
    TurnireInited = true;
}

void GalleryCanvasViewWindows::CloseTurniresPanel() {
    Audio::Play("btn_push");
    ShowWindow(TurniresPanel, false);
}

void GalleryCanvasViewWindows::StartTurnireLevel(int level) {
    engine::Log::Info("tournament level " + std::to_string(level));
    const auto data = Config::Load<SerializableClasses::GameData>("LevelData");
    // The pack count is tested first, so packs[4] is read only when it exists. Levels count from
    // 1, hence the minus one below.
    if (data.packs.size() < 5 || level < 1 || static_cast<std::size_t>(level) > data.packs[4].levels.size()) {
        engine::Log::Error("tournament: \"LevelData\" has no tournament level " + std::to_string(level));
        return;
    }
    RaceLaunch::Request request;
    // The scene comes from baseLevel, not from the level's number: level 3 with baseLevel 7 loads
    // "5_7", while the progress still records level 3.
    request.scene = "5_" + std::to_string(data.packs[4].levels[static_cast<std::size_t>(level) - 1].baseLevel);
    request.pack = 5;
    request.level = level;
    request.payment = RaceLaunch::Payment::Nothing;
    request.engineSound = false;
    request.interstitial = false;
    // Only once the scene is known to load: a missing one changes nothing.
    request.beforeLoad = [level] {
        auto& progress = ProgressManager::instance();
        auto& game = progress.game();
        // The player's own car is remembered only while another car is active. Without the test, a
        // second tournament race in a row would store 4 over it.
        if (game.activeCar != 4) game.realActiveCar = game.activeCar;
        game.activeCar = 4;
        auto& levels = progress.levels();
        levels.activeLevel = static_cast<std::uint8_t>(level);
        levels.isTurnire = true;
        levels.activePack = 5;
        progress.settings().chalengesStart = false;
    };
    // Has to come before the launch, which moves the request away.
    _levelContent = request.scene;
    RaceLaunch::Launch(std::move(request));
}
