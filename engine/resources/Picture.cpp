/*
 * Holds pixels in memory, edits and rescales them, and converts them to and from raw RGBA and PNG.
 * Callers count y from the bottom while rows are stored top first, so single pixels go through
 * Index and whole buffers copy straight across. Decode reads the header first, refuses by size,
 * and only then hands the bytes to the decoder of that format, which fills the same report. Edits
 * leave the version alone until Apply takes a new one.
 */
#include "engine/resources/Picture.h"

#include "engine/log/Log.h"
#include "engine/render/raster/PngWriter.h"
#include "engine/resources/JpegDecoder.h"
#include "engine/resources/PictureHeader.h"
#include "engine/resources/PngDecoder.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>

namespace engine {

std::uint64_t Picture::NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    // Atomic, so pictures made on different threads get different numbers; the first is 1.
    return ++counter;
}

// A negative side becomes 0 before the sizes are multiplied, since cast to size_t it would be
// huge. The pixels are sized from the members, which are declared ahead of them.
Picture::Picture(int width, int height, Color32 fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Color32 Picture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Index flips y: in a picture 3 high, y = 0 is stored row 2.
    return pixels_[Index(x, y)];
}

void Picture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[Index(x, y)] = c;
}

void Picture::Fill(Color32 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

bool Picture::CopyPixels(const Picture& from) {
    if (from.width_ != width_ || from.height_ != height_) return false;
    // Pixels only: the version stays, so Apply must follow for the change to show.
    pixels_ = from.pixels_;
    return true;
}

Picture Picture::Resized(int width, int height) const {
    if (empty() || width < 1 || height < 1) return {};
    Picture out(width, height);
    // The half-open range of old pixels under new pixel i. From 5 to 2 gives [0,2) and [2,5); from
    // 2 to 4 the first would be [0,0), which max widens to [0,1). The product is taken in long
    // long because it can pass the range of int.
    auto span = [](int i, int to, int from) {
        const int a = static_cast<int>(static_cast<long long>(i) * from / to);
        const int b = static_cast<int>(static_cast<long long>(i + 1) * from / to);
        return std::pair<int, int>{a, std::max(b, a + 1)};
    };
    for (int y = 0; y < height; ++y) {
        const auto [y0, y1] = span(y, height, height_);
        for (int x = 0; x < width; ++x) {
            const auto [x0, x1] = span(x, width, width_);
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Color32 c = pixels_[Index(sx, sy)];
                    r += c.r, g += c.g, b += c.b, a += c.a;
                }
            const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
            // Integer division rounds down: 0 and 255 average to 127.
            out.pixels_[out.Index(x, y)] = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                            static_cast<std::uint8_t>(b / n), static_cast<std::uint8_t>(a / n)};
        }
    }
    return out;
}

// A pixel is its four bytes in R G B A order: rows of pixels copy as bytes.
static_assert(sizeof(Color32) == 4 && alignof(Color32) == 1);

std::vector<std::uint8_t> Picture::Rgba8TopDown() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    if (!out.empty()) std::memcpy(out.data(), pixels_.data(), out.size());
    return out;
}

Picture Picture::FromRgba8TopDown(int width, int height, const std::uint8_t* bytes) {
    Picture p(width, height);
    // The caller's buffer must hold width * height * 4 bytes; it is not read when either side is
    // below 1.
    if (!p.pixels_.empty()) std::memcpy(p.pixels_.data(), bytes, p.pixels_.size() * 4);
    return p;
}

std::optional<Picture> Picture::Decode(const std::vector<unsigned char>& bytes, DecodeReport* report, int maxSide) {
    DecodeReport unasked;
    DecodeReport& r = report ? *report : unasked;
    // Clears what an earlier decode left in a reused report.
    r = {};
    // A caller can lower the limit, never raise it.
    maxSide = std::min(maxSide, kMaxDecodedSide);
    const auto header = PictureHeader::Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!header) {
        r.why = "neither a PNG nor a JPEG with its size";
        return std::nullopt;
    }
    if (header->width > maxSide || header->height > maxSide) {
        const std::string size = std::to_string(header->width) + "x" + std::to_string(header->height);
        r.why = size + " is larger than " + std::to_string(maxSide) + " a side";
        // With maxSide 256, a 300x300 picture is refused through the report alone; one 5000 wide
        // is logged too.
        if (header->width > kMaxDecodedSide || header->height > kMaxDecodedSide)
            Log::Warning("a picture of " + size + " pixels is refused (at most " + std::to_string(kMaxDecodedSide) +
                         " a side)");
        return std::nullopt;
    }
    auto picture = header->format == PictureHeader::Format::Png ? DecodePng(bytes.data(), bytes.size(), maxSide, r)
                                                                : DecodeJpeg(bytes.data(), bytes.size(), maxSide, r);
    // Common in real avatars (a profile the library finds wrong, a chunk's
    // checksum): said through the log, once for the picture. A picture that
    // is refused has its one line from the caller, with the reason.
    if (picture && !r.warning.empty())
        Log::Warning("a " + std::to_string(header->width) + "x" + std::to_string(header->height) +
                     " PNG picture: its decoder warns: " + r.warning + "; the picture is used");
    return picture;
}

std::vector<unsigned char> Picture::EncodePng() const {
    if (empty()) return {};
    // Qualified because the member of the same name would hide the free function.
    return engine::EncodePng(reinterpret_cast<const std::uint8_t*>(pixels_.data()), width_, height_,
                             static_cast<std::size_t>(width_) * 4, false);
}

bool Picture::SavePng(const std::filesystem::path& file) const {
    // Encoded before the file is opened, which truncates it: an empty picture leaves an existing
    // file untouched.
    auto png = EncodePng();
    if (png.empty()) {
        Log::Error("cannot encode a " + std::to_string(width_) + "x" + std::to_string(height_) + " picture as PNG");
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open also leaves the stream in a failed state, so it ends here too.
    if (!out) {
        Log::Error("cannot write the picture " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
