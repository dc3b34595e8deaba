#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Camera;
}

/// "Splash": fades the camera's background from white to black in half a
/// second, then opens "MainPreloader".
class SplashManager : public engine::Component {
public:
    engine::Handle<engine::Object> LogoVantorgames;
    engine::Handle<engine::Object> LogoPlonkar;
    engine::Handle<engine::Camera> SplashCamera;
    bool _isActive = false;
    float temp = 1;
    float speed = 2;

    void Awake() override;
    void Update() override;
    void LoadMenu();
    void ShowPlonkarLogo();
};
