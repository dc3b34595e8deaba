#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/raster/CoverGrid.h"
#include "engine/render/raster/PartialTexture.h"
#include "engine/render/raster/RoundShape.h"
#include "engine/render/raster/SliceShows.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/render/raster/TextureCells.h"
#include "engine/render/raster/TextureRows.h"
#include "engine/render/raster/TriangleBlit.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace engine {

/// A rectangle in screen pixels from the top-left corner.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

struct Vertex {
    Vec2 position;  ///< screen pixels
    Color color = Color::White();
    Vec2 uv;        ///< 0..1 across the texture
};

enum class TextAlign { Left, Center, Right };
enum class FontStyle { Regular, Bold };

/// Options of a sprite drawn into a rectangle.
struct SpriteDraw {
    Color tint = Color::White();
    bool flipX = false, flipY = false;
    float rotation = 0;     ///< degrees counter-clockwise about the rectangle's centre
    /// Texture window: offset and scale of the sprite's 0..1 area; outside it
    /// the sprite repeats (scrolling backgrounds).
    Vec2 uvOffset{0, 0}, uvScale{1, 1};
    /// Corner colours (top-left, top-right, bottom-left, bottom-right)
    /// multiplied with the tint, for gradients.
    Color corners[4] = {Color::White(), Color::White(), Color::White(), Color::White()};
};

/// Everything drawn goes through here: SDL's renderer, in screen pixels from
/// the top-left. A window's renderer or an offscreen picture (screenshots,
/// headless runs) behave the same. Game code reaches it through RenderSystem.
class Graphics {
public:
    /// A window's renderer: accelerated with vsync, or SDL's software
    /// renderer when there is no GPU (logged once). Null when neither works.
    static std::unique_ptr<Graphics> ForWindow(SDL_Window* window, bool vsync);
    /// Asks, before the window is made, for a picture with no depth or
    /// stencil buffer: 2D drawing uses neither, and without them a software
    /// OpenGL (llvmpipe) fills opaque triangles on a path several times faster.
    /// Starts finding the font files meanwhile (FindFontFilesAhead).
    static void PrepareWindow();
    /// An offscreen RGBA picture drawn by SDL's software renderer; needs no display.
    static std::unique_ptr<Graphics> Offscreen(int width, int height);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int width() const;
    int height() const;
    bool offscreen() const { return surface_ != nullptr; }
    /// Makes the offscreen picture this size (no-op for a window).
    void Resize(int width, int height);

    /// Offscreen: textured triangles drawn by SDL's software renderer itself
    /// rather than straight into the picture (the same pixels, many times
    /// slower; tests and benchmarks compare the two).
    void SetSdlTriangles(bool on);
    /// Offscreen: how many threads draw the picture, each its own band of
    /// rows (the same pixels however many): 0, the default, as many as the
    /// shared set has (RowBands.h); 1 draws on the caller's thread alone.
    void SetDrawThreads(int threads) { drawThreads_ = threads; }
    /// A window: drawings wait for the frame's end (or until the picture is
    /// read, or SDL is reached through sdl()), and then whatever later
    /// unblended drawings paint over is left out, a triangle or a text at a
    /// time (CoverGrid.h). On by default; off, every drawing goes to SDL.
    void SetHiddenLeftOut(bool on) { hiddenLeftOut_ = on; }
    /// A window: how many triangles, texts and clears were left out so far as hidden.
    std::int64_t hiddenLeftOut() const { return hiddenCount_; }
    /// A window: how many drawings, partly painted over, were sent clipped
    /// to the rectangles of them that show.
    std::int64_t partedDrawings() const { return partedCount_; }

    /// Sprites come from this catalogue (the shared one unless set).
    void SetCatalogue(const SpriteCatalogue* catalogue);
    const SpriteCatalogue& catalogue() const;

    // -- drawing --
    void Clear(Color c);
    /// Limits drawing to a rectangle until the matching PopClip.
    void PushClip(RectF r);
    void PopClip();
    void FillRect(RectF r, Color c);
    void FillRectGradient(RectF r, Color top, Color bottom);
    /// A simple polygon (convex or not, no self-crossings), in any winding.
    void FillPolygon(std::span<const Vec2> points, Color c);
    void DrawPolyline(std::span<const Vec2> points, float width, Color c, bool closed = false);
    /// Coloured triangles, untextured or with a sprite as texture, painted
    /// for `spriteScale` screen pixels a canvas pixel (0: as much as the
    /// triangles stretch it).
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, std::string_view sprite = {},
                       float spriteScale = 1);
    /// A sprite stretched over a rectangle.
    void DrawSprite(std::string_view name, RectF dst, const SpriteDraw& opts = {});
    /// A sprite over any four corners: top-left, top-right, bottom-right, bottom-left.
    void DrawSpriteQuad(std::string_view name, const Vec2 corners[4], const SpriteDraw& opts = {});
    /// A nine-patch: the sprite's borders keep their size (times borderScale),
    /// the middle stretches.
    void DrawSliced(std::string_view name, RectF dst, Color tint = Color::White(), float borderScale = 1);
    /// Blended triangles over a texture made on this renderer (sdl()), in
    /// SDL's own vertices.
    void DrawTextureTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount);

    /// Size in pixels of a line of text at a pixel height.
    Vec2 MeasureText(std::string_view text, float pixelSize, FontStyle style = FontStyle::Regular);
    /// Draws text whose top edge is at `at.y`; `at.x` is its left, centre or right.
    void DrawText(std::string_view text, Vec2 at, float pixelSize, Color c, TextAlign align = TextAlign::Left,
                  FontStyle style = FontStyle::Regular);
    bool fontAvailable();

    // -- frames --
    /// Present the window's frame (nothing offscreen). A frame whose
    /// drawings are those of the frame the window shows, at the same size
    /// and with no picture made or changed meanwhile, is not drawn again:
    /// the window keeps showing it, and a still screen costs next to nothing.
    void Present();
    /// The next frame is drawn and presented whatever it holds (the window
    /// was uncovered, and what it showed may be gone).
    void PresentNextFrameWhole() { shownKnown_ = false; }
    /// Frames left as the window showed them.
    std::uint64_t framesShownAgain() const { return shownAgain_; }
    /// Frames of which only the rectangles that changed were drawn again,
    /// over the frame the window showed (see Present).
    std::uint64_t framesDrawnInPart() const { return drawnInPart_; }
    /// Pixels of the window drawn again over the frames presented so far: a
    /// frame drawn whole counts them all, one drawn in part its rectangles,
    /// one shown again none.
    std::uint64_t pixelsRepainted() const { return pixelsRepainted_; }
    /// Whether the window's picture is still the frame last presented when
    /// the next frame begins (tried once, when the window's renderer is
    /// made): only then can a frame be drawn in part.
    bool keepsShownFrame() const { return keepsShown_; }
    /// A window: each frame drawn in part is drawn again whole and the two
    /// pictures compared (slow; off by default, on when the environment has
    /// GRUMBOLD_CHECK_REPAINT=1). The whole one is presented.
    void SetRepaintCheck(bool on) { repaintCheck_ = on; }
    struct RepaintCheck {
        std::uint64_t frames = 0;          ///< frames compared
        std::uint64_t differingFrames = 0;
        std::uint64_t differingPixels = 0;
        int largestStep = 0;               ///< of a channel
    };
    const RepaintCheck& repaintCheck() const { return check_; }
    /// A window: counts the pixels the drawings sent to SDL fill, each
    /// triangle's area within its clip (a measure of the rasteriser's work;
    /// off by default, it costs a little per triangle).
    void SetFillCount(bool on) { countFill_ = on; }
    struct FillCount {
        std::uint64_t textured = 0, untextured = 0;  ///< pixels filled
        std::uint64_t blended = 0;                   ///< of those, blended
    };
    const FillCount& filled() const { return filled_; }
    /// A texture of the renderer's was made or its pixels changed: this
    /// frame's drawings of it count as changed even where they read the same
    /// (a texture made anew may even come back at a freed one's address).
    void NoteTextureMade(SDL_Texture* texture) {
        if (!surface_) texturesMade_.push_back(texture);
    }
    /// SDL's renderer, to make a texture or to change or destroy `texture`:
    /// the waiting drawings are sent first only when one of them draws
    /// `texture` (they must come out as it is now), so the frame can still be
    /// told apart from the one shown and drawn in part.
    SDL_Renderer* sdlToChange(SDL_Texture* texture);
    /// The current picture as straight RGBA bytes, rows top to bottom.
    std::vector<std::uint8_t> ReadPixels();
    /// Writes the current picture as PNG; false (and a log line) on failure.
    bool SavePng(const std::string& path);
    /// Offscreen: draws what waits to be drawn (the picture is read, a frame
    /// ends or SDL draws into it: each does this first).
    void Finish() { RunJobs(); }
    /// Drops cached text pictures not used for a while; call once a frame.
    void EndFrame();
    /// Bytes of sprite pixels held for drawing offscreen.
    std::size_t spriteBytes() const;
    /// Offscreen sprites of more pixels than this are painted only where drawn.
    static constexpr std::size_t kPartialSpritePixels = std::size_t(1) << 16;

    /// Offscreen triangles and rectangles wait as these until the picture
    /// is read or SDL draws into it, then are drawn in bands of rows.
    struct DrawJob {
        enum class Kind : std::uint8_t { Blit, Fill, Rect, Picture } kind = Kind::Fill;
        int top = 0, bottom = 0;  ///< the rows it can reach
        PixelClip clip;
        PixelSource texture;
        /// A rectangle's colour in the first; a picture's place and
        /// modulation too.
        BlitCorner corners[3];
        float rect[4] = {};
    };

    /// SDL's renderer, for drawing through SDL directly: what is waiting to
    /// be drawn is drawn first, and SDL's clip is the one pushed here.
    SDL_Renderer* sdl() {
        RunJobs();
        FlushWindow();
        return renderer_;
    }

private:
    Graphics() = default;
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;  ///< a window's renderer
        std::vector<std::uint32_t> pixels;  ///< offscreen: RGBA bytes, drawn by BlitTriangle
        /// Offscreen, a large sprite: painted only where it is drawn.
        std::unique_ptr<PartialTexture> partial;
        mutable std::uint64_t catalogueLoads = 0;  ///< the catalogue's loads() when it was made
        int width = 0, height = 0;
        bool opaque = false;  ///< a window's texture with no texel less than opaque
        std::vector<RowBand> bands;  ///< a window's texture, by v
        TexelCells cells;            ///< a window's texture, in blocks
        /// A window's round texture (a disc, a ring): the rings it is drawn
        /// as, in texture coordinates (RoundRings); none when it is not round.
        std::vector<RingPoint> roundBlended, roundOpaque;
        /// A window's nine-patch: what of each piece, row by row, can change
        /// a pixel (a glow's ring, not the clear texels inside it).
        std::array<SliceShown, 9> slices{};
        bool drawable() const { return texture || !pixels.empty() || partial; }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        std::vector<std::uint32_t> pixels;  ///< offscreen: RGBA bytes, drawn by BlitPicture
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    /// Sprites are painted at scales this many steps an octave apart.
    static constexpr int kScaleStepsPerOctave = 4;
    SpriteTexture& SpriteTex(std::string_view name, float pixelsPerCanvasPixel);
    TTF_Font* Font(int pixelSize, FontStyle style);
    void ApplyClip();
    /// `opaqueTexels`: the triangles sample only opaque texels, so in a
    /// window they need no blending when their colours are opaque too.
    void Geometry(const SpriteTexture* tex, const Vertex* v, int nv, const int* idx, int ni, bool opaqueTexels = false);
    void QuadTiled(const SpriteTexture* tex, const Vec2 corners[4], const SpriteDraw& opts);
    /// Offscreen: draws Geometry's textured or untextured triangles
    /// straight into the picture.
    void BlitTriangles(const SpriteTexture& tex);
    void FillTriangles();
    PixelClip DirectClip() const;
    void RunJobs() const;
    /// The clip SDL is given for the top of the clip stack.
    void SetSdlClip();
    /// A window's drawing, waiting for FlushWindow.
    struct WindowDraw {
        enum class Kind : std::uint8_t { Clear, Triangles, Copy } kind = Kind::Triangles;
        bool blended = true;
        bool clipped = false;
        bool hidden = false;  ///< a text or a clear wholly painted over
        PixelBox clip;        ///< SDL's clip rectangle, when clipped
        SDL_Texture* texture = nullptr;
        std::uint8_t color[4] = {};  ///< a clear's colour, a text's modulation
        PixelBox dst;                ///< a text's place
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        /// Untextured triangles partly painted over are sent once for each
        /// of these rectangles of windowParts_, clipped to it: the pixels
        /// that show, each drawn once, from the very same triangles.
        int firstPart = 0, partCount = 0;
    };
    WindowDraw& QueueWindowDraw(WindowDraw::Kind kind);
    void QueueWindowTriangles(SDL_Texture* texture, bool blended, const SDL_Vertex* v, int nv, const int* idx, int ni);
    /// Sends a window's waiting drawings to SDL, those painted over left out
    /// (before the frame's end: the frame cannot be told the same again).
    void FlushWindow();
    /// Sends the waiting drawings: all of them, or with `only`, those
    /// reaching its rectangles, each clipped to them in turn.
    void SendWindowDraws(const std::vector<PixelBox>* only = nullptr);
    /// Adds what a drawing sent within `within` fills to filled_.
    void CountFill(const WindowDraw& d, const SDL_Vertex* v, const std::vector<int>& kept, PixelBox within,
                   const PixelBox* area);
    /// This frame's drawings are those the window shows.
    bool SameAsShown() const;
    /// The rectangles of a w x h window where this frame differs from the
    /// one it shows, into repaint_; false when the frame is better drawn whole.
    bool FindRepaint(int w, int h);
    /// Draws what the window draws before it is shown, and reads back whether
    /// the picture kept the frame presented before (keepsShown_).
    void TryKeepingShownFrame(bool vsync);
    std::vector<PixelBox> repaint_;
    std::vector<std::uint8_t> damage_;  ///< by tile of kRepaintTile pixels
    std::vector<std::size_t> openRuns_, nextRuns_;  ///< repaint_ rectangles reaching a row, kept between frames
    bool keepsShown_ = false;
    bool repaintCheck_ = false;
    RepaintCheck check_;
    bool countFill_ = false;
    FillCount filled_;
    std::uint64_t drawnInPart_ = 0;
    std::uint64_t pixelsRepainted_ = 0;
    static bool SameDraw(const WindowDraw& a, const WindowDraw& b);
    // The frame the window shows, as drawn.
    std::vector<WindowDraw> shownDraws_;
    std::vector<SDL_Vertex> shownVertices_;
    std::vector<int> shownIndices_;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool shownKnown_ = false;
    bool frameInParts_ = false;  // drawings sent before the frame's end
    std::vector<SDL_Texture*> texturesMade_;  // made or uploaded this frame
    bool MadeThisFrame(SDL_Texture* texture) const;
    std::uint64_t shownAgain_ = 0;
    /// With `only` (a frame drawn in part), also marks in windowHiddenIn_
    /// and drawHiddenIn_ the rectangles of it in which a triangle, a text or
    /// the clear lies wholly under later unblended drawings.
    void LeaveOutHidden(std::size_t first, PixelBox screen, const std::vector<PixelBox>* only);
    /// Drawing i's entries of drawShowsIn_ and bits of drawHiddenIn_, from
    /// cover_ as the drawings after it paint it.
    void FindShowsIn(const WindowDraw& d, std::size_t i, PixelBox clip, const std::vector<PixelBox>& rects);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    const SpriteCatalogue* catalogue_ = nullptr;
    std::map<std::pair<std::string, int>, SpriteTexture, std::less<>> sprites_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::string fontFiles_[2];  ///< by FontStyle, from fontconfig on first use
    std::map<std::tuple<std::string, int, int>, TextTexture> texts_;
    std::vector<RectF> clips_;
    // Geometry's working lists, kept for their storage.
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<int> sdlIndices_, remap_;
    std::vector<Vertex> pieces_;
    std::vector<WindowDraw> windowDraws_;
    std::vector<SDL_Vertex> windowVertices_;
    std::vector<int> windowIndices_, windowKept_, partKept_;
    std::vector<std::uint8_t> windowHidden_;  ///< a triangle's, by its place in windowIndices_
    /// Bit k: hidden within the k-th rectangle of a frame drawn in part; a
    /// triangle's, by its place in windowIndices_, and a drawing's.
    std::vector<std::uint64_t> windowHiddenIn_, drawHiddenIn_;
    /// Drawn in part, the tiles of one of the frame's rectangles where a
    /// drawing shows, as rectangles of windowShowsIn_ (first, count), when
    /// it is hidden in some of them only: a drawing's, by `rect`.
    struct ShowsIn {
        std::size_t rect = 0;
        int first = 0, count = 0;
    };
    std::vector<std::vector<ShowsIn>> drawShowsIn_;
    std::vector<PixelBox> windowShowsIn_, showsParts_;
    std::vector<Vec2> coverCorners_;
    std::vector<PixelBox> windowParts_, partsFound_;
    PartOutlines partOutlines_;  ///< a turned sprite's parts, kept from draw to draw
    // Tiles of 4 pixels: two unblended drawings that meet with a few pixels'
    // overlap (a turning disc's opaque middle under its rim's band, drawn
    // small in portrait) cover every tile between them, where 8-pixel tiles
    // left a ring of them to be painted again under both.
    CoverGrid cover_{4};
    std::int64_t hiddenCount_ = 0, partedCount_ = 0;
    bool hiddenLeftOut_ = true;
    mutable std::vector<DrawJob> jobs_;
    mutable std::int64_t jobPixels_ = 0;  ///< about how many pixels the jobs cover
    int drawThreads_ = 0;
    std::int64_t frame_ = 0;
    bool software_ = false;
    bool sdlTriangles_ = false;
    bool fontFailed_ = false;
    bool ttfStarted_ = false;
};

}  // namespace engine
