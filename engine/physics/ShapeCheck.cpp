/*
 * Turns raw point lists into shapes fit for Box2D. SplitPolygon works in a fixed order: weld,
 * centre, drop collinear vertices, refuse crossing or empty outlines, turn counter-clockwise, then
 * keep the outline whole if it is small and convex, or cut it into triangles and merge those into
 * larger convex pieces. The convexity and ear tests read a positive cross product as a left turn,
 * so they hold only once the winding is fixed. CleanPolyline needs just the welding and a check of
 * point count and enclosed area. Nothing is kept between calls.
 */
#include "engine/physics/ShapeCheck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::ShapeCheck {
namespace {

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Twice the signed area of triangle o-a-b: positive when b lies left of the line from o to a, zero
// when all three are in line. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

/// Merges neighbours closer than the weld distance (and, for loops, the last
/// point onto the first).
std::vector<Vec2> Weld(const std::vector<Vec2>& in, bool loop) {
    std::vector<Vec2> out;
    // Distance is measured from the last point kept, not the last one read, so a slow run of
    // points is thinned rather than swallowed: x = 0, 0.006, 0.012 keeps 0 and 0.012.
    for (Vec2 p : in)
        if (out.empty() || Vec2::Distance(out.back(), p) >= kWeldDistance) out.push_back(p);
    if (loop)
        while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) < kWeldDistance) out.pop_back();
    return out;
}

/// Drops vertices that lie on the line through their neighbours.
std::vector<Vec2> DropCollinear(std::vector<Vec2> pts) {
    bool changed = true;
    // Removing a vertex gives its neighbours a new line to lie on, so passes repeat until one
    // removes nothing.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            // A base this short means the outline runs out to b and straight back; testing it
            // first also avoids dividing by nearly zero.
            float len = Vec2::Distance(a, c);
            // Distance of b from the line a-c, against a small absolute tolerance.
            if (len < kWeldDistance || std::fabs(Cross(a, b, c)) / len < 1e-4f) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // At i = 0 this wraps round and the loop's ++i brings it back to 0, so the vertex
                // that moved into the gap is tested next.
                --i;
            }
        }
    }
    return pts;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // d1 and d2 tell which side of line c-d the points a and b are on, d3 and d4 the same for c
    // and d about a-b. A proper crossing needs opposite signs in both pairs.
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {  // r on p-q, given collinear
        return std::min(p.x, q.x) - 1e-6f <= r.x && r.x <= std::max(p.x, q.x) + 1e-6f &&
               std::min(p.y, q.y) - 1e-6f <= r.y && r.y <= std::max(p.y, q.y) + 1e-6f;
    };
    const float eps = 1e-9f;
    // Touching counts as crossing: for (0,0)-(2,0) and (1,0)-(1,1), d3 is 0 and c lies within a-b,
    // so the result is true.
    if (std::fabs(d1) < eps && onSegment(c, d, a)) return true;
    if (std::fabs(d2) < eps && onSegment(c, d, b)) return true;
    if (std::fabs(d3) < eps && onSegment(a, b, c)) return true;
    if (std::fabs(d4) < eps && onSegment(a, b, d)) return true;
    return false;
}

bool SelfIntersects(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a vertex by construction.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

bool IsConvex(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    // Demands a strict left turn at each vertex, so a clockwise or flat corner fails. Turns alone
    // cannot tell a star that winds twice from a convex outline; SplitPolygon rules out crossings
    // beforehand.
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) return false;
    return true;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // The border counts as inside, so a vertex that merely touches a candidate ear blocks it. The
    // triangle must be counter-clockwise.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

/// Ear clipping of a simple counter-clockwise polygon into triangles of indices.
std::vector<std::vector<int>> Triangulate(const std::vector<Vec2>& p) {
    // idx is the outline still to be cut. Each ear takes its tip b out of it, so 5 vertices end as
    // 3 triangles.
    std::vector<int> idx(p.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::vector<std::vector<int>> tris;
    std::size_t guard = 0;
    while (idx.size() > 3 && guard++ < p.size() * p.size() + 10) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            if (Cross(p[a], p[b], p[c]) <= 0) continue;  // reflex or flat
            bool empty = true;
            for (int k : idx) {
                if (k == a || k == b || k == c) continue;
                if (PointInTriangle(p[k], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // No ear was found; the empty result makes SplitPolygon refuse the shape.
        if (!clipped) return {};
    }
    if (idx.size() == 3) tris.push_back(idx);
    return tris;
}

std::vector<Vec2> ToPoints(const std::vector<Vec2>& p, const std::vector<int>& poly) {
    std::vector<Vec2> out;
    for (int i : poly) out.push_back(p[static_cast<std::size_t>(i)]);
    return out;
}

/// Hertel-Mehlhorn: joins pieces across shared diagonals while the union
/// stays convex and within the vertex limit.
void MergePieces(const std::vector<Vec2>& p, std::vector<std::vector<int>>& polys) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < polys.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < polys.size() && !merged; ++j) {
                auto& P = polys[i];
                auto& Q = polys[j];
                for (std::size_t a = 0; a < P.size() && !merged; ++a) {
                    // Both pieces run counter-clockwise, so a shared diagonal appears as u-v in P
                    // and as v-u in Q.
                    int u = P[a], v = P[(a + 1) % P.size()];
                    auto it = std::find(Q.begin(), Q.end(), v);
                    if (it == Q.end()) continue;
                    std::size_t b = static_cast<std::size_t>(it - Q.begin());
                    if (Q[(b + 1) % Q.size()] != u) continue;
                    // P from v round to u, then Q's vertices strictly between u and v.
                    std::vector<int> m;
                    // With P = {0,1,2} and Q = {0,2,3} the shared edge is 2-0, and m becomes
                    // {0,1,2} followed by 3.
                    for (std::size_t k = 0; k < P.size(); ++k) m.push_back(P[(a + 1 + k) % P.size()]);
                    for (std::size_t k = 2; k < Q.size(); ++k) m.push_back(Q[(b + k) % Q.size()]);
                    if (static_cast<int>(m.size()) > kMaxPolygonVertices) continue;
                    if (!IsConvex(ToPoints(p, m))) continue;
                    P = std::move(m);
                    // j is greater than i, so P stays valid here; the search then starts afresh,
                    // as the indices have shifted.
                    polys.erase(polys.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
    }
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& p) {
    float a = 0;
    // Shoelace sum over the edges, closing edge included: the unit square taken counter-clockwise
    // gives 2.
    for (std::size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return a;
}

PolygonResult SplitPolygon(std::vector<Vec2> points) {
    PolygonResult r;
    // Must come before welding, where a NaN distance fails the comparison and the point would
    // vanish unnoticed.
    for (Vec2 q : points)
        if (!Finite(q)) {
            r.error = "a point is not a finite number";
            return r;
        }
    auto p = Weld(points, true);
    if (p.size() < 3) {
        r.error = "it has fewer than 3 distinct points";
        return r;
    }
    // Centre on the centroid of the points: keeps the area sums precise far
    // from the origin.
    Vec2 c{};
    for (Vec2 q : p) c += q;
    c = c / static_cast<float>(p.size());
    for (Vec2& q : p) q -= c;
    p = DropCollinear(std::move(p));
    if (p.size() < 3) {
        r.error = "its points lie on one line";
        return r;
    }
    if (SelfIntersects(p)) {
        r.error = "its outline crosses itself";
        return r;
    }
    if (std::fabs(SignedArea2(p)) * 0.5f < kMinPieceArea) {
        r.error = "it has no area to speak of";
        return r;
    }
    if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<std::vector<int>> polys;
    if (static_cast<int>(p.size()) <= kMaxPolygonVertices && IsConvex(p)) {
        polys.push_back({});
        for (int i = 0; i < static_cast<int>(p.size()); ++i) polys.back().push_back(i);
    } else {
        polys = Triangulate(p);
        if (polys.empty()) {
            r.error = "it cannot be split into convex pieces";
            return r;
        }
        MergePieces(p, polys);
    }
    for (auto& poly : polys) {
        auto piece = DropCollinear(Weld(ToPoints(p, poly), true));
        // Slivers are left out without refusing the whole shape, unless no piece remains.
        if (piece.size() < 3 || SignedArea2(piece) * 0.5f < kMinPieceArea) continue;  // a sliver
        // Undoes the centring, so pieces come back in the caller's coordinates.
        for (Vec2& q : piece) q += c;
        r.pieces.push_back(std::move(piece));
    }
    if (r.pieces.empty()) r.error = "it is too small to simulate";
    return r;
}

PolylineResult CleanPolyline(std::vector<Vec2> points, bool loop) {
    PolylineResult r;
    for (Vec2 q : points)
        if (!Finite(q)) {
            r.error = "a point is not a finite number";
            return r;
        }
    r.points = Weld(points, loop);
    const std::size_t need = loop ? 3 : 2;
    if (r.points.size() < need) {
        r.error = "it has fewer than " + std::to_string(need) + " distinct points";
        // A refused line hands out no points, only the error.
        r.points.clear();
    } else if (loop && std::fabs(SignedArea2(r.points)) * 0.5f < kMinPieceArea) {
        r.error = "its loop encloses no area";
        r.points.clear();
    }
    return r;
}

}  // namespace engine::ShapeCheck
