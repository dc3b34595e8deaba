// Pictures written pixel by pixel: bottom-left origin, edges ignored,
// uploads counted, and a PNG file that reads back the same.
#include "engine/resources/Picture.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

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

}  // namespace
