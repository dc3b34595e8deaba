// A window draws the rows of a texture that are all clear or all opaque on
// their own (clear rows left out, opaque rows unblended): the bands found
// must be exactly those a linearly filtered sample reads from such rows alone.
#include "engine/render/raster/TextureRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::FindRowBands;
using engine::RowBand;

// One character a row: '.' every texel clear, '#' every texel opaque,
// '~' one texel half clear, 'o' one texel clear among opaque ones.
std::vector<std::uint32_t> Texture(const std::string& rows, int width) {
    std::vector<std::uint32_t> px;
    for (char r : rows)
        for (int x = 0; x < width; ++x) {
            std::uint32_t alpha = r == '#' ? 255 : r == '.' ? 0 : 255;
            if (x == width / 2 && r == '~') alpha = 128;
            if (x == width / 2 && r == 'o') alpha = 0;
            px.push_back(0x00336699u | alpha << 24);
        }
    return px;
}

// The rows a linearly filtered sample at v reads, clamped at the edges.
std::pair<int, int> RowsRead(float v, int height) {
    const float y = v * height - 0.5f;
    const int r0 = static_cast<int>(std::floor(y));
    return {std::clamp(r0, 0, height - 1), std::clamp(r0 + 1, 0, height - 1)};
}

struct Case {
    const char* name;
    std::string rows;
    bool opaque;
    std::vector<RowBand> bands;  // in texels
};

TEST(TextureRows, BandsAreTheRowsASampleReadsAlone) {
    const std::vector<Case> cases = {
        {"all opaque", "########", true, {}},
        {"all clear", "........", false, {{0, 8, false}}},
        {"clear top to the edge", "......~~~~", false, {{0, 5, false}}},
        {"opaque bottom to the edge", "~~~~######", false, {{5, 10, true}}},
        {"both, mixed between", "......~~######", false, {{0, 5, false}, {9, 14, true}}},
        {"an opaque run inside", "~~~#######~~~", false, {{4, 9, true}}},
        {"runs too short for a cut", "~...~###~", false, {}},
        {"a clear texel spoils an opaque row", "####o####", false, {}},
        {"a half clear texel spoils a clear row", "....~....", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = 5, height = static_cast<int>(c.rows.size());
        bool opaque = !c.opaque;
        std::vector<RowBand> bands;
        FindRowBands(Texture(c.rows, width), width, height, opaque, bands);
        EXPECT_EQ(opaque, c.opaque);
        ASSERT_EQ(bands.size(), c.bands.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_FLOAT_EQ(bands[i].v0 * height, c.bands[i].v0);
            EXPECT_FLOAT_EQ(bands[i].v1 * height, c.bands[i].v1);
            EXPECT_EQ(bands[i].opaque, c.bands[i].opaque);
            // Every sample in the band, its ends too, reads rows of its kind only.
            const char kind = bands[i].opaque ? '#' : '.';
            for (int k = 0; k <= 64; ++k) {
                const float v = bands[i].v0 + (bands[i].v1 - bands[i].v0) * k / 64;
                auto [r0, r1] = RowsRead(v, height);
                EXPECT_EQ(c.rows[r0], kind) << "v " << v;
                EXPECT_EQ(c.rows[r1], kind) << "v " << v;
            }
        }
    }
}

TEST(TextureRows, ManyRunsKeepTheLongestInOrderAndBadSizesFindNothing) {
    // Runs of 5 clear and 5 opaque rows between single mixed rows: 20 bands
    // of 3 or 4 texels once the margins are off, one run of 40 in the middle.
    std::string rows;
    for (int i = 0; i < 10; ++i) rows += "~.....~#####";
    rows += std::string(40, '#') + "~";
    for (int i = 0; i < 10; ++i) rows += "~.......";
    const int height = static_cast<int>(rows.size());
    bool opaque = true;
    std::vector<RowBand> bands;
    FindRowBands(Texture(rows, 3), 3, height, opaque, bands);
    EXPECT_FALSE(opaque);
    ASSERT_EQ(bands.size(), 8u);
    EXPECT_TRUE(std::is_sorted(bands.begin(), bands.end(), [](const RowBand& a, const RowBand& b) { return a.v0 < b.v0; }));
    EXPECT_TRUE(std::any_of(bands.begin(), bands.end(), [&](const RowBand& b) { return (b.v1 - b.v0) * height > 40; }));

    const std::vector<std::uint32_t> few(3, 0);
    for (auto [w, h] : {std::pair{0, 3}, {3, 0}, {-1, 2}, {2, 2}}) {
        bands = {{0, 1, true}};
        opaque = true;
        FindRowBands(few, w, h, opaque, bands);
        EXPECT_FALSE(opaque);
        EXPECT_TRUE(bands.empty());
    }
}

}  // namespace
