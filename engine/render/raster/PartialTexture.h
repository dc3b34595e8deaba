#pragma once
#include "engine/render/raster/TriangleBlit.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

/// A whole-texel rectangle, both ends included.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    bool Contains(const TexelRect& r) const { return r.x0 >= x0 && r.y0 >= y0 && r.x1 <= x1 && r.y1 <= y1; }
    int width() const { return empty() ? 0 : x1 - x0 + 1; }
    int height() const { return empty() ? 0 : y1 - y0 + 1; }
};

/// A large picture of which only a part is drawn (a background reaching past
/// the screen, a map of which one land shows): only the rectangle of texels
/// asked for so far is painted and held, rows packed, and it grows when a
/// later drawing reaches further. Its pixels are the whole picture's there.
class PartialTexture {
public:
    /// Paints `rows` whole rows of the picture from `top` into `out`
    /// (width times rows pixels).
    using Painter = std::function<void(int top, int rows, std::uint32_t* out)>;

    /// At most this many pixels are painted at once (the painting's scratch).
    static constexpr std::size_t kChunkPixels = std::size_t(1) << 18;

    PartialTexture(int width, int height, Painter paint);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Makes every texel of `r` (cut to the picture) painted, growing the
    /// held rectangle to take it in: by whole steps of 64 texels, and to the
    /// whole width once it needs more columns (a row is painted whole, so
    /// new columns repaint the rows held).
    void Cover(TexelRect r);
    /// The rectangle held and its pixels; texel (x, y) of the picture is
    /// pixel (x - held().x0, y - held().y0) of the source.
    const TexelRect& held() const { return held_; }
    PixelSource source() const { return {pixels_.get(), held_.width(), held_.height()}; }
    std::size_t bytes() const { return std::size_t(held_.width()) * held_.height() * 4; }
    /// Forgets what was painted (the picture it comes from changed).
    void Drop();

private:
    int width_ = 0, height_ = 0;
    Painter paint_;
    TexelRect held_;
    std::unique_ptr<std::uint32_t[]> pixels_;
};

}  // namespace engine
