/*
 * Resolves a requested scene to one that can be loaded, then hands it to the game manager's
 * LoadLevel. Leave tells three outcomes apart by comparing the resolved name with the request,
 * with the empty string and with the active scene; the caller's commit belongs to the first
 * outcome alone.
 */
#include "core/game/SceneRoad.h"

#include "core/game/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace SceneRoad {

namespace {

// Tried in this order, so "Locations" is used only when "Levels" is not in the build.
constexpr const char* kNearest[] = {"Levels", "Locations"};

std::string ActiveScene(engine::World& world) {
    const engine::Scene* active = world.scenes().GetActiveScene();
    return active ? active->name : std::string();
}

}  // namespace

bool InBuild(const std::string& scene) {
    auto* world = engine::World::Current();
    return world && world->scenes().IsInBuild(scene);
}

std::string Destination(const std::string& scene) {
    if (InBuild(scene)) return scene;
    for (const char* nearest : kNearest)
        if (InBuild(nearest)) return nearest;
    return {};
}

std::string Leave(const std::string& scene, bool showTransit, const std::function<void()>& commit) {
    auto* world = engine::World::Current();
    if (!world) return {};
    const std::string target = Destination(scene);
    if (target == scene) {
        // The store changes are made before the load is asked for.
        if (commit) commit();
        GameManager::instance()->LoadLevel(scene, showTransit);
        return scene;
    }
    if (target.empty()) {
        engine::Log::Error("\"" + scene + "\" is not in this build, nor any screen to go to instead; staying here");
        return {};
    }
    // With "Levels" showing, a missing scene that resolves to "Levels" ends here rather than
    // reloading the screen. The empty target has already returned, so a world without an active
    // scene cannot match by its empty name.
    if (target == ActiveScene(*world)) {
        engine::Log::Warning("\"" + scene + "\" is not in this build; staying on \"" + target + "\", nothing changed");
        return {};
    }
    engine::Log::Warning("\"" + scene + "\" is not in this build; going to \"" + target + "\", nothing changed");
    GameManager::instance()->LoadLevel(target, showTransit);
    return target;
}

}  // namespace SceneRoad
