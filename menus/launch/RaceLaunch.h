#pragma once
// The one road from a screen into a race: the briefing's start button, the
// race's restart, and later the garage, the tournament panel and the
// challenges all launch through it, so a race is paid for the same way
// everywhere and never paid for when its scene cannot load.
#include <functional>
#include <string>

namespace RaceLaunch {

/// How a race is paid for: the tank's fuel, a rewarded video (the
/// tournament, where no fuel is taken), or nothing at all (the tournament
/// panel's direct starts, and challenge races, whose video, if any, the
/// challenge row asks for itself).
enum class Payment { Fuel, Video, Nothing };

/// The tournament location (pack 5) races for a video, every other for fuel.
Payment PaymentFor(int pack);

struct Request {
    /// The race scene, "<pack>_<base level>".
    std::string scene;
    /// The level raced (pack 1..5, level 1..12), for the steps before loading.
    int pack = 0, level = 0;
    Payment payment = Payment::Fuel;
    /// Play "car_gas" as the race is paid for (the briefing does, a restart not).
    bool engineSound = true;
    /// Show an interstitial after a fuel launch (the briefing does, a restart not).
    bool interstitial = true;
    /// The fuel is short: the host opens its shop window on the fuel panel.
    std::function<void()> onShortOfFuel;
    /// The video was not watched to its reward: no race.
    std::function<void()> onVideoFailed;
    /// The host's own last words before the scene loads (analytics, silence).
    std::function<void()> beforeLoad;
    /// Real seconds between the payment and the race's sound and load (the
    /// garage waits half a second); the wait runs on the game manager.
    float waitBeforeLoad = 0;
    /// Asked when that wait ends: false (the screen that asked has gone)
    /// loads nothing and gives any fuel taken back.
    std::function<bool()> stillWanted;
};

enum class Outcome {
    Loading,      ///< paid (or free); the race scene is on its way
    NoScene,      ///< the race scene is not in the build: nothing taken, nothing shown
    ShortOfFuel,  ///< too little fuel: nothing taken, the host's shop window asked for
    AskedVideo,   ///< a rewarded video is asked for; the race loads once it is earned
    NoGame,       ///< no game running to ask for a video
};

/// Launches the race as the request says. Traces `launch SCENE fuel=N` (the
/// fuel taken) when the scene load is asked for, after the request's wait.
Outcome Launch(Request request);

}  // namespace RaceLaunch
