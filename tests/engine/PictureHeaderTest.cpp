// What a picture file says of itself before decoding, and the checked
// decoding of an outside picture: PNG and JPEG only, within a size cap, the
// size the header promised; and pictures scaled to another size.
#include "engine/net/Http.h"
#include "engine/resources/PictureHeader.h"
#include "tests/support/PictureFiles.h"

#include <gtest/gtest.h>

namespace {

using engine::PictureHeader;
using namespace testing_support;

// Checks what PictureHeader reads from raw bytes, then Http::DecodePicture, which must refuse a
// picture over its cap or unlike its header, and last how Picture::Resized shrinks and grows. The
// inputs come from one small pattern, encoded in several formats and then cut short or patched to
// declare another size.
TEST(PictureHeader, ReadsTheFormatAndSizeOfPngAndJpegOnly) {
    const auto pattern = Pattern(40, 30);
    const std::string png = PngBytes(pattern), jpeg = SdlBytes(pattern, true), bmp = SdlBytes(pattern, false);
    // An encoder that failed would leave nothing to cut, and substr(2) on an empty string throws.
    ASSERT_FALSE(jpeg.empty());
    ASSERT_FALSE(bmp.empty());
    struct Case {
        const char* name;
        // The cut PNG keeps 20 bytes: 8 of signature, 8 of chunk length and type and 4 of width,
        // so its height is missing.
        std::string bytes;
        bool read;
        // Compared only for bytes that are read; the refused rows leave it at its default.
        PictureHeader::Format format;
    } kCases[] = {
        {"PNG", png, true, PictureHeader::Format::Png},
        {"JPEG", jpeg, true, PictureHeader::Format::Jpeg},
        {"BMP", bmp, false, {}},
        {"text", "<html>not here</html>", false, {}},
        {"nothing", "", false, {}},
        {"PNG cut in its header", png.substr(0, 20), false, {}},
        {"PNG signature alone", png.substr(0, 8), false, {}},
        {"JPEG cut before its frame header", jpeg.substr(0, 20), false, {}},
        {"JPEG start marker alone", "\xFF\xD8\xFF", false, {}},
        // A decoder passes over FF 00 and what follows as stray bytes, and
        // may meet another frame header than the one found by its length.
        {"JPEG with FF 00 where a marker should be", std::string("\xFF\xD8\xFF\x00\x00\x04\x00\x00", 8) + jpeg.substr(2),
         false, {}},
        {"PNG declaring a zero width", PngDeclaring(pattern, 0, 30), false, {}},
        {"PNG declaring a side past 31 bits", PngDeclaring(pattern, 0x80000000u, 30), false, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto header = PictureHeader::Read(c.bytes);
        ASSERT_EQ(header.has_value(), c.read);
        if (!header) continue;
        EXPECT_EQ(header->format, c.format);
        // Accepted rows all encode the same 40 by 30 pattern, so the size is fixed here and not in
        // the table.
        EXPECT_EQ(header->width, 40);
        EXPECT_EQ(header->height, 30);
    }
}

TEST(PictureHeader, AnOutsidePictureDecodesOnlyWithinItsCapAndAtItsDeclaredSize) {
    const auto pattern = Pattern(40, 30);
    struct Case {
        const char* name;
        std::string bytes;
        // The longest side allowed, itself included: a 40 wide picture passes at 40 and is refused
        // at 39.
        int maxSide;
        bool decodes;
        // A fragment to look for in the reason, so the full wording may change.
        const char* why;
    } kCases[] = {
        {"PNG within the cap", PngBytes(pattern), 40, true, ""},
        {"JPEG within the cap", SdlBytes(pattern, true), 64, true, ""},
        {"PNG over the cap", PngBytes(pattern), 39, false, "larger than 39"},
        {"a huge declared size is refused before decoding", PngDeclaring(pattern, 60000, 60000), 4096, false,
         "larger than"},
        {"a header patched to another size", PngDeclaring(pattern, 41, 30), 4096, false, ""},
        {"BMP, which the image library would read", SdlBytes(pattern, false), 4096, false, "neither"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string why;
        auto picture = engine::Http::DecodePicture(c.bytes, c.maxSide, &why);
        EXPECT_EQ(picture.has_value(), c.decodes);
        if (picture) {
            // The pixels made must have the size the header declared; the row patched to 41 wide
            // still holds data for 40 and is refused.
            EXPECT_EQ(picture->width(), 40);
            EXPECT_EQ(picture->height(), 30);
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

TEST(PictureResize, AveragesWhatEachNewPixelCoversAndNeverReadsOutside) {
    engine::Picture p(4, 2, {0, 0, 0, 255});
    p.SetPixel(0, 0, {200, 0, 0, 255});
    p.SetPixel(1, 0, {100, 0, 0, 255});
    // Each new pixel covers a block of 2 by 2 old ones. The coloured pair lies in the left block,
    // so the right one stays black.
    const auto half = p.Resized(2, 1);
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    EXPECT_EQ(half.GetPixel(0, 0), (engine::Color32{75, 0, 0, 255})) << "(200 + 100 + 0 + 0) / 4";
    EXPECT_EQ(half.GetPixel(1, 0), (engine::Color32{0, 0, 0, 255}));
    const auto big = p.Resized(100, 100);
    EXPECT_EQ(big.GetPixel(0, 0), (engine::Color32{200, 0, 0, 255})) << "the nearest pixel when growing";
    // Growing 4 by 2 to 100 by 100 maps the last pixel to 99 * 4 / 100 = 3 and 99 * 2 / 100 = 1,
    // the last old pixel and not one beyond it.
    EXPECT_EQ(big.GetPixel(99, 99), (engine::Color32{0, 0, 0, 255}));
    // Grows across and shrinks down in one call. 301 rows into 100 is 3.01 each, so the blocks do
    // not end on whole rows, and the last must stop at the edge.
    const auto odd = Pattern(7, 301).Resized(100, 100);
    EXPECT_EQ(odd.width(), 100);
    // With no source pixels, or a side of zero asked for, the result is an empty picture.
    EXPECT_TRUE(engine::Picture().Resized(10, 10).empty());
    EXPECT_TRUE(p.Resized(0, 5).empty());
}

}  // namespace
