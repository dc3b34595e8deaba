#include "engine/resources/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <jpeglib.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Everything one decode touches lives here, in the caller's frame: libjpeg
// reports an error by a long jump back into Run, which must not skip the
// destructor of anything made after its setjmp.
struct JpegRun {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf escape{};
    int maxSide = 0;
    int rows = 0;
    std::string why;
    std::vector<std::uint8_t> pixels;
    std::vector<JSAMPLE> cmykRow;
};

// The reason is set by the caller in a statement of its own, so that its
// temporaries are gone before the jump.
[[noreturn]] void Escape(JpegRun& run) { std::longjmp(run.escape, 1); }

[[noreturn]] void Fail(j_common_ptr common) {
    auto* run = static_cast<JpegRun*>(common->client_data);
    char text[JMSG_LENGTH_MAX] = {};
    (*common->err->format_message)(common, text);
    run->why = text;
    Escape(*run);
}

void Quiet(j_common_ptr) {}

// Called before each step of reading the scans: one more than we take ends
// the decode within a row of blocks of the scan that exceeded the count.
void WatchScans(j_common_ptr common) {
    auto* run = static_cast<JpegRun*>(common->client_data);
    if (run->cinfo.input_scan_number <= kMaxJpegScans) return;
    run->why = "it has more than " + std::to_string(kMaxJpegScans) + " scans";
    Escape(*run);
}

std::uint8_t Ink(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// CMYK as Adobe writes it (every channel inverted) or plain.
void CmykToRgba(const JSAMPLE* cmyk, int width, bool inverted, std::uint8_t* out) {
    for (int x = 0; x < width; ++x, cmyk += 4, out += 4) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        out[0] = Ink(c, k);
        out[1] = Ink(m, k);
        out[2] = Ink(y, k);
        out[3] = 255;
    }
}

bool Run(JpegRun& run, const unsigned char* bytes, std::size_t size) {
    if (setjmp(run.escape)) return false;
    jpeg_create_decompress(&run.cinfo);
    run.cinfo.progress = &run.progress;
    jpeg_mem_src(&run.cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&run.cinfo, TRUE);
    j_decompress_ptr c = &run.cinfo;
    if (c->image_width == 0 || c->image_height == 0 || c->image_width > static_cast<JDIMENSION>(run.maxSide) ||
        c->image_height > static_cast<JDIMENSION>(run.maxSide)) {
        run.why = std::to_string(c->image_width) + "x" + std::to_string(c->image_height) + " is larger than " +
                  std::to_string(run.maxSide) + " a side";
        Escape(run);
    }
    const bool cmyk = c->num_components == 4;
    if (c->num_components != 1 && c->num_components != 3 && !cmyk) {
        run.why = "it has " + std::to_string(c->num_components) + " components";
        Escape(run);
    }
    c->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(c);
    if (c->output_width != c->image_width || c->output_height != c->image_height || c->output_components != 4) {
        run.why = "its pixels do not come out at its size";
        Escape(run);
    }

    const std::size_t rowBytes = static_cast<std::size_t>(c->output_width) * 4;
    run.pixels.resize(rowBytes * c->output_height);
    if (cmyk) run.cmykRow.resize(rowBytes);
    while (c->output_scanline < c->output_height) {
        std::uint8_t* out = run.pixels.data() + rowBytes * c->output_scanline;
        JSAMPROW row = cmyk ? run.cmykRow.data() : out;
        if (jpeg_read_scanlines(c, &row, 1) != 1) {
            run.why = "its rows stop coming";
            Escape(run);
        }
        if (cmyk) CmykToRgba(run.cmykRow.data(), static_cast<int>(c->output_width), c->saw_Adobe_marker, out);
        ++run.rows;
    }
    jpeg_finish_decompress(c);
    return true;
}

std::size_t BytesRead(const jpeg_decompress_struct& cinfo, const unsigned char* bytes, std::size_t size) {
    if (!cinfo.src) return 0;
    const unsigned char* next = cinfo.src->next_input_byte;
    // Past the end the source hands out a marker of its own, not our bytes.
    if (next < bytes || next > bytes + size) return size;
    return size - cinfo.src->bytes_in_buffer;
}

}  // namespace

std::optional<Picture> DecodeJpeg(const unsigned char* bytes, std::size_t size, int maxSide, Picture::DecodeReport& report) {
    JpegRun run;
    run.maxSide = maxSide;
    run.cinfo.err = jpeg_std_error(&run.errors);
    run.errors.error_exit = Fail;
    run.errors.output_message = Quiet;
    run.cinfo.client_data = &run;
    run.progress.progress_monitor = WatchScans;
    const bool decoded = Run(run, bytes, size);
    report.bytesRead = BytesRead(run.cinfo, bytes, size);
    report.rowsDecoded = run.rows;
    report.scans = run.cinfo.input_scan_number;
    const int width = static_cast<int>(run.cinfo.output_width), height = static_cast<int>(run.cinfo.output_height);
    jpeg_destroy_decompress(&run.cinfo);
    if (!decoded) {
        report.why = run.why;
        return std::nullopt;
    }
    return Picture::FromRgba8TopDown(width, height, run.pixels.data());
}

}  // namespace engine
