#pragma once
#include "engine/resources/Picture.h"

#include <cstddef>
#include <optional>

namespace engine {

/// The most scans a JPEG may have. Each scan of a progressive JPEG goes over
/// every block of the picture however few bytes it has, so the count, not
/// the bytes, bounds the work; encoders write about ten.
inline constexpr int kMaxJpegScans = 64;

/// Decodes JPEG bytes to opaque RGBA as the image library always read them
/// (the library's default, accurate inverse DCT and smooth upsampling; a
/// stream cut short reads to its end, the rest of the picture grey), from a
/// source that ends at the end of the bytes. Refused: more than maxSide a
/// side, more than kMaxJpegScans scans, other than 1, 3 or 4 components.
/// CMYK comes out as RGB. Nothing, with the reason in the report, for bytes
/// that do not decode. Safe on any thread; it logs nothing.
std::optional<Picture> DecodeJpeg(const unsigned char* bytes, std::size_t size, int maxSide, Picture::DecodeReport& report);

}  // namespace engine
