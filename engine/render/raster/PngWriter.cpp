#include "engine/render/raster/PngWriter.h"

#include <libdeflate.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}

// A chunk: length, type, data, and the CRC of type and data.
void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    Put32(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgba, int width, int height, std::size_t stride, bool opaque) {
    // PNG allows up to 2^31 - 1 a side; pictures here stay far below a
    // size whose row bytes could overflow.
    if (!rgba || width <= 0 || height <= 0 || width > 65535 || height > 65535) return {};
    const int channels = opaque ? 3 : 4;
    const std::size_t rowBytes = std::size_t(width) * channels + 1;
    // Each row: filter type 0 (none), then its bytes.
    std::vector<std::uint8_t> raw(rowBytes * height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* o = raw.data() + rowBytes * y;
        const std::uint8_t* p = rgba + stride * y;
        *o++ = 0;
        if (!opaque) {
            std::memcpy(o, p, std::size_t(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x, o += 3, p += 4) {
            o[0] = p[0];
            o[1] = p[1];
            o[2] = p[2];
        }
    }
    std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(1));
    if (!compressor) return {};
    // Room for the worst case, left unwritten: a screenshot packs to a
    // tenth of it, and only the pages written become the process's.
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), raw.size());
    const std::unique_ptr<std::uint8_t[]> packed(new std::uint8_t[bound]);
    const std::size_t packedSize = libdeflate_zlib_compress(compressor.get(), raw.data(), raw.size(), packed.get(), bound);
    if (packedSize == 0) return {};

    std::vector<std::uint8_t> out;
    out.reserve(packedSize + 64);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), signature, signature + 8);
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // 8 bits, truecolour (2) or truecolour with alpha (6), deflate, no filter method, no interlace.
    header.insert(header.end(), {8, std::uint8_t(opaque ? 2 : 6), 0, 0, 0});
    Chunk(out, "IHDR", header.data(), header.size());
    Chunk(out, "IDAT", packed.get(), packedSize);
    Chunk(out, "IEND", nullptr, 0);
    return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int savedErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        error = std::strerror(wrote ? errno : savedErrno);
        return false;
    }
    return true;
}

}  // namespace engine
