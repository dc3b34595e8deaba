/*
 * Runs the tap screen from its music to the scene change. Taps and a successful log-in meet in
 * StartFade, which lets a single fade run; the fade darkens the overlay, picks the next scene and
 * passes it to the game manager. If that scene is not in the build, the screen is restored and can
 * be tapped again.
 */
#include "core/startup/MainPreloaderScript.h"

#include "core/startup/PostProcessLoader.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Image.h"
#include "services/social/FBManager.h"

void MainPreloaderScript::OnEnable() {
    // The number returned here is what OnDisable needs to take the listener off again.
    loggedSubscription_ = FBManager::OnLogged().Add(this, [this](bool logged) { OnFBLogged(logged); });
    GameManager::instance()->OnStateChange(gameState::MainPreloader);
}

void MainPreloaderScript::OnDisable() { FBManager::OnLogged().Remove(loggedSubscription_); }

void MainPreloaderScript::Start() {
    GameManager::instance();
    auto& settings = ProgressManager::instance().settings();
    Audio::soundEnabled(settings.isSound);
    Audio::musicEnabled(settings.isMusic);
    Audio::PlayBackgroundMusic("preloader_tap_to_continue");
}

// Both entry points start the same fade; shading picks the destination from the race tutorial
// flag, not from which of them was called.
void MainPreloaderScript::LoadLocations() { StartFade(); }
void MainPreloaderScript::LoadComix() { StartFade(); }

void MainPreloaderScript::LoginFB() { FBManager::LogIn(); }

void MainPreloaderScript::LoginFb() {
    // Without a linked account the log-in waits for the player to ask.
    if (ProgressManager::instance().facebook().fb_id().empty()) return;
    FBManager::LogIn();
}

void MainPreloaderScript::OnFBLogged(bool loggedIn) {
    if (loggedIn) StartFade();
}

void MainPreloaderScript::StartFade() {
    if (fading_) return;
    // Set before the routine starts, so a second tap or a log-in during the fade is ignored. It is
    // cleared only when the next scene turns out not to be in the build.
    fading_ = true;
    StartRoutine(shading());
}

engine::Routine MainPreloaderScript::shading() {
    engine::Handle<engine::Animator> animator;
    engine::Color shownColor{0, 0, 0, 0};
    if (auto* img = image.Get()) {
        shownColor = img->color;
        if (auto* parent = img->gameObject().parent())
            animator = engine::Handle<engine::Animator>(parent->GetComponent<engine::Animator>());
        // A running animator could overwrite the colour the loop below sets.
        if (auto* a = animator.Get()) a->SetEnabled(false);
    }
    // The step is per frame, not per second: shadeDt 1 gives 0.01, about 100 frames from clear to
    // black, and shadeDt 2 about 200. Zero or a negative value counts as 1.
    const float step = 1.0f / (shadeDt > 0 ? shadeDt : 1.0f) / 100.0f;
    for (;;) {
        auto* img = image.Get();
        // A missing overlay ends the fade early, but the next scene is still opened.
        if (!img || img->color.a >= 1) break;
        img->color = {0, 0, 0, std::min(1.0f, img->color.a + step)};
        co_await engine::NextFrame();
    }
    const bool toLocations = ProgressManager::instance().tutorial().tutorRace() == 1;
    // Back to the screen the player left for the consent window, when the
    // chain ran again from there.
    const std::string back = PostProcessLoader::TakeReturnScene();
    // The return scene was taken above, so it is used up even when the comic comes first.
    const std::string next = !toLocations ? "Comix" : (!back.empty() && world().scenes().IsInBuild(back) ? back : "Locations");
    if (toLocations) {
        Audio::StopBackgroundMusic();
        if (!Audio::IsSoundPlaying("car_gas")) Audio::Play("car_gas");
    }
    GameManager::instance()->LoadLevel(next, toLocations);
    if (world().scenes().IsInBuild(next)) co_return;
    // Nothing will replace this screen: show it again rather than the black
    // of the fade, and let a later tap try again.
    engine::Log::Warning("the tap leads to \"" + next + "\", which is not in this build: the tap screen stays");
    if (auto* img = image.Get()) img->color = shownColor;
    if (auto* a = animator.Get()) a->SetEnabled(true);
    if (toLocations) Audio::PlayBackgroundMusic("preloader_tap_to_continue");
    fading_ = false;
}
