/*
 * Fills the loading screen for the active pack: its caption, its car and a row of dots that appear
 * one by one. When the shop leads on to a scene other than the menus tested below, it also shows
 * the number of the coming level.
 */
#include "core/startup/Preloader.h"

#include "core/game/GameManager.h"
#include "core/game/Utilities.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/widgets/Text.h"

void Preloader::Start() { StartRoutine(Run()); }

engine::Routine Preloader::Run() {
    auto* gm = GameManager::instance();
    gm->TogglePause(false);
    // Runs alongside this routine, so the dots do not hold up the level label.
    StartRoutine(StartAnim());
    const auto& levels = ProgressManager::instance().levels();
    SetPreloader(levels.activePack);
    auto* label = levelLabel.Get();
    if (label) label->gameObject().SetActive(false);
    co_await engine::NextFrame();
    const std::string& next = gm->nextScene();
    if (label && gm->currentState == gameState::Shop && next != "Levels" && next != "Shop" && next != "Menu" &&
        levels.activeLevel <= 9) {
        const std::string number = std::to_string(Utilities::LevelNumberGlobal(levels.activeLevel, levels.activePack));
        // The language's words with the number in place of their "*".
        std::string text = label->displayedText();
        // "Level *" with number 12 becomes "Level 12"; a text without a star is shown unchanged.
        if (auto star = text.find('*'); star != std::string::npos) text.replace(star, 1, number);
        // The displayed text is read before the key is cleared, as it may depend on it.
        label->localizationKey.clear();
        label->text = text;
        label->gameObject().SetActive(true);
    }
}

engine::Routine Preloader::StartAnim() {
    if (auto* anim = PackLabelAnim.Get()) anim->Play();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // An empty handle still takes its 0.3 seconds, so the rhythm stays even.
        if (auto* dot = dots[i].Get()) dot->SetActive(true);
        co_await engine::WaitSeconds(0.3);
    }
}

void Preloader::SetPreloader(int location) {
    engine::Handle<engine::Object> captions[] = {egyptText, pompeiText, antarcticaText, transilvaniaText, nemesisText};
    for (auto& c : captions)
        if (auto* o = c.Get()) o->SetActive(false);
    // Packs count from 1 and the captions from 0: pack 3 shows captions[2], antarcticaText.
    if (location >= 1 && location <= 5) {
        if (auto* o = captions[location - 1].Get()) o->SetActive(true);
    } else {
        engine::Log::Error("No such pack");
    }
    // The car list has its own length, so it gets its own bound.
    if (location >= 1 && static_cast<std::size_t>(location) <= carsSprites.size())
        if (auto* car = carsSprites[location - 1].Get()) car->SetActive(true);
}
