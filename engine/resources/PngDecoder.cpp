#include "engine/resources/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

// Everything one decode touches lives here, in the caller's frame: libpng
// reports an error by a long jump back into Run, which must not skip the
// destructor of anything made after its setjmp.
struct PngRun {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    int rows = 0;
    std::string why;
    std::string warning;  ///< the first of libpng's warnings
    int warnings = 0;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* run = static_cast<PngRun*>(png_get_io_ptr(png));
    if (count > run->size - run->at) png_error(png, "its data ends before what it declares");
    std::memcpy(out, run->bytes + run->at, count);
    run->at += count;
}

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
    auto* run = static_cast<PngRun*>(png_get_error_ptr(png));
    run->why = message ? message : "a PNG error";
    png_longjmp(png, 1);
}

// Kept for the caller's one line: libpng's own handler would print each to
// stderr, outside the log.
void KeepWarning(png_structp png, png_const_charp message) {
    auto* run = static_cast<PngRun*>(png_get_error_ptr(png));
    if (run->warnings++ == 0) run->warning = message ? message : "a PNG warning";
}

// Known ancillary chunks that change nothing in the pixels as we read them:
// skipped unread (their text and profiles are never inflated).
constexpr png_byte kSkipped[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
                                "tEXt\0tIME\0zTXt";
constexpr int kChunkNameBytes = 5;

// At most this many ancillary chunks are kept, and no chunk's data is held
// in a buffer larger than this: an avatar needs a palette and a tRNS.
constexpr png_uint_32 kMaxKeptChunks = 32;
constexpr png_alloc_size_t kMaxChunkBytes = 1 << 20;
// Deflate's densest code: a 258-byte match in two bits.
constexpr std::size_t kMaxInflation = 1032;

bool Run(PngRun& run, int maxSide) {
    if (setjmp(png_jmpbuf(run.png))) return false;
    png_set_read_fn(run.png, &run, ReadBytes);
    png_set_user_limits(run.png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_set_chunk_cache_max(run.png, kMaxKeptChunks);
    png_set_chunk_malloc_max(run.png, kMaxChunkBytes);
    png_set_keep_unknown_chunks(run.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(run.png, PNG_HANDLE_CHUNK_NEVER, kSkipped, sizeof kSkipped / kChunkNameBytes);

    png_read_info(run.png, run.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, color = 0;
    png_get_IHDR(run.png, run.info, &width, &height, &depth, &color, nullptr, nullptr, nullptr);
    // Inflating gives at most kMaxInflation bytes a byte: rows that need more
    // than that of our bytes can never all be there, so nothing is made for them.
    const std::size_t rawRowBytes = (static_cast<std::size_t>(width) * png_get_channels(run.png, run.info) * depth + 7) / 8;
    if (rawRowBytes * height > kMaxInflation * run.size) png_error(run.png, "its data cannot hold a picture of its size");
    png_set_strip_16(run.png);
    png_set_packing(run.png);
    if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(run.png);
    if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(run.png);
    if (png_get_valid(run.png, run.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(run.png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(run.png);
    png_set_filler(run.png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(run.png);
    png_read_update_info(run.png, run.info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (png_get_rowbytes(run.png, run.info) != rowBytes) png_error(run.png, "its pixels do not come out as RGBA");

    run.width = static_cast<int>(width);
    run.height = static_cast<int>(height);
    run.pixels.resize(rowBytes * height);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(run.png, run.pixels.data() + rowBytes * y, nullptr);
            ++run.rows;
        }
    return true;
}

}  // namespace

std::optional<Picture> DecodePng(const unsigned char* bytes, std::size_t size, int maxSide, Picture::DecodeReport& report) {
    PngRun run;
    run.bytes = bytes;
    run.size = size;
    run.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &run, Fail, KeepWarning);
    if (run.png) run.info = png_create_info_struct(run.png);
    const bool decoded = run.info && Run(run, maxSide);
    if (run.png) png_destroy_read_struct(&run.png, run.info ? &run.info : nullptr, nullptr);
    report.bytesRead = run.at;
    report.rowsDecoded = run.rows;
    if (run.warnings > 0)
        report.warning = run.warning + (run.warnings > 1 ? " (and " + std::to_string(run.warnings - 1) + " more)" : "");
    if (!decoded) {
        report.why = run.why.empty() ? "the PNG decoder could not start" : run.why;
        return std::nullopt;
    }
    return Picture::FromRgba8TopDown(run.width, run.height, run.pixels.data());
}

}  // namespace engine
