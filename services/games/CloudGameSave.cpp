/*
 * Runs the cloud progress prompt from request to answer. ShowWithText makes it from its template
 * and starts Waiting, which holds until the level gallery is the game state, fills the texts,
 * connects the buttons and shows the panel. Both answers end in CloseWindow, which saves the
 * progress and destroys the prompt.
 */
#include "services/games/CloudGameSave.h"

#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/log/WindowTrace.h"
#include "engine/scene/World.h"
#include "services/games/GameCenterWrapper.h"

engine::Handle<CloudGameSave> CloudGameSave::_game;

CloudGameSave* CloudGameSave::instance() {
    if (auto* live = _game.Get()) return live;
    auto* world = engine::World::Current();
    auto* found = world ? world->FindObjectOfType<CloudGameSave>(true) : nullptr;
    _game = found;
    return found;
}

void CloudGameSave::instance(CloudGameSave* prompt) { _game = prompt; }

void CloudGameSave::ShowWithText(int level, int coins) {
    if (auto* open = instance()) {
        open->Temp_level = level;
        open->Temp_coins = coins;
        // Before the first Fill the new numbers just wait in the fields, because Waiting reads
        // them later; after it the texts must be written again.
        if (open->filled_) open->Fill();
        return;
    }
    auto* world = engine::World::Current();
    if (!world) return;
    if (!world->templates().Has(kTemplateName)) {
        engine::Log::Warning(std::string("the cloud progress prompt cannot open: no template \"") + kTemplateName + "\"");
        return;
    }
    engine::Object* root = world->templates().Instantiate(kTemplateName);
    auto* prompt = root ? root->GetComponentInChildren<CloudGameSave>(true) : nullptr;
    if (!prompt) {
        engine::Log::Warning(std::string("the template \"") + kTemplateName + "\" has no cloud progress prompt");
        // A template without the prompt component is removed again, so no stray object stays in
        // the world.
        if (root) world->Destroy(root);
        return;
    }
    // Must come before the wait, which can span scene loads that would otherwise remove the
    // prompt.
    world->DontDestroyOnLoad(root);
    instance(prompt);
    prompt->Temp = root;
    prompt->Temp_level = level;
    prompt->Temp_coins = coins;
    prompt->StartRoutine(prompt->Waiting());
}

void CloudGameSave::Fill() {
    levelNum = std::to_string(Temp_level);
    if (auto* t = txtLevel.Get()) t->text = levelNum;
    if (auto* t = txtCoins.Get()) t->text = std::to_string(Temp_coins);
    filled_ = true;
}

engine::Routine CloudGameSave::Waiting() {
    for (;;) {
        // Looked up anew each frame, since the game manager may be absent while waiting.
        auto* gm = GameManager::existing();
        if (gm && gm->currentState == gameState::Levels) break;
        co_await engine::NextFrame();
    }
    Fill();
    // Marked as soon as the gallery is reached, before the player has answered.
    ProgressManager::instance().game().gameCenterCheckedCloudSave = true;
    if (auto* b = yes.Get()) b->onClick.Add(this, [this] { OnConfirmYesClick(); });
    if (auto* b = no.Get()) b->onClick.Add(this, [this] { OnConfirmNoClick(); });
    co_await engine::NextFrame();
    if (auto* panel = goPanel1.Get()) panel->SetActive(true);
    shown_ = true;
    TraceWindow(kWindowName, true);
}

void CloudGameSave::OnConfirmYesClick() {
    GameCenterWrapper::ReplaceLocalSaveFromCloud();
    OnNoClick();
}

void CloudGameSave::OnConfirmNoClick() { CloseWindow(); }

void CloudGameSave::OnNoClick() {
    ProgressManager::instance().game().gameCenterCheckedCloudSave = true;
    CloseWindow();
}

void CloudGameSave::CloseWindow() {
    // A prompt closed before it was shown traces no closing, and clearing the flag keeps OnDestroy
    // from tracing it twice.
    if (shown_) TraceWindow(kWindowName, false);
    shown_ = false;
    ProgressManager::SaveAll();
    // Released before the destruction, so that a new request does not find the closing prompt
    // through the handle.
    if (_game.Get() == this) _game.Reset();
    world().Destroy(Temp.Get() ? Temp.Get() : &gameObject());
}

void CloudGameSave::OnDestroy() {
    if (shown_) TraceWindow(kWindowName, false);
    shown_ = false;
    if (_game.Get() == this) _game.Reset();
}
