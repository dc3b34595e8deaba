#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

/// The part of one piece of a nine-patch that can change a pixel when drawn
/// blended, as fractions of the piece's width and height: outside it, a
/// linearly filtered sample reads clear texels alone. A ring's side keeps
/// only its stroke; a piece of clear texels alone keeps nothing.
struct SliceShown {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    bool none() const { return u1 <= u0 || v1 <= v0; }
};

/// What each piece of a nine-patch shows, row by row from the top-left:
/// `pixels` are w x h straight RGBA texels (alpha in the top byte), cut at
/// the texel positions xs and ys (0, left border, right border, w; the same
/// down). However a piece is stretched, a sample reads the texels of the
/// piece and one around it, so those decide.
std::array<SliceShown, 9> NineSliceShows(const std::vector<std::uint32_t>& pixels, int w, int h, const float xs[4],
                                         const float ys[4]);

}  // namespace engine
