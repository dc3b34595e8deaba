// The painter's fill against a plain scanline filler that tries every edge
// on every sub-scanline: the same pixels, to the last bit, for outlines of
// every sort (crossing, clipped, nested, degenerate), every brush and blend,
// whole pictures and bands of rows.
#include "engine/math/ClampedInt.h"
#include "engine/render/raster/RasterImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

using engine::BlendMode;
using engine::Brush;
using engine::Color;
using engine::Contour;
using engine::Vec2;

/// Premultiplied RGBA floats of rows top..top+rows of a width x height picture.
struct Plain {
    // px holds the band's rows alone, so picture row y is found at y - top. Callers keep y within
    // the band.
    int width, height, top, rows;
    std::vector<float> px;
    Plain(int w, int h, int t, int r) : width(w), height(h), top(t), rows(r), px(std::size_t(w) * r * 4, 0.0f) {}

    // Gathers the sloping edges of all contours, finds their crossings on five sub-scanlines a
    // row, sums each pixel's share of the filled spans and blends the brush by that share. The
    // results are compared bit for bit, so even the order of the float operations matters here.
    void Fill(const std::vector<Contour>& contours, const Brush& paint, BlendMode mode) {
        struct Edge {
            float x0, y0, x1, y1;
            int dir;
        };
        std::vector<Edge> edges;
        float minY = 1e30f, maxY = -1e30f;
        for (auto& c : contours) {
            if (c.size() < 3) continue;
            for (std::size_t i = 0; i < c.size(); ++i) {
                Vec2 a = c[i], b = c[(i + 1) % c.size()];
                // Only the edges touching a point that is not finite are dropped; the rest of the
                // contour still counts.
                if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
                // A level edge would never pass the half-open test on sub-scanlines below, and its
                // slope would divide by zero.
                if (a.y == b.y) continue;
                // Edges are stored top to bottom, so the crossing test needs one form; dir keeps
                // which way the outline ran, for the winding count.
                if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
                else edges.push_back({b.x, b.y, a.x, a.y, -1});
                minY = std::min({minY, a.y, b.y});
                maxY = std::max({maxY, a.y, b.y});
            }
        }
        if (edges.empty()) return;
        constexpr int kSub = 5;
        // The two clamps differ on purpose: an outline below the picture starts at row height, one
        // above it ends at row -1, and either way the loop has no rows to run.
        const int y0 = std::max(top, engine::ClampedInt(std::floor(minY), 0, height));
        const int y1 = std::min(top + rows - 1, engine::ClampedInt(std::ceil(maxY), -1, height - 1));
        for (int y = y0; y <= y1; ++y) {
            std::vector<float> cover(width + 2, 0.0f);
            int minX = width, maxX = -1;
            for (int s = 0; s < kSub; ++s) {
                // Samples lie in the middle of each fifth: row 10 is tried at 10.1, 10.3, 10.5,
                // 10.7 and 10.9.
                float sy = y + (s + 0.5f) / kSub;
                std::vector<std::pair<float, int>> xs;
                // The top end counts and the bottom end does not. Where one edge ends at 3.5 and
                // the next goes on down from there, a sample at 3.5 meets only the second, so the
                // outline is not crossed twice.
                for (auto& e : edges)
                    if (sy >= e.y0 && sy < e.y1) xs.push_back({e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
                if (xs.size() < 2) continue;
                std::sort(xs.begin(), xs.end());
                int winding = 0;
                for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                    // The non-zero rule: directions 1, 1, -1, -1 give 1, 2, 1, 0, so overlapping
                    // shapes drawn the same way fill as one, while 1, -1, -1, 1 leaves a hole
                    // wherever the count returns to 0.
                    winding += xs[i].second;
                    if (winding == 0) continue;
                    float a = std::max(0.0f, xs[i].first), b = std::min(static_cast<float>(width), xs[i + 1].first);
                    if (b <= a) continue;
                    int ia = static_cast<int>(a), ib = static_cast<int>(b);
                    const float w = 1.0f / kSub;
                    // Each end pixel gets the part of its width the span covers. A span from 2.25
                    // to 4.5 adds 0.15 to pixel 2, 0.2 to pixel 3 and 0.1 to pixel 4.
                    if (ia == ib) {
                        cover[ia] += (b - a) * w;
                    } else {
                        cover[ia] += (ia + 1 - a) * w;
                        for (int x = ia + 1; x < ib; ++x) cover[x] += w;
                        // A span cut at the right border has ib equal to width, one past the last
                        // pixel, with nothing left to add.
                        if (ib < width) cover[ib] += (b - ib) * w;
                    }
                    minX = std::min(minX, ia);
                    maxX = std::max(maxX, std::min(ib, width - 1));
                }
            }
            for (int x = minX; x <= maxX; ++x) {
                // Summed fifths can round to just over 1, which would make 1 - sa negative under
                // an opaque colour.
                float cov = std::min(1.0f, cover[x]);
                if (cov <= 0) continue;
                // Gradients are sampled at the pixel's centre, in picture coordinates, so a band
                // gets the same colours as the whole picture.
                Color c = paint.kind == Brush::Kind::Solid ? paint.from : paint.At({x + 0.5f, y + 0.5f});
                float* p = &px[(std::size_t(y - top) * width + x) * 4];
                float sa = c.a * cov;
                // Atop scales the new colour by the alpha already there and leaves that alpha as
                // it is, so clear pixels stay clear.
                if (mode == BlendMode::Atop) {
                    float da = p[3];
                    p[0] = c.r * sa * da + p[0] * (1 - sa);
                    p[1] = c.g * sa * da + p[1] * (1 - sa);
                    p[2] = c.b * sa * da + p[2] * (1 - sa);
                } else {
                    p[0] = c.r * sa + p[0] * (1 - sa);
                    p[1] = c.g * sa + p[1] * (1 - sa);
                    p[2] = c.b * sa + p[2] * (1 - sa);
                    // Two layers of alpha 0.5 over each other give 0.5 + 0.5 * 0.5 = 0.75.
                    p[3] = sa + p[3] * (1 - sa);
                }
            }
        }
    }

    Color PixelAt(int x, int y) const {
        const float* p = &px[(std::size_t(y - top) * width + x) * 4];
        // Straight colour is the stored colour divided by alpha, which a clear pixel does not
        // have.
        if (p[3] <= 0) return Color::Clear();
        return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
    }
};

// Stricter than comparing floats: 0 and -0 count as different.
bool SameBits(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// Fails on the first pixel that differs, with where it is.
void ExpectSame(const engine::RasterImage& ours, const Plain& plain, const std::string& what) {
    // A failed ASSERT only leaves this function, so the caller has to check HasFatalFailure to
    // stop.
    ASSERT_EQ(ours.rows(), plain.rows) << what;
    for (int y = plain.top; y < plain.top + plain.rows; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const Color a = ours.PixelAt(x, y), b = plain.PixelAt(x, y);
            ASSERT_TRUE(SameBits(a, b)) << what << " at " << x << "," << y << ": " << a.r << " " << a.g << " " << a.b
                                        << " " << a.a << " against " << b.r << " " << b.g << " " << b.b << " " << b.a;
        }
}

Contour RandomPolygon(std::mt19937& rng, float w, float h) {
    // Points reach 30% of the size beyond each side, so outlines get clipped at all four borders.
    std::uniform_real_distribution<float> x(-0.3f * w, 1.3f * w), y(-0.3f * h, 1.3f * h);
    std::uniform_int_distribution<int> n(3, 40);
    Contour c(static_cast<std::size_t>(n(rng)));
    for (auto& p : c) p = {x(rng), y(rng)};
    // Now and then a flat stretch or a point on a sub-scanline, the cases an
    // edge list is easiest to get wrong on.
    if (c.size() > 4) {
        c[1].y = c[2].y;
        // With five samples a row, .5 is the third sub-scanline and .1 the first, so edges here
        // end right where a sample is taken.
        c[3].y = std::floor(c[3].y) + 0.5f;
        c[4].y = std::floor(c[4].y) + 0.1f;
    }
    return c;
}

Brush RandomBrush(std::mt19937& rng, float w, float h) {
    std::uniform_real_distribution<float> unit(0, 1);
    Brush b;
    b.kind = static_cast<Brush::Kind>(std::uniform_int_distribution<int>(0, 2)(rng));
    // The alpha of from is kept at 0.2 or more so that a solid layer leaves a visible mark; to may
    // fade out entirely.
    b.from = {unit(rng), unit(rng), unit(rng), 0.2f + 0.8f * unit(rng)};
    b.to = {unit(rng), unit(rng), unit(rng), unit(rng)};
    b.p0 = {unit(rng) * w, unit(rng) * h};
    b.p1 = {unit(rng) * w, unit(rng) * h};
    b.radius = 1 + unit(rng) * w;
    return b;
}

TEST(RasterFill, PaintsTheVeryPixelsOfAPlainScanlineFill) {
    std::mt19937 rng(20261219);
    for (int picture = 0; picture < 60; ++picture) {
        const int w = std::uniform_int_distribution<int>(1, 90)(rng);
        const int h = std::uniform_int_distribution<int>(1, 90)(rng);
        // A whole picture, then a band of its rows.
        int top = 0, rows = h;
        // Odd pictures hold a band. Its rows stop at h - top, so with h 50 and top 30 it has 1 to
        // 20 rows and never passes the bottom.
        if (picture % 2) {
            top = std::uniform_int_distribution<int>(0, h - 1)(rng);
            rows = std::uniform_int_distribution<int>(1, h - top)(rng);
        }
        engine::RasterImage ours(w, h, top, rows);
        Plain plain(w, h, top, rows);
        // Layers pile up on the same two pictures, so a difference in one carries into those
        // blended over it.
        for (int layer = 0; layer < 6; ++layer) {
            std::vector<Contour> contours;
            const int n = std::uniform_int_distribution<int>(1, 3)(rng);
            // The shapes go into a single Fill, so their windings add up where they overlap.
            for (int i = 0; i < n; ++i) {
                switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
                    case 0: contours.push_back(engine::EllipseContour(w * 0.5f, h * 0.5f, w * 0.4f, h * 0.3f)); break;
                    case 1: contours.push_back(engine::StarContour(w * 0.4f, h * 0.6f, w * 0.5f, w * 0.2f, 5, 18)); break;
                    case 2: contours.push_back(engine::RectContour(w * 0.1f, h * 0.2f, w * 0.7f, h * 0.5f, 3)); break;
                    case 3: {
                        auto strokes = engine::StrokeContours(RandomPolygon(rng, w, h), layer % 2 == 0, 2.5f);
                        contours.insert(contours.end(), strokes.begin(), strokes.end());
                        break;
                    }
                    default: contours.push_back(RandomPolygon(rng, w, h)); break;
                }
            }
            const Brush brush = RandomBrush(rng, w, h);
            // Layers 2 and 5 are atop; they come after others because atop paints nothing on an
            // empty picture.
            const BlendMode mode = layer > 0 && layer % 3 == 2 ? BlendMode::Atop : BlendMode::Over;
            ours.Fill(contours, brush, mode);
            plain.Fill(contours, brush, mode);
        }
        ExpectSame(ours, plain, "picture " + std::to_string(picture) + " (" + std::to_string(w) + "x" +
                                    std::to_string(h) + ", rows " + std::to_string(top) + "+" + std::to_string(rows) + ")");
        if (HasFatalFailure()) return;
    }
}

TEST(RasterFill, BytesAreEachChannelOverAlphaAsToByteGivesIt) {
    // Translucent layers of every brush, blended over and atop, tinted: the
    // bytes of the picture, whole and a band of its rows, are those of each
    // pixel's straight colour one channel at a time.
    std::mt19937 random(7);
    // Corners fall from 8 pixels before the picture to 8 beyond its width of 64, and further past
    // its height of 48.
    std::uniform_real_distribution<float> unit(0, 1), across(-8, 72);
    engine::RasterImage whole(64, 48);
    engine::RasterImage band;
    // The band is rows 13 to 32 of the same 64x48 picture, and takes the same shapes and brushes
    // without shifting them.
    band.Reset(64, 48, 13, 20);
    for (int layer = 0; layer < 40; ++layer) {
        Brush paint;
        paint.kind = static_cast<Brush::Kind>(layer % 3);
        paint.from = Color(unit(random), unit(random), unit(random), unit(random));
        paint.to = Color(unit(random), unit(random), unit(random), unit(random));
        paint.p0 = {across(random), across(random)};
        paint.p1 = {across(random), across(random)};
        paint.radius = 5 + 30 * unit(random);
        const Contour shape = {{across(random), across(random)}, {across(random), across(random)}, {across(random), across(random)}};
        // Kinds repeat every three layers and atop every fourth, so twelve layers bring each kind
        // together with both modes.
        const auto mode = layer % 4 == 3 ? engine::BlendMode::Atop : engine::BlendMode::Over;
        whole.Fill({shape}, paint, mode);
        band.Fill({shape}, paint, mode);
    }
    whole.Tint(Color(0.9f, 0.7f, 1.0f, 0.8f));
    band.Tint(Color(0.9f, 0.7f, 1.0f, 0.8f));
    for (const engine::RasterImage* image : {&whole, &band}) {
        const auto bytes = image->ToRgba8();
        ASSERT_EQ(bytes.size(), std::size_t(image->width()) * image->rows() * 4);
        int transparent = 0;
        for (int y = image->top(); y < image->top() + image->rows(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                const Color c = image->PixelAt(x, y);
                const std::uint8_t* got = &bytes[(std::size_t(y - image->top()) * image->width() + x) * 4];
                const std::uint8_t want[4] = {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
                // Counted to prove that the case without a colour to divide by alpha really
                // occurs, in the band as well as in the whole picture.
                transparent += c.a <= 0;
                ASSERT_EQ(std::memcmp(got, want, 4), 0) << x << "," << y;
            }
        EXPECT_GT(transparent, 0) << "some pixels were left clear";
    }
}

TEST(RasterFill, LeavesAPictureAloneForOutlinesWithNothingToFill) {
    // Each entry is the full list of contours for one Fill, the first having none at all.
    const std::vector<std::vector<Contour>> nothing = {
        {},
        {{{1, 1}, {5, 5}}},                     // too few points
        {{{0, 3}, {9, 3}, {4, 3}}},             // flat
        {{{0, 0}, {NAN, 4}, {INFINITY, 8}}},    // not finite
        {{{-20, -20}, {-10, -20}, {-15, -5}}},  // beside the picture
    };
    for (std::size_t i = 0; i < nothing.size(); ++i) {
        engine::RasterImage ours(12, 12);
        ours.Fill(nothing[i], Brush{});
        // Alpha alone is enough to look at: a fill that touched a pixel would have raised it from
        // 0.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) ASSERT_EQ(ours.PixelAt(x, y).a, 0.0f) << "outline " << i;
    }
}

}  // namespace
