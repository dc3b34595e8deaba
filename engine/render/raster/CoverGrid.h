#pragma once
#include "engine/math/Vec2.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// Whole pixels x0..x1 by y0..y1, the ends left out.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// The parts of a picture that drawings made later paint over for certain,
/// kept in square tiles of pixels. A frame's drawings walked from the last
/// back to the first: a drawing whose every pixel lies in tiles painted
/// after it cannot show, and need not be drawn.
///
/// A shape is taken as a rasteriser may take it, a pixel's worth off (a
/// software renderer rounds corners to whole pixels): a tile counts as
/// painted only when every point of it lies inside the shape a pixel or
/// more from its border, and inside the clip (a border along the clip's
/// own edge, where a drawing is cut, does not count).
class CoverGrid {
public:
    explicit CoverGrid(int tile = 8) : tile_(tile < 1 ? 1 : tile) {}
    /// A picture of this size with nothing painted.
    void Reset(int width, int height);
    int tile() const { return tile_; }

    /// Whether every pixel of the box (held to the picture) lies in
    /// painted tiles; true for a box with no pixel in the picture.
    bool Hidden(PixelBox box) const;
    /// Paints the tiles that triangles drawn together hold within the
    /// clip (`corners`: three a triangle), counting their union: an edge two
    /// triangles share is no border. A point lies in the union when it lies
    /// in an odd number of the triangles, which for triangles that meet
    /// without overlapping (a mesh, a quad's halves) is each point of it.
    void PaintTriangles(const Vec2* corners, int triangles, PixelBox clip);
    /// How many tiles are painted.
    int painted() const;
    /// Rectangles, none overlapping another, that together hold every pixel
    /// of the box (held to the picture) lying in a tile not painted: runs of
    /// blocks along a grid of square blocks (a tile's size, or two, four or
    /// eight tiles'), the finest grid needing at most `most` rectangles;
    /// else the held box whole. None when the box is hidden. Returns how
    /// many pixels they hold.
    std::int64_t Uncovered(PixelBox box, int most, std::vector<PixelBox>& out) const;

private:
    PixelBox Held(PixelBox box) const;
    void Set(int row, int from, int to);  ///< tiles from..to of a row, both in
    struct Edge {
        Vec2 a, b;  ///< a above b (or level, left of it)
    };
    /// An edge's ends on a fine grid, and its place in edges_.
    struct EdgeKey {
        std::int64_t v[4];
        int edge;
        bool operator<(const EdgeKey& o) const;
        bool operator==(const EdgeKey& o) const;
    };
    /// Edges along one line that partly overlap give way to the stretches
    /// of it an odd number of them cover.
    void CancelOverlaps(std::vector<Edge>& border);
    // Working room, kept from drawing to drawing.
    std::vector<Edge> edges_, border_, kept_;
    /// An edge along a level (y = at) or plumb (x = at) line, from < to along it.
    struct Line {
        bool plumb;
        float at, from, to;
        std::size_t edge;
    };
    std::vector<Line> lines_;
    std::vector<float> ends_;
    std::vector<char> replaced_;
    std::vector<EdgeKey> keys_;
    std::vector<std::pair<float, float>> blocked_;
    std::vector<double> crossings_;
    mutable std::vector<std::pair<int, int>> runs_, lastRuns_;
    mutable std::vector<int> open_;
    int width_ = 0, height_ = 0, tile_ = 8, columns_ = 0, rows_ = 0, words_ = 0;
    std::vector<std::uint64_t> bits_;
};

}  // namespace engine
