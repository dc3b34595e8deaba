// The sprite painter against SDL_image's SVG rasteriser on the same
// outlines: time per picture, and how far each one's edge pixels are from
// the exact coverage (mean and largest error of alpha, 0..255).
#include "engine/render/raster/RasterImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Draws the same outlines through two rasterisers and scores both against a sampled reference. An
// outline goes either straight to the painter or through SVG text to SDL_image, and both paths end
// as tightly packed RGBA bytes of kSize by kSize pixels. Coverage builds the reference from
// Winding, and EdgeError compares it with the alpha bytes. The scoring runs once after the timed
// loop, so it adds nothing to the measured time.
constexpr int kSize = 256;

struct Shape {
    const char* name;
    std::function<std::vector<engine::Contour>()> outline;
};

const Shape kShapes[] = {
    {"disc", [] { return std::vector<engine::Contour>{engine::EllipseContour(128, 128, 100, 100)}; }},
    {"star", [] { return std::vector<engine::Contour>{engine::StarContour(128, 128, 115, 45, 5, 90)}; }},
    {"rounded_plate", [] { return std::vector<engine::Contour>{engine::RectContour(28.3f, 58.6f, 200, 140, 24)}; }},
};

std::string Svg(const std::vector<engine::Contour>& contours) {
    std::string d;
    for (auto& c : contours) {
        // The first point of a contour becomes a move and the later ones lines; the Z then closes
        // the contour, as Winding does by wrapping its index.
        for (std::size_t i = 0; i < c.size(); ++i)
            d += (i ? " L" : " M") + std::to_string(c[i].x) + " " + std::to_string(c[i].y);
        d += " Z";
    }
    // Width and height equal the size Theirs asks for, so the outline is not rescaled, and the
    // nonzero rule matches the test Coverage applies to Winding.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kSize) + "\" height=\"" +
           std::to_string(kSize) + "\"><path fill=\"#ffffff\" fill-rule=\"nonzero\" d=\"" + d + "\"/></svg>";
}

std::vector<std::uint8_t> Ours(const std::vector<engine::Contour>& contours) {
    engine::RasterImage image(kSize, kSize);
    engine::Brush white;
    image.Fill(contours, white);
    return image.ToRgba8();
}

std::vector<std::uint8_t> Theirs(const std::string& svg) {
    // The stream reads the string's own memory without copying it, so svg has to outlive rw.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, kSize, kSize);
    SDL_RWclose(rw);
    std::vector<std::uint8_t> out;
    if (!s) return out;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    out.resize(std::size_t(kSize) * kSize * 4);
    // Rows are copied one at a time because a surface's pitch may be larger than its 1024 bytes of
    // pixels.
    for (int y = 0; y < kSize; ++y)
        std::memcpy(&out[std::size_t(y) * kSize * 4], static_cast<std::uint8_t*>(c->pixels) + y * c->pitch, kSize * 4);
    SDL_FreeSurface(c);
    return out;
}

// Counts signed crossings of a ray going from the point towards +x. For the square (0,0), (2,0),
// (2,2), (0,2) and the point (1,1), the edge at x = 2 gives cross = 2 and adds one, while the edge
// at x = 0 lies behind the point and adds nothing, so the result is 1.
int Winding(const std::vector<engine::Contour>& contours, float x, float y) {
    int w = 0;
    for (auto& c : contours)
        for (std::size_t i = 0; i < c.size(); ++i) {
            auto a = c[i], b = c[(i + 1) % c.size()];
            float cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
            // One end of the y range is inclusive and the other exclusive, so a vertex shared by
            // two edges is not counted twice and horizontal edges never count.
            if (a.y <= y && b.y > y && cross > 0) ++w;
            else if (a.y > y && b.y <= y && cross < 0) --w;
        }
    return w;
}

// The exact share of each pixel inside the outline, from 16 x 16 samples;
// -1 for pixels wholly inside or outside (their corners agree).
std::vector<float> Coverage(const std::vector<engine::Contour>& contours) {
    std::vector<float> out(std::size_t(kSize) * kSize, -1);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            bool a = Winding(contours, x, y) != 0, b = Winding(contours, x + 1, y) != 0,
                 c = Winding(contours, x, y + 1) != 0, d = Winding(contours, x + 1, y + 1) != 0;
            if (a == b && b == c && c == d) continue;
            int inside = 0;
            for (int j = 0; j < 16; ++j)
                for (int i = 0; i < 16; ++i) inside += Winding(contours, x + (i + 0.5f) / 16, y + (j + 0.5f) / 16) != 0;
            // With 128 of the 256 samples inside, the share is 0.5, which EdgeError compares with
            // an alpha of 127.5.
            out[std::size_t(y) * kSize + x] = inside / 256.0f;
        }
    return out;
}

void EdgeError(benchmark::State& state, const std::vector<std::uint8_t>& rgba, const std::vector<float>& exact) {
    double sum = 0, worst = 0;
    int n = 0;
    for (std::size_t i = 0; i < exact.size(); ++i) {
        // Skips the -1 marks, so flat interior and empty pixels do not dilute the mean.
        if (exact[i] < 0) continue;
        double e = std::abs(rgba[i * 4 + 3] - exact[i] * 255.0);
        sum += e;
        worst = std::max(worst, e);
        ++n;
    }
    state.counters["edge_px"] = n;
    state.counters["mean_err"] = n ? sum / n : 0;
    state.counters["max_err"] = worst;
}

void BM_OurPainter(benchmark::State& state) {
    const auto& shape = kShapes[state.range(0)];
    state.SetLabel(shape.name);
    for (auto _ : state) benchmark::DoNotOptimize(Ours(shape.outline()));
    EdgeError(state, Ours(shape.outline()), Coverage(shape.outline()));
}
// The arguments index kShapes; a new shape needs a wider range here and in the SVG benchmark.
BENCHMARK(BM_OurPainter)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_SdlImageSvg(benchmark::State& state) {
    const auto& shape = kShapes[state.range(0)];
    state.SetLabel(shape.name);
    // The timing covers writing the SVG text, parsing it and converting the surface, not
    // rasterising alone.
    for (auto _ : state) benchmark::DoNotOptimize(Theirs(Svg(shape.outline())));
    EdgeError(state, Theirs(Svg(shape.outline())), Coverage(shape.outline()));
}
BENCHMARK(BM_SdlImageSvg)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
