// A race's sound as a player hears it: the game in a window on a display of
// its own, its mix written by SDL's disk driver (float stereo at 44.1 kHz),
// through a kill, when a rival's explosion, the shutter, the catapult and
// the pilot's cry start in one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/DiskAudio.h"

// Last: it brings Xlib, whose macros would clash with the headers above.
#include "tests/support/VirtualDisplay.h"

namespace {

using testing_support::ShellQuote;
using testing_support::VirtualDisplay;

constexpr std::size_t kSamplesPerSecond = 44100 * 2;

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

struct Stretch {
    std::size_t fullScale = 0;
    float peak = 0;
    double energy = 0;
};

Stretch Measure(const std::vector<float>& mix, std::size_t from, std::size_t to) {
    Stretch s;
    for (std::size_t i = from; i < std::min(to, mix.size()); ++i) {
        const float a = std::fabs(mix[i]);
        s.fullScale += testing_support::AtFullScale(a);
        s.peak = std::max(s.peak, a);
        s.energy += static_cast<double>(a) * a;
    }
    return s;
}

TEST(RaceMix, NoSampleOfARaceWithAKillReachesFullScale) {
    if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display("racemix");
    ASSERT_TRUE(display.started()) << "Xvfb did not start";
    const auto file = display.dir() / "mix.raw";
    // Level 1-10: the autopilot's rockets kill a rival within its first half minute.
    display.StartGame("--trace --size 640x360 --seconds 120 --pref-int tutorRace=1 --level 1:10 --autopilot --prefs " +
                          ShellQuote((display.dir() / "prefs").string()),
                      "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + ShellQuote(file.string()));
    ASSERT_TRUE(display.WaitForOut(" kill ")) << display.Out() << display.Err();
    // The device writes the mix as it plays it: where the file ends is now.
    const std::uintmax_t killAt = SizeOf(file) / sizeof(float);
    const std::uintmax_t until = (killAt + 4 * kSamplesPerSecond) * sizeof(float);
    while (display.GameRunning() && SizeOf(file) < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    display.StopGame();
    display.WaitForGame();

    const auto mix = testing_support::ReadMix(file);
    ASSERT_GE(mix.size(), killAt + 4 * kSamplesPerSecond) << "the game ended before the kill's sounds were played";
    Stretch busiest;
    std::size_t busiestSecond = 0, fullScale = 0;
    for (std::size_t second = 0; second * kSamplesPerSecond < mix.size(); ++second) {
        const Stretch s = Measure(mix, second * kSamplesPerSecond, (second + 1) * kSamplesPerSecond);
        fullScale += s.fullScale;
        if (s.energy > busiest.energy) {
            busiest = s;
            busiestSecond = second;
        }
    }
    EXPECT_EQ(busiest.fullScale, 0u) << "in second " << busiestSecond << " of " << mix.size() / kSamplesPerSecond;
    EXPECT_EQ(fullScale, 0u) << "in the whole race";
    // The kill's sounds were in the mix, together: louder than one alone
    // (turned down as a whole, not cut off).
    const Stretch kill = Measure(mix, killAt - std::min<std::size_t>(killAt, kSamplesPerSecond / 4),
                                 killAt + kSamplesPerSecond);
    EXPECT_GT(kill.peak, 0.95f);
}

}  // namespace
