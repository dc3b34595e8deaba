#pragma once
#include <cstdint>

namespace engine {

/// 32-bit pixels holding R, G, B, A bytes in that order in memory (SDL's
/// RGBA32), rows top to bottom, `stride` pixels from one row to the next.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
};

/// A texture in the same byte order, rows packed.
struct PixelSource {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

/// A triangle's corner as SDL 2's software renderer holds it: whole pixels
/// (the screen position truncated toward zero), whole texels (the texture
/// coordinate times the texture's size, truncated) and a byte colour.
struct BlitCorner {
    int x = 0, y = 0;
    int u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// Limits drawing to x..x+w, y..y+h.
struct PixelClip {
    int x = 0, y = 0, w = 0, h = 0;
};

/// Draws a textured triangle blended over the target (straight alpha, the
/// corner colours interpolated and multiplied in), giving the very pixels
/// SDL 2's software renderer gives for the same triangle: the same corners
/// and texels, the top-left fill rule, the same integer rounding of texel
/// coordinates, colours and blending. It walks each row's covered run
/// instead of testing every pixel of the bounding box and steps texel
/// coordinates without dividing, which makes it many times faster. Texel
/// coordinates beyond the texture are held at its edge.
void BlitTriangle(const PixelTarget& target, const PixelClip& clip, const PixelSource& texture,
                  const BlitCorner corners[3]);

/// Fills an untextured triangle (the corners' texel coordinates unused) as
/// SDL 2's software renderer does, pixel for pixel: covered pixels take
/// the corner colours interpolated (rounded as SDL does), laid over the
/// target with the rounding of SDL's blit of its scratch picture.
void FillTriangle(const PixelTarget& target, const PixelClip& clip, const BlitCorner corners[3]);

/// Fills a rectangle with one colour, blended, as SDL 2's software renderer
/// fills it, pixel for pixel: the corner truncated toward zero to whole
/// pixels, the size too but at least one pixel, cut to the target and the
/// clip; the colour's channels times its alpha over 255, plus the pixel's
/// times what is left over 255 (truncated), alpha likewise.
void FillRectangle(const PixelTarget& target, const PixelClip& clip, float x, float y, float w, float h,
                   std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

/// Copies a picture unscaled, its top-left pixel at (x, y), blended over the
/// target as SDL 2's surface blit of a picture with its own alpha does,
/// pixel for pixel, cut to the target and the clip. With a colour or alpha
/// modulation (any of r, g, b, a below 255) each texel is modulated and laid
/// over as BlitTriangle lays it; with none, SDL's blit takes another
/// rounding: each channel moves from the pixel's toward the texel's by their
/// difference times alpha over 256 (floored), alpha grows by the pixel's
/// alpha times what is left over 256, a clear texel changes nothing and an
/// opaque one is copied.
void BlitPicture(const PixelTarget& target, const PixelClip& clip, const PixelSource& picture, int x, int y,
                 std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace engine
