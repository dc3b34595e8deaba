#include "engine/render/raster/TextureCells.h"

#include <algorithm>
#include <cmath>

namespace engine {

int TexelCells::ColumnAt(float u) const {
    return std::clamp(static_cast<int>(std::floor(u * float(width) / float(block))), 0, columns - 1);
}

int TexelCells::RowAt(float v) const {
    return std::clamp(static_cast<int>(std::floor(v * float(height) / float(block))), 0, rows - 1);
}

TexelCells FindTexelCells(const std::vector<std::uint32_t>& pixels, int width, int height, int block) {
    TexelCells cells;
    if (width <= 0 || height <= 0 || block <= 0 || pixels.size() < std::size_t(width) * height) return cells;
    cells.width = width;
    cells.height = height;
    cells.block = block;
    cells.columns = (width + block - 1) / block;
    cells.rows = (height + block - 1) / block;
    // Each texel: bit 0 not clear, bit 1 not opaque.
    std::vector<std::uint8_t> texel(std::size_t(width) * height);
    for (std::size_t i = 0; i < texel.size(); ++i) {
        const std::uint32_t a = pixels[i] >> 24;
        texel[i] = std::uint8_t((a != 0 ? 1 : 0) | (a != 255 ? 2 : 0));
    }
    // Each block's rows, one texel more on each side, column by column of blocks:
    // first what each texel row holds there, then the rows together.
    std::vector<std::uint8_t> across(std::size_t(height) * cells.columns);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = texel.data() + std::size_t(y) * width;
        for (int c = 0; c < cells.columns; ++c) {
            const int x0 = std::max(0, c * block - 1), x1 = std::min(width, (c + 1) * block + 1);
            std::uint8_t seen = 0;
            for (int x = x0; x < x1; ++x) seen |= row[x];
            across[std::size_t(y) * cells.columns + c] = seen;
        }
    }
    cells.kinds.resize(std::size_t(cells.rows) * cells.columns);
    bool any = false;
    for (int r = 0; r < cells.rows; ++r) {
        const int y0 = std::max(0, r * block - 1), y1 = std::min(height, (r + 1) * block + 1);
        for (int c = 0; c < cells.columns; ++c) {
            std::uint8_t seen = 0;
            for (int y = y0; y < y1; ++y) seen |= across[std::size_t(y) * cells.columns + c];
            const auto kind = seen == 2 ? TexelCells::Clear : seen == 1 ? TexelCells::Opaque : TexelCells::Mixed;
            cells.kinds[std::size_t(r) * cells.columns + c] = kind;
            any = any || kind != TexelCells::Mixed;
        }
    }
    if (!any) cells.kinds.clear();
    return cells;
}

bool ClipPieceSide(PieceSide& side, float p0, float p1, float lo, float hi) {
    if (p1 == p0) return p0 >= lo && p0 <= hi;
    float fa = (lo - p0) / (p1 - p0), fb = (hi - p0) / (p1 - p0);
    if (fa > fb) std::swap(fa, fb);
    const float g0 = std::clamp(side.f0, fa, fb), g1 = std::clamp(side.f1, fa, fb);
    if (g0 == g1) return false;
    if (side.f1 != side.f0) {
        const float l0 = side.l0, l1 = side.l1, span = side.f1 - side.f0;
        if (g0 != side.f0) side.l0 = l0 + (l1 - l0) * ((g0 - side.f0) / span);
        if (g1 != side.f1) side.l1 = l0 + (l1 - l0) * ((g1 - side.f0) / span);
    }
    side.f0 = g0;
    side.f1 = g1;
    return true;
}

namespace {

struct Cut {
    float f, l;  // the place along the quad and the texture coordinate given there
    float c;     // that coordinate as sampled
};

// The cuts of one side: its ends as they are and the blocks' edges between,
// placed where the side, sampled half a texel inside the texture, meets them.
template <typename Edge>
void BlockCuts(std::vector<Cut>& out, const PieceSide& s, int texels, int blocks, Edge edge) {
    out.clear();
    const float half = 0.5f / float(std::max(1, texels));
    const float c0 = std::clamp(s.l0, half, 1 - half), c1 = std::clamp(s.l1, half, 1 - half);
    out.push_back({s.f0, s.l0, c0});
    const float lo = std::min(c0, c1), hi = std::max(c0, c1);
    for (int k = 1; k < blocks; ++k) {
        const float c = edge(k);
        if (c <= lo || c >= hi) continue;
        out.push_back({s.f0 + (c - c0) / (c1 - c0) * (s.f1 - s.f0), c, c});
    }
    if (c1 < c0) std::reverse(out.begin() + 1, out.end());
    out.push_back({s.f1, s.l1, c1});
}

}  // namespace

void CutPieceToCells(const TexelCells& cells, const PieceSide& u, const PieceSide& v, std::vector<CellPart>& parts) {
    parts.clear();
    if (cells.empty()) return;
    std::vector<Cut> cutsU, cutsV;
    BlockCuts(cutsU, u, cells.width, cells.columns, [&](int c) { return cells.U(c); });
    BlockCuts(cutsV, v, cells.height, cells.rows, [&](int r) { return cells.V(r); });
    const std::size_t nu = cutsU.size() - 1;
    std::vector<TexelCells::Kind> kinds(nu);
    struct Run {
        std::size_t i, e;  // the cuts across it spans
        TexelCells::Kind kind;
        std::size_t top;  // the cut down it begins at
    };
    std::vector<Run> open, next;
    auto emit = [&](const Run& r, const Cut& bottom) {
        if (r.kind == TexelCells::Clear) return;
        const Cut& top = cutsV[r.top];
        parts.push_back({{cutsU[r.i].f, cutsU[r.e].f, cutsU[r.i].l, cutsU[r.e].l}, {top.f, bottom.f, top.l, bottom.l},
                         r.kind});
    };
    for (std::size_t j = 0; j + 1 < cutsV.size(); ++j) {
        const Cut& a = cutsV[j];
        const int row = cells.RowAt((a.c + cutsV[j + 1].c) / 2);
        for (std::size_t i = 0; i < nu; ++i) kinds[i] = cells.At(cells.ColumnAt((cutsU[i].c + cutsU[i + 1].c) / 2), row);
        next.clear();
        std::size_t o = 0;
        for (std::size_t i = 0; i < nu;) {
            std::size_t e = i + 1;
            while (e < nu && kinds[e] == kinds[i]) ++e;
            // The runs above, left to right, that end before this one begins are done.
            while (o < open.size() && open[o].e <= i) emit(open[o++], a);
            if (o < open.size() && open[o].i == i && open[o].e == e && open[o].kind == kinds[i]) next.push_back(open[o++]);
            else next.push_back({i, e, kinds[i], j});
            i = e;
        }
        while (o < open.size()) emit(open[o++], a);
        open.swap(next);
    }
    for (const Run& r : open) emit(r, cutsV.back());
}

void PartOutlines::Find(const std::vector<CellPart>& parts) {
    outlines.clear();
    start.assign(1, 0);
    // Every part's corners, by the level side (fv) and the plumb side (fu) they lie on.
    std::vector<Mark>& level = level_;
    std::vector<Mark>& plumb = plumb_;
    std::vector<Mark>& between = between_;
    level.clear();
    plumb.clear();
    for (const CellPart& p : parts)
        for (const float fu : {0, 1})
            for (const float fv : {0, 1}) {
                const float u = fu ? p.u.f1 : p.u.f0, lu = fu ? p.u.l1 : p.u.l0;
                const float v = fv ? p.v.f1 : p.v.f0, lv = fv ? p.v.l1 : p.v.l0;
                level.push_back({v, u, lu});
                plumb.push_back({u, v, lv});
            }
    auto bySide = [](const Mark& a, const Mark& b) { return a.side != b.side ? a.side < b.side : a.along < b.along; };
    std::sort(level.begin(), level.end(), bySide);
    std::sort(plumb.begin(), plumb.end(), bySide);
    // The marks on a side strictly between its ends, from `from` towards `to`.
    auto on = [&](const std::vector<Mark>& marks, float side, float from, float to) {
        between.clear();
        const float lo = std::min(from, to), hi = std::max(from, to);
        auto it = std::lower_bound(marks.begin(), marks.end(), Mark{side, lo, 0}, bySide);
        for (; it != marks.end() && it->side == side && it->along < hi; ++it)
            if (it->along > lo && (between.empty() || between.back().along != it->along)) between.push_back(*it);
        if (from > to) std::reverse(between.begin(), between.end());
    };
    // The corners round a part, by its ends (0: f0, 1: f1) along u and v;
    // side k runs from corner k to corner k + 1.
    constexpr int kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
    for (const CellPart& p : parts) {
        const float u[2] = {p.u.f0, p.u.f1}, lu[2] = {p.u.l0, p.u.l1};
        const float v[2] = {p.v.f0, p.v.f1}, lv[2] = {p.v.l0, p.v.l1};
        for (int k = 0; k < 4; ++k) {
            const int a = kU[k], b = kV[k], nextU = kU[(k + 1) % 4], nextV = kV[(k + 1) % 4];
            outlines.push_back({u[a], v[b], lu[a], lv[b]});
            if (b == nextV) {
                on(level, v[b], u[a], u[nextU]);
                for (const Mark& m : between) outlines.push_back({m.along, v[b], m.l, lv[b]});
            } else {
                on(plumb, u[a], v[b], v[nextV]);
                for (const Mark& m : between) outlines.push_back({u[a], m.along, lu[a], m.l});
            }
        }
        start.push_back(outlines.size());
    }
}

void OutlineTriangles(const CellPart& p, std::span<const OutlinePoint> outline, float width, float height,
                      int first, std::vector<int>& indices) {
    const int count = static_cast<int>(outline.size());
    int br = 0;  // the bottom right corner's place
    while (br < count && !(outline[br].fu == p.u.f1 && outline[br].fv == p.v.f1)) ++br;
    if (count < 4 || br < 2 || br >= count - 1) return;
    // How far round from the top left corner a point lies, in pixels.
    auto way = [&](int q) {
        const OutlinePoint& o = outline[std::size_t(q)];
        return (p.u.f1 != p.u.f0 ? (o.fu - p.u.f0) / (p.u.f1 - p.u.f0) * width : 0) +
               (p.v.f1 != p.v.f0 ? (o.fv - p.v.f0) / (p.v.f1 - p.v.f0) * height : 0);
    };
    // Way A: 0, 1, ..., br; way B: 0, count - 1, ..., br.
    auto a = [&](int k) { return first + k; };
    auto b = [&](int k) { return first + (k == 0 ? 0 : count - k); };
    const int lastA = br, lastB = count - br;
    indices.insert(indices.end(), {a(0), a(1), b(1)});
    int i = 1, j = 1;
    while (i < lastA - 1 || j < lastB - 1) {
        if (j == lastB - 1 || (i < lastA - 1 && way(i + 1) <= way(count - (j + 1)))) {
            indices.insert(indices.end(), {a(i), a(i + 1), b(j)});
            ++i;
        } else {
            indices.insert(indices.end(), {b(j), b(j + 1), a(i)});
            ++j;
        }
    }
    indices.insert(indices.end(), {a(i), a(lastA), b(j)});
}

int TexelCellBlock(int width, int height) {
    constexpr int kBlock = 32;
    return width >= 4 * kBlock || height >= 4 * kBlock ? kBlock : 0;
}

}  // namespace engine
