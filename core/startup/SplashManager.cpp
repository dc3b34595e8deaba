/*
 * Counts `temp` down on every active update, paints it as a grey level on the camera, and loads
 * the next scene once it drops below zero.
 */
#include "core/startup/SplashManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

void SplashManager::Awake() {
    if (auto* logo = LogoVantorgames.Get()) logo->SetActive(false);
    world().time().timeScale = 1;
    _isActive = true;
}

void SplashManager::Update() {
    if (!_isActive) return;
    temp -= static_cast<float>(world().time().deltaTime) * speed;
    if (auto* cam = SplashCamera.Get()) {
        // The last step can overshoot below zero, so the colour is held at black.
        float g = temp < 0 ? 0 : temp;
        cam->backgroundColor = {g, g, g, 1};
    }
    if (temp < 0) {
        // Cleared before loading, so a further update does not ask for the scene again.
        _isActive = false;
        LoadMenu();
    }
}

void SplashManager::LoadMenu() { world().scenes().LoadScene("MainPreloader"); }

void SplashManager::ShowPlonkarLogo() {
    world().time().timeScale = 1;
    _isActive = true;
}
