// What a nine-patch's piece can change when drawn: a linearly filtered
// sample reads the texel under it and its neighbour, so a piece shows one
// texel past its texels that are not clear, each side, and a texel just
// outside the piece counts too.
#include "engine/render/raster/SliceShows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using engine::NineSliceShows;
using engine::SliceShown;

constexpr int kSide = 96;
// Borders of 36 texels: the middle piece is texels 36..59 each way.
constexpr float kCuts[4] = {0, 36, 60, 96};
constexpr std::size_t kMiddle = 4, kLeft = 3;

std::vector<std::uint32_t> Texels(const std::vector<std::pair<int, int>>& opaque) {
    std::vector<std::uint32_t> pixels(std::size_t(kSide) * kSide, 0u);
    for (auto [x, y] : opaque) pixels[std::size_t(y) * kSide + x] = 0xff204080u;
    return pixels;
}

TEST(SliceShows, APieceShowsOneTexelPastWhatIsNotClearEachSide) {
    std::vector<std::pair<int, int>> column;  // texels 50 by 40..55
    for (int y = 40; y < 56; ++y) column.push_back({50, y});
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> opaque;
        std::size_t piece;
        SliceShown shown;  // as fractions of the piece's 24 texels
    };
    const Case cases[] = {
        {"a column inside the middle", column, kMiddle, {13 / 24.0f, 16 / 24.0f, 3 / 24.0f, 21 / 24.0f}},
        {"a texel of the left piece, beside the middle", {{35, 48}}, kMiddle, {0, 1 / 24.0f, 11 / 24.0f, 14 / 24.0f}},
        {"the same texel from the left piece", {{35, 48}}, kLeft, {34 / 36.0f, 1, 11 / 24.0f, 14 / 24.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shows = NineSliceShows(Texels(c.opaque), kSide, kSide, kCuts, kCuts);
        const SliceShown& s = shows[c.piece];
        EXPECT_FLOAT_EQ(s.u0, c.shown.u0);
        EXPECT_FLOAT_EQ(s.u1, c.shown.u1);
        EXPECT_FLOAT_EQ(s.v0, c.shown.v0);
        EXPECT_FLOAT_EQ(s.v1, c.shown.v1);
    }
}

TEST(SliceShows, APieceOfClearTexelsShowsNothing) {
    const auto shows = NineSliceShows(Texels({{50, 48}}), kSide, kSide, kCuts, kCuts);
    // The corners are more than a texel away from it.
    for (std::size_t corner : {0u, 2u, 6u, 8u}) EXPECT_TRUE(shows[corner].none()) << corner;
    EXPECT_FALSE(shows[kMiddle].none());
}

}  // namespace
