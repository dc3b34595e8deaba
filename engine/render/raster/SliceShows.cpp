#include "engine/render/raster/SliceShows.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::array<SliceShown, 9> NineSliceShows(const std::vector<std::uint32_t>& pixels, int w, int h, const float xs[4],
                                         const float ys[4]) {
    std::array<SliceShown, 9> shown{};
    if (w <= 0 || h <= 0 || pixels.size() < std::size_t(w) * h) return shown;
    // A sample at texel coordinate t reads texels floor(t - 0.5) and the next:
    // texels a..b-1 are read only by samples in a - 0.5 .. b + 0.5. A texel
    // more each side leaves room for the rasteriser's rounding.
    auto fraction = [](float at, float from, float to) {
        return to > from ? std::clamp((at - from) / (to - from), 0.0f, 1.0f) : 0.0f;
    };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int x0 = std::max(0, int(std::floor(xs[col])) - 1), x1 = std::min(w, int(std::ceil(xs[col + 1])) + 1);
            const int y0 = std::max(0, int(std::floor(ys[row])) - 1), y1 = std::min(h, int(std::ceil(ys[row + 1])) + 1);
            int a = x1, b = x0, c = y1, d = y0;  // the texels not clear: a..b-1 by c..d-1
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if ((pixels[std::size_t(y) * w + x] >> 24) != 0) {
                        a = std::min(a, x), b = std::max(b, x + 1);
                        c = std::min(c, y), d = std::max(d, y + 1);
                    }
            SliceShown& s = shown[std::size_t(row) * 3 + col];
            if (a >= b) {
                s = {0, 0, 0, 0};
                continue;
            }
            s.u0 = fraction(float(a) - 1, xs[col], xs[col + 1]);
            s.u1 = fraction(float(b) + 1, xs[col], xs[col + 1]);
            s.v0 = fraction(float(c) - 1, ys[row], ys[row + 1]);
            s.v1 = fraction(float(d) + 1, ys[row], ys[row + 1]);
        }
    return shown;
}

}  // namespace engine
