#include "engine/render/raster/PartialTexture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// The held rectangle grows in steps of this many texels, so drawings that
// reach a little further each time do not repaint each time.
constexpr int kGrid = 64;

}  // namespace

PartialTexture::PartialTexture(int width, int height, Painter paint)
    : width_(std::max(0, width)), height_(std::max(0, height)), paint_(std::move(paint)) {}

void PartialTexture::Drop() {
    held_ = {};
    pixels_.reset();
}

void PartialTexture::Cover(TexelRect r) {
    r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width_ - 1), std::min(r.y1, height_ - 1)};
    if (r.empty() || held_.Contains(r)) return;
    TexelRect want{r.x0 / kGrid * kGrid, r.y0 / kGrid * kGrid, std::min(width_ - 1, (r.x1 / kGrid + 1) * kGrid - 1),
                   std::min(height_ - 1, (r.y1 / kGrid + 1) * kGrid - 1)};
    const bool had = !held_.empty();
    if (had) {
        want = {std::min(want.x0, held_.x0), std::min(want.y0, held_.y0), std::max(want.x1, held_.x1),
                std::max(want.y1, held_.y1)};
        // New columns repaint every row held: once, for the whole width,
        // so a picture scrolled along is not repainted at every step.
        if (want.x0 != held_.x0 || want.x1 != held_.x1) want.x0 = 0, want.x1 = width_ - 1;
    }
    const int w = want.width(), h = want.height();
    std::unique_ptr<std::uint32_t[]> grown(new std::uint32_t[std::size_t(w) * h]);
    // Rows held already with the same columns are copied; the others are
    // painted (a painted row is always whole, so new columns mean new rows).
    const bool sameColumns = had && held_.x0 == want.x0 && held_.x1 == want.x1;
    auto kept = [&](int y) { return sameColumns && y >= held_.y0 && y <= held_.y1; };
    const bool wholeRows = want.x0 == 0 && want.x1 == width_ - 1;
    const int chunkRows = std::max(1, static_cast<int>(kChunkPixels / std::size_t(std::max(1, width_))));
    std::vector<std::uint32_t> scratch;
    for (int y = want.y0; y <= want.y1;) {
        std::uint32_t* to = grown.get() + std::size_t(y - want.y0) * w;
        if (kept(y)) {
            std::memcpy(to, pixels_.get() + std::size_t(y - held_.y0) * held_.width(), std::size_t(w) * 4);
            ++y;
            continue;
        }
        int rows = 1;
        while (rows < chunkRows && y + rows <= want.y1 && !kept(y + rows)) ++rows;
        if (wholeRows) {
            paint_(y, rows, to);
        } else {
            scratch.resize(std::size_t(rows) * width_);
            paint_(y, rows, scratch.data());
            for (int k = 0; k < rows; ++k)
                std::memcpy(to + std::size_t(k) * w, scratch.data() + std::size_t(k) * width_ + want.x0,
                            std::size_t(w) * 4);
        }
        y += rows;
    }
    pixels_ = std::move(grown);
    held_ = want;
}

}  // namespace engine
