/*
 * Passes analytics events on to the event sink and remembers the name of the scene loaded last.
 * StartSession hooks TrackNewLevel to scene loads, and TrackNewLevel copies the active scene's
 * name into a session record held by the current PlatformSdks. With no game running there is no
 * record, and the calls return quietly or with an empty name.
 */
#include "services/analytics/AnalyticsManager.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "services/analytics/FirebaseController.h"
#include "services/sdk/PlatformSdks.h"

namespace Ornis {
namespace {

struct AnalyticsSession {
    bool started = false;
    std::string currentLevelName;
};

AnalyticsSession* Session() {
    auto* sdks = sdk::PlatformSdks::Current();
    return sdks ? &sdks->State<AnalyticsSession>() : nullptr;
}

}  // namespace

void AnalyticsManager::LogEvent(const std::string& category, const std::string& action, const std::string& label,
                                int /*val*/) {
    if (auto* sink = FirebaseController::Instance()) sink->LogEvent(category, action, label);
    else engine::Log::Warning("analytics event " + category + " dropped: no game is running");
}

void AnalyticsManager::StartSession() {
    auto* world = engine::World::Current();
    auto* session = Session();
    // The flag is set once both world and session exist, so a call made too early can be repeated,
    // while a second successful call adds no second listener.
    if (!world || !session || session->started) return;
    session->started = true;
    world->scenes().AddSceneLoaded([](const engine::Scene&, engine::LoadSceneMode) { TrackNewLevel(); });
}

void AnalyticsManager::TrackNewLevel() {
    auto* session = Session();
    if (!session) return;
    const std::string name = LoadedLevelName();
    if (session->currentLevelName != name) session->currentLevelName = name;
}

void AnalyticsManager::EndSession() {
    if (auto* sdks = sdk::PlatformSdks::Current()) sdks->analytics().StopTracking();
}

std::string AnalyticsManager::LoadedLevelName() {
    auto* world = engine::World::Current();
    if (!world) return "";
    const auto* scene = world->scenes().GetActiveScene();
    return scene ? scene->name : "";
}

std::string AnalyticsManager::CurrentLevelName() {
    auto* session = Session();
    return session ? session->currentLevelName : "";
}

}  // namespace Ornis
