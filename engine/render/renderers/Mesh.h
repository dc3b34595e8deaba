#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"

#include <vector>

namespace engine {

/// A run-time mesh in its object's space: vertices with optional texture
/// coordinates and colours, and triangles as index triples.
struct Mesh {
    std::vector<Vec2> vertices;
    std::vector<Vec2> uv;         ///< empty, or one per vertex (0..1, v from the texture's top)
    std::vector<Color> colors;    ///< empty, or one per vertex
    std::vector<int> triangles;

    void Clear() {
        vertices.clear();
        uv.clear();
        colors.clear();
        triangles.clear();
    }
    /// Indices in range and a whole number of triangles.
    bool Valid() const {
        if (triangles.size() % 3 != 0) return false;
        if (!uv.empty() && uv.size() != vertices.size()) return false;
        if (!colors.empty() && colors.size() != vertices.size()) return false;
        for (int i : triangles)
            if (i < 0 || i >= static_cast<int>(vertices.size())) return false;
        return true;
    }
};

}  // namespace engine
