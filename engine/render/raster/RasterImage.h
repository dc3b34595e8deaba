#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A closed outline in image pixels (x right, y down).
using Contour = std::vector<Vec2>;

/// How a fill is laid over what is already drawn.
enum class BlendMode {
    Over,  ///< the usual painter's blend
    Atop,  ///< only where something is drawn already (decorations on a shape)
};

/// Solid colour or a two-colour gradient.
struct Brush {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Color from = Color::White();
    Color to = Color::White();
    Vec2 p0, p1;        ///< linear: from p0 to p1; radial: centre p0
    float radius = 1;   ///< radial
    Color At(Vec2 p) const;
};

/// An RGBA picture the sprite painter draws into: premultiplied floats while
/// painting, converted to straight 8-bit RGBA for textures and PNG files.
class RasterImage {
public:
    RasterImage() = default;
    RasterImage(int width, int height) : width_(width), height_(height), rows_(height), px_(std::size_t(width) * height * 4, 0.0f) {}
    /// Only the rows `top` to `top + rows` of a width x height picture, held
    /// and painted with the very pixels the whole picture has there: a large
    /// picture painted a band at a time needs a band's memory.
    RasterImage(int width, int height, int top, int rows);
    /// Becomes a clear RasterImage(width, height, top, rows), in the memory
    /// it holds when that is enough.
    void Reset(int width, int height, int top, int rows);

    int width() const { return width_; }
    int height() const { return height_; }
    /// The rows held: `top()` to `top() + rows()`.
    int top() const { return top_; }
    int rows() const { return rows_; }

    /// Fills the union of the contours (non-zero winding), anti-aliased.
    void Fill(const std::vector<Contour>& contours, const Brush& paint, BlendMode mode = BlendMode::Over);
    /// Multiplies every pixel by the colour (alpha too).
    void Tint(Color c);
    /// Lays a picture of the same size and rows over this one, as a fill does.
    void DrawOver(const RasterImage& top);
    Color PixelAt(int x, int y) const;
    /// Straight-alpha bytes, R G B A per pixel, rows top to bottom (the rows held).
    std::vector<std::uint8_t> ToRgba8() const;
    /// The same into `out`, width() * rows() * 4 bytes.
    void WriteRgba8(std::uint8_t* out) const;

private:
    int width_ = 0, height_ = 0, top_ = 0, rows_ = 0;
    std::vector<float> px_;
};

// -- outlines of the usual shapes --
Contour RectContour(float x, float y, float w, float h, float cornerRadius = 0);
Contour EllipseContour(float cx, float cy, float rx, float ry, int segments = 0);
Contour StarContour(float cx, float cy, float outer, float inner, int points, float rotationDeg = 0);
/// The outline of a stroke along a polyline as contours of one winding.
std::vector<Contour> StrokeContours(const std::vector<Vec2>& points, bool closed, float width);
/// Signed area (positive when counter-clockwise in a y-up frame).
float SignedArea(const Contour& c);

}  // namespace engine
