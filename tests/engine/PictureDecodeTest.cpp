// Decoding pictures from outside: every kind of PNG and JPEG comes out as
// the image library has always read it, and bytes that promise more than
// they hold are refused within them, at once.
#include "engine/resources/JpegDecoder.h"
#include "engine/resources/Picture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/DataSandbox.h"
#include "tests/support/PictureKinds.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <ctime>

namespace {

using namespace testing_support;

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

/// The image library's own reading, as the game decoded pictures before:
/// the reference every good picture must still match.
std::optional<engine::Picture> AsTheImageLibraryReadsIt(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(packed.data() + static_cast<std::size_t>(row) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    auto picture = engine::Picture::FromRgba8TopDown(rgba->w, rgba->h, packed.data());
    SDL_FreeSurface(rgba);
    return picture;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string Big32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

/// A well-formed PNG of an RGBA size with only `data` for its image data.
std::string PngClaiming(std::uint32_t w, std::uint32_t h, const std::string& data) {
    auto chunk = [](const std::string& type, const std::string& body) {
        return Big32(static_cast<std::uint32_t>(body.size())) + type + body + Big32(Crc32(type + body));
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", Big32(w) + Big32(h) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("IDAT", data) + chunk("IEND", "");
}

struct Kind {
    std::string name;
    std::string bytes;
};

std::vector<Kind> GoodPictures() {
    std::vector<Kind> kinds;
    const PngKind pngs[] = {
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 2-bit", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4},
        {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8},
        {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16},
        {"grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8},
        {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16},
        {"RGBA 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"palette 1-bit", PNG_COLOR_TYPE_PALETTE, 1},
        {"palette 2-bit", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette 4-bit", PNG_COLOR_TYPE_PALETTE, 4},
        {"palette 8-bit", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette with one clear entry", PNG_COLOR_TYPE_PALETTE, 8, PngKind::OneIndexOrColour},
        {"palette with several alphas", PNG_COLOR_TYPE_PALETTE, 4, PngKind::SeveralAlphas},
        {"RGB 8-bit with a clear colour", PNG_COLOR_TYPE_RGB, 8, PngKind::OneIndexOrColour},
        {"interlaced RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, PngKind::Opaque, true},
        {"interlaced palette 2-bit", PNG_COLOR_TYPE_PALETTE, 2, PngKind::SeveralAlphas, true},
        {"interlaced grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, PngKind::Opaque, true},
        {"RGB with gamma, text and a private chunk", PNG_COLOR_TYPE_RGB, 8, PngKind::Opaque, false, true},
    };
    for (const auto& k : pngs) kinds.push_back({std::string("PNG ") + k.name, PngOf(k, 13, 7)});
    const JpegKind jpegs[] = {
        {"colour 4:2:0", JCS_RGB},
        {"colour 4:4:4", JCS_RGB, 1},
        {"grey", JCS_GRAYSCALE},
        {"progressive colour", JCS_RGB, 2, true},
        {"progressive grey", JCS_GRAYSCALE, 1, true},
        {"restarts every row", JCS_RGB, 2, false, 1},
        {"low quality", JCS_RGB, 2, false, 0, 10},
    };
    for (const auto& k : jpegs) kinds.push_back({std::string("JPEG ") + k.name, JpegOf(k, 37, 23)});
    // Cut short, the rows that are there are read and the rest is grey.
    const std::string whole = JpegOf({"", JCS_RGB}, 64, 64);
    kinds.push_back({"JPEG cut at two thirds", whole.substr(0, whole.size() * 2 / 3)});
    return kinds;
}

TEST(PictureDecode, EveryKindOfPngAndJpegComesOutAsTheImageLibraryReadsIt) {
    for (const auto& kind : GoodPictures()) {
        SCOPED_TRACE(kind.name);
        ASSERT_FALSE(kind.bytes.empty());
        const auto expected = AsTheImageLibraryReadsIt(kind.bytes);
        ASSERT_TRUE(expected) << IMG_GetError();
        engine::Picture::DecodeReport report;
        const auto decoded = engine::Picture::Decode(Bytes(kind.bytes), &report);
        ASSERT_TRUE(decoded) << report.why;
        EXPECT_TRUE(report.why.empty());
        EXPECT_EQ(decoded->width(), expected->width());
        EXPECT_EQ(decoded->height(), expected->height());
        EXPECT_GE(report.rowsDecoded, decoded->height());
        EXPECT_LE(report.bytesRead, kind.bytes.size());
        EXPECT_EQ(decoded->Rgba8TopDown(), expected->Rgba8TopDown());
    }
}

// Two kinds the image library misread: a grey PNG with a clear grey came
// out in false colours, and CMYK with its ink as the red, green, blue and
// alpha of the picture.
TEST(PictureDecode, AClearGreyIsClearAndCmykInkComesOutAsItsColour) {
    const std::string grey = PngOf({"", PNG_COLOR_TYPE_GRAY, 8, PngKind::OneIndexOrColour}, 13, 7);
    const auto key = png_kinds::Sample(1, 0, 0, 8);
    const auto picture = engine::Picture::Decode(Bytes(grey));
    ASSERT_TRUE(picture);
    int clear = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) {
            const unsigned v = png_kinds::Sample(x, 6 - y, 0, 8);
            const engine::Color32 c = picture->GetPixel(x, y);
            EXPECT_EQ(c, (engine::Color32{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v),
                                          std::uint8_t(v == key ? 0 : 255)}))
                << x << "," << y;
            clear += v == key;
        }
    EXPECT_GT(clear, 0);

    // A row of ink (stored inverted): the colour is ink times black, opaque.
    const std::string cmyk = JpegOf({"", JCS_CMYK, 1, false, 0, 100}, 64, 8);
    const auto printed = engine::Picture::Decode(Bytes(cmyk));
    ASSERT_TRUE(printed);
    for (int x : {0, 20, 40, 63}) {
        SCOPED_TRACE(x);
        auto ink = [&](int ch) { return (x * 255 / 63 + ch * 90 + 0) % 256; };
        const engine::Color32 c = printed->GetPixel(x, 7);
        EXPECT_NEAR(c.r, ink(0) * ink(3) / 255, 8);
        EXPECT_NEAR(c.g, ink(1) * ink(3) / 255, 8);
        EXPECT_NEAR(c.b, ink(2) * ink(3) / 255, 8);
        EXPECT_EQ(c.a, 255);
    }
}

// Outside pictures that promise more than their bytes hold. Each is refused
// without reading past its bytes or making its rows, and at once: the PNG
// took the image library 50 s of CPU, the hidden JPEG frame a second or two
// and the memory for 88 million pixels.
TEST(PictureDecode, BytesThatPromiseMoreThanTheyHoldAreRefusedWithinThem) {
    const std::string fixtures = std::string(GRUMBOLD_FIXTURES) + "/pictures/";
    const std::string rgba = PngOf({"", PNG_COLOR_TYPE_RGB_ALPHA, 8}, 64, 64);
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    } kCases[] = {
        {"an image data chunk declaring 553 MB in a 591-byte file", ReadFile(fixtures + "profile-picture-stall.png"),
         "ends before"},
        {"a PNG cut in its image data", rgba.substr(0, rgba.size() * 2 / 3), "ends before"},
        {"a PNG of 4000x4000 in 60 bytes, which no deflate stream that short inflates to",
         PngClaiming(4000, 4000, std::string("\x78\x9c\x62\x00\x00", 5)), "cannot hold"},
        {"a JPEG whose real frame, 9400x9400, hides behind stray bytes from the header's reader",
         ReadFile(fixtures + "hidden-frame.jpg"), "neither a PNG nor a JPEG"},
        {"a JPEG of 100 scans", ReadFile(fixtures + "many-scans.jpg"), "more than 64 scans"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        engine::Picture::DecodeReport report;
        const double before = ThreadCpuSeconds();
        const auto picture = engine::Picture::Decode(Bytes(c.bytes), &report);
        const double cpu = ThreadCpuSeconds() - before;
        EXPECT_FALSE(picture);
        EXPECT_NE(report.why.find(c.why), std::string::npos) << report.why;
        EXPECT_LE(report.bytesRead, c.bytes.size());
        EXPECT_LE(report.scans, engine::kMaxJpegScans + 1);
        EXPECT_LT(cpu, 2.0) << "a stall guard, far above the milliseconds it takes";
    }
}

TEST(PictureDecode, TheDecodersHoldToTheSizeTheyAreGivenWhateverTheHeaderSays) {
    const std::string png = PngOf({"", PNG_COLOR_TYPE_RGB, 8}, 64, 48);
    const std::string jpeg = JpegOf({"", JCS_RGB}, 64, 48);
    for (const auto* bytes : {&png, &jpeg}) {
        engine::Picture::DecodeReport report;
        EXPECT_TRUE(engine::Picture::Decode(Bytes(*bytes), &report, 64)) << report.why;
        EXPECT_FALSE(engine::Picture::Decode(Bytes(*bytes), &report, 63));
        EXPECT_NE(report.why.find("larger than 63"), std::string::npos) << report.why;
        EXPECT_EQ(report.rowsDecoded, 0);
    }
    // The JPEG decoder reads the frame itself and refuses it before any row.
    engine::Picture::DecodeReport report;
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    EXPECT_FALSE(engine::DecodeJpeg(data, jpeg.size(), 63, report));
    EXPECT_EQ(report.why, "64x48 is larger than 63 a side");
    EXPECT_EQ(report.rowsDecoded, 0);
}

/// A zlib stream of `data` in stored (uncompressed) blocks: what an iCCP or
/// zTXt chunk holds, valid without a compressor.
std::string StoredZlib(const std::string& data) {
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(data.size() - at, 65535);
        const bool last = at + n == data.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out += data.substr(at, n);
        at += n;
    } while (at < data.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return out + Big32((b << 16) | a);
}

std::string Chunk(const std::string& type, const std::string& body, bool goodCrc = true) {
    return Big32(static_cast<std::uint32_t>(body.size())) + type + body + Big32(Crc32(type + body) ^ (goodCrc ? 0 : 1));
}

/// `png` with `chunks` put in after its header, where a photo editor puts
/// a profile and its text.
std::string WithChunksAfterHeader(const std::string& png, const std::string& chunks) {
    const std::size_t afterHeader = 8 + 4 + 4 + 13 + 4;
    return png.substr(0, afterHeader) + chunks + png.substr(afterHeader);
}

// Profile pictures as phones and editors write them: an ICC profile of a few
// kilobytes and text of every kind (plain, zipped, international) before the
// pixels. They decode to the same pixels as the bare picture; what libpng
// warns of in them comes through the log, one line for the picture, and
// libpng prints nothing of its own.
TEST(PictureDecode, AProfilePictureCarryingKilobytesOfAncillaryDataStillDecodes) {
    std::string profile(3072, '\0');
    for (std::size_t i = 0; i < profile.size(); ++i) profile[i] = static_cast<char>(i * 131 % 251);
    profile.replace(36, 4, "acsp");
    const std::string iccp = std::string("ICC Profile\0\0", 13) + StoredZlib(profile);
    const std::string words(1500, 'w');
    const std::string text = Chunk("tEXt", std::string("Comment\0", 8) + words) +
                             Chunk("zTXt", std::string("Description\0\0", 13) + StoredZlib(words + words)) +
                             Chunk("iTXt", std::string("XML:com.adobe.xmp\0\0\0\0\0", 22) + words);
    std::string manyTexts;
    for (int i = 0; i < 40; ++i) manyTexts += Chunk("tEXt", "Note" + std::to_string(i) + std::string("\0", 1) + words);
    struct Case {
        const char* name;
        std::string chunks;
        const char* warned;  ///< "" when the picture decodes without a word
    };
    const Case cases[] = {
        {"a profile and text", Chunk("iCCP", iccp) + text, ""},
        {"more text chunks than the decoder keeps", manyTexts, ""},
        {"a profile whose checksum is wrong", Chunk("iCCP", iccp, false) + text, "CRC error"},
        {"two chunks whose checksums are wrong", Chunk("iCCP", iccp, false) + Chunk("tEXt", "a\0b", false), "CRC error"},
    };
    const std::string bare = PngOf({"", PNG_COLOR_TYPE_RGB_ALPHA, 8}, 48, 48);
    const auto expected = engine::Picture::Decode(Bytes(bare));
    ASSERT_TRUE(expected);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = WithChunksAfterHeader(bare, c.chunks);
        ASSERT_GT(bytes.size(), bare.size() + 3000) << "kilobytes of it";
        LogCapture log;
        testing::internal::CaptureStderr();
        engine::Picture::DecodeReport report;
        const auto decoded = engine::Picture::Decode(Bytes(bytes), &report);
        const std::string printed = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(decoded) << report.why;
        EXPECT_EQ(decoded->Rgba8TopDown(), expected->Rgba8TopDown());
        EXPECT_EQ(printed, "") << "the picture library printed past the log";
        if (*c.warned) {
            ASSERT_EQ(log.lines.size(), 1u) << log.All();
            EXPECT_NE(log.lines[0].find(c.warned), std::string::npos) << log.All();
            EXPECT_NE(log.lines[0].find("48x48 PNG picture"), std::string::npos) << log.All();
        } else {
            EXPECT_TRUE(log.lines.empty()) << log.All();
        }
    }
}

}  // namespace
