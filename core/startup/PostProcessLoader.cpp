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
#include "services/social/FBManager.h"

#include <utility>

void PostProcessLoader::Awake() {
    // Loaded beside another scene (the settings screen's consent button), the
    // boot scene first shows its consent window: the start-up runs again
    // (and replaces every open scene with "Splash") once the player has
    // answered, and the chain then leads back to that screen. The progress
    // is saved with the answer, so nothing is lost on the way.
    const engine::Scene* active = world().scenes().GetActiveScene();
    if (active && active->id != gameObject().sceneId()) {
        returnScene_ = active->name;
        StartRoutine(StartUpAfterConsent());
        return;
    }
    StartRoutine(StartUp());
}

std::string PostProcessLoader::TakeReturnScene() { return std::exchange(returnScene_, std::string()); }

engine::Routine PostProcessLoader::StartUpAfterConsent() {
    co_await engine::NextFrame();  // the consent window comes up on its first frame
    co_await engine::WaitUntil([this] {
        auto* consent = world().FindObjectOfType<GDPR_Controller>(true);
        auto* window = consent ? consent->_GdprWindow.Get() : nullptr;
        return !window || !window->activeSelf();
    });
    ProgressManager::SaveAll();
    co_await StartUp();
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
    // The social network keeps a log-in between runs. Initialised now, it
    // tells of one kept from the last run, and the game manager pays its
    // first-log-in gift if the store does not hold it yet: that run ended
    // after the network kept the log-in and before the store was saved.
    if (!FBManager::isInited()) FBManager::Init();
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
