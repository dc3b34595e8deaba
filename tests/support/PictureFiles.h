#pragma once
// Picture files as a picture host serves them, made for the tests: PNG,
// JPEG and BMP bytes of a test pattern, and PNG bytes whose header
// declares another size than the picture has.
#include "engine/resources/Picture.h"
#include "tests/support/RunGame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace testing_support {

/// A w x h picture: red rising to the right, green to the top, opaque.
inline engine::Picture Pattern(int w, int h) {
    engine::Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1)),
                              static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1)), 40, 255});
    return p;
}

/// One colour all over.
inline engine::Picture Plain(int w, int h, engine::Color32 c) { return engine::Picture(w, h, c); }

inline std::string PngBytes(const engine::Picture& p) {
    auto png = p.EncodePng();
    return std::string(png.begin(), png.end());
}

/// The picture saved by SDL as JPEG (`jpeg` true) or BMP.
inline std::string SdlBytes(const engine::Picture& p, bool jpeg) {
    auto rgba = p.Rgba8TopDown();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), p.width(), p.height(), 32, p.width() * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    auto dir = TempDir("picture-file");
    auto file = (dir / (jpeg ? "p.jpg" : "p.bmp")).string();
    const int saved = jpeg ? IMG_SaveJPG(s, file.c_str(), 95) : SDL_SaveBMP(s, file.c_str());
    SDL_FreeSurface(s);
    std::string bytes = saved == 0 ? ReadFile(file) : std::string();
    std::filesystem::remove_all(dir);
    return bytes;
}

/// PNG bytes whose header says w x h, whatever the picture inside is.
inline std::string PngDeclaring(const engine::Picture& p, std::uint32_t w, std::uint32_t h) {
    std::string bytes = PngBytes(p);
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xFF);
        bytes[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xFF);
    }
    return bytes;
}

}  // namespace testing_support
