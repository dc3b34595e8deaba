#include "engine/render/Graphics.h"

#include "engine/log/Log.h"
#include "engine/render/FontFile.h"
#include "engine/render/FrameHeap.h"
#include "engine/render/RenderThreads.h"
#include "engine/render/raster/ClippedArea.h"
#include "engine/render/raster/PngWriter.h"
#include "engine/render/raster/RowBands.h"
#include "engine/render/raster/TextureCells.h"
#include "engine/render/raster/TextureRows.h"
#include "engine/render/raster/TriangleBlit.h"
#include "engine/render/raster/TriangleCells.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {
namespace {

// The family every text is drawn in.
const std::string kFontFamily = "DejaVu Sans";

// Jobs covering fewer pixels than this are drawn on the caller's thread.
constexpr std::int64_t kLittleWork = 1 << 16;

SDL_Color ToSdl(Color c) { return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)}; }


// Ear clipping; the polygon is simple. Returns triangle indices.
std::vector<int> Triangulate(std::span<const Vec2> pts) {
    std::vector<int> out;
    const int n = static_cast<int>(pts.size());
    if (n < 3) return out;
    std::vector<int> idx(n);
    float area = 0;
    for (int i = 0; i < n; ++i) area += Vec2::Cross(pts[i], pts[(i + 1) % n]);
    for (int i = 0; i < n; ++i) idx[i] = area > 0 ? i : n - 1 - i;
    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
    };
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool cut = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Vec2::Cross(b - a, c - b) <= 0) continue;  // reflex or flat
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                int k = idx[j];
                if (k == ia || k == ib || k == ic) continue;
                if (inside(pts[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + i);
            cut = true;
            break;
        }
        if (!cut) break;  // degenerate: fan what is left
    }
    for (std::size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

}  // namespace

void Graphics::PrepareWindow() {
    KeepFreedHeapForFrames();
    // Found while the window and its renderer are made.
    FindFontFilesAhead(kFontFamily);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<Graphics> Graphics::ForWindow(SDL_Window* window, bool vsync) {
    std::unique_ptr<Graphics> g(new Graphics());
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    g->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!g->renderer_) {
        Log::Warning(std::string("no GPU renderer (") + SDL_GetError() + "); drawing with the software renderer");
        g->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!g->renderer_) {
        Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(g->renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(g->renderer_, &info) == 0) g->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    g->TryKeepingShownFrame(vsync);
    if (const char* check = std::getenv("GRUMBOLD_CHECK_REPAINT")) g->repaintCheck_ = std::string_view(check) == "1";
    return g;
}

std::unique_ptr<Graphics> Graphics::Offscreen(int width, int height) {
    std::unique_ptr<Graphics> g(new Graphics());
    g->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!g->surface_) {
        Log::Error(std::string("no offscreen picture: ") + SDL_GetError());
        return nullptr;
    }
    g->renderer_ = SDL_CreateSoftwareRenderer(g->surface_);
    if (!g->renderer_) {
        Log::Error(std::string("no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(g->surface_);
        g->surface_ = nullptr;
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(g->renderer_, SDL_BLENDMODE_BLEND);
    g->software_ = true;
    return g;
}

Graphics::~Graphics() {
    jobs_.clear();
    windowDraws_.clear();
    for (auto& [k, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int Graphics::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Graphics::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Graphics::Resize(int width, int height) {
    if (!surface_ || (surface_->w == width && surface_->h == height)) return;
    RunJobs();
    for (auto& [k, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    sprites_.clear();
    texts_.clear();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Graphics::SetSdlTriangles(bool on) {
    if (on == sdlTriangles_) return;
    RunJobs();
    FlushWindow();
    for (auto& [k, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    sprites_.clear();
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts_.clear();
    sdlTriangles_ = on;
}

void Graphics::SetCatalogue(const SpriteCatalogue* catalogue) {
    if (catalogue == catalogue_) return;
    RunJobs();
    FlushWindow();
    for (auto& [k, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    sprites_.clear();
    catalogue_ = catalogue;
}

const SpriteCatalogue& Graphics::catalogue() const { return catalogue_ ? *catalogue_ : SpriteCatalogue::Shared(); }

void Graphics::Clear(Color c) {
    SDL_Color s = ToSdl(c);
    if (!surface_) {
        WindowDraw& d = QueueWindowDraw(WindowDraw::Kind::Clear);
        d.color[0] = s.r, d.color[1] = s.g, d.color[2] = s.b, d.color[3] = s.a;
        return;
    }
    RunJobs();
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderClear(renderer_);
}

void Graphics::ApplyClip() {
    // A window's drawings take the clip with them to FlushWindow.
    if (surface_) SetSdlClip();
}

void Graphics::SetSdlClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    RectF r = clips_.back();
    SDL_Rect s{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
               std::max(0, static_cast<int>(std::ceil(r.w))), std::max(0, static_cast<int>(std::ceil(r.h)))};
    SDL_RenderSetClipRect(renderer_, &s);
}

void Graphics::PushClip(RectF r) {
    if (!clips_.empty()) {
        RectF o = clips_.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    ApplyClip();
}

void Graphics::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Graphics::Geometry(const SpriteTexture* tex, const Vertex* v, int nv, const int* idx, int ni, bool opaqueTexels) {
    if (nv <= 0 || ni < 3) return;
    if (tex && !tex->drawable()) tex = nullptr;
    // Triangles reaching past the drawing area are cut to it here: SDL's
    // software renderer rounds vertices toward zero and misdraws (and can
    // crash on) far off-screen triangles.
    RectF area = clips_.empty() ? RectF{0, 0, float(width()), float(height())} : clips_.back();
    const float x0 = area.x, y0 = area.y, x1 = area.x + area.w, y1 = area.y + area.h;
    std::vector<SDL_Vertex>& sv = sdlVertices_;
    std::vector<int>& si = sdlIndices_;
    std::vector<int>& remap = remap_;
    sv.clear();
    si.clear();
    remap.assign(nv, -1);
    // Texture coordinates stay half a texel inside the picture: SDL's
    // software renderer reads past the last texel at exactly 1.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    int texSize = 1;
    if (tex) {
        const int tw = std::max(1, tex->width), th = std::max(1, tex->height);
        u0 = 0.5f / tw;
        v0 = 0.5f / th;
        u1 = 1 - u0;
        v1 = 1 - v0;
        texSize = std::max(tw, th);
    }
    auto toSdl = [&](const Vertex& x) {
        return SDL_Vertex{{x.position.x, x.position.y}, ToSdl(x.color),
                          {std::clamp(x.uv.x, u0, u1), std::clamp(x.uv.y, v0, v1)}};
    };
    // Textured triangles in the software renderer are cut along a fixed grid
    // whose cells keep its arithmetic from overflowing (TriangleCells.h).
    // Every triangle is cut by the same lines, so neighbours still share
    // their edges' points and no seam opens between them.
    const float cell = tex && software_ ? SoftwareTextureCell(texSize) : 0;
    auto oneCell = [cell](float lo, float hi) { return cell <= 0 || std::floor(lo / cell) == std::floor(hi / cell); };
    // The software renderer redraws textured triangle pairs that share an
    // upright rectangle's indices as a scaled copy, which samples the
    // zero-height middle of a nine-patch wrongly (a bright line across a
    // bar): textured triangles get vertices of their own there.
    const bool shareVertices = !(tex && software_);
    std::vector<Vertex>& pieces = pieces_;
    for (int t = 0; t + 2 < ni; t += 3) {
        const Vertex* tri[3];
        bool bad = false;
        for (int k = 0; k < 3; ++k) {
            int i = idx[t + k];
            if (i < 0 || i >= nv) bad = true;
            else tri[k] = &v[i];
        }
        if (bad) continue;
        float minX = std::min({tri[0]->position.x, tri[1]->position.x, tri[2]->position.x});
        float maxX = std::max({tri[0]->position.x, tri[1]->position.x, tri[2]->position.x});
        float minY = std::min({tri[0]->position.y, tri[1]->position.y, tri[2]->position.y});
        float maxY = std::max({tri[0]->position.y, tri[1]->position.y, tri[2]->position.y});
        if (maxX < x0 || minX > x1 || maxY < y0 || minY > y1) continue;
        const bool fits = minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1;
        if (fits && oneCell(minX, maxX) && oneCell(minY, maxY)) {
            for (int k = 0; k < 3; ++k) {
                int i = idx[t + k];
                if (!shareVertices) {
                    si.push_back(static_cast<int>(sv.size()));
                    sv.push_back(toSdl(v[i]));
                    continue;
                }
                if (remap[i] < 0) {
                    remap[i] = static_cast<int>(sv.size());
                    sv.push_back(toSdl(v[i]));
                }
                si.push_back(remap[i]);
            }
            continue;
        }
        pieces.clear();
        CutTriangleToCells(*tri[0], *tri[1], *tri[2], area, cell, pieces);
        for (const Vertex& p : pieces) {
            si.push_back(static_cast<int>(sv.size()));
            sv.push_back(toSdl(p));
        }
    }
    if (si.empty()) return;
    if (tex && tex->texture == nullptr) {
        BlitTriangles(*tex);
        return;
    }
    if (!tex && surface_ && !sdlTriangles_) {
        FillTriangles();
        return;
    }
    // An opaque fill, or opaque colours over opaque texels, is the same
    // picture blended or not; unblended, a window's renderer need not read
    // back what is under it, and a software OpenGL (llvmpipe) draws it on a
    // path several times faster.
    const bool unblended = !surface_ && (!tex || opaqueTexels) &&
                           std::all_of(sv.begin(), sv.end(), [](const SDL_Vertex& x) { return x.color.a == 255; });
    if (!surface_) {
        QueueWindowTriangles(tex ? tex->texture : nullptr, !unblended, sv.data(), static_cast<int>(sv.size()),
                             si.data(), static_cast<int>(si.size()));
        return;
    }
    RunJobs();
    if (unblended) {
        if (tex) SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_NONE);
        else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    SDL_RenderGeometry(renderer_, tex ? tex->texture : nullptr, sv.data(), static_cast<int>(sv.size()), si.data(),
                       static_cast<int>(si.size()));
    if (unblended) {
        if (tex) SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_BLEND);
        else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

namespace {

BlitCorner CornerOf(const SDL_Vertex& x, float tw, float th) {
    return {static_cast<int>(x.position.x), static_cast<int>(x.position.y), static_cast<int>(x.tex_coord.x * tw),
            static_cast<int>(x.tex_coord.y * th), x.color.r, x.color.g, x.color.b, x.color.a};
}

}  // namespace

PixelClip Graphics::DirectClip() const {
    if (clips_.empty()) return {0, 0, surface_->w, surface_->h};
    const RectF r = clips_.back();
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            std::max(0, static_cast<int>(std::ceil(r.w))), std::max(0, static_cast<int>(std::ceil(r.h)))};
}

namespace {

// Whether a job (with the one after it) paints every pixel of a w x h
// picture opaque: an opaque rectangle over all of it, or two opaque
// triangles that are its halves (a sky or background gradient). What is
// drawn before it cannot show.
bool CoversAll(const std::vector<Graphics::DrawJob>& jobs, std::size_t i, int w, int h) {
    using Kind = Graphics::DrawJob::Kind;
    auto whole = [&](const Graphics::DrawJob& j) {
        return j.clip.x <= 0 && j.clip.y <= 0 && std::int64_t(j.clip.x) + j.clip.w >= w &&
               std::int64_t(j.clip.y) + j.clip.h >= h;
    };
    const Graphics::DrawJob& job = jobs[i];
    if (!whole(job)) return false;
    if (job.kind == Kind::Rect) {
        // As FillRectangle takes the rectangle.
        auto pixels = [](float v) { return std::int64_t(std::clamp(v, -1e9f, 1e9f)); };
        const std::int64_t x = pixels(job.rect[0]), y = pixels(job.rect[1]);
        return job.corners[0].a == 255 && x <= 0 && y <= 0 && x + std::max<std::int64_t>(pixels(job.rect[2]), 1) >= w &&
               y + std::max<std::int64_t>(pixels(job.rect[3]), 1) >= h;
    }
    if (job.kind != Kind::Fill || i + 1 >= jobs.size()) return false;
    const Graphics::DrawJob& next = jobs[i + 1];
    if (next.kind != Kind::Fill || !whole(next)) return false;
    // The picture's corner each triangle leaves out; they must be opposite.
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (const BlitCorner& c : (t == 0 ? job : next).corners) {
            if (c.a != 255 || (c.x != 0 && c.x != w) || (c.y != 0 && c.y != h)) return false;
            seen |= 1 << ((c.x == w ? 1 : 0) + (c.y == h ? 2 : 0));
        }
        if (std::popcount(unsigned(seen)) != 3) return false;
        missing[t] = std::countr_zero(unsigned(~seen & 15));
    }
    return (missing[0] ^ missing[1]) == 3;
}

}  // namespace

void Graphics::RunJobs() const {
    if (jobs_.empty()) return;
    const PixelTarget target{static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                             surface_->pitch / 4};
    // Nothing drawn under the last cover of the whole picture can show.
    std::size_t first = 0;
    for (std::size_t i = jobs_.size(); i-- > 0;) {
        if (CoversAll(jobs_, i, target.width, target.height)) {
            first = i;
            break;
        }
    }
    RowBands& threads = RowBands::Shared();
    // Twice as many bands as threads, taken as each is done, even out
    // bands that cost more than others; a little work (some of a HUD
    // between two texts) is done at once rather than wake the threads.
    const int want = drawThreads_ > 0 ? drawThreads_ : threads.threads();
    const bool little = drawThreads_ <= 0 && jobPixels_ < kLittleWork;
    const int bands = want <= 1 || little ? 1 : std::clamp(target.height / 16, 1, want * 2);
    threads.Run(bands, [&](int band) {
        const int top = int(std::int64_t(target.height) * band / bands);
        const int bottom = int(std::int64_t(target.height) * (band + 1) / bands);
        for (std::size_t i = first; i < jobs_.size(); ++i) {
            const DrawJob& job = jobs_[i];
            if (job.bottom <= top || job.top >= bottom) continue;
            PixelClip clip = job.clip;
            const int y0 = std::max(clip.y, top), y1 = std::min(clip.y + clip.h, bottom);
            if (y1 <= y0) continue;
            clip.y = y0;
            clip.h = y1 - y0;
            switch (job.kind) {
                case DrawJob::Kind::Blit: BlitTriangle(target, clip, job.texture, job.corners); break;
                case DrawJob::Kind::Fill: FillTriangle(target, clip, job.corners); break;
                case DrawJob::Kind::Rect: {
                    const BlitCorner& c = job.corners[0];
                    FillRectangle(target, clip, job.rect[0], job.rect[1], job.rect[2], job.rect[3], c.r, c.g, c.b, c.a);
                    break;
                }
                case DrawJob::Kind::Picture: {
                    const BlitCorner& c = job.corners[0];
                    BlitPicture(target, clip, job.texture, c.x, c.y, c.r, c.g, c.b, c.a);
                    break;
                }
            }
        }
    });
    jobs_.clear();
    jobPixels_ = 0;
}

namespace {

// The rows a triangle can reach, and about how many pixels it covers.
std::int64_t RowsOf(const BlitCorner c[3], int& top, int& bottom) {
    top = std::min({c[0].y, c[1].y, c[2].y});
    bottom = std::max({c[0].y, c[1].y, c[2].y}) + 1;
    const int left = std::min({c[0].x, c[1].x, c[2].x}), right = std::max({c[0].x, c[1].x, c[2].x});
    return std::int64_t(bottom - top) * (right - left + 1) / 2;
}

}  // namespace

void Graphics::BlitTriangles(const SpriteTexture& tex) {
    // What SDL has queued is drawn first; these triangles then go into the
    // picture itself (the jobs, drawn by RunJobs) with the very pixels SDL's
    // software renderer would give them (TriangleBlit.h), many times faster.
    SDL_RenderFlush(renderer_);
    PixelSource source{tex.pixels.data(), tex.width, tex.height};
    const PixelClip clip = DirectClip();
    const auto& sv = sdlVertices_;
    const auto& si = sdlIndices_;
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    int left = 0, top = 0;
    if (tex.partial) {
        // A triangle reads only texels between its corners' (held at the
        // picture's edge), so the rectangle around every corner is all the
        // picture these triangles need painted. Drawn from that rectangle
        // alone, with the corners moved by its origin, they take the very
        // texels they would take from the whole picture.
        TexelRect need{tex.width, tex.height, -1, -1};
        for (std::size_t t = 0; t + 2 < si.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const BlitCorner c = CornerOf(sv[si[t + k]], tw, th);
                const int u = std::clamp(c.u, 0, tex.width - 1), v = std::clamp(c.v, 0, tex.height - 1);
                need = {std::min(need.x0, u), std::min(need.y0, v), std::max(need.x1, u), std::max(need.y1, v)};
            }
        // Triangles still waiting in the jobs read the held pixels: they are
        // drawn before those pixels are painted again or the rectangle grows.
        const bool repaint = tex.catalogueLoads != catalogue().loads();
        if (repaint || !tex.partial->held().Contains(need)) RunJobs();
        if (repaint) {
            tex.partial->Drop();
            tex.catalogueLoads = catalogue().loads();
        }
        tex.partial->Cover(need);
        source = tex.partial->source();
        left = tex.partial->held().x0;
        top = tex.partial->held().y0;
    }
    for (std::size_t t = 0; t + 2 < si.size(); t += 3) {
        DrawJob& job = jobs_.emplace_back();
        job.kind = DrawJob::Kind::Blit;
        job.clip = clip;
        job.texture = source;
        job.corners[0] = CornerOf(sv[si[t]], tw, th);
        job.corners[1] = CornerOf(sv[si[t + 1]], tw, th);
        job.corners[2] = CornerOf(sv[si[t + 2]], tw, th);
        for (BlitCorner& corner : job.corners) {
            corner.u -= left;
            corner.v -= top;
        }
        jobPixels_ += RowsOf(job.corners, job.top, job.bottom);
    }
}

void Graphics::FillTriangles() {
    // SDL's software renderer takes two triangles in a row that share two
    // corners and make an upright rectangle of one colour as a filled
    // rectangle, and fills the rest one triangle at a time. The same walk
    // here fills those rectangles and the triangles into the picture
    // itself with its very pixels (TriangleBlit.h), after what SDL has
    // queued: they wait in the jobs for RunJobs.
    SDL_RenderFlush(renderer_);
    const PixelClip clip = DirectClip();
    const auto& sv = sdlVertices_;
    const auto& si = sdlIndices_;
    auto colour = [&](int k) {
        const SDL_Color c = sv[k].color;
        return std::uint32_t(c.r) | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16 | std::uint32_t(c.a) << 24;
    };
    auto triangle = [&](const int k[3]) {
        DrawJob& job = jobs_.emplace_back();
        job.kind = DrawJob::Kind::Fill;
        job.clip = clip;
        for (int i = 0; i < 3; ++i) job.corners[i] = CornerOf(sv[k[i]], 1, 1);
        jobPixels_ += RowsOf(job.corners, job.top, job.bottom);
    };
    int prev[3] = {-1, -1, -1};
    for (std::size_t t = 0; t + 2 < si.size(); t += 3) {
        const int k[3] = {si[t], si[t + 1], si[t + 2]};
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        int shared = 0;
        for (int p : prev) shared += p == k[0] || p == k[1] || p == k[2];
        bool quad = shared == 2;
        int a = -1, b = -1, c = -1, c2 = -1;
        if (quad) {
            const Vec2 p0{sv[k[0]].position.x, sv[k[0]].position.y}, p1{sv[k[1]].position.x, sv[k[1]].position.y},
                p2{sv[k[2]].position.x, sv[k[2]].position.y};
            // Top-left and bottom-right corners, the third of this triangle and of the one before.
            if (p0.x <= p1.x && p0.y <= p1.y) a = (p0.x <= p2.x && p0.y <= p2.y) ? k[0] : k[2];
            else a = (p1.x <= p2.x && p1.y <= p2.y) ? k[1] : k[2];
            if (p0.x >= p1.x && p0.y >= p1.y) b = (p0.x >= p2.x && p0.y >= p2.y) ? k[0] : k[2];
            else b = (p1.x >= p2.x && p1.y >= p2.y) ? k[1] : k[2];
            c = (k[0] != a && k[0] != b) ? k[0] : (k[1] != a && k[1] != b) ? k[1] : k[2];
            c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
            const SDL_FPoint pa = sv[a].position, pb = sv[b].position;
            auto square = [&](int third) {
                const SDL_FPoint pc = sv[third].position;
                return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
            };
            quad = square(c) && square(c2);
        }
        if (quad) quad = colour(a) == colour(b) && colour(a) == colour(c) && colour(a) == colour(c2);
        if (quad) {
            const SDL_FPoint pa = sv[a].position, pb = sv[b].position;
            const SDL_FRect d{pa.x, pa.y, pb.x - pa.x, pb.y - pa.y};
            if (d.w != 0.0f && d.h != 0.0f) {
                const SDL_Color col = sv[k[0]].color;
                DrawJob& job = jobs_.emplace_back();
                job.kind = DrawJob::Kind::Rect;
                job.clip = clip;
                job.top = INT_MIN;
                job.bottom = INT_MAX;
                job.corners[0] = {0, 0, 0, 0, col.r, col.g, col.b, col.a};
                job.rect[0] = d.x;
                job.rect[1] = d.y;
                job.rect[2] = d.w;
                job.rect[3] = d.h;
                jobPixels_ += std::int64_t(std::fabs(d.w) + 1) * std::int64_t(std::fabs(d.h) + 1);
            }
            prev[0] = -1;
        } else {
            triangle(prev);
            std::copy(k, k + 3, prev);
        }
    }
    if (prev[0] != -1) triangle(prev);
}

void Graphics::FillRect(RectF r, Color c) { FillRectGradient(r, c, c); }

void Graphics::FillRectGradient(RectF r, Color top, Color bottom) {
    Vertex v[4] = {{{r.x, r.y}, top, {}}, {{r.x + r.w, r.y}, top, {}}, {{r.x + r.w, r.y + r.h}, bottom, {}},
                   {{r.x, r.y + r.h}, bottom, {}}};
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    Geometry(nullptr, v, 4, idx, 6);
}

void Graphics::FillPolygon(std::span<const Vec2> points, Color c) {
    auto tris = Triangulate(points);
    std::vector<Vertex> v;
    v.reserve(points.size());
    for (auto& p : points) v.push_back({p, c, {}});
    Geometry(nullptr, v.data(), static_cast<int>(v.size()), tris.data(), static_cast<int>(tris.size()));
}

void Graphics::DrawPolyline(std::span<const Vec2> pts, float width, Color c, bool closed) {
    if (pts.size() < 2 || width <= 0) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    const float h = width / 2;
    const std::size_t n = pts.size(), segs = closed ? n : n - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        Vec2 d = (b - a).Normalized();
        if (d.SqrLength() == 0) continue;
        Vec2 nrm{-d.y * h, d.x * h};
        int base = static_cast<int>(v.size());
        v.push_back({a + nrm, c, {}});
        v.push_back({b + nrm, c, {}});
        v.push_back({b - nrm, c, {}});
        v.push_back({a - nrm, c, {}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    // Joins: a small disc at each inner point keeps thick bends closed.
    if (width > 2.5f) {
        const int seg = 10;
        for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
            int centre = static_cast<int>(v.size());
            v.push_back({pts[i], c, {}});
            for (int k = 0; k < seg; ++k) {
                float ang = 2 * kPi * k / seg;
                v.push_back({pts[i] + Vec2{std::cos(ang), std::sin(ang)} * h, c, {}});
            }
            for (int k = 0; k < seg; ++k) idx.insert(idx.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % seg});
        }
    }
    Geometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

namespace {

// What each piece of a nine-patch painted w x h texels shows.
std::array<SliceShown, 9> SlicesOf(const std::vector<std::uint32_t>& pixels, int w, int h, const SpriteInfo& info) {
    if (info.width <= 0 || info.height <= 0) return {};
    const float sx = float(w) / float(info.width), sy = float(h) / float(info.height);
    const float xs[4] = {0, info.border[0] * sx, w - info.border[2] * sx, float(w)};
    const float ys[4] = {0, info.border[1] * sy, h - info.border[3] * sy, float(h)};
    return NineSliceShows(pixels, w, h, xs, ys);
}

}  // namespace

Graphics::SpriteTexture& Graphics::SpriteTex(std::string_view name, float pixelsPerCanvasPixel) {
    // Sprites are vector art: each is painted at the step of scale nearest
    // above what the screen needs (within a ninth), so it stays sharp when
    // zoomed. The steps are a quarter of an octave apart: a picture needed at
    // 2.4 is painted at 2.38 rather than at 4, with a third of the pixels (a
    // portrait screen's map). A nine-patch keeps to powers of two, so its
    // borders stay whole texels.
    const SpriteInfo& info = catalogue().Info(name);
    const int stepsPerOctave = info.sliced() ? 1 : kScaleStepsPerOctave;
    int k = static_cast<int>(
        std::ceil((std::log2(std::max(1e-3f, pixelsPerCanvasPixel)) - 0.15f) * float(stepsPerOctave)));
    k = std::clamp(k, -3 * stepsPerOctave, 2 * stepsPerOctave) * (kScaleStepsPerOctave / stepsPerOctave);
    auto scaleOf = [](int step) { return std::exp2(float(step) / kScaleStepsPerOctave); };
    while (k > 0 && std::max(info.width, info.height) * scaleOf(k) > 4096) k -= kScaleStepsPerOctave / stepsPerOctave;
    auto key = std::make_pair(std::string(name), k);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second;
    SpriteTexture t;
    const float scale = scaleOf(k);
    if (surface_ && !sdlTriangles_ && catalogue().Has(name)) {
        catalogue().PaintedSize(name, scale, t.width, t.height);
        if (std::size_t(t.width) * t.height > kPartialSpritePixels) {
            // Painted from the catalogue as it is when a part is first drawn;
            // one whose sprite changed size since paints nothing.
            t.catalogueLoads = catalogue().loads();
            const int w = t.width, h = t.height;
            t.partial = std::make_unique<PartialTexture>(
                w, h, [this, sprite = std::string(name), scale, w, h](int top, int rows, std::uint32_t* out) {
                    int nowW = 0, nowH = 0;
                    catalogue().PaintedSize(sprite, scale, nowW, nowH);
                    if (nowW == w && nowH == h) catalogue().PaintRows(sprite, scale, top, rows, out);
                    else std::fill(out, out + std::size_t(w) * rows, 0u);
                });
            return sprites_.emplace(std::move(key), std::move(t)).first->second;
        }
    }
    std::vector<std::uint32_t> pixels = catalogue().PaintPixels(name, scale, t.width, t.height);
    if (surface_ && !sdlTriangles_) {
        // Offscreen sprites stay plain pixels for BlitTriangle.
        t.pixels = std::move(pixels);
    } else {
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
        NoteTextureMade(t.texture);
        if (t.texture) {
            // What the texels are (opaque, clear) is worked out from the
            // picture while it is uploaded; a large one on a thread beside.
            auto look = [&pixels, &t, &info] {
                FindRowBands(pixels, t.width, t.height, t.opaque, t.bands);
                if (!t.opaque) t.cells = FindTexelCells(pixels, t.width, t.height, TexelCellBlock(t.width, t.height));
                if (!t.opaque && !info.sliced())
                    RoundRings(FindRoundShape(pixels, t.width, t.height), t.width, t.height, t.roundBlended,
                               t.roundOpaque);
                if (!t.opaque && info.sliced()) t.slices = SlicesOf(pixels, t.width, t.height, info);
            };
            std::thread looking;
            if (pixels.size() > SpriteCatalogue::kSpreadPixels) {
                try {
                    looking = StartRenderThread(look);
                } catch (const std::system_error& e) {
                    // At the thread limit it is done here, after the upload.
                    static bool told = false;
                    if (!told)
                        Log::Warning(std::string("textures: cannot start a thread beside an upload: ") + e.what() +
                                     "; the texels are looked at after it");
                    told = true;
                }
            }
            SDL_UpdateTexture(t.texture, nullptr, pixels.data(), t.width * 4);
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
            if (looking.joinable()) looking.join();
            else look();
        }
    }
    return sprites_.emplace(std::move(key), std::move(t)).first->second;
}

namespace {

// Screen pixels per canvas pixel of a sprite of w x h canvas pixels drawn by
// these triangles: the most any triangle stretches it along u or v (1 when
// none says).
float TrianglesNeed(std::span<const Vertex> v, std::span<const int> idx, int w, int h) {
    float need = 0;
    const int n = static_cast<int>(v.size());
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const int a = idx[t], b = idx[t + 1], c = idx[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const Vec2 p1 = v[b].position - v[a].position, p2 = v[c].position - v[a].position;
        const float u1 = (v[b].uv.x - v[a].uv.x) * w, t1 = (v[b].uv.y - v[a].uv.y) * h;
        const float u2 = (v[c].uv.x - v[a].uv.x) * w, t2 = (v[c].uv.y - v[a].uv.y) * h;
        const float det = u1 * t2 - u2 * t1;
        if (std::fabs(det) < 1e-6f) continue;
        // The screen's change along a canvas pixel of u, and of v.
        const Vec2 du = (p1 * t2 - p2 * t1) * (1 / det), dv = (p2 * u1 - p1 * u2) * (1 / det);
        need = std::max({need, std::hypot(du.x, du.y), std::hypot(dv.x, dv.y)});
    }
    return need > 0 ? need : 1;
}

}  // namespace

void Graphics::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, std::string_view sprite,
                             float spriteScale) {
    const SpriteInfo* info = sprite.empty() ? nullptr : &catalogue().Info(sprite);
    if (info && !(spriteScale > 0))
        spriteScale = TrianglesNeed(vertices, indices, std::max(1, info->width), std::max(1, info->height));
    const SpriteTexture* tex = info ? &SpriteTex(sprite, spriteScale) : nullptr;
    Geometry(tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
             tex && tex->opaque);
}

void Graphics::DrawSprite(std::string_view name, RectF dst, const SpriteDraw& opts) {
    Vec2 c{dst.x + dst.w / 2, dst.y + dst.h / 2};
    Vec2 h{dst.w / 2, dst.h / 2};
    Vec2 corners[4];
    // Rotation is counter-clockwise on screen: rotate in a y-up frame, then flip back.
    for (int i = 0; i < 4; ++i) {
        Vec2 local = i == 0 ? Vec2{-h.x, h.y} : i == 1 ? Vec2{h.x, h.y} : i == 2 ? Vec2{h.x, -h.y} : Vec2{-h.x, -h.y};
        Vec2 r = Rotate(local, opts.rotation);
        corners[i] = {c.x + r.x, c.y - r.y};
    }
    DrawSpriteQuad(name, corners, opts);
}

void Graphics::DrawSpriteQuad(std::string_view name, const Vec2 corners[4], const SpriteDraw& opts) {
    const SpriteInfo& info = catalogue().Info(name);
    float screenW = Vec2::Distance(corners[0], corners[1]) / std::max(1e-6f, std::fabs(opts.uvScale.x));
    float screenH = Vec2::Distance(corners[0], corners[3]) / std::max(1e-6f, std::fabs(opts.uvScale.y));
    float need = std::max(screenW / std::max(1, info.width), screenH / std::max(1, info.height));
    SpriteTexture& t = SpriteTex(name, need);
    QuadTiled(&t, corners, opts);
}

void Graphics::QuadTiled(const SpriteTexture* tex, const Vec2 corners[4], const SpriteDraw& o) {
    float u0 = o.uvOffset.x, u1 = o.uvOffset.x + o.uvScale.x;
    float v0 = o.uvOffset.y, v1 = o.uvOffset.y + o.uvScale.y;
    if (o.flipX) std::swap(u0, u1);
    if (o.flipY) std::swap(v0, v1);
    Color cc[4] = {o.corners[0] * o.tint, o.corners[1] * o.tint, o.corners[3] * o.tint, o.corners[2] * o.tint};
    // corners: TL TR BR BL; cc: TL TR BR BL
    auto at = [&](float fu, float fv) {
        Vec2 top = Vec2::Lerp(corners[0], corners[1], fu), bottom = Vec2::Lerp(corners[3], corners[2], fu);
        return Vec2::Lerp(top, bottom, fv);
    };
    auto colourAt = [&](float fu, float fv) {
        Color top = Color::Lerp(cc[0], cc[1], fu), bottom = Color::Lerp(cc[3], cc[2], fu);
        return Color::Lerp(top, bottom, fv);
    };
    // Split the texture window at whole repeats so each piece maps into 0..1.
    auto cuts = [](float a, float b) {
        std::vector<float> c{a};
        float lo = std::min(a, b), hi = std::max(a, b);
        int steps = 0;
        if (a < b) {
            for (float k = std::floor(lo) + 1; k < hi && steps < 64; k += 1, ++steps) c.push_back(k);
        } else {
            for (float k = std::ceil(hi) - 1; k > lo && steps < 64; k -= 1, ++steps) c.push_back(k);
        }
        c.push_back(b);
        return c;
    };
    auto us = cuts(u0, u1), vs = cuts(v0, v1);
    std::vector<Vertex> v, vo;
    std::vector<int> idx, idxo;
    auto frac = [](float x, float lo, float hi) { return hi != lo ? (x - lo) / (hi - lo) : 0.0f; };
    // A round picture drawn whole in a window (a wheel's disc, its rim) goes
    // as rings: its clear corners and hole left out, its opaque band as a
    // few large unblended triangles that cover what is under them.
    const bool whole = us.size() == 2 && vs.size() == 2 && std::min(u0, u1) == 0 && std::max(u0, u1) == 1 &&
                       std::min(v0, v1) == 0 && std::max(v0, v1) == 1;
    if (!surface_ && tex && tex->texture && !tex->roundOpaque.empty() && whole) {
        auto put = [&](const std::vector<RingPoint>& points, std::vector<Vertex>& out, std::vector<int>& outIdx) {
            for (const RingPoint& p : points) {
                // The texture coordinate's place along the quad, flipped or not.
                const float fu = frac(p.u, u0, u1), fv = frac(p.v, v0, v1);
                outIdx.push_back(static_cast<int>(out.size()));
                out.push_back({at(fu, fv), colourAt(fu, fv), {p.u, p.v}});
            }
        };
        put(tex->roundBlended, v, idx);
        put(tex->roundOpaque, vo, idxo);
        Geometry(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        Geometry(tex, vo.data(), static_cast<int>(vo.size()), idxo.data(), static_cast<int>(idxo.size()), true);
        return;
    }
    // In a window, rows of clear texels are left out (blending them changes
    // no pixel) and rows of opaque texels drawn apart, unblended; the rest
    // of each piece is drawn as before. The parts share their cut edges.
    const bool banded = !surface_ && tex && tex->texture && !tex->bands.empty();
    struct Span {
        float a, b;  // v as sampled, a < b
        int kind;    // 0 blended, 1 opaque, 2 clear
    };
    std::vector<Span> spans;
    auto piece = [&](std::vector<Vertex>& out, std::vector<int>& outIdx, float fu0, float fu1, float fa, float fb,
                     float la, float lb, float ma, float mb) {
        int base = static_cast<int>(out.size());
        out.push_back({at(fu0, fa), colourAt(fu0, fa), {la, ma}});
        out.push_back({at(fu1, fa), colourAt(fu1, fa), {lb, ma}});
        out.push_back({at(fu1, fb), colourAt(fu1, fb), {lb, mb}});
        out.push_back({at(fu0, fb), colourAt(fu0, fb), {la, mb}});
        outIdx.insert(outIdx.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    };
    // A piece is cut along blocks of texels both ways: its clear blocks are
    // left out and its opaque ones drawn unblended. Upright, every corner
    // then lies on lines of one x or one y, so the parts meet exactly; at an
    // angle (a turning wheel) the parts share the corners of their cut
    // edges, and an opaque middle covers what is under it.
    const bool upright = corners[0].y == corners[1].y && corners[3].y == corners[2].y &&
                         corners[0].x == corners[3].x && corners[1].x == corners[2].x;
    const TexelCells* cells = !surface_ && tex && tex->texture && !tex->cells.empty() ? &tex->cells : nullptr;
    // Geometry cuts a piece reaching past the drawing area at the area's
    // edge, with the texture coordinates the piece gives there: the piece
    // is cut so here first, that its parts sample as the whole piece would.
    const RectF area = clips_.empty() ? RectF{0, 0, float(width()), float(height())} : clips_.back();
    std::vector<CellPart> parts;
    auto cellPieces = [&](const TexelCells& k, float fu0, float fu1, float fv0, float fv1, float la, float lb,
                          float ma, float mb) {
        PieceSide su{fu0, fu1, la, lb}, sv{fv0, fv1, ma, mb};
        // At an angle Geometry cuts the parts at the drawing area's edge.
        if (upright && (!ClipPieceSide(su, corners[0].x, corners[1].x, area.x, area.x + area.w) ||
                        !ClipPieceSide(sv, corners[0].y, corners[3].y, area.y, area.y + area.h)))
            return;
        CutPieceToCells(k, su, sv, parts);
        if (!upright) partOutlines_.Find(parts);
        for (std::size_t n = 0; n < parts.size(); ++n) {
            const CellPart& p = parts[n];
            const bool solid = p.kind == TexelCells::Opaque;
            auto& out = solid ? vo : v;
            auto& outIdx = solid ? idxo : idx;
            if (upright || partOutlines_.of(n).size() == 4) {
                piece(out, outIdx, p.u.f0, p.u.f1, p.v.f0, p.v.f1, p.u.l0, p.u.l1, p.v.l0, p.v.l1);
                continue;
            }
            // At an angle, a part with others' corners on its sides is drawn
            // through every point of its outline.
            const int first = static_cast<int>(out.size());
            for (const OutlinePoint& o : partOutlines_.of(n))
                out.push_back({at(o.fu, o.fv), colourAt(o.fu, o.fv), {o.lu, o.lv}});
            const float width = (at(p.u.f1, p.v.f0) - at(p.u.f0, p.v.f0)).Length();
            const float height = (at(p.u.f0, p.v.f1) - at(p.u.f0, p.v.f0)).Length();
            OutlineTriangles(p, partOutlines_.of(n), width, height, first, outIdx);
        }
    };
    for (std::size_t i = 0; i + 1 < us.size(); ++i) {
        float ua = us[i], ub = us[i + 1];
        float tile = std::floor(std::min(ua, ub) + 1e-6f);
        float la = ua - tile, lb = ub - tile;
        for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
            float va = vs[j], vb = vs[j + 1];
            float tileV = std::floor(std::min(va, vb) + 1e-6f);
            float ma = va - tileV, mb = vb - tileV;
            float fu0 = frac(ua, u0, u1), fu1 = frac(ub, u0, u1), fv0 = frac(va, v0, v1), fv1 = frac(vb, v0, v1);
            if (cells) {
                cellPieces(*cells, fu0, fu1, fv0, fv1, la, lb, ma, mb);
                continue;
            }
            if (!banded) {
                piece(v, idx, fu0, fu1, fv0, fv1, la, lb, ma, mb);
                continue;
            }
            // The ends are drawn half a texel inside the texture (Geometry):
            // the cuts go where the piece, so drawn, samples the bands' edges.
            const float half = 0.5f / std::max(1, tex->height);
            const float ca = std::clamp(ma, half, 1 - half), cb = std::clamp(mb, half, 1 - half);
            const float lo = std::min(ca, cb), hi = std::max(ca, cb);
            spans.clear();
            float cur = lo;
            for (const RowBand& band : tex->bands) {
                const float s = std::max(lo, band.v0), e = std::min(hi, band.v1);
                if (e <= s) continue;
                if (s > cur) spans.push_back({cur, s, 0});
                spans.push_back({s, e, band.opaque ? 1 : 2});
                cur = e;
            }
            if (cur < hi) spans.push_back({cur, hi, 0});
            // A cut's place along the piece and its v; the piece's own ends exactly as before.
            auto end = [&](float c, float& fv, float& m) {
                if (c == ca) {
                    fv = fv0, m = ma;
                } else if (c == cb) {
                    fv = fv1, m = mb;
                } else {
                    fv = fv0 + (c - ca) / (cb - ca) * (fv1 - fv0), m = c;
                }
            };
            for (const Span& sp : spans) {
                if (sp.kind == 2) continue;
                float fa, fb, a, b;
                end(sp.a, fa, a);
                end(sp.b, fb, b);
                auto& out = sp.kind == 1 ? vo : v;
                auto& outIdx = sp.kind == 1 ? idxo : idx;
                piece(out, outIdx, fu0, fu1, fa, fb, la, lb, a, b);
            }
        }
    }
    // The two sets cover different pixels: their order does not matter.
    Geometry(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    Geometry(tex, vo.data(), static_cast<int>(vo.size()), idxo.data(), static_cast<int>(idxo.size()), true);
}

void Graphics::DrawSliced(std::string_view name, RectF dst, Color tint, float borderScale) {
    const SpriteInfo& info = catalogue().Info(name);
    if (!info.sliced()) {
        SpriteDraw o;
        o.tint = tint;
        DrawSprite(name, dst, o);
        return;
    }
    float need = borderScale;
    SpriteTexture& t = SpriteTex(name, need);
    float l = info.border[0] * borderScale, tp = info.border[1] * borderScale;
    float r = info.border[2] * borderScale, b = info.border[3] * borderScale;
    // Borders shrink together when the rectangle is smaller than they are.
    if (l + r > dst.w && l + r > 0) {
        float k = dst.w / (l + r);
        l *= k;
        r *= k;
    }
    if (tp + b > dst.h && tp + b > 0) {
        float k = dst.h / (tp + b);
        tp *= k;
        b *= k;
    }
    float xs[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    float ys[4] = {dst.y, dst.y + tp, dst.y + dst.h - b, dst.y + dst.h};
    float us[4] = {0, info.border[0] / info.width, 1 - info.border[2] / info.width, 1};
    float vs[4] = {0, info.border[1] / info.height, 1 - info.border[3] / info.height, 1};
    if (surface_) {
        Vertex v[16];
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) v[j * 4 + i] = {{xs[i], ys[j]}, tint, {us[i], vs[j]}};
        int idx[54];
        int n = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                int a = j * 4 + i;
                int q[6] = {a, a + 1, a + 5, a + 5, a + 4, a};
                for (int k : q) idx[n++] = k;
            }
        Geometry(&t, v, 16, idx, n, t.opaque);
        return;
    }
    // In a window each piece is drawn only where it can change a pixel:
    // blended, clear texels leave every pixel as it was, so a glow's ring
    // is drawn without the clear band inside it, and a piece of clear texels
    // alone not at all. A piece cut so is sent whole and clipped to what
    // shows: new corners would sample its texels a rounding apart.
    Vertex v[36];
    int idx[54];
    int nv = 0, n = 0;
    auto piece = [&](int i, int j, Vertex* out, int* outIdx, int first) {
        out[0] = {{xs[i], ys[j]}, tint, {us[i], vs[j]}};
        out[1] = {{xs[i + 1], ys[j]}, tint, {us[i + 1], vs[j]}};
        out[2] = {{xs[i + 1], ys[j + 1]}, tint, {us[i + 1], vs[j + 1]}};
        out[3] = {{xs[i], ys[j + 1]}, tint, {us[i], vs[j + 1]}};
        const int q[6] = {0, 1, 2, 2, 3, 0};
        for (int k = 0; k < 6; ++k) outIdx[k] = first + q[k];
    };
    auto at = [](float from, float to, float f) { return from + (to - from) * f; };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const SliceShown& shown = t.slices[std::size_t(j) * 3 + i];
            if (shown.none()) continue;
            if (shown.u0 <= 0 && shown.u1 >= 1 && shown.v0 <= 0 && shown.v1 >= 1) {
                piece(i, j, v + nv, idx + n, nv);
                nv += 4, n += 6;
                continue;
            }
            Vertex one[4];
            int oneIdx[6];
            piece(i, j, one, oneIdx, 0);
            const std::size_t queued = windowDraws_.size();
            Geometry(&t, one, 4, oneIdx, 6, t.opaque);
            if (windowDraws_.size() != queued + 1) continue;
            WindowDraw& d = windowDraws_.back();
            const int x0 = static_cast<int>(std::floor(at(xs[i], xs[i + 1], shown.u0)));
            const int y0 = static_cast<int>(std::floor(at(ys[j], ys[j + 1], shown.v0)));
            const int x1 = static_cast<int>(std::ceil(at(xs[i], xs[i + 1], shown.u1)));
            const int y1 = static_cast<int>(std::ceil(at(ys[j], ys[j + 1], shown.v1)));
            d.clip = d.clipped ? PixelBox{std::max(x0, d.clip.x0), std::max(y0, d.clip.y0), std::min(x1, d.clip.x1),
                                          std::min(y1, d.clip.y1)}
                               : PixelBox{x0, y0, x1, y1};
            d.clipped = true;
        }
    Geometry(&t, v, nv, idx, n, t.opaque);
}

TTF_Font* Graphics::Font(int pixelSize, FontStyle style) {
    if (fontFailed_) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Warning(std::string("no text: the font library did not start (") + TTF_GetError() + ")");
        fontFailed_ = true;
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto key = std::make_pair(pixelSize, static_cast<int>(style));
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string& file = fontFiles_[static_cast<int>(style)];
    if (file.empty()) file = FontFileFoundAhead(kFontFamily, style == FontStyle::Bold);
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        Log::Warning("no text: cannot open the DejaVu font \"" + file + "\" (" + TTF_GetError() +
                     "); install fonts-dejavu-core");
        fontFailed_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

bool Graphics::fontAvailable() { return Font(16, FontStyle::Regular) != nullptr; }

Vec2 Graphics::MeasureText(std::string_view text, float pixelSize, FontStyle style) {
    TTF_Font* f = Font(static_cast<int>(std::lround(pixelSize)), style);
    if (!f) return {pixelSize * 0.55f * text.size(), pixelSize * 1.17f};
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Graphics::DrawText(std::string_view text, Vec2 at, float pixelSize, Color c, TextAlign align, FontStyle style) {
    if (text.empty() || c.a <= 0) return;
    int size = static_cast<int>(std::lround(pixelSize));
    TTF_Font* f = Font(size, style);
    if (!f) return;
    auto key = std::make_tuple(std::string(text), size, static_cast<int>(style));
    // Offscreen, text is copied into the picture by BlitPicture with the
    // pixels SDL's blit gives, waiting with the triangles in the jobs.
    const bool direct = surface_ && !sdlTriangles_;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextTexture t;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255})) {
            t.width = s->w;
            t.height = s->h;
            if (!direct) {
                t.texture = SDL_CreateTextureFromSurface(renderer_, s);
                NoteTextureMade(t.texture);
                if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            } else if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
                t.pixels.resize(std::size_t(t.width) * t.height);
                for (int y = 0; y < t.height; ++y)
                    std::memcpy(t.pixels.data() + std::size_t(y) * t.width,
                                static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                                std::size_t(t.width) * 4);
                SDL_FreeSurface(rgba);
            }
            SDL_FreeSurface(s);
        }
        it = texts_.emplace(key, std::move(t)).first;
    }
    TextTexture& t = it->second;
    t.lastUsed = frame_;
    if (!t.texture && t.pixels.empty()) return;
    float x = at.x;
    if (align == TextAlign::Center) x -= t.width / 2.0f;
    if (align == TextAlign::Right) x -= t.width;
    // Copied pixel for pixel: drawn as two textured triangles, the software
    // renderer's texel mapping loses a column or two of the picture, and
    // the last letter of a small label showed cut at its right edge.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(at.y)), t.width, t.height};
    const SDL_Color k = ToSdl(c);
    if (!t.texture) {
        DrawJob& job = jobs_.emplace_back();
        job.kind = DrawJob::Kind::Picture;
        job.clip = DirectClip();
        job.texture = {t.pixels.data(), t.width, t.height};
        job.corners[0] = {dst.x, dst.y, 0, 0, k.r, k.g, k.b, k.a};
        job.top = dst.y;
        job.bottom = dst.y + t.height;
        jobPixels_ += std::int64_t(t.width) * t.height;
        return;
    }
    if (!surface_) {
        WindowDraw& d = QueueWindowDraw(WindowDraw::Kind::Copy);
        d.texture = t.texture;
        d.color[0] = k.r, d.color[1] = k.g, d.color[2] = k.b, d.color[3] = k.a;
        d.dst = {dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
        return;
    }
    SDL_SetTextureColorMod(t.texture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(t.texture, k.a);
    RunJobs();
    SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
}

void Graphics::DrawTextureTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    if (!surface_) {
        QueueWindowTriangles(texture, true, vertices, vertexCount, indices, indexCount);
        return;
    }
    SDL_RenderGeometry(sdl(), texture, vertices, vertexCount, indices, indexCount);
}

Graphics::WindowDraw& Graphics::QueueWindowDraw(WindowDraw::Kind kind) {
    WindowDraw& d = windowDraws_.emplace_back();
    d.kind = kind;
    d.clipped = !clips_.empty();
    if (d.clipped) {
        const RectF r = clips_.back();
        // As SetSdlClip gives it to SDL.
        const int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
        d.clip = {x, y, x + std::max(0, static_cast<int>(std::ceil(r.w))), y + std::max(0, static_cast<int>(std::ceil(r.h)))};
    }
    return d;
}

void Graphics::QueueWindowTriangles(SDL_Texture* texture, bool blended, const SDL_Vertex* v, int nv, const int* idx,
                                    int ni) {
    ni -= ni % 3;  // whole triangles
    if (nv <= 0 || ni <= 0) return;
    WindowDraw& d = QueueWindowDraw(WindowDraw::Kind::Triangles);
    d.texture = texture;
    d.blended = blended;
    d.firstVertex = static_cast<int>(windowVertices_.size());
    d.vertexCount = nv;
    d.firstIndex = static_cast<int>(windowIndices_.size());
    d.indexCount = ni;
    windowVertices_.insert(windowVertices_.end(), v, v + nv);
    windowIndices_.insert(windowIndices_.end(), idx, idx + ni);
}

namespace {

// The pixels a triangle can reach, with room for a rasteriser's rounding;
// false when a corner is far off or not a number.
bool PixelsOf(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, PixelBox& out) {
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    constexpr float kFar = 1e7f;
    if (!(minX >= -kFar && maxX <= kFar && minY >= -kFar && maxY <= kFar)) return false;
    out = {static_cast<int>(std::floor(minX)) - 2, static_cast<int>(std::floor(minY)) - 2,
           static_cast<int>(std::ceil(maxX)) + 2, static_cast<int>(std::ceil(maxY)) + 2};
    return true;
}

PixelBox Within(PixelBox a, PixelBox b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Overlap(PixelBox a, PixelBox b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

std::int64_t Area(PixelBox b) { return b.empty() ? 0 : std::int64_t(b.x1 - b.x0) * (b.y1 - b.y0); }

// Frames are told apart in tiles of this many pixels a side, and a frame
// drawn in part is drawn again over whole tiles. On llvmpipe under Xvfb the
// pixels so drawn are those of the frame drawn whole (every frame of the
// gallery, the garage, car select and the daily bonus compared,
// GRUMBOLD_CHECK_REPAINT=1).
constexpr int kRepaintTile = 16;
// A frame is drawn in part only while what changed covers at most this
// share of the window's tiles, in at most so many rectangles. A portrait
// car select's glows and rocking cars make about 32: joined down to 24,
// they drew 1.7 times the pixels; sending each drawing to a few more
// rectangles costs less than that.
constexpr int kRepaintShareOf100 = 60;
constexpr std::size_t kMostRepaints = 48;
// The parts of a rectangle a drawing shows in (FindShowsIn), rows of tiles
// one under the other whose ends lie at most this far apart, go as one:
// sending the drawing once more costs more than the few pixels joining adds
// (on llvmpipe each drawing sent copies a state for its clip). The backdrop
// round a turning wheel's middle goes as a few bands.
constexpr int kBandSlack = 2 * kRepaintTile;

// What a joined rectangle reaches into joins it too, so that no pixel lies
// in two (it would be blended twice).
void AbsorbOverlaps(std::vector<PixelBox>& rects, std::size_t& at) {
    auto join = [](const PixelBox& a, const PixelBox& b) {
        return PixelBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t b = 0; b < rects.size(); ++b)
            if (b != at && Overlap(rects[at], rects[b])) {
                rects[at] = join(rects[at], rects[b]);
                rects.erase(rects.begin() + std::ptrdiff_t(b));
                if (b < at) --at;
                grew = true;
                break;
            }
    }
}

// With `bands`, joins each rectangle with one that begins where it ends,
// below it, when their ends lie within kBandSlack of each other; then,
// while there are more than `most`, the two whose joining adds the fewest
// pixels.
void JoinRectangles(std::vector<PixelBox>& rects, std::size_t most, bool bands) {
    auto join = [](const PixelBox& a, const PixelBox& b) {
        return PixelBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    for (bool joined = bands; joined;) {
        joined = false;
        for (std::size_t a = 0; a < rects.size() && !joined; ++a)
            for (std::size_t b = 0; b < rects.size() && !joined; ++b) {
                const PixelBox &p = rects[a], &q = rects[b];
                if (b == a || p.y1 != q.y0 || std::abs(p.x0 - q.x0) > kBandSlack || std::abs(p.x1 - q.x1) > kBandSlack)
                    continue;
                rects[a] = join(p, q);
                rects.erase(rects.begin() + std::ptrdiff_t(b));
                std::size_t at = b < a ? a - 1 : a;
                AbsorbOverlaps(rects, at);
                joined = true;
            }
    }
    while (rects.size() > most) {
        std::size_t bestA = 0, bestB = 1;
        std::int64_t best = INT64_MAX;
        for (std::size_t a = 0; a < rects.size(); ++a)
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const std::int64_t added = Area(join(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
                if (added < best) best = added, bestA = a, bestB = b;
            }
        rects[bestA] = join(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + std::ptrdiff_t(bestB));
        AbsorbOverlaps(rects, bestA);
    }
}

// Untextured triangles reaching this many pixels or more, of which at least
// half as many are painted over, are sent clipped to the rectangles that
// show, at most so many of them (each is one more drawing for SDL).
constexpr std::int64_t kPartedPixels = 1 << 15;
constexpr int kMostParts = 16;
// A software OpenGL (llvmpipe) shades a tile of 64x64 pixels lying wholly
// inside one triangle on a path of its own, whose colours can be a step
// off those of a tile the triangle or the clip cuts: clipped, such a tile
// would change. Only drawings none of whose triangles can hold a tile are
// parted (a range of hills, a ground: strips narrower than a tile).
constexpr int kWholeTile = 64;

// Whether two triangles one after the other make an upright rectangle: it
// takes a path of its own on llvmpipe too, and such a drawing is not parted.
bool HasRectangle(const SDL_Vertex* v, const int* idx, int indexCount, int vertexCount) {
    struct Box {
        float x0, y0, x1, y1;
        bool upright;
    };
    auto boxOf = [&](int t) {
        Box b{0, 0, 0, 0, false};
        for (int k = 0; k < 3; ++k)
            if (idx[t + k] < 0 || idx[t + k] >= vertexCount) return b;
        const SDL_FPoint &p = v[idx[t]].position, &q = v[idx[t + 1]].position, &r = v[idx[t + 2]].position;
        b = {std::min({p.x, q.x, r.x}), std::min({p.y, q.y, r.y}), std::max({p.x, q.x, r.x}), std::max({p.y, q.y, r.y}), false};
        bool level = false, plumb = false;
        for (const auto& [a, c] : {std::pair{&p, &q}, std::pair{&q, &r}, std::pair{&r, &p}}) {
            level |= a->y == c->y && a->x != c->x;
            plumb |= a->x == c->x && a->y != c->y;
        }
        b.upright = level && plumb;
        return b;
    };
    Box last{0, 0, 0, 0, false};
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const Box b = boxOf(t);
        if (b.upright && last.upright && b.x0 == last.x0 && b.y0 == last.y0 && b.x1 == last.x1 && b.y1 == last.y1)
            return true;
        last = b;
    }
    return false;
}

}  // namespace

void Graphics::LeaveOutHidden(std::size_t first, PixelBox screen, const std::vector<PixelBox>* only) {
    cover_.Reset(screen.x1, screen.y1);
    // Drawn in part, what lies under later unblended drawings within one of
    // the frame's rectangles is left out there (the backdrop under a turning
    // wheel), though it shows in another.
    const std::size_t rects = only ? std::min(only->size(), std::size_t(64)) : 0;
    auto hiddenIn = [&](PixelBox b) {
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < rects; ++k) {
            const PixelBox part = Within(b, (*only)[k]);
            if (!part.empty() && cover_.Hidden(part)) bits |= std::uint64_t(1) << k;
        }
        return bits;
    };
    for (std::size_t i = windowDraws_.size(); i-- > first;) {
        WindowDraw& d = windowDraws_[i];
        // SDL may take an empty clip for none: such a drawing is judged by
        // its own pixels alone and paints over nothing here.
        const bool emptyClip = d.clipped && d.clip.empty();
        const PixelBox clip = d.clipped && !emptyClip ? d.clip : screen;
        if (d.kind == WindowDraw::Kind::Copy) {
            d.hidden = cover_.Hidden(Within(d.dst, clip));
            hiddenCount_ += d.hidden;
            if (!d.hidden && rects) drawHiddenIn_[i] = hiddenIn(Within(d.dst, clip));
            continue;
        }
        if (d.kind != WindowDraw::Kind::Triangles) continue;
        const int* idx = &windowIndices_[d.firstIndex];
        const SDL_Vertex* v = &windowVertices_[d.firstVertex];
        auto at = [&](int k) -> const SDL_FPoint& { return v[k].position; };
        auto valid = [&](int t) {
            for (int k = 0; k < 3; ++k)
                if (idx[t + k] < 0 || idx[t + k] >= d.vertexCount) return false;
            return true;
        };
        for (int t = 0; t + 2 < d.indexCount; t += 3) {
            PixelBox box;
            if (!valid(t) || !PixelsOf(at(idx[t]), at(idx[t + 1]), at(idx[t + 2]), box)) continue;
            if (cover_.Hidden(Within(box, clip))) {
                windowHidden_[(d.firstIndex + t) / 3] = 1;
                ++hiddenCount_;
            } else if (rects) {
                windowHiddenIn_[(d.firstIndex + t) / 3] = hiddenIn(Within(box, clip));
            }
        }
        // Where a drawing reaches into one of the rectangles, the tiles of
        // the repaint grid it shows in, when later unblended drawings paint
        // over it in some (a sky behind a turning wheel's opaque middle).
        if (rects && d.partCount == 0 && !emptyClip) FindShowsIn(d, i, clip, *only);
        // Clipped to a rectangle, untextured triangles give the very pixels
        // they give whole there (no texel is sampled differently; but see
        // kWholeTile), so a range of hills or a ground mostly behind the
        // stands is sent clipped to the rectangles of it that show.
        if (!d.texture && !emptyClip) {
            PixelBox reach{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
            bool narrow = !HasRectangle(v, idx, d.indexCount, d.vertexCount);
            for (int t = 0; t + 2 < d.indexCount && narrow; t += 3) {
                if (!valid(t) || windowHidden_[(d.firstIndex + t) / 3]) continue;
                PixelBox box;
                narrow = PixelsOf(at(idx[t]), at(idx[t + 1]), at(idx[t + 2]), box) &&
                         (box.x1 - box.x0 < kWholeTile || box.y1 - box.y0 < kWholeTile);
                reach = {std::min(reach.x0, box.x0), std::min(reach.y0, box.y0), std::max(reach.x1, box.x1),
                         std::max(reach.y1, box.y1)};
            }
            reach = Within(reach, clip);
            if (narrow && Area(reach) >= kPartedPixels) {
                const std::int64_t shown = cover_.Uncovered(reach, kMostParts, partsFound_);
                if (!partsFound_.empty() && Area(reach) - shown >= kPartedPixels / 2) {
                    d.firstPart = static_cast<int>(windowParts_.size());
                    d.partCount = static_cast<int>(partsFound_.size());
                    windowParts_.insert(windowParts_.end(), partsFound_.begin(), partsFound_.end());
                    ++partedCount_;
                }
            }
        }
        if (d.blended || emptyClip) continue;
        // Unblended: every pixel drawn takes the drawing's colour, whatever was under it.
        std::vector<Vec2>& corners = coverCorners_;
        corners.clear();
        for (int t = 0; t + 2 < d.indexCount; t += 3) {
            if (!valid(t)) continue;
            for (int k = 0; k < 3; ++k) corners.push_back({at(idx[t + k]).x, at(idx[t + k]).y});
        }
        cover_.PaintTriangles(corners.data(), static_cast<int>(corners.size() / 3), clip);
    }
    // A clear under drawings that paint every pixel shows nowhere.
    if (first < windowDraws_.size() && windowDraws_[first].kind == WindowDraw::Kind::Clear &&
        cover_.Hidden(screen)) {
        windowDraws_[first].hidden = true;
        ++hiddenCount_;
    } else if (first < windowDraws_.size() && windowDraws_[first].kind == WindowDraw::Kind::Clear && rects) {
        drawHiddenIn_[first] = hiddenIn(screen);
        FindShowsIn(windowDraws_[first], first, screen, *only);
    }
}

void Graphics::FindShowsIn(const WindowDraw& d, std::size_t i, PixelBox clip, const std::vector<PixelBox>& rects) {
    PixelBox reach = clip;
    if (d.kind == WindowDraw::Kind::Triangles) {
        reach = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        const int* idx = &windowIndices_[d.firstIndex];
        const SDL_Vertex* v = &windowVertices_[d.firstVertex];
        for (int t = 0; t + 2 < d.indexCount; t += 3) {
            if (windowHidden_[(d.firstIndex + t) / 3]) continue;
            bool valid = true;
            for (int k = 0; k < 3; ++k) valid = valid && idx[t + k] >= 0 && idx[t + k] < d.vertexCount;
            PixelBox box;
            if (!valid || !PixelsOf(v[idx[t]].position, v[idx[t + 1]].position, v[idx[t + 2]].position, box)) continue;
            reach = {std::min(reach.x0, box.x0), std::min(reach.y0, box.y0), std::max(reach.x1, box.x1),
                     std::max(reach.y1, box.y1)};
        }
        reach = Within(reach, clip);
    }
    if (reach.empty()) return;
    const std::size_t count = std::min(rects.size(), std::size_t(64));
    for (std::size_t k = 0; k < count; ++k) {
        if (drawHiddenIn_[i] & (std::uint64_t(1) << k)) continue;
        const PixelBox region = Within(reach, rects[k]);
        if (region.empty()) continue;
        // The rectangles are whole tiles of the repaint grid (but at the
        // picture's edge): the parts shown are too, so they cut a drawing
        // where the rectangles already do.
        const std::size_t firstPart = windowShowsIn_.size();
        bool hiddenSomewhere = false;
        const int ty0 = region.y0 - ((region.y0 % kRepaintTile) + kRepaintTile) % kRepaintTile;
        const int tx0 = region.x0 - ((region.x0 % kRepaintTile) + kRepaintTile) % kRepaintTile;
        for (int y = ty0; y < region.y1; y += kRepaintTile) {
            const int yA = std::max(y, region.y0), yB = std::min(y + kRepaintTile, region.y1);
            auto shows = [&](int x) { return !cover_.Hidden(Within({x, yA, x + kRepaintTile, yB}, region)); };
            for (int x = tx0; x < region.x1;) {
                if (!shows(x)) {
                    hiddenSomewhere = true;
                    x += kRepaintTile;
                    continue;
                }
                int e = x + kRepaintTile;
                while (e < region.x1 && shows(e)) e += kRepaintTile;
                windowShowsIn_.push_back(Within({x, yA, e, yB}, region));
                x = e;
            }
        }
        if (!hiddenSomewhere) {
            windowShowsIn_.resize(firstPart);
            continue;
        }
        if (windowShowsIn_.size() == firstPart) {
            drawHiddenIn_[i] |= std::uint64_t(1) << k;
            continue;
        }
        {
            std::vector<PixelBox>& parts = showsParts_;
            parts.assign(windowShowsIn_.begin() + std::ptrdiff_t(firstPart), windowShowsIn_.end());
            JoinRectangles(parts, kMostRepaints, true);
            windowShowsIn_.resize(firstPart);
            windowShowsIn_.insert(windowShowsIn_.end(), parts.begin(), parts.end());
        }
        drawShowsIn_[i].push_back({k, int(firstPart), int(windowShowsIn_.size() - firstPart)});
    }
}

SDL_Renderer* Graphics::sdlToChange(SDL_Texture* texture) {
    if (surface_) return sdl();
    if (texture)
        for (const WindowDraw& d : windowDraws_)
            if (d.texture == texture) {
                FlushWindow();
                break;
            }
    return renderer_;
}

bool Graphics::MadeThisFrame(SDL_Texture* texture) const {
    return texture && std::find(texturesMade_.begin(), texturesMade_.end(), texture) != texturesMade_.end();
}

void Graphics::FlushWindow() {
    if (windowDraws_.empty() || surface_) return;
    frameInParts_ = true;
    SendWindowDraws();
}

bool Graphics::SameDraw(const WindowDraw& a, const WindowDraw& b) {
    auto sameBox = [](const PixelBox& p, const PixelBox& q) {
        return p.x0 == q.x0 && p.y0 == q.y0 && p.x1 == q.x1 && p.y1 == q.y1;
    };
    return a.kind == b.kind && a.blended == b.blended && a.clipped == b.clipped && (!a.clipped || sameBox(a.clip, b.clip)) &&
           a.texture == b.texture && std::memcmp(a.color, b.color, sizeof a.color) == 0 && sameBox(a.dst, b.dst) &&
           a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex &&
           a.indexCount == b.indexCount;
}

bool Graphics::SameAsShown() const {
    if (windowDraws_.size() != shownDraws_.size() || windowVertices_.size() != shownVertices_.size() ||
        windowIndices_.size() != shownIndices_.size())
        return false;
    for (std::size_t i = 0; i < windowDraws_.size(); ++i)
        if (!SameDraw(windowDraws_[i], shownDraws_[i])) return false;
    // The sizes are the same; an empty list has no storage to compare.
    auto sameBytes = [](const auto& a, const auto& b) {
        return a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
    };
    return sameBytes(windowVertices_, shownVertices_) && sameBytes(windowIndices_, shownIndices_);
}

void Graphics::SendWindowDraws(const std::vector<PixelBox>* only) {
    if (windowDraws_.empty() || surface_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const PixelBox screen{0, 0, w, h};
    // A clear paints the whole picture, whatever the clip: nothing drawn
    // before the last one shows.
    std::size_t first = 0;
    for (std::size_t i = windowDraws_.size(); i-- > 0;)
        if (windowDraws_[i].kind == WindowDraw::Kind::Clear) {
            first = i;
            break;
        }
    windowHidden_.assign(windowIndices_.size() / 3, 0);
    windowHiddenIn_.assign(only ? windowHidden_.size() : 0, 0);
    drawHiddenIn_.assign(only ? windowDraws_.size() : 0, 0);
    for (auto& shows : drawShowsIn_) shows.clear();
    drawShowsIn_.resize(only ? windowDraws_.size() : 0);
    windowShowsIn_.clear();
    windowParts_.clear();
    if (hiddenLeftOut_) {
        for (std::size_t i = 0; i < first; ++i) {
            const WindowDraw& d = windowDraws_[i];
            hiddenCount_ += d.kind == WindowDraw::Kind::Triangles ? d.indexCount / 3 : d.kind == WindowDraw::Kind::Copy;
        }
        LeaveOutHidden(first, screen, only);
    } else {
        first = 0;
    }
    // The clip SDL has: none, or this rectangle.
    bool clipKnown = false, clipped = false;
    PixelBox clip;
    auto setClip = [&](const PixelBox* r) {
        const bool want = r != nullptr;
        if (clipKnown && clipped == want &&
            (!want || (clip.x0 == r->x0 && clip.y0 == r->y0 && clip.x1 == r->x1 && clip.y1 == r->y1)))
            return;
        if (r) {
            const SDL_Rect s{r->x0, r->y0, r->x1 - r->x0, r->y1 - r->y0};
            SDL_RenderSetClipRect(renderer_, &s);
            clip = *r;
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        clipped = want;
        clipKnown = true;
    };
    // Sends the drawings; with `area`, only what reaches it, clipped to it.
    // `k`: the place of `area` among the frame's rectangles.
    auto send = [&](const PixelBox* whole, std::size_t k) {
        const std::uint64_t bit = whole && k < 64 ? std::uint64_t(1) << k : 0;
        for (std::size_t i = first; i < windowDraws_.size(); ++i) {
            const WindowDraw& d = windowDraws_[i];
            if (d.hidden || (bit && !drawHiddenIn_.empty() && (drawHiddenIn_[i] & bit))) continue;
            // Where later drawings paint over it in some of the rectangle,
            // it is sent to the parts of it where it shows.
            const ShowsIn* shows = nullptr;
            if (bit && !drawShowsIn_.empty())
                for (const ShowsIn& s : drawShowsIn_[i])
                    if (s.rect == k) shows = &s;
            for (int part = 0; part < (shows ? shows->count : 1); ++part) {
                const PixelBox* area = shows ? &windowShowsIn_[std::size_t(shows->first + part)] : whole;
                PixelBox within;
                const PixelBox* drawClip = d.clipped ? &d.clip : nullptr;
                if (area) {
                    within = drawClip ? Within(*drawClip, *area) : *area;
                    if (within.empty()) continue;
                    drawClip = &within;
                    if (d.kind == WindowDraw::Kind::Copy && !Overlap(d.dst, within)) continue;
                }
                std::vector<int>& kept = windowKept_;
                const SDL_Vertex* v = d.kind == WindowDraw::Kind::Triangles ? &windowVertices_[d.firstVertex] : nullptr;
                if (d.kind == WindowDraw::Kind::Triangles) {
                    kept.clear();
                    const int* idx = &windowIndices_[d.firstIndex];
                    for (int t = 0; t + 2 < d.indexCount; t += 3) {
                        if (windowHidden_[(d.firstIndex + t) / 3]) continue;
                        if (bit && !windowHiddenIn_.empty() && (windowHiddenIn_[(d.firstIndex + t) / 3] & bit))
                            continue;
                        PixelBox box;
                        if (area && !(PixelsOf(v[idx[t]].position, v[idx[t + 1]].position, v[idx[t + 2]].position,
                                               box) &&
                                      Overlap(box, within)))
                            continue;
                        kept.insert(kept.end(), idx + t, idx + t + 3);
                    }
                    if (kept.empty()) continue;
                }
                if (countFill_) CountFill(d, v, kept, drawClip ? *drawClip : screen, area);
                switch (d.kind) {
                    case WindowDraw::Kind::Clear:
                        if (!area) {
                            SDL_SetRenderDrawColor(renderer_, d.color[0], d.color[1], d.color[2], d.color[3]);
                            SDL_RenderClear(renderer_);
                            break;
                        }
                        {
                            // A clear ignores the clip: within a rectangle it is
                            // an unblended fill of its colour, the same pixels.
                            setClip(area);
                            const SDL_Rect r{area->x0, area->y0, area->x1 - area->x0, area->y1 - area->y0};
                            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                            SDL_SetRenderDrawColor(renderer_, d.color[0], d.color[1], d.color[2], d.color[3]);
                            SDL_RenderFillRect(renderer_, &r);
                            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                        }
                        break;
                    case WindowDraw::Kind::Copy: {
                        setClip(drawClip);
                        SDL_SetTextureColorMod(d.texture, d.color[0], d.color[1], d.color[2]);
                        SDL_SetTextureAlphaMod(d.texture, d.color[3]);
                        const SDL_Rect r{d.dst.x0, d.dst.y0, d.dst.x1 - d.dst.x0, d.dst.y1 - d.dst.y0};
                        SDL_RenderCopy(renderer_, d.texture, nullptr, &r);
                        break;
                    }
                    case WindowDraw::Kind::Triangles: {
                        if (!d.blended) {
                            if (d.texture) SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_NONE);
                            else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                        }
                        if (d.partCount == 0) {
                            setClip(drawClip);
                            SDL_RenderGeometry(renderer_, d.texture, v, d.vertexCount, kept.data(),
                                               static_cast<int>(kept.size()));
                        } else {
                            // Each part gets the triangles reaching it, clipped to it.
                            for (int p = 0; p < d.partCount; ++p) {
                                const PixelBox part = area ? Within(windowParts_[d.firstPart + p], *area)
                                                           : windowParts_[d.firstPart + p];
                                if (part.empty()) continue;
                                std::vector<int>& some = partKept_;
                                some.clear();
                                for (std::size_t t = 0; t + 2 < kept.size(); t += 3) {
                                    PixelBox box;
                                    if (PixelsOf(v[kept[t]].position, v[kept[t + 1]].position, v[kept[t + 2]].position,
                                                 box) &&
                                        Overlap(box, part))
                                        some.insert(some.end(), kept.begin() + t, kept.begin() + t + 3);
                                }
                                if (some.empty()) continue;
                                setClip(&part);
                                SDL_RenderGeometry(renderer_, nullptr, v, d.vertexCount, some.data(),
                                                   static_cast<int>(some.size()));
                            }
                        }
                        if (!d.blended) {
                            if (d.texture) SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
                            else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                        }
                        break;
                    }
                }
            }
        }
    };
    if (only) {
        for (std::size_t k = 0; k < only->size(); ++k) send(&(*only)[k], k);
    } else {
        send(nullptr, 0);
    }
    windowDraws_.clear();
    windowVertices_.clear();
    windowIndices_.clear();
    // Whoever draws through SDL next finds the clip pushed here.
    SetSdlClip();
}

void Graphics::CountFill(const WindowDraw& d, const SDL_Vertex* v, const std::vector<int>& kept, PixelBox within,
                         const PixelBox* area) {
    double pixels = 0;
    switch (d.kind) {
        case WindowDraw::Kind::Clear: pixels = double(Area(area ? *area : within)); break;
        case WindowDraw::Kind::Copy: pixels = double(Area(Within(d.dst, within))); break;
        case WindowDraw::Kind::Triangles: {
            auto at = [&](int k) { return Vec2{v[k].position.x, v[k].position.y}; };
            auto fill = [&](PixelBox box) {
                for (std::size_t t = 0; t + 2 < kept.size(); t += 3)
                    pixels += TriangleAreaWithin(at(kept[t]), at(kept[t + 1]), at(kept[t + 2]), box);
            };
            if (d.partCount == 0) fill(within);
            else
                for (int p = 0; p < d.partCount; ++p) fill(Within(windowParts_[d.firstPart + p], within));
            break;
        }
    }
    const auto n = static_cast<std::uint64_t>(std::llround(pixels));
    (d.texture ? filled_.textured : filled_.untextured) += n;
    if (d.blended && d.kind != WindowDraw::Kind::Clear) filled_.blended += n;
}

namespace {

// How far ahead a drawing is looked for when two frames' lists part.
constexpr std::size_t kLookAhead = 8;

}  // namespace

bool Graphics::FindRepaint(int w, int h) {
    repaint_.clear();
    if (w <= 0 || h <= 0) return false;
    const int cols = (w + kRepaintTile - 1) / kRepaintTile, rows = (h + kRepaintTile - 1) / kRepaintTile;
    damage_.assign(std::size_t(cols) * rows, 0);
    const PixelBox screen{0, 0, w, h};
    // Past the share of tiles a frame drawn in part may change, the walk
    // stops: the frame is drawn whole (a race's, every frame).
    bool whole = false;
    std::size_t marked = 0;
    const std::size_t mostMarked = damage_.size() * kRepaintShareOf100 / 100;
    auto markBox = [&](PixelBox b, const WindowDraw& d) {
        if (d.clipped) b = Within(b, d.clip);
        b = Within(b, screen);
        if (b.empty()) return;
        for (int ty = b.y0 / kRepaintTile; ty <= (b.y1 - 1) / kRepaintTile; ++ty)
            for (int tx = b.x0 / kRepaintTile; tx <= (b.x1 - 1) / kRepaintTile; ++tx) {
                std::uint8_t& tile = damage_[std::size_t(ty) * cols + tx];
                marked += tile == 0;
                tile = 1;
            }
        whole = whole || marked > mostMarked;
    };
    // A triangle marks the tiles of each row of tiles it reaches there, not
    // those of its bounding box: a part of a sprite at an angle (a turning
    // wheel's) marks the tiles along its slant, not a square round it.
    auto markTriangle = [&](const WindowDraw& d, const SDL_Vertex* v, const int* idx, int t) {
        for (int k = 0; k < 3; ++k)
            if (idx[t + k] < 0 || idx[t + k] >= d.vertexCount) return;
        const SDL_FPoint &a = v[idx[t]].position, &b = v[idx[t + 1]].position, &c = v[idx[t + 2]].position;
        PixelBox box;
        if (!PixelsOf(a, b, c, box)) {
            whole = true;
            return;
        }
        for (int y0 = box.y0 - ((box.y0 % kRepaintTile) + kRepaintTile) % kRepaintTile; y0 < box.y1 && !whole;
             y0 += kRepaintTile) {
            const int y1 = y0 + kRepaintTile;
            PixelBox row{box.x0, std::max(y0, box.y0), box.x1, std::min(y1, box.y1)};
            // Where the triangle crosses the row and the room for rounding above and below it.
            const float lo = float(row.y0 - 2), hi = float(row.y1 + 2);
            float xMin = 1e30f, xMax = -1e30f;
            auto take = [&](float x) { xMin = std::min(xMin, x), xMax = std::max(xMax, x); };
            for (const SDL_FPoint* p : {&a, &b, &c})
                if (p->y >= lo && p->y <= hi) take(p->x);
            for (const auto& [p, q] : {std::pair{&a, &b}, std::pair{&b, &c}, std::pair{&c, &a}})
                for (const float at : {lo, hi})
                    if ((p->y - at) * (q->y - at) < 0) take(p->x + (q->x - p->x) * (at - p->y) / (q->y - p->y));
            if (xMin > xMax) continue;
            row.x0 = std::max(box.x0, static_cast<int>(std::floor(xMin)) - 2);
            row.x1 = std::min(box.x1, static_cast<int>(std::ceil(xMax)) + 2);
            markBox(row, d);
        }
    };
    // Every pixel a drawing of either frame can reach.
    auto markDraw = [&](const WindowDraw& d, const std::vector<SDL_Vertex>& vs, const std::vector<int>& is) {
        // A clear reaches everything; so may a drawing SDL takes as unclipped.
        if (d.kind == WindowDraw::Kind::Clear || (d.clipped && d.clip.empty())) whole = true;
        else if (d.kind == WindowDraw::Kind::Copy) markBox(d.dst, d);
        else
            for (int t = 0; t + 2 < d.indexCount && !whole; t += 3)
                markTriangle(d, &vs[d.firstVertex], &is[d.firstIndex], t);
    };
    auto sameState = [](const WindowDraw& a, const WindowDraw& b) {
        return a.kind == b.kind && a.blended == b.blended && a.clipped == b.clipped &&
               (!a.clipped || (a.clip.x0 == b.clip.x0 && a.clip.y0 == b.clip.y0 && a.clip.x1 == b.clip.x1 &&
                               a.clip.y1 == b.clip.y1)) &&
               a.texture == b.texture && std::memcmp(a.color, b.color, sizeof a.color) == 0 &&
               a.dst.x0 == b.dst.x0 && a.dst.y0 == b.dst.y0 && a.dst.x1 == b.dst.x1 && a.dst.y1 == b.dst.y1 &&
               a.vertexCount == b.vertexCount && a.indexCount == b.indexCount;
    };
    auto sameIndices = [&](const WindowDraw& a, const WindowDraw& b) {
        return a.indexCount == 0 || std::memcmp(&windowIndices_[a.firstIndex], &shownIndices_[b.firstIndex],
                                                sizeof(int) * a.indexCount) == 0;
    };
    auto sameVertices = [&](const WindowDraw& a, const WindowDraw& b) {
        return a.vertexCount == 0 || std::memcmp(&windowVertices_[a.firstVertex], &shownVertices_[b.firstVertex],
                                                 sizeof(SDL_Vertex) * a.vertexCount) == 0;
    };
    // The same drawing, wherever in its frame's lists; one of a texture
    // made or changed this frame differs wherever it lies.
    auto same = [&](std::size_t i, std::size_t j) {
        const WindowDraw &a = windowDraws_[i], &b = shownDraws_[j];
        return sameState(a, b) && !MadeThisFrame(a.texture) && sameIndices(a, b) && sameVertices(a, b);
    };
    // Two drawings in the same place of their frames: of the same triangles
    // with other corners, only the triangles that moved count.
    auto markPair = [&](std::size_t i, std::size_t j) {
        const WindowDraw &a = windowDraws_[i], &b = shownDraws_[j];
        if (a.kind != WindowDraw::Kind::Triangles || !sameState(a, b) || MadeThisFrame(a.texture) ||
            !sameIndices(a, b)) {
            markDraw(a, windowVertices_, windowIndices_);
            markDraw(b, shownVertices_, shownIndices_);
            return;
        }
        const SDL_Vertex *va = &windowVertices_[a.firstVertex], *vb = &shownVertices_[b.firstVertex];
        const int* idx = &windowIndices_[a.firstIndex];
        auto sameCorner = [&](int k) {
            return k < 0 || k >= a.vertexCount || std::memcmp(&va[k], &vb[k], sizeof(SDL_Vertex)) == 0;
        };
        for (int t = 0; t + 2 < a.indexCount && !whole; t += 3) {
            if (sameCorner(idx[t]) && sameCorner(idx[t + 1]) && sameCorner(idx[t + 2])) continue;
            markTriangle(a, va, idx, t);
            markTriangle(b, vb, &shownIndices_[b.firstIndex], t);
        }
    };
    const std::size_t n = windowDraws_.size(), m = shownDraws_.size();
    std::size_t i = 0, j = 0;
    while (i < n && j < m && !whole) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        // A drawing come or gone: the lists meet again a few further on.
        bool met = false;
        for (std::size_t k = 1; k <= kLookAhead && !met; ++k) {
            if (i + k < n && same(i + k, j)) {
                for (; k > 0; --k, ++i) markDraw(windowDraws_[i], windowVertices_, windowIndices_);
                met = true;
            } else if (j + k < m && same(i, j + k)) {
                for (; k > 0; --k, ++j) markDraw(shownDraws_[j], shownVertices_, shownIndices_);
                met = true;
            }
        }
        if (met) continue;
        markPair(i, j);
        ++i, ++j;
    }
    for (; i < n && !whole; ++i) markDraw(windowDraws_[i], windowVertices_, windowIndices_);
    for (; j < m && !whole; ++j) markDraw(shownDraws_[j], shownVertices_, shownIndices_);
    if (whole) return false;
    // Runs of changed tiles along each row, those of the row above with the
    // same ends carried on down.
    std::vector<std::size_t>& open = openRuns_;  // rectangles reaching the row above
    std::vector<std::size_t>& next = nextRuns_;
    open.clear();
    for (int ty = 0; ty < rows; ++ty) {
        next.clear();
        for (int tx = 0; tx < cols;) {
            if (!damage_[std::size_t(ty) * cols + tx]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < cols && damage_[std::size_t(ty) * cols + tx]) ++tx;
            const PixelBox run{start * kRepaintTile, ty * kRepaintTile, tx * kRepaintTile, (ty + 1) * kRepaintTile};
            bool carried = false;
            for (std::size_t r : open)
                if (repaint_[r].x0 == run.x0 && repaint_[r].x1 == run.x1) {
                    repaint_[r].y1 = run.y1;
                    next.push_back(r);
                    carried = true;
                    break;
                }
            if (!carried) {
                next.push_back(repaint_.size());
                repaint_.push_back(run);
            }
        }
        open.swap(next);
    }
    JoinRectangles(repaint_, kMostRepaints, false);
    for (PixelBox& r : repaint_) r = Within(r, screen);
    return !repaint_.empty();
}

void Graphics::TryKeepingShownFrame(bool vsync) {
    // Three frames of the colour the window shows before its first, each
    // with a corner pixel of its own: after each is presented, the picture
    // must still hold that pixel. A renderer that gives another picture
    // (a GPU's chain of buffers) draws every frame whole.
    keepsShown_ = false;
    SDL_RenderSetVSync(renderer_, 0);
    bool kept = true;
    for (int frame = 0; frame < 3 && kept; ++frame) {
        const std::uint8_t mark = std::uint8_t(frame + 1);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, mark, 0, mark, 255);
        const SDL_Rect corner{0, 0, 1, 1};
        SDL_RenderFillRect(renderer_, &corner);
        SDL_RenderPresent(renderer_);
        std::uint8_t px[4] = {};
        kept = SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, px, 4) == 0 && px[0] == mark &&
               px[1] == 0 && px[2] == mark;
    }
    SDL_RenderSetVSync(renderer_, vsync ? 1 : 0);
    keepsShown_ = kept;
}

void Graphics::Present() {
    if (surface_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const bool whole = !frameInParts_, fresh = !texturesMade_.empty();
    frameInParts_ = false;
    const bool comparable = whole && shownKnown_ && w == shownWidth_ && h == shownHeight_;
    if (comparable && !fresh && SameAsShown()) {
        texturesMade_.clear();
        windowDraws_.clear();
        windowVertices_.clear();
        windowIndices_.clear();
        ++shownAgain_;
        return;
    }
    // Over the frame the window still holds, only what changed is drawn.
    const bool inPart = comparable && keepsShown_ && FindRepaint(w, h);
    texturesMade_.clear();
    // Only a frame drawn in one go can be told the same again.
    shownKnown_ = whole;
    if (whole) {
        shownDraws_ = windowDraws_;
        shownVertices_ = windowVertices_;
        shownIndices_ = windowIndices_;
        shownWidth_ = w;
        shownHeight_ = h;
    }
    if (!inPart) {
        pixelsRepainted_ += std::uint64_t(std::max(0, w)) * std::uint64_t(std::max(0, h));
        SendWindowDraws();
        SDL_RenderPresent(renderer_);
        return;
    }
    ++drawnInPart_;
    for (const PixelBox& r : repaint_) pixelsRepainted_ += std::uint64_t(Area(r));
    SendWindowDraws(&repaint_);
    if (repaintCheck_) {
        std::vector<std::uint8_t> part(std::size_t(w) * h * 4), all(part.size());
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, part.data(), w * 4);
        windowDraws_ = shownDraws_;
        windowVertices_ = shownVertices_;
        windowIndices_ = shownIndices_;
        SendWindowDraws();
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, all.data(), w * 4);
        std::uint64_t differ = 0;
        for (std::size_t p = 0; p < part.size(); p += 4) {
            int step = 0;
            for (int c = 0; c < 3; ++c) step = std::max(step, std::abs(int(part[p + c]) - int(all[p + c])));
            differ += step > 0;
            check_.largestStep = std::max(check_.largestStep, step);
        }
        ++check_.frames;
        check_.differingFrames += differ > 0;
        check_.differingPixels += differ;
    }
    SDL_RenderPresent(renderer_);
}

std::vector<std::uint8_t> Graphics::ReadPixels() {
    const int w = width(), h = height();
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    RunJobs();
    FlushWindow();
    SDL_RenderFlush(renderer_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0)
        Log::Error(std::string("cannot read the picture back: ") + SDL_GetError());
    return px;
}

bool Graphics::SavePng(const std::string& path) {
    // Screenshots are opaque, whatever the blending left in alpha: the
    // file holds RGB only. Offscreen the picture is read where it lies.
    std::vector<std::uint8_t> png;
    RunJobs();
    if (surface_) {
        SDL_RenderFlush(renderer_);
        png = EncodePng(static_cast<const std::uint8_t*>(surface_->pixels), surface_->w, surface_->h,
                        static_cast<std::size_t>(surface_->pitch), true);
    } else {
        const int w = width(), h = height();
        const auto px = ReadPixels();
        png = EncodePng(px.data(), w, h, std::size_t(w) * 4, true);
    }
    std::string error = "the picture could not be encoded";
    if (png.empty() || !WriteFileBytes(path, png, error)) {
        Log::Error("screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

std::size_t Graphics::spriteBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, t] : sprites_) bytes += t.partial ? t.partial->bytes() : t.pixels.size() * 4;
    return bytes;
}

void Graphics::EndFrame() {
    // A window's drawings wait for Present, which tells a frame the window
    // already shows.
    RunJobs();
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
