#include "core/startup/MainPreloaderScript.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "services/social/FBManager.h"

void MainPreloaderScript::OnEnable() {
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
    fading_ = true;
    StartRoutine(shading());
}

engine::Routine MainPreloaderScript::shading() {
    if (auto* img = image.Get()) {
        if (auto* parent = img->gameObject().parent())
            if (auto* animator = parent->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    }
    const float step = 1.0f / (shadeDt > 0 ? shadeDt : 1.0f) / 100.0f;
    for (;;) {
        auto* img = image.Get();
        if (!img || img->color.a >= 1) break;
        img->color = {0, 0, 0, std::min(1.0f, img->color.a + step)};
        co_await engine::NextFrame();
    }
    if (ProgressManager::instance().tutorial().tutorRace() == 1) {
        Audio::StopBackgroundMusic();
        if (!Audio::IsSoundPlaying("car_gas")) Audio::Play("car_gas");
        GameManager::instance()->LoadLevel("Locations", true);
    } else {
        GameManager::instance()->LoadLevel("Comix", false);
    }
}
