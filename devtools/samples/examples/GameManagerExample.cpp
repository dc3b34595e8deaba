/*
 * Two scene starters: one runs the example manager's set-up and then names its transit scene, the
 * other opens an analytics session.
 */
#include "devtools/samples/examples/GameManagerExample.h"

#include "engine/log/Log.h"
#include "services/analytics/AnalyticsManager.h"
#include "devtools/samples/examples/GAMEexample.h"

void GameManagerExample::Start() {
    engine::Log::Info("Start");
    auto* manager = GAMEexample::instance();
    manager->InitAll();
    manager->preloaderSceneName("Preloader");
}

void GameInit::Start() { Ornis::AnalyticsManager::StartSession(); }
