#include "core/startup/PostProcessLoader.h"

#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "core/startup/GDPR_Controller.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/games/GameCenterWrapper.h"
#include "services/sdk/GamesStandIn.h"
#include "services/sdk/PlatformSdks.h"

void PostProcessLoader::Awake() {
    // Loaded beside another scene (the settings screen's consent button), the
    // boot scene only shows its consent window: running the start-up again
    // would replace that window with "Splash" before the player answers.
    const engine::Scene* active = world().scenes().GetActiveScene();
    if (active && active->id != gameObject().sceneId()) return;
    StartRoutine(StartUp());
}

engine::Routine PostProcessLoader::StartUp() {
    co_await engine::NextFrame();
    Ornis::AnalyticsManager::StartSession();
    co_await engine::NextFrame();
    GameManager::instance()->InitAll();
    co_await engine::NextFrame();
    GameEnergyLogic::Init();
    GameCenterWrapper::Init();
    co_await engine::NextFrame();
    StartRoutine(WaitAnConnetToGamecenter());
    co_await engine::NextFrame();
    if (auto* consent = world().FindObjectOfType<GDPR_Controller>(true)) consent->OnLoadScene();
    else engine::Log::Error("Not all object all references!!!");
}

engine::Routine PostProcessLoader::WaitAnConnetToGamecenter() {
    co_await engine::NextFrame();
    login();
    GameManager::instance()->InitAll();
    GameCenterWrapper::Init();
}

void PostProcessLoader::login() {
    auto* sdks = sdk::PlatformSdks::Current();
    if (!sdks) return;
    engine::Handle<PostProcessLoader> self(this);
    sdks->games().Authenticate([self](bool success) {
        engine::Log::Info(std::string("Login to GP success  ==> ") + (success ? "True" : "False"));
        GameCenterWrapper::SetIsLoggedIn(success);
        ProgressManager::instance().game().loginToGp = success;
        engine::Log::Info("WAITING FOR GAME_CENTER");
        // The wait needs the start-up component; once the boot scene is gone
        // there is nobody left to wait for the cloud saves.
        if (auto* loader = self.Get()) loader->StartRoutine(GameCenterWrapper::WaitForGameCenter());
    });
}
