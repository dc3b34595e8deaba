// Pictures written pixel by pixel: bottom-left origin, edges ignored,
// uploads counted, and a PNG file that reads back the same.
#include "engine/resources/Picture.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

namespace {

TEST(Picture, PixelZeroIsTheBottomLeftAndTheEdgesAreSafe) {
    engine::Picture p(3, 2, {0, 0, 0, 255});
    p.SetPixel(0, 0, {255, 0, 0, 255});  // bottom-left
    p.SetPixel(2, 1, {0, 0, 255, 255});  // top-right
    p.SetPixel(3, 0, {1, 1, 1, 1});
    p.SetPixel(-1, 1, {1, 1, 1, 1});
    p.SetPixel(0, 2, {1, 1, 1, 1});
    EXPECT_EQ(p.GetPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(p.GetPixel(5, 5), (engine::Color32{})) << "outside reads as clear";
    auto bytes = p.Rgba8TopDown();
    ASSERT_EQ(bytes.size(), 3u * 2 * 4);
    // Top row first: the blue pixel is the third of the first row,
    // the red one the first of the second.
    EXPECT_EQ(bytes[2 * 4 + 2], 255);
    EXPECT_EQ(bytes[3 * 4 + 0], 255);
    for (int i = 0; i < 6; ++i) EXPECT_NE(bytes[i * 4 + 0] + bytes[i * 4 + 2], 2) << "no stray write landed";
}

TEST(Picture, ApplyIsTheUploadAndCopyNeedsTheSameSize) {
    engine::Picture a(2, 2), b(2, 2, {9, 9, 9, 9}), c(3, 2);
    auto v = a.version();
    a.SetPixel(0, 0, {1, 2, 3, 4});
    EXPECT_EQ(a.version(), v) << "writing pixels alone shows nothing yet";
    a.Apply();
    EXPECT_GT(a.version(), v);
    EXPECT_TRUE(a.CopyPixels(b));
    EXPECT_EQ(a.GetPixel(1, 1), (engine::Color32{9, 9, 9, 9}));
    EXPECT_FALSE(a.CopyPixels(c));
}

TEST(Picture, PngRoundTripAndRefusedBytes) {
    engine::Picture p(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            p.SetPixel(x, y, {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 80), 30,
                              static_cast<std::uint8_t>(255 - x * 10)});
    auto dir = testing_support::TempDir("picture");
    ASSERT_TRUE(p.SavePng(dir / "p.png"));
    auto text = testing_support::ReadFile(dir / "p.png");
    ASSERT_EQ(text.substr(1, 3), "PNG");
    auto back = engine::Picture::Decode(std::vector<unsigned char>(text.begin(), text.end()));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back->GetPixel(x, y), p.GetPixel(x, y));
    EXPECT_FALSE(engine::Picture::Decode({'n', 'o', 'p', 'e'}));
    EXPECT_FALSE(engine::Picture::Decode({}));
    EXPECT_FALSE(p.SavePng(dir / "no-such-folder" / "p.png"));
    std::filesystem::remove_all(dir);
}

// A picture from the network is taken only as a PNG or a JPEG of a size the
// game can hold: its header is read before any pixels are made for it.
TEST(Picture, AHeaderClaimingAHugePictureOrAnotherFormatIsRefused) {
    engine::Picture p(3, 2, {10, 20, 30, 255});
    auto png = p.EncodePng();
    ASSERT_TRUE(engine::Picture::Decode(png));
    auto huge = png;
    // IHDR width and height, big-endian at bytes 16 and 20: 30000 x 30000.
    for (std::size_t at : {16u, 20u}) {
        huge[at] = 0;
        huge[at + 1] = 0;
        huge[at + 2] = 0x75;
        huge[at + 3] = 0x30;
    }
    EXPECT_FALSE(engine::Picture::Decode(huge));
    auto wide = png;
    wide[18] = 0x10;  // 4099 wide
    wide[19] = 0x03;
    EXPECT_FALSE(engine::Picture::Decode(wide));
    // A JPEG whose frame header claims 65535 x 65535, and a BMP.
    const std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11,
                                             0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x01, 0x22, 0x00};
    EXPECT_FALSE(engine::Picture::Decode(jpeg));
    // A real JPEG is still read.
    auto dir = testing_support::TempDir("picture-jpeg");
    engine::Picture grey(16, 8, {120, 120, 120, 255});
    auto rgba = grey.Rgba8TopDown();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 16, 8, 32, 16 * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SaveJPG(s, (dir / "g.jpg").c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    const auto jpg = testing_support::ReadFile(dir / "g.jpg");
    auto read = engine::Picture::Decode(std::vector<unsigned char>(jpg.begin(), jpg.end()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), 16);
    EXPECT_EQ(read->height(), 8);
    std::filesystem::remove_all(dir);
    std::vector<unsigned char> bmp = {'B', 'M'};
    bmp.resize(200, 0);
    EXPECT_FALSE(engine::Picture::Decode(bmp));
}

}  // namespace
