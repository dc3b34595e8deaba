#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/raster/RasterImage.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
struct xml_parse_result;
}  // namespace pugi

namespace engine {

class RowBands;

/// What is known of a named sprite without drawing it.
struct SpriteInfo {
    std::string name;
    std::string collection;
    int width = 32, height = 32;   ///< canvas pixels
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};         ///< fraction of the canvas from its top-left corner
    float border[4] = {0, 0, 0, 0}; ///< nine-patch insets in canvas pixels: left, top, right, bottom
    bool placeholder = false;       ///< the name is not in the catalogue

    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

/// The game's sprites, by name, from vector descriptions in `data/sprites/*.xml`.
///
/// A file is `<sprites collection="NAME" ppu="100">` holding `<sprite>`
/// elements. A sprite has a name, a canvas (`w`, `h` in pixels), optional
/// `pivot="0.5,0.5"` (fractions from the top-left), `ppu` and nine-patch
/// `border="l,t,r,b"`, and draws, in order, shapes in canvas pixels (y down):
/// `rect` (x y w h r), `circle` (cx cy r), `ellipse` (cx cy rx ry),
/// `polygon`/`polyline` (points="x,y x,y ..."), `line` (x1 y1 x2 y2),
/// `star` (cx cy r r2 n rot), `group`, `use sprite="other"`,
/// `tint color=".."` (multiplies what is drawn so far), `damage level=".."`
/// (cracks and soot) and `levelmarks value=".." x y size` (gold stars).
/// Shapes take `fill`, `stroke`, `stroke-width`, `opacity`, `dx`, `dy`, `rot`
/// (degrees about `ox`,`oy`), `blend="atop"` (only over what is drawn),
/// `when="expr"` and `repeat="expr"` (with the counter `i`).
/// Paints: `#rgb[a]`, `#rrggbb[aa]`, `none`, `linear(#a,#b[,degrees])`,
/// `radial(#a,#b)`, `pick(expr,#a,#b,...)`.
///
/// A name may hold numbered parts, `{VAR:lo-hi}`: `truck_body{L:0-5}.{D:0-2}`
/// answers every name from truck_body0.0 to truck_body5.2, and its shapes use
/// L and D in numbers (any numeric attribute is an expression), so each level
/// and damage state has its own look without being drawn by hand.
class SpriteCatalogue {
public:
    SpriteCatalogue();
    ~SpriteCatalogue();
    SpriteCatalogue(SpriteCatalogue&&) noexcept;
    SpriteCatalogue& operator=(SpriteCatalogue&&) noexcept;

    /// Loads every .xml file of the folder; a bad file is logged and skipped.
    void LoadFolder(const std::filesystem::path& dir);
    /// Loads one description; false (and a log line) when it is malformed.
    bool LoadText(std::string_view xml, std::string_view origin);

    /// The name is in the catalogue (as a sprite or through a numbered family).
    bool Has(std::string_view name) const;
    /// The same within one collection; an empty collection means any.
    bool Has(std::string_view collection, std::string_view name) const;
    /// Facts of the sprite; for an unknown name, the placeholder's (logged once).
    const SpriteInfo& Info(std::string_view name) const;
    /// Draws the sprite at `scale` times its canvas size; unknown names give
    /// the magenta checker. Several threads may paint at once.
    RasterImage Paint(std::string_view name, float scale = 1) const;
    /// The same picture as straight RGBA bytes (each pixel R | G << 8 |
    /// B << 16 | A << 24 read as a little-endian word), what Paint(...).ToRgba8()
    /// gives; a large sprite is painted a band of rows at a time, so its
    /// painting needs a band's working memory, not the whole picture's.
    std::vector<std::uint32_t> PaintPixels(std::string_view name, float scale, int& width, int& height) const;
    /// The size of the picture PaintPixels gives a sprite the catalogue has.
    void PaintedSize(std::string_view name, float scale, int& width, int& height) const;
    /// Only the rows `top` to `top + rows` of that picture, with its very
    /// bytes, into `out` (width times rows pixels): a large sprite of which
    /// only a part is shown is painted there alone, a band at a time.
    void PaintRows(std::string_view name, float scale, int top, int rows, std::uint32_t* out) const;
    /// The most pixels painted at once (a band's working memory is 16 bytes each).
    static constexpr std::size_t kBandPixels = std::size_t(1) << 18;
    /// What a description's numbers are held to, each mend logged once: the
    /// pixels a world unit, a node's repeat count, and the shapes one
    /// painting brushes in all (repeats inside repeats multiply). A sprite's
    /// w and h outside 1..4096 leave it out.
    static constexpr float kMinPixelsPerUnit = 1, kMaxPixelsPerUnit = 4096;
    static constexpr int kMaxRepeat = 256;
    static constexpr int kMaxShapes = 100000;
    /// PaintPixels shares a picture of more pixels than this out among the
    /// painting threads (RowBands::Painters), in bands of equal rows, four a
    /// thread (of eight rows at the least).
    static constexpr std::size_t kSpreadPixels = std::size_t(1) << 16;

    /// Every sprite and family name as written, and the collections.
    std::vector<std::string> Names() const;
    std::vector<std::string> Collections() const;

    /// The process's catalogue, read from `<data>/sprites` on first use (and
    /// again when the data folder changes).
    static SpriteCatalogue& Shared() {
        // Asked for on every sprite drawn or measured: loaded, and the data
        // folder not set since, it is at hand.
        if (s_shared_ && s_shared_->dirChangesSeen_ == Resources::DataDirChanges()) return *s_shared_;
        return LoadShared();
    }
    /// Starts reading `<data>/sprites` on a thread of its own, for the first
    /// Shared() to take in (nothing when it is read or being read already).
    static void Preload();
    /// Grows whenever sprites are loaded (the folder read anew, a description
    /// added): SpriteInfo references taken before may be out of date.
    std::uint64_t loads() const { return loads_; }

private:
public:
    struct Def;
    struct Binding;
    struct ParsedFolder;

private:
    /// Takes in a folder ParseFolder read, in its files' order.
    void TakeIn(ParsedFolder& folder);
    /// Takes in a parsed description (what LoadText does after parsing).
    bool Adopt(std::unique_ptr<pugi::xml_document> doc, const pugi::xml_parse_result& result, std::string_view origin);
    /// PaintRows in bands of at most `mostRows` rows, shared out among `threads`.
    void PaintBands(std::string_view name, float scale, int top, int rows, std::uint32_t* out, int mostRows,
                    RowBands& threads) const;
    const Def* Resolve(std::string_view name, std::string_view collection, Binding* out) const;
    void PaintNode(RasterImage& img, const pugi::xml_node& node, Binding& b, float scale, int depth) const;
    void PaintChildren(RasterImage& img, const pugi::xml_node& node, Binding& b, float scale, int depth) const;

    std::vector<std::unique_ptr<pugi::xml_document>> docs_;
    std::vector<std::unique_ptr<Def>> defs_;
    std::map<std::string, std::vector<const Def*>, std::less<>> exact_;
    std::vector<const Def*> families_;
    /// Painting may run on several threads at once: the facts and warnings
    /// remembered on the way are kept under this lock.
    /// Each catalogue keeps its own lock when moved.
    struct CacheLock {
        std::mutex m;
        CacheLock() = default;
        CacheLock(CacheLock&&) noexcept {}
        CacheLock& operator=(CacheLock&&) noexcept { return *this; }
    };
    mutable CacheLock cacheLock_;
    mutable std::map<std::string, SpriteInfo, std::less<>> infoCache_;
    mutable std::set<std::string, std::less<>> warned_;
    /// The names skipped sprites began with (before their first number),
    /// each with its file's log subject.
    std::map<std::string, std::string, std::less<>> skippedPrefixes_;
    const std::string* SkippedFileOf(std::string_view name) const;
    SpriteInfo placeholder_;
    std::filesystem::path loadedFrom_;
    std::uint64_t loads_ = 0;
    std::uint64_t dirChangesSeen_ = 0;

    /// Shared() the first time and after the data folder was set.
    static SpriteCatalogue& LoadShared();
    static inline SpriteCatalogue* s_shared_ = nullptr;
};

}  // namespace engine
