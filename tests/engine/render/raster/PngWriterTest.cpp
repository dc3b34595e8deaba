// The PNG writer: what it writes reads back (through SDL_image, as any
// viewer would) as the very pixels given, opaque or with alpha, for odd
// sizes and padded rows; nothing is written for sizes it cannot hold.
#include "engine/render/raster/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The PNG's pixels as RGBA rows, or empty when SDL_image cannot read it.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& png, int& w, int& h) {
    // SDL_RWFromConstMem reads the caller's bytes in place and copies nothing, so png has to stay
    // alive until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* s = IMG_LoadPNG_RW(rw);
    // IMG_LoadPNG_RW leaves its stream open. Closing it before the null check releases it for
    // unreadable data too.
    SDL_RWclose(rw);
    if (!s) return {};
    // RGBA32 means the bytes R, G, B, A in that order in memory on any machine. A PNG without
    // alpha gains 255 here, which is what the opaque cases expect.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return {};
    w = c->w;
    h = c->h;
    std::vector<std::uint8_t> out(std::size_t(w) * h * 4);
    // A surface's pitch may exceed w * 4, so rows are copied one by one into a tightly packed
    // buffer.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[std::size_t(y) * w * 4], static_cast<std::uint8_t*>(c->pixels) + y * c->pitch, w * 4);
    SDL_FreeSurface(c);
    return out;
}

TEST(PngWriter, PicturesReadBackAsTheyWereGiven) {
    struct Case {
        const char* name;
        int width, height, padding;  // padding: bytes after each row
        bool opaque;
        bool noisy;  // random bytes, which barely compress
    };
    const Case cases[] = {
        {"one pixel", 1, 1, 0, true, false},
        {"odd sizes with padded rows", 37, 11, 12, true, true},
        {"with alpha", 64, 48, 0, false, true},
        {"a screenshot's size, flat colours", 1280, 720, 0, true, false},
        {"tall and thin with alpha", 3, 300, 4, false, false},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the 37-wide case this is 37 * 4 + 12 = 160 bytes a row; the 12 padding bytes stay
        // zero and must not turn up in the picture.
        const std::size_t stride = std::size_t(c.width) * 4 + c.padding;
        std::vector<std::uint8_t> rgba(stride * c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                std::uint8_t* p = &rgba[stride * y + std::size_t(x) * 4];
                // The flat pattern makes blocks 40 by 30 pixels, with k * 60 setting the channels
                // apart so that a swapped order shows. At x 40, y 30 alpha is 50 + 20 + 180 = 250;
                // larger sums wrap at 256.
                for (int k = 0; k < 4; ++k)
                    p[k] = c.noisy ? std::uint8_t(rng()) : std::uint8_t((x / 40) * 50 + (y / 30) * 20 + k * 60);
            }
        const auto png = engine::EncodePng(rgba.data(), c.width, c.height, stride, c.opaque);
        ASSERT_FALSE(png.empty());
        int w = 0, h = 0;
        const auto back = Decode(png, w, h);
        ASSERT_FALSE(back.empty()) << IMG_GetError();
        ASSERT_EQ(w, c.width);
        ASSERT_EQ(h, c.height);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* want = &rgba[stride * y + std::size_t(x) * 4];
                const std::uint8_t* got = &back[(std::size_t(y) * w + x) * 4];
                // An opaque picture must read back with alpha 255 even though the alpha bytes
                // given were something else.
                const bool same = got[0] == want[0] && got[1] == want[1] && got[2] == want[2] &&
                                  got[3] == (c.opaque ? 255 : want[3]);
                wrong += !same;
            }
        EXPECT_EQ(wrong, 0);
        // Only the 1280x720 case gets here: 3,686,400 bytes in, so the PNG must stay under
        // 184,320.
        if (!c.noisy && rgba.size() > 100000) {
            EXPECT_LT(png.size(), rgba.size() / 20) << "flat colours should pack small";
        }
    }
}

TEST(PngWriter, SizesItCannotHoldGiveNothing) {
    // 64 bytes are four rows of 16, so the null case below has valid sizes and only its pointer to
    // be refused for.
    std::vector<std::uint8_t> px(64, 0);
    EXPECT_TRUE(engine::EncodePng(px.data(), 0, 4, 16, true).empty());
    EXPECT_TRUE(engine::EncodePng(px.data(), 4, -1, 16, true).empty());
    EXPECT_TRUE(engine::EncodePng(nullptr, 4, 4, 16, true).empty());
    std::string error;
    EXPECT_FALSE(engine::WriteFileBytes("/no-such-folder/x.png", {1, 2, 3}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
