#pragma once
#include "engine/resources/Picture.h"

#include <cstddef>
#include <optional>

namespace engine {

/// Decodes PNG bytes to RGBA, as the image library always read them (16-bit
/// channels cut to their high byte, palettes and grey expanded, tRNS as
/// alpha, no gamma applied), with a reader that fails at the end of the
/// bytes instead of handing the decoder what is not there. Work stays within
/// the bytes and the size: nothing larger than maxSide a side, nor than
/// its compressed data could inflate to, no ancillary chunk but tRNS read. Nothing, with the reason in the report, for bytes that do not make
/// a whole picture. Safe on any thread; it logs nothing: libpng's warnings
/// are in the report.
std::optional<Picture> DecodePng(const unsigned char* bytes, std::size_t size, int maxSide, Picture::DecodeReport& report);

}  // namespace engine
