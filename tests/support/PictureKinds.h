#pragma once
// PNG and JPEG files of every kind a picture host may serve, written with
// libpng and libjpeg for the decoding tests: each colour type and bit depth
// of PNG with or without tRNS, interlaced or not, with chunks a decoder may
// skip; JPEG grey, colour, CMYK, subsampled, progressive, with restarts.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

struct PngKind {
    const char* name;
    int color;  // PNG_COLOR_TYPE_...
    int depth;  // bits a sample
    // tRNS: none, the index or colour of pixel (1, 0) clear, or several alphas.
    enum Transparency { Opaque, OneIndexOrColour, SeveralAlphas } transparency = Opaque;
    bool interlaced = false;
    bool skippableChunks = false;  // gAMA, pHYs, tEXt, zTXt and one of a private kind
};

namespace png_kinds {

inline void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), size);
}
inline void Flush(png_structp) {}

// A sample value that sweeps the whole range of `depth` bits over x and y.
inline unsigned Sample(int x, int y, int channel, int depth) {
    const unsigned top = (1u << depth) - 1;
    return static_cast<unsigned>((x * 37 + y * 11 + channel * 53) * 2654435761u >> 7) % (top + 1);
}

}  // namespace png_kinds

/// A w x h PNG of the kind; empty when libpng refuses it.
inline std::string PngOf(const PngKind& kind, int w, int h) {
    using namespace png_kinds;
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const int channels = kind.color == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : kind.color == PNG_COLOR_TYPE_RGB      ? 3
                         : kind.color == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                   : 1;
    const int bytesPerSample = kind.depth == 16 ? 2 : 1;
    // Everything is made before the setjmp that libpng's errors jump back to.
    std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(static_cast<std::size_t>(w) * channels * 2 + 8, 0));
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    std::vector<png_color> palette;
    if (kind.color == PNG_COLOR_TYPE_PALETTE)
        for (int i = 0; i < (1 << kind.depth); ++i)
            palette.push_back({static_cast<png_byte>(i * 7), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 3)});
    // One clear entry, the one pixel (1, 0) has, or several alphas.
    std::vector<png_byte> alphas;
    if (kind.transparency == PngKind::OneIndexOrColour && !palette.empty()) {
        alphas.assign(palette.size(), 255);
        alphas[Sample(1, 0, 0, kind.depth) % palette.size()] = 0;
    }
    if (kind.transparency == PngKind::SeveralAlphas) alphas = {0, 60, 255, 128};
    // 16-bit samples little-endian (png_set_swap below), packed ones one a byte.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                unsigned v = Sample(x, y, c, kind.depth);
                if (kind.color == PNG_COLOR_TYPE_PALETTE) v %= static_cast<unsigned>(palette.size());
                png_byte* at = rows[y].data() + (static_cast<std::size_t>(x) * channels + c) * bytesPerSample;
                at[0] = static_cast<png_byte>(v & 0xFF);
                if (bytesPerSample == 2) at[1] = static_cast<png_byte>(v >> 8);
            }
    static char key[] = "Comment", text[] = "a picture host wrote this", zkey[] = "Zipped";
    png_text texts[2] = {};
    texts[0] = {PNG_TEXT_COMPRESSION_NONE, key, text, sizeof text - 1, 0, nullptr, nullptr};
    texts[1] = {PNG_TEXT_COMPRESSION_zTXt, zkey, text, sizeof text - 1, 0, nullptr, nullptr};
    png_byte privateData[4] = {1, 2, 3, 4};
    png_unknown_chunk unknown{};
    std::memcpy(unknown.name, "prVt", 5);
    unknown.data = privateData;
    unknown.size = sizeof privateData;
    unknown.location = PNG_HAVE_PLTE;
    png_color_16 colourKey{};
    colourKey.gray = static_cast<png_uint_16>(Sample(1, 0, 0, kind.depth));
    colourKey.red = colourKey.gray;
    colourKey.green = static_cast<png_uint_16>(Sample(1, 0, 1, kind.depth));
    colourKey.blue = static_cast<png_uint_16>(Sample(1, 0, 2, kind.depth));

    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, Flush);
    png_set_IHDR(png, info, w, h, kind.depth, kind.color, kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind.color == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    } else if (kind.transparency == PngKind::OneIndexOrColour) {
        png_set_tRNS(png, info, nullptr, 0, &colourKey);
    }
    if (kind.skippableChunks) {
        png_set_gAMA(png, info, 0.7);
        png_set_pHYs(png, info, 2835, 2835, PNG_RESOLUTION_METER);
        png_set_text(png, info, texts, 2);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, nullptr, 0);
        png_set_unknown_chunks(png, info, &unknown, 1);
    }
    png_write_info(png, info);
    if (kind.depth < 8) png_set_packing(png);
    if (kind.depth == 16) png_set_swap(png);  // rows below hold little-endian samples
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct JpegKind {
    const char* name;
    J_COLOR_SPACE space;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
    int lumaSampling = 2;  // 1: 4:4:4, 2: 4:2:0
    bool progressive = false;
    int restartRows = 0;
    int quality = 90;
};

namespace jpeg_kinds {

struct Escape {
    jpeg_error_mgr errors;
    std::jmp_buf jump;
};
[[noreturn]] inline void Fail(j_common_ptr c) { std::longjmp(reinterpret_cast<Escape*>(c->err)->jump, 1); }

}  // namespace jpeg_kinds

/// A w x h JPEG of the kind; its samples sweep over x and y, CMYK's ink in
/// Adobe's inverted form.
inline std::string JpegOf(const JpegKind& kind, int w, int h) {
    using namespace jpeg_kinds;
    jpeg_compress_struct c{};
    Escape escape{};
    c.err = jpeg_std_error(&escape.errors);
    escape.errors.error_exit = Fail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int channels = kind.space == JCS_GRAYSCALE ? 1 : kind.space == JCS_CMYK ? 4 : 3;
    std::vector<JSAMPLE> row(static_cast<std::size_t>(w) * channels);
    if (setjmp(escape.jump)) {
        jpeg_destroy_compress(&c);  // the buffer, if any, is left: a test fails on the empty answer
        return {};
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = channels;
    c.in_color_space = kind.space;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, kind.quality, TRUE);
    c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = kind.lumaSampling;
    if (kind.progressive) jpeg_simple_progression(&c);
    c.restart_in_rows = kind.restartRows;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        const int y = static_cast<int>(c.next_scanline);
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < channels; ++ch)
                row[static_cast<std::size_t>(x) * channels + ch] =
                    static_cast<JSAMPLE>((x * 255 / std::max(1, w - 1) + ch * 90 + y * 3) % 256);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

}  // namespace testing_support
