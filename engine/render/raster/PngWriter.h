#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A picture as PNG file bytes: 8 bits a channel, RGB when `opaque` (the
/// alpha bytes are left out) or RGBA; `rgba` holds straight R G B A bytes,
/// rows top to bottom, `stride` bytes apart. Written for speed (a 1280x720
/// screenshot in a few milliseconds): rows unfiltered, compressed by
/// libdeflate at its fastest level. Empty when the size is not drawable.
std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgba, int width, int height, std::size_t stride, bool opaque);

/// Writes bytes to a file; false (and `error` set) when it cannot.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace engine
