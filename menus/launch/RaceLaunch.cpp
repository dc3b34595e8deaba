#include "menus/launch/RaceLaunch.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "core/game/SceneRoad.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "services/ads/AdsManager.h"

#include <memory>

namespace RaceLaunch {

namespace {

// Loads the paid race; false when no game manager is there to do it.
bool Load(const Request& request, int fuelTaken) {
    auto* gm = GameManager::instance();
    if (!gm) return false;
    if (request.beforeLoad) request.beforeLoad();
    engine::Log::Info("lev ==> " + request.scene);
    engine::Trace::Emit("launch", request.scene + " fuel=" + std::to_string(fuelTaken));
    gm->LoadLevel(request.scene, true);
    return true;
}

using Shared = std::shared_ptr<const Request>;

Outcome LaunchForFuel(const Shared& shared) {
    const Request& request = *shared;
    auto* fuel = GameEnergyLogic::instance();
    if (!fuel || !fuel->isEnoughForRace()) {
        if (request.onShortOfFuel) request.onShortOfFuel();
        return Outcome::ShortOfFuel;
    }
    const int before = fuel->Energy();
    fuel->GetFuelForRace();
    const int taken = before - fuel->Energy();
    if (request.engineSound) Audio::Play("car_gas");
    if (request.interstitial)
        if (auto* ads = Ornis::src::AdsManager::Instance()) ads->ShowIntertitial();
    if (!Load(request, taken)) {
        if (auto* meter = GameEnergyLogic::instance()) meter->AddFuel(taken);
        engine::Log::Error("race launch: no game manager to load \"" + request.scene + "\"; the fuel is given back");
    }
    return Outcome::Loading;
}

Outcome LaunchForVideo(const Shared& shared) {
    auto* gm = GameManager::instance();
    if (!gm) {
        engine::Log::Error("race launch: no game manager to ask for a video for \"" + shared->scene + "\"");
        return Outcome::NoGame;
    }
    gm->ShowVantorVideo(false, [shared](bool watched) {
        const Request& request = *shared;
        if (!watched) {
            if (request.onVideoFailed) request.onVideoFailed();
            return;
        }
        // The scene may have gone while the video played.
        if (!SceneRoad::InBuild(request.scene)) return;
        if (request.engineSound) Audio::Play("car_gas");
        Load(request, 0);
    });
    return Outcome::AskedVideo;
}

}  // namespace

Payment PaymentFor(int pack) { return pack == 5 ? Payment::Video : Payment::Fuel; }

Outcome Launch(Request request) {
    if (!SceneRoad::InBuild(request.scene)) {
        engine::Log::Error("race launch: the race scene \"" + request.scene +
                           "\" is not in this build; nothing is taken");
        return Outcome::NoScene;
    }
    if (request.payment == Payment::Nothing) {
        if (request.engineSound) Audio::Play("car_gas");
        if (!Load(request, 0)) {
            engine::Log::Error("race launch: no game manager to load \"" + request.scene + "\"");
            return Outcome::NoGame;
        }
        return Outcome::Loading;
    }
    auto shared = std::make_shared<const Request>(std::move(request));
    return shared->payment == Payment::Video ? LaunchForVideo(shared) : LaunchForFuel(shared);
}

}  // namespace RaceLaunch
