#pragma once
#include "engine/math/Vec2.h"

#include <string>
#include <vector>

namespace engine {

/// Shape checks run before any shape reaches Box2D, which asserts on
/// polygons that are concave, have more than 8 vertices or no area, and on
/// chains with coincident points. Content checks may call them directly.
namespace ShapeCheck {

/// Polygons with more vertices are split.
constexpr int kMaxPolygonVertices = 8;
/// Points closer than this are one point.
constexpr float kWeldDistance = 0.01f;  // twice Box2D's linear slop: safe after rounding far from the origin
/// Pieces with less area than this (square metres) are too small to simulate.
constexpr float kMinPieceArea = 1e-5f;

struct PolygonResult {
    /// Convex, counter-clockwise pieces of 3..8 vertices whose union is the
    /// polygon; empty when refused.
    std::vector<std::vector<Vec2>> pieces;
    /// Why the polygon was refused; empty when it was accepted.
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Accepts a simple polygon of any winding and vertex count; refuses fewer
/// than three distinct points, points on one line, outlines that cross
/// themselves, non-finite coordinates and shapes too small to simulate.
PolygonResult SplitPolygon(std::vector<Vec2> points);

struct PolylineResult {
    std::vector<Vec2> points;  ///< with coincident neighbours merged
    std::string error;
    bool ok() const { return error.empty(); }
};

/// An open line (chain or edges) or a closed loop, cleaned for Box2D.
PolylineResult CleanPolyline(std::vector<Vec2> points, bool loop);

/// Twice the signed area (positive counter-clockwise).
float SignedArea2(const std::vector<Vec2>& points);

}  // namespace ShapeCheck
}  // namespace engine
