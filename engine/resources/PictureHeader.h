#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// What a picture file says of itself before any decoding: its format, by
/// its signature, and its size, from the PNG header chunk or the JPEG frame
/// header. Lets a caller refuse an outside picture that is of another kind
/// or too large to decode, without handing the bytes to a decoder.
struct PictureHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    int width = 0, height = 0;

    /// Nothing when the bytes are neither PNG nor JPEG, or the header that
    /// gives the size is missing, cut short or gives a zero side.
    static std::optional<PictureHeader> Read(std::string_view bytes);
};

}  // namespace engine
