/*
 * Takes a race request from the scene check through payment to the scene load. Launch picks the
 * way of paying, and a launch that goes ahead passes through Proceed, which calls Finish at once
 * or after the request's wait. The request is shared and constant, so the video callback and the
 * waiting routine can still use it after Launch has returned. The fuel taken travels along as a
 * number, so that a launch failing after payment can return that amount.
 */
#include "menus/launch/RaceLaunch.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "core/game/SceneRoad.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/routine/Routine.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "services/ads/AdsManager.h"

#include <memory>

namespace RaceLaunch {

namespace {

// Loads the paid race; false when no game manager is there to do it.
bool Load(const Request& request, int fuelTaken) {
    auto* gm = GameManager::instance();
    if (!gm) return false;
    // Runs after the manager check, so the host's last steps happen only when the load is really
    // asked for.
    if (request.beforeLoad) request.beforeLoad();
    engine::Log::Info("lev ==> " + request.scene);
    engine::Trace::Emit("launch", request.scene + " fuel=" + std::to_string(fuelTaken));
    gm->LoadLevel(request.scene, true);
    return true;
}

using Shared = std::shared_ptr<const Request>;

void GiveFuelBack(int taken) {
    // Zero is normal here: video and free launches take no fuel, nor do races with unlimited fuel.
    if (taken <= 0) return;
    if (auto* meter = GameEnergyLogic::instance()) meter->AddFuel(taken);
}

// The paid race's sound, interstitial and load, at once.
void Finish(const Shared& shared, int taken, bool interstitial) {
    const Request& request = *shared;
    if (request.engineSound) Audio::Play("car_gas");
    if (interstitial)
        if (auto* ads = Ornis::src::AdsManager::Instance()) ads->ShowIntertitial();
    if (!Load(request, taken)) {
        GiveFuelBack(taken);
        engine::Log::Error("race launch: no game manager to load \"" + request.scene + "\"; the fuel is given back");
    }
}

// The shared pointer is taken by value because the routine outlives the call that started it; a
// reference could dangle during the wait.
engine::Routine WaitThenFinish(Shared shared, int taken, bool interstitial) {
    co_await engine::WaitRealSeconds(shared->waitBeforeLoad);
    const Request& request = *shared;
    // A request without stillWanted is treated as still wanted.
    if (request.stillWanted && !request.stillWanted()) {
        GiveFuelBack(taken);
        engine::Log::Info("race launch: the screen that asked for \"" + request.scene +
                          "\" has gone; no race, and the fuel is given back");
        co_return;
    }
    // The scene may have gone while the wait ran.
    if (!SceneRoad::InBuild(request.scene)) {
        GiveFuelBack(taken);
        co_return;
    }
    Finish(shared, taken, interstitial);
}

// Finishes the launch after the request's wait, or at once without one.
void Proceed(const Shared& shared, int taken, bool interstitial) {
    auto* gm = GameManager::instance();
    // The manager runs the routine, so without one the wait is skipped and Finish gives the fuel
    // back when Load fails.
    if (shared->waitBeforeLoad > 0 && gm)
        gm->StartRoutine(WaitThenFinish(shared, taken, interstitial));
    else
        Finish(shared, taken, interstitial);
}

Outcome LaunchForFuel(const Shared& shared) {
    const Request& request = *shared;
    auto* fuel = GameEnergyLogic::instance();
    if (!fuel || !fuel->isEnoughForRace()) {
        if (request.onShortOfFuel) request.onShortOfFuel();
        return Outcome::ShortOfFuel;
    }
    // The cost is measured, not assumed: a meter going from 23 to 18 passes on 5, and unlimited
    // fuel passes on 0.
    const int before = fuel->Energy();
    fuel->GetFuelForRace();
    Proceed(shared, before - fuel->Energy(), request.interstitial);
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
        // No interstitial follows a rewarded video, whatever the request says.
        Proceed(shared, 0, false);
    });
    return Outcome::AskedVideo;
}

}  // namespace

Payment PaymentFor(int pack) { return pack == 5 ? Payment::Video : Payment::Fuel; }

Outcome Launch(Request request) {
    // Checked before any payment, and before the request is moved from below.
    if (!SceneRoad::InBuild(request.scene)) {
        engine::Log::Error("race launch: the race scene \"" + request.scene +
                           "\" is not in this build; nothing is taken");
        return Outcome::NoScene;
    }
    auto shared = std::make_shared<const Request>(std::move(request));
    if (shared->payment == Payment::Nothing) {
        if (!GameManager::instance()) {
            engine::Log::Error("race launch: no game manager to load \"" + shared->scene + "\"");
            return Outcome::NoGame;
        }
        Proceed(shared, 0, false);
        return Outcome::Loading;
    }
    return shared->payment == Payment::Video ? LaunchForVideo(shared) : LaunchForFuel(shared);
}

}  // namespace RaceLaunch
