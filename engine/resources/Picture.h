#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One 8-bit RGBA pixel, straight (not premultiplied) alpha.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

/// A picture made or changed pixel by pixel at run time (downloaded avatars,
/// wipes between them, screenshots). Pixel (0, 0) is the bottom-left corner,
/// as in a texture. Changes reach the screen at the next Apply(), which is the
/// upload; a widget showing the picture redraws when version() changes.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    /// Outside the picture: a clear pixel.
    Color32 GetPixel(int x, int y) const;
    /// Outside the picture: ignored.
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    /// Copies every pixel of a picture of the same size; false otherwise.
    bool CopyPixels(const Picture& from);
    /// The picture at another size: each new pixel the average of the old
    /// pixels it covers (the nearest one when it covers less than one). An
    /// empty picture, or a size below 1, gives an empty picture.
    Picture Resized(int width, int height) const;

    /// Marks the pixels as uploaded: whoever shows the picture redraws it.
    void Apply() { version_ = NextVersion(); }
    /// Unique among all pictures: a new picture never repeats an old one's.
    std::uint64_t version() const { return version_; }

    /// Bytes R G B A per pixel, rows from top to bottom (PNG and texture order).
    std::vector<std::uint8_t> Rgba8TopDown() const;
    static Picture FromRgba8TopDown(int width, int height, const std::uint8_t* bytes);

    /// The largest side Decode takes: downloaded pictures are avatars, and a
    /// header claiming more would have the decoder allocate for it.
    static constexpr int kMaxDecodedSide = 4096;
    /// What one Decode took of its bytes and made of them, and why it
    /// refused them: the decoders never read past the end of their bytes.
    struct DecodeReport {
        std::size_t bytesRead = 0;
        int rowsDecoded = 0;  // an interlaced PNG's rows count once a pass
        int scans = 0;        // of a JPEG
        std::string why;      // empty when the picture decoded
        std::string warning;  // what the decoder warned of (the first, and how many more)
    };
    /// PNG or JPEG bytes; nothing for data that is not a whole picture, or
    /// one larger than maxSide a side (logged past kMaxDecodedSide). What
    /// the PNG decoder warns of is one log line a picture. The
    /// work is bounded by the bytes and that size; any thread may decode.
    static std::optional<Picture> Decode(const std::vector<unsigned char>& bytes, DecodeReport* report = nullptr,
                                         int maxSide = kMaxDecodedSide);
    /// RGBA PNG bytes, written fast (engine/render/raster/PngWriter.h);
    /// nothing for an empty picture.
    std::vector<unsigned char> EncodePng() const;
    /// False, with a log line, when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0, height_ = 0;
    std::vector<Color32> pixels_;  // rows top to bottom
    static std::uint64_t NextVersion();
    std::uint64_t version_ = NextVersion();
};

}  // namespace engine
