#include "engine/render/raster/CoverGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

void CoverGrid::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    columns_ = (width_ + tile_ - 1) / tile_;
    rows_ = (height_ + tile_ - 1) / tile_;
    words_ = (columns_ + 63) / 64;
    bits_.assign(std::size_t(rows_) * words_, 0);
}

PixelBox CoverGrid::Held(PixelBox box) const {
    return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width_), std::min(box.y1, height_)};
}

namespace {

// The bits from..to (both in) of a word numbered `word`, of 64 bits each.
std::uint64_t Mask(int word, int from, int to) {
    const int lo = std::max(from - word * 64, 0), hi = std::min(to - word * 64, 63);
    if (hi < lo) return 0;
    const std::uint64_t upTo = hi == 63 ? ~std::uint64_t(0) : (std::uint64_t(1) << (hi + 1)) - 1;
    return upTo & ~((std::uint64_t(1) << lo) - 1);
}

}  // namespace

void CoverGrid::CancelOverlaps(std::vector<Edge>& border) {
    // Pieces of a picture cut along its texel blocks meet along edges that
    // only partly match (a wide piece over two narrow ones). Along a level
    // or plumb line a rasteriser fills both sides alike wherever the edges
    // on it end, so the union goes on across it as across an edge shared
    // whole: what an odd number of the edges on the line cover is border.
    // (Along a slanted line the end of one edge, rounded, can lie off the
    // other and leave a crack: there they stay border.)
    if (border.size() < 2) return;
    std::vector<Line>& lines = lines_;
    lines.clear();
    for (std::size_t i = 0; i < border.size(); ++i) {
        const Edge& e = border[i];
        if (e.a.y == e.b.y && e.a.x != e.b.x) lines.push_back({0, e.a.y, e.a.x, e.b.x, i});
        else if (e.a.x == e.b.x && e.a.y != e.b.y) lines.push_back({1, e.a.x, e.a.y, e.b.y, i});
    }
    std::sort(lines.begin(), lines.end(),
              [](const Line& p, const Line& q) { return p.plumb != q.plumb ? p.plumb < q.plumb : p.at < q.at; });
    std::vector<Edge>& kept = kept_;
    kept.clear();
    replaced_.assign(border.size(), 0);
    bool changed = false;
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t j = i + 1;
        while (j < lines.size() && lines[j].plumb == lines[i].plumb && lines[j].at == lines[i].at) ++j;
        // The ends of the edges on one line, in order: what lies between two
        // neighbouring ends is covered an odd number of times when an odd
        // number of ends lie before it.
        if (j - i >= 2) {
            std::vector<float>& ends = ends_;
            ends.clear();
            for (std::size_t k = i; k < j; ++k) {
                ends.push_back(lines[k].from);
                ends.push_back(lines[k].to);
                replaced_[lines[k].edge] = 1;
            }
            std::sort(ends.begin(), ends.end());
            const bool plumb = lines[i].plumb;
            const float at = lines[i].at;
            auto edge = [&](float from, float to) {
                return plumb ? Edge{{at, from}, {at, to}} : Edge{{from, at}, {to, at}};
            };
            bool odd = false;
            float start = 0;
            for (std::size_t k = 0; k < ends.size();) {
                // Ends at one place flip together.
                const float x = ends[k];
                int flips = 0;
                for (; k < ends.size() && ends[k] == x; ++k) ++flips;
                if (flips % 2 == 0) continue;
                if (!odd) start = x;
                else kept.push_back(edge(start, x));
                odd = !odd;
            }
            changed = true;
        }
        i = j;
    }
    if (!changed) return;
    for (std::size_t i = 0; i < border.size(); ++i)
        if (!replaced_[i]) kept.push_back(border[i]);
    border.swap(kept);
}

bool CoverGrid::Hidden(PixelBox box) const {
    const PixelBox b = Held(box);
    if (b.empty()) return true;
    const int tx0 = b.x0 / tile_, tx1 = (b.x1 - 1) / tile_, ty0 = b.y0 / tile_, ty1 = (b.y1 - 1) / tile_;
    for (int ty = ty0; ty <= ty1; ++ty) {
        const std::uint64_t* row = &bits_[std::size_t(ty) * words_];
        for (int w = tx0 / 64; w <= tx1 / 64; ++w) {
            const std::uint64_t m = Mask(w, tx0, tx1);
            if ((row[w] & m) != m) return false;
        }
    }
    return true;
}

void CoverGrid::Set(int row, int from, int to) {
    std::uint64_t* bits = &bits_[std::size_t(row) * words_];
    for (int w = from / 64; w <= to / 64; ++w) bits[w] |= Mask(w, from, to);
}

bool CoverGrid::EdgeKey::operator<(const EdgeKey& o) const {
    return std::lexicographical_compare(v, v + 4, o.v, o.v + 4);
}

bool CoverGrid::EdgeKey::operator==(const EdgeKey& o) const { return std::equal(v, v + 4, o.v); }

int CoverGrid::painted() const {
    int n = 0;
    for (std::uint64_t w : bits_) n += std::popcount(w);
    return n;
}

std::int64_t CoverGrid::Uncovered(PixelBox box, int most, std::vector<PixelBox>& out) const {
    out.clear();
    const PixelBox b = Held(box);
    if (Hidden(b)) return 0;
    auto area = [](const PixelBox& r) { return std::int64_t(r.x1 - r.x0) * (r.y1 - r.y0); };
    for (int scale = 1; scale <= 8; scale *= 2) {
        const int block = tile_ * scale;
        out.clear();
        lastRuns_.clear();
        open_.clear();
        bool tooMany = false;
        for (int y = b.y0 / block * block; y < b.y1 && !tooMany; y += block) {
            const int top = std::max(y, b.y0), bottom = std::min(y + block, b.y1);
            // This row of blocks' runs of blocks that show, in pixels.
            runs_.clear();
            for (int x = b.x0 / block * block; x < b.x1; x += block) {
                const int left = std::max(x, b.x0), right = std::min(x + block, b.x1);
                if (Hidden({left, top, right, bottom})) continue;
                if (!runs_.empty() && runs_.back().second == left) runs_.back().second = right;
                else runs_.push_back({left, right});
            }
            // Runs the same as the row above's go on down as the same rectangles.
            if (!runs_.empty() && runs_ == lastRuns_) {
                for (int i : open_) out[i].y1 = bottom;
                continue;
            }
            open_.clear();
            for (const auto& [left, right] : runs_) {
                open_.push_back(static_cast<int>(out.size()));
                out.push_back({left, top, right, bottom});
            }
            lastRuns_.swap(runs_);
            tooMany = static_cast<int>(out.size()) > most;
        }
        if (!tooMany) {
            std::int64_t pixels = 0;
            for (const PixelBox& r : out) pixels += area(r);
            return pixels;
        }
    }
    out.assign(1, b);
    return area(b);
}

void CoverGrid::PaintTriangles(const Vec2* corners, int triangles, PixelBox clip) {
    const PixelBox k = Held(clip);
    if (k.empty() || triangles <= 0) return;
    // The edges that border the union: those an odd number of triangles
    // have. Ends are compared on a grid of 1/1024 pixel, so that an edge two
    // triangles cut at the clip each in their own way is still one.
    auto grid = [](float f) { return std::int64_t(std::llround(double(std::clamp(f, -1e7f, 1e7f)) * 1024)); };
    std::vector<EdgeKey>& keys = keys_;
    keys.clear();
    edges_.clear();
    for (int t = 0; t < triangles; ++t) {
        const Vec2* p = corners + 3 * t;
        bool finite = true;
        for (int i = 0; i < 3; ++i) finite = finite && std::isfinite(p[i].x) && std::isfinite(p[i].y);
        if (!finite) return;  // nothing known of this drawing's shape
        const double area = (double(p[1].x) - p[0].x) * (double(p[2].y) - p[0].y) -
                            (double(p[2].x) - p[0].x) * (double(p[1].y) - p[0].y);
        if (area == 0) continue;  // covers nothing
        for (int i = 0; i < 3; ++i) {
            Vec2 a = p[i], b = p[(i + 1) % 3];
            if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
            keys.push_back({{grid(a.x), grid(a.y), grid(b.x), grid(b.y)}, static_cast<int>(edges_.size())});
            edges_.push_back({a, b});
        }
    }
    std::sort(keys.begin(), keys.end());
    std::vector<Edge>& border = border_;
    border.clear();
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t j = i;
        while (j < keys.size() && keys[j] == keys[i]) ++j;
        if ((j - i) % 2 == 1) border.push_back(edges_[keys[i].edge]);
        i = j;
    }
    CancelOverlaps(border);
    if (border.empty()) return;
    float minY = border[0].a.y, maxY = border[0].b.y, minX = border[0].a.x, maxX = border[0].a.x;
    for (const Edge& e : border) {
        minY = std::min(minY, e.a.y);
        maxY = std::max(maxY, e.b.y);
        minX = std::min({minX, e.a.x, e.b.x});
        maxX = std::max({maxX, e.a.x, e.b.x});
    }
    // Where an edge crosses the level line y, or whether it does (half open).
    auto crosses = [](const Edge& e, double y) { return (e.a.y <= y) != (e.b.y <= y); };
    auto xAt = [](const Edge& e, double y) {
        return double(e.a.x) + (double(e.b.x) - e.a.x) * (y - e.a.y) / (double(e.b.y) - e.a.y);
    };
    const int ty0 = std::max(k.y0, static_cast<int>(std::floor(std::max(minY, -1e7f)))) / tile_;
    const int ty1 = (std::min(k.y1, static_cast<int>(std::ceil(std::min(maxY, 1e7f)))) - 1) / tile_;
    for (int ty = std::max(ty0, 0); ty <= ty1 && ty < rows_; ++ty) {
        const int p0 = ty * tile_, p1 = std::min((ty + 1) * tile_, height_);
        if (p0 < k.y0 || p1 > k.y1) continue;  // the tile row reaches past the clip
        // The band a pixel around the tile row, but not past the clip.
        const double b0 = std::max(p0 - 1, k.y0), b1 = std::min(p1 + 1, k.y1);
        // A border edge in the band keeps the tiles within a pixel of it
        // across from being painted; between such edges the union's inside
        // and outside cannot change, so one look decides each gap.
        blocked_.clear();
        for (const Edge& e : border) {
            if (!(e.b.y > b0 && e.a.y < b1)) continue;
            if (std::max(e.a.x, e.b.x) <= k.x0 || std::min(e.a.x, e.b.x) >= k.x1) continue;  // along the clip
            double x0 = e.a.x, x1 = e.b.x;
            if (e.b.y != e.a.y) {
                const double ya = std::max(b0, double(e.a.y)), yb = std::min(b1, double(e.b.y));
                x0 = xAt(e, ya);
                x1 = xAt(e, yb);
            }
            blocked_.push_back({float(std::min(x0, x1) - 1), float(std::max(x0, x1) + 1)});
        }
        std::sort(blocked_.begin(), blocked_.end());
        // Inside when an odd number of border edges cross the middle line to the left.
        const double mid = (b0 + b1) / 2;
        crossings_.clear();
        for (const Edge& e : border)
            if (crosses(e, mid)) crossings_.push_back(xAt(e, mid));
        std::sort(crossings_.begin(), crossings_.end());
        auto inside = [&](double x) {
            return (std::lower_bound(crossings_.begin(), crossings_.end(), x) - crossings_.begin()) % 2 == 1;
        };
        auto paintGap = [&](double a, double b) {
            const int left = std::max(k.x0, static_cast<int>(std::ceil(std::max(a, -1e7))));
            const int right = std::min(k.x1, static_cast<int>(std::floor(std::min(b, 1e7))));
            const int tx0 = (left + tile_ - 1) / tile_;
            int tx1 = right / tile_ - 1;  // tiles wholly within left..right
            if (right >= width_) tx1 = columns_ - 1;  // the picture's last column may be narrower
            if (tx1 < tx0 || !inside((a + b) / 2)) return;
            Set(ty, tx0, tx1);
        };
        double from = std::max(double(minX), double(k.x0)) - 1;
        for (const auto& [x0, x1] : blocked_) {
            if (x0 > from) paintGap(from, x0);
            from = std::max(from, double(x1));
        }
        paintGap(from, std::min(double(maxX), double(k.x1)) + 1);
    }
}

}  // namespace engine
