#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// A texture cut into square blocks of texels (the last column and row of
/// blocks may be narrower), each marked by what a linearly filtered sample
/// anywhere inside the block's own area of u and v can read: clear texels
/// alone, opaque texels alone, or a mix. Drawn with blending, the area of a
/// clear block changes no pixel, and that of an opaque block under opaque
/// colours covers what is under it, blended or not.
struct TexelCells {
    enum Kind : std::uint8_t { Mixed = 0, Clear = 1, Opaque = 2 };
    int width = 0, height = 0;  ///< the texture's, in texels
    int block = 0;              ///< a block's side in texels
    int columns = 0, rows = 0;
    std::vector<std::uint8_t> kinds;  ///< rows x columns, row by row; empty when every block is mixed

    bool empty() const { return kinds.empty(); }
    Kind At(int column, int row) const { return Kind(kinds[std::size_t(row) * columns + column]); }
    /// The left edge of a column of blocks (`columns` gives the right edge), as u.
    float U(int column) const { return column >= columns ? 1.0f : float(column * block) / float(width); }
    /// The top edge of a row of blocks (`rows` gives the bottom edge), as v.
    float V(int row) const { return row >= rows ? 1.0f : float(row * block) / float(height); }
    /// The column of blocks holding u (0..1), the row holding v.
    int ColumnAt(float u) const;
    int RowAt(float v) const;
};

/// Looks at a texture of straight RGBA pixels (alpha in the top byte) in
/// blocks of `block` texels. A sample inside a block reads the texels of the
/// block and those one texel around it (the edge texel again past the
/// texture's edge), so those decide the block's kind.
TexelCells FindTexelCells(const std::vector<std::uint32_t>& pixels, int width, int height, int block);

/// One side of an upright piece of a drawn sprite: where its two ends lie
/// along the sprite's quad (0..1) and the texture coordinates given there.
struct PieceSide {
    float f0 = 0, f1 = 0, l0 = 0, l1 = 0;
};

/// A part of a piece and the kind of every block it samples.
struct CellPart {
    PieceSide u, v;
    TexelCells::Kind kind = TexelCells::Mixed;
};

/// Keeps the part of a side whose screen coordinate, p0 at the quad's place
/// 0 and p1 at 1, lies between lo and hi, with the texture coordinate the
/// side gives at the new ends (as a triangle is cut to a drawing area); false
/// when nothing is left.
bool ClipPieceSide(PieceSide& side, float p0, float p1, float lo, float hi);

/// Cuts a piece into parts along the blocks' edges, as drawn with its ends'
/// texture coordinates held half a texel inside the texture: the parts
/// sample what the piece sampled there. Neighbouring blocks of one kind go
/// as one part, across and then down while the rows below have the same
/// run; clear parts are left out. The piece's own ends keep their values.
void CutPieceToCells(const TexelCells& cells, const PieceSide& u, const PieceSide& v, std::vector<CellPart>& parts);

/// A point of a part's outline: its place along the quad and its texture
/// coordinates there.
struct OutlinePoint {
    float fu = 0, fv = 0, lu = 0, lv = 0;
};

/// Each part's outline, corner by corner round it (the top side first, from
/// its u.f0 end), with the corners of other parts that lie on its sides put
/// in where they lie: drawn at an angle, parts that meet along a side only
/// partly shared (a wide part over two narrow ones) then share every
/// corner, and no crack opens where a rasteriser rounds one's corner off
/// the other's side. `outlines[k]` holds part k's points as `start[k]` to
/// `start[k + 1]`.
struct PartOutlines {
    std::vector<OutlinePoint> outlines;
    std::vector<std::size_t> start;
    void Find(const std::vector<CellPart>& parts);
    /// Part k's points.
    std::span<const OutlinePoint> of(std::size_t k) const {
        return std::span(outlines).subspan(start[k], start[k + 1] - start[k]);
    }

private:
    // Working room, kept from call to call: the parts' corners by the
    // level side (fv) and the plumb side (fu) they lie on.
    struct Mark {
        float side, along, l;
    };
    std::vector<Mark> level_, plumb_, between_;
};

/// Triangles through every point of a part's outline (PartOutlines::of), as
/// indices from `first` (the outline's first point): a strip zipped between
/// the way round by the top and right sides and the way by the left and
/// bottom, so each triangle is a short one (llvmpipe pays for a long thin
/// one's box) and none is flat. `width` and `height`: the part's sides on
/// the screen, which decide which way a step round is shorter.
void OutlineTriangles(const CellPart& part, std::span<const OutlinePoint> outline, float width, float height,
                      int first, std::vector<int>& indices);

/// The block side worth cutting a texture of this size into: 0 when it is
/// too small to gain anything.
int TexelCellBlock(int width, int height);

}  // namespace engine
