/*
 * Decodes an image file into tightly packed RGBA bytes and measures how far two such pictures
 * differ, so that a drawn picture can be held against a stored one.
 */
#pragma once
// Reads PNG pictures for the screenshot tests.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  ///< straight RGBA rows, top to bottom
    // Width 4 and pixel (1, 2) give byte (2 * 4 + 1) * 4 = 36, its red; x and y must lie inside
    // the picture.
    const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// On false, `out` is left as it was.
inline bool LoadPng(const std::string& path, Picture& out) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    out.width = c->w;
    out.height = c->h;
    out.rgba.resize(std::size_t(c->w) * c->h * 4);
    // Row by row, since a surface's pitch may be wider than w * 4, while rgba has no padding.
    for (int y = 0; y < c->h; ++y)
        std::memcpy(&out.rgba[std::size_t(y) * c->w * 4], static_cast<std::uint8_t*>(c->pixels) + y * c->pitch, c->w * 4);
    SDL_FreeSurface(c);
    return true;
}

/// Share of pixels whose largest channel difference exceeds `tolerance`.
inline double DifferingShare(const Picture& a, const Picture& b, int tolerance) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        // Alpha is not compared. Differences of 3, 30 and 5 give d = 30, which counts at tolerance
        // 24; exactly 24 does not.
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
        if (d > tolerance) ++differing;
    }
    return double(differing) / double(a.rgba.size() / 4);
}

}  // namespace testing_support
