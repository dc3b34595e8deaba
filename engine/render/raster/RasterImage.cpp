#include "engine/render/raster/RasterImage.h"

#include "engine/math/ClampedInt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace engine {

Color Brush::At(Vec2 p) const {
    switch (kind) {
        case Kind::Solid: return from;
        case Kind::Linear: {
            Vec2 d = p1 - p0;
            float len2 = d.SqrLength();
            float t = len2 > 0 ? Vec2::Dot(p - p0, d) / len2 : 0;
            return Color::Lerp(from, to, Clamp01(t));
        }
        case Kind::Radial: {
            float t = radius > 0 ? Vec2::Distance(p, p0) / radius : 0;
            return Color::Lerp(from, to, Clamp01(t));
        }
    }
    return from;
}

RasterImage::RasterImage(int width, int height, int top, int rows) { Reset(width, height, top, rows); }

void RasterImage::Reset(int width, int height, int top, int rows) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    top_ = std::clamp(top, 0, height_);
    rows_ = std::clamp(rows, 0, height_ - top_);
    px_.assign(std::size_t(width_) * rows_ * 4, 0.0f);
}

void RasterImage::Fill(const std::vector<Contour>& contours, const Brush& paint, BlendMode mode) {
    if (width_ <= 0 || rows_ <= 0) return;
    struct Edge {
        float x0, y0, x1, y1;
        int dir;
    };
    // Working room kept between fills (a sprite is many small ones).
    thread_local std::vector<Edge> edges;
    thread_local std::vector<std::uint32_t> byTop, active, merged;
    thread_local std::vector<std::size_t> rowStart;
    thread_local std::vector<float> cover;
    thread_local std::vector<std::pair<float, int>> xs;
    edges.clear();
    float minY = 1e30f, maxY = -1e30f;
    for (auto& c : contours) {
        const std::size_t n = c.size();
        if (n < 3) continue;
        for (std::size_t i = 0; i < n; ++i) {
            Vec2 a = c[i], b = c[(i + 1) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
            if (a.y == b.y) continue;
            if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
            else edges.push_back({b.x, b.y, a.x, a.y, -1});
            minY = std::min({minY, a.y, b.y});
            maxY = std::max({maxY, a.y, b.y});
        }
    }
    if (edges.empty()) return;
    constexpr int kSub = 5;  // sub-scanlines per pixel row
    const int y0 = std::max(top_, ClampedInt(std::floor(minY), 0, height_));
    const int y1 = std::min(top_ + rows_ - 1, ClampedInt(std::ceil(maxY), -1, height_ - 1));
    if (y0 > y1) return;
    // The edges a sub-scanline crosses are those begun at or above it and
    // not yet ended. A few edges are simply all tried; many are tried only
    // from the row they begin in to the row they end in. Either way they are
    // met in the order they were listed in, so each sub-scanline finds the
    // same crossings in the same order.
    constexpr std::size_t kFewEdges = 24;
    const bool few = edges.size() <= kFewEdges;
    active.clear();
    if (!few) {
        // The edges by the row they begin in (the first row for those above
        // it), in their order within a row; rowStart[r] is where row r's begin.
        const int rows = y1 - y0 + 1;
        rowStart.assign(std::size_t(rows) + 2, 0);
        auto rowOf = [&](const Edge& e) { return ClampedInt(std::floor(e.y0), y0, y1 + 1) - y0; };
        for (const Edge& e : edges) ++rowStart[std::size_t(rowOf(e)) + 1];
        for (std::size_t r = 1; r < rowStart.size(); ++r) rowStart[r] += rowStart[r - 1];
        byTop.resize(edges.size());
        for (std::size_t i = 0; i < edges.size(); ++i) byTop[rowStart[std::size_t(rowOf(edges[i]))]++] = static_cast<std::uint32_t>(i);
        // rowStart[r] now ends row r: shift back so that it begins it.
        for (std::size_t r = rowStart.size() - 1; r > 0; --r) rowStart[r] = rowStart[r - 1];
        rowStart[0] = 0;
    }
    // Coverage is cleared where a row put it once the row is drawn.
    cover.assign(width_ + 2, 0.0f);
    const bool solid = paint.kind == Brush::Kind::Solid;
    for (int y = y0; y <= y1; ++y) {
        int minX = width_, maxX = -1;
        if (!few) {
            // Edges begun in this row join, in their listed order; those
            // ended by its top leave.
            const std::size_t from = rowStart[std::size_t(y - y0)], to = rowStart[std::size_t(y - y0) + 1];
            if (from < to) {
                merged.clear();
                std::merge(active.begin(), active.end(), byTop.begin() + static_cast<std::ptrdiff_t>(from),
                           byTop.begin() + static_cast<std::ptrdiff_t>(to), std::back_inserter(merged));
                active.swap(merged);
            }
            const float top = static_cast<float>(y);
            std::erase_if(active, [top](std::uint32_t i) { return edges[i].y1 <= top; });
        }
        for (int s = 0; s < kSub; ++s) {
            float sy = y + (s + 0.5f) / kSub;
            xs.clear();
            if (few) {
                for (const Edge& e : edges) {
                    if (sy < e.y0 || sy >= e.y1) continue;
                    float x = e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
                    xs.push_back({x, e.dir});
                }
            } else {
                for (std::uint32_t i : active) {
                    const Edge& e = edges[i];
                    if (sy < e.y0 || sy >= e.y1) continue;
                    float x = e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
                    xs.push_back({x, e.dir});
                }
            }
            if (xs.size() < 2) continue;
            // Two crossings, the usual case, are put in order as the sort would.
            if (xs.size() == 2) {
                if (xs[1] < xs[0]) std::swap(xs[0], xs[1]);
            } else {
                std::sort(xs.begin(), xs.end());
            }
            int winding = 0;
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                winding += xs[i].second;
                if (winding == 0) continue;
                float a = std::max(0.0f, xs[i].first), b = std::min(static_cast<float>(width_), xs[i + 1].first);
                if (b <= a) continue;
                int ia = static_cast<int>(a), ib = static_cast<int>(b);
                const float w = 1.0f / kSub;
                if (ia == ib) {
                    cover[ia] += (b - a) * w;
                } else {
                    cover[ia] += (ia + 1 - a) * w;
                    for (int x = ia + 1; x < ib; ++x) cover[x] += w;
                    if (ib < width_) cover[ib] += (b - ib) * w;
                }
                minX = std::min(minX, ia);
                maxX = std::max(maxX, std::min(ib, width_ - 1));
            }
        }
        for (int x = minX; x <= maxX; ++x) {
            float cov = std::min(1.0f, cover[x]);
            if (cov <= 0) continue;
            Color c = solid ? paint.from : paint.At({x + 0.5f, y + 0.5f});
            float* p = &px_[(std::size_t(y - top_) * width_ + x) * 4];
            float sa = c.a * cov;
            if (mode == BlendMode::Atop) {
                // Keeps the destination's alpha: colour only where already drawn.
                float da = p[3];
                p[0] = c.r * sa * da + p[0] * (1 - sa);
                p[1] = c.g * sa * da + p[1] * (1 - sa);
                p[2] = c.b * sa * da + p[2] * (1 - sa);
            } else {
                p[0] = c.r * sa + p[0] * (1 - sa);
                p[1] = c.g * sa + p[1] * (1 - sa);
                p[2] = c.b * sa + p[2] * (1 - sa);
                p[3] = sa + p[3] * (1 - sa);
            }
        }
        if (minX <= maxX) std::fill(cover.begin() + minX, cover.begin() + maxX + 1, 0.0f);
    }
}

void RasterImage::Tint(Color c) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] *= c.r * c.a;
        px_[i + 1] *= c.g * c.a;
        px_[i + 2] *= c.b * c.a;
        px_[i + 3] *= c.a;
    }
}

void RasterImage::DrawOver(const RasterImage& top) {
    if (top.width_ != width_ || top.top_ != top_ || top.rows_ != rows_) return;
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        const float keep = 1 - top.px_[i + 3];
        for (int k = 0; k < 4; ++k) px_[i + k] = top.px_[i + k] + px_[i + k] * keep;
    }
}

Color RasterImage::PixelAt(int x, int y) const {
    if (x < 0 || y < top_ || x >= width_ || y >= top_ + rows_) return Color::Clear();
    const float* p = &px_[(std::size_t(y - top_) * width_ + x) * 4];
    if (p[3] <= 0) return Color::Clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<std::uint8_t> RasterImage::ToRgba8() const {
    std::vector<std::uint8_t> out(px_.size());
    WriteRgba8(out.data());
    return out;
}

void RasterImage::WriteRgba8(std::uint8_t* out) const {
    // A pixel's four channels at once, with the very arithmetic of one at a
    // time: each colour divided by alpha, alpha as it is, each clamped to
    // 0..1, times 255 plus a half, cut to an integer (Color::ToByte). A
    // transparent pixel keeps a neighbour-free black; filtering then darkens
    // edges slightly, which reads as a soft outline.
    typedef float Floats __attribute__((vector_size(16)));
    typedef std::int32_t Ints __attribute__((vector_size(16)));
    const Floats zero = {0, 0, 0, 0}, one = {1, 1, 1, 1}, most = {255, 255, 255, 255}, half = {0.5f, 0.5f, 0.5f, 0.5f};
    const float* px = px_.data();
    const std::size_t n = px_.size();
    for (std::size_t i = 0; i < n; i += 4) {
        const float a = px[i + 3];
        if (!(a > 0)) {
            std::memset(out + i, 0, 4);
            continue;
        }
        Floats v;
        std::memcpy(&v, px + i, sizeof v);
        const Floats by = {a, a, a, 1};
        v = v / by;
        v = v < zero ? zero : (v > one ? one : v);
        const Ints bytes = __builtin_convertvector(v * most + half, Ints);
        out[i] = static_cast<std::uint8_t>(bytes[0]);
        out[i + 1] = static_cast<std::uint8_t>(bytes[1]);
        out[i + 2] = static_cast<std::uint8_t>(bytes[2]);
        out[i + 3] = static_cast<std::uint8_t>(bytes[3]);
    }
}

Contour RectContour(float x, float y, float w, float h, float r) {
    r = std::max(0.0f, std::min(r, std::min(w, h) / 2));
    if (r <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Contour c;
    const int seg = ClampedInt(r / 2, 3, 256);
    auto corner = [&](float cx, float cy, float startDeg) {
        for (int i = 0; i <= seg; ++i) {
            float a = (startDeg + 90.0f * i / seg) * kDegToRad;
            c.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
        }
    };
    // y grows downwards: angles run clockwise on screen.
    corner(x + w - r, y + r, -90);
    corner(x + w - r, y + h - r, 0);
    corner(x + r, y + h - r, 90);
    corner(x + r, y + r, 180);
    return c;
}

Contour EllipseContour(float cx, float cy, float rx, float ry, int segments) {
    if (segments <= 0) segments = ClampedInt(std::max(rx, ry) * 1.5f, 12, 256);
    Contour c;
    c.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * i / segments;
        c.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
    }
    return c;
}

Contour StarContour(float cx, float cy, float outer, float inner, int points, float rotationDeg) {
    Contour c;
    points = std::max(2, points);
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        float a = (rotationDeg - 90.0f) * kDegToRad + kPi * i / points;
        c.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return c;
}

float SignedArea(const Contour& c) {
    float a = 0;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) a += Vec2::Cross(c[i], c[(i + 1) % n]);
    return a / 2;
}

std::vector<Contour> StrokeContours(const std::vector<Vec2>& pts, bool closed, float width) {
    std::vector<Contour> out;
    if (pts.size() < 2 || width <= 0) return out;
    const float h = width / 2;
    auto add = [&](Contour c) {
        if (SignedArea(c) < 0) std::reverse(c.begin(), c.end());
        out.push_back(std::move(c));
    };
    const std::size_t n = pts.size();
    const std::size_t segs = closed ? n : n - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        Vec2 d = (b - a).Normalized();
        if (d.SqrLength() == 0) continue;
        Vec2 nrm{-d.y * h, d.x * h};
        add({a + nrm, b + nrm, b - nrm, a - nrm});
    }
    // Round joins (and caps) hide the gaps between segments.
    for (std::size_t i = 0; i < n; ++i) add(EllipseContour(pts[i].x, pts[i].y, h, h, ClampedInt(h * 3, 8, 48)));
    return out;
}

}  // namespace engine
