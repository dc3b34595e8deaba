// A race scene as the game draws it: every location's sky across the top of
// the view and its ground filling the bottom, in its own colours.
#include "race/scenes/RaceLayoutReader.h"
#include "tests/support/Png.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// Compares red, green and blue only. Each wanted channel runs from 0 to 1 and is scaled to 0-255
// and rounded: 0.5 becomes 128, so a tolerance of 16 accepts 112 to 144. One channel outside the
// tolerance is enough to fail.
bool Near(const std::uint8_t* px, engine::Color c, int tolerance) {
    const float want[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(px[i]) - int(want[i] * 255 + 0.5f)) > tolerance) return false;
    return true;
}

TEST(RaceSceneScreenshot, EachLocationShowsItsSkyAboveAndItsGroundBelow) {
    for (const char* scene : {"1_1", "2_1", "3_1", "4_1", "5_1", "3_4"}) {
        SCOPED_TRACE(scene);
        auto layout = grumbold::LoadRaceLayout(scene);
        ASSERT_TRUE(layout.has_value());
        auto dir = TempDir("race-shot");
        auto file = (dir / "shot.png").string();
        auto run = RunGame({"--headless", "--scene", scene, "--size", "320x180", "--screenshot", "5:" + file,
                            "--prefs", (dir / "prefs").string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        testing_support::Picture shot;
        ASSERT_TRUE(testing_support::LoadPng(file, shot));
        // In a 320x180 picture, x 160 is the middle column, y 0 the top row and y 179 the bottom
        // one.
        EXPECT_TRUE(Near(shot.At(160, 0), layout->look.skyTop, 16)) << "the sky's top colour";
        EXPECT_TRUE(Near(shot.At(160, 179), layout->look.deep, 16)) << "deep earth under the start";
        // In this negative check the wider tolerance is the stricter one: the pixel must differ by
        // more than 40 in at least one channel.
        EXPECT_FALSE(Near(shot.At(160, 179), layout->look.skyBottom, 40)) << "no sky under the ground";
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
