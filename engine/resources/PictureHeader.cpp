#include "engine/resources/PictureHeader.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

std::uint32_t Big32(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}
int Big16(std::string_view b, std::size_t at) {
    return (int(std::uint8_t(b[at])) << 8) | int(std::uint8_t(b[at + 1]));
}

std::optional<PictureHeader> Png(std::string_view b) {
    // Signature, then the first chunk, which must be IHDR: length 13, type,
    // width and height as 31-bit big-endian numbers.
    if (b.size() < 24 || Big32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t w = Big32(b, 16), h = Big32(b, 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return PictureHeader{PictureHeader::Format::Png, static_cast<int>(w), static_cast<int>(h)};
}

// A start-of-frame marker: C0..CF except the Huffman table (C4), the
// reserved JPG (C8) and the arithmetic coding table (CC).
bool IsFrameHeader(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureHeader> Jpeg(std::string_view b) {
    std::size_t at = 2;
    while (at < b.size()) {
        if (std::uint8_t(b[at]) != 0xFF) return std::nullopt;
        while (at < b.size() && std::uint8_t(b[at]) == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) return std::nullopt;
        const std::uint8_t marker = std::uint8_t(b[at++]);
        // FF 00 is no marker: a decoder passes over it as stray bytes and
        // may find a frame header this reading never sees.
        if (marker == 0x00) return std::nullopt;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length of their own
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
        if (at + 2 > b.size()) return std::nullopt;
        const int length = Big16(b, at);
        if (length < 2 || at + static_cast<std::size_t>(length) > b.size()) return std::nullopt;
        if (IsFrameHeader(marker)) {
            if (length < 7) return std::nullopt;
            const int h = Big16(b, at + 3), w = Big16(b, at + 5);
            if (w == 0 || h == 0) return std::nullopt;
            return PictureHeader{PictureHeader::Format::Jpeg, w, h};
        }
        at += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureHeader::Read(std::string_view bytes) {
    static constexpr std::array<unsigned char, 8> kPng{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= kPng.size() && std::memcmp(bytes.data(), kPng.data(), kPng.size()) == 0) return Png(bytes);
    if (bytes.size() >= 3 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xD8 &&
        std::uint8_t(bytes[2]) == 0xFF)
        return Jpeg(bytes);
    return std::nullopt;
}

}  // namespace engine
