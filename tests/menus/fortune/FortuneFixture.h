#pragma once
// The wheel of fortune opened over a scene as a screen opens it: its
// window, its wheel, the trace of its spins, and taps on its buttons.
#include "engine/math/Random.h"
#include "menus/rewards/fortune/Fortune.h"
#include "menus/rewards/fortune/FortuneSpinDates.h"
#include "menus/rewards/fortune/FortuneView.h"
#include "tests/menus/MenusFixture.h"

#include <string>

namespace menus_test {

struct FortuneTest : MenusTest {
    Fortune* wheel = nullptr;
    FortuneView* view = nullptr;
    int callbacks = 0;

    void SetUp() override {
        MenusTest::SetUp();
        engine::Random::Shared().Seed(7);
    }
    void Open() {
        Fortune::Show([this] { ++callbacks; });
        wheel = Fortune::instance();
        ASSERT_NE(wheel, nullptr) << log.All();
        view = wheel->fortuneView.Get();
        ASSERT_NE(view, nullptr);
        Seconds(0.5);  // shown
    }
    /// A tap on a spin button, the stop button tapped when it takes taps,
    /// and the time for the wheel to land and the win animation to end.
    void SpinWith(engine::Button* spin, engine::Button* stop) {
        Tap(&spin->gameObject());
        Seconds(0.6);
        Tap(&stop->gameObject());
        Seconds(8);
    }
    void SpinFree() { SpinWith(view->btnFree.Get(), view->btnFreeStop.Get()); }
    void SpinCoins() { SpinWith(view->btnBuy.Get(), view->btnBuyStop.Get()); }
    /// Moves the wall clock on by some seconds without running frames.
    void Later(double seconds) {
        clockOffset += seconds;
        world->clock().SetStart(kClockStart + clockOffset);
    }
    double Now() const { return world->clock().NowUnix(world->time().realtimeSinceStartup); }
    /// The stored date text of a key, as the next start reads it.
    std::string Stored(const char* key) { return prefs.HasKey(key) ? prefs.GetString(key) : "(absent)"; }
    ProgressManager::Game StoredGame() {
        return *XML::Deserialize<ProgressManager::Game>(prefs.GetString("ProgressManager+Game+p_game"));
    }

    double clockOffset = 0;
};

}  // namespace menus_test
