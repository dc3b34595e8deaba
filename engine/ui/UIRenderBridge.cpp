/*
 * Turns the draw lists of the widgets and the debug GUI into renderer calls at the end of a frame.
 * Both systems are given the renderer's text measure first, so that words are laid out with the
 * font they are drawn in. Run-time pictures are kept as textures under the picture's address,
 * uploaded again when their version changes and freed after a time without use. Commands are sent
 * strictly in list order, since later ones cover earlier ones and clips must pair up.
 */
#include "engine/ui/UIRenderBridge.h"

#include "engine/app/Device.h"
#include "engine/imgui/GuiSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Picture.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>

namespace engine {
namespace {

RectF ToRectF(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// True when the corners, in the draw list's order, form an unturned box. The compare is exact, so
// even a slight turn sends a plain quad down the polygon path.
bool Upright(const Vec2 c[4]) { return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x; }

}  // namespace

UIRenderBridge::~UIRenderBridge() {
    for (auto& [p, u] : pictures_)
        if (u.texture) SDL_DestroyTexture(u.texture);
}

SDL_Texture* UIRenderBridge::TextureOf(Graphics& g, const Picture& p) {
    Uploaded& u = pictures_[&p];
    // Marked even when no upload is needed; otherwise OnFrameEnd would free a picture that is
    // still shown.
    u.lastUsed = frame_;
    if (u.texture && u.version == p.version()) return u.texture;
    // Drawings of the old texture still waiting in this frame are sent
    // before it changes or goes, so they come out as it was.
    SDL_Renderer* renderer = g.sdlToChange(u.texture);
    int w = 0, h = 0;
    // A texture cannot change its size, so a resized picture needs a new one. With the size
    // unchanged only the pixels are replaced.
    if (u.texture && (SDL_QueryTexture(u.texture, nullptr, nullptr, &w, &h) != 0 || w != p.width() || h != p.height())) {
        SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
    }
    if (!u.texture) {
        u.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.width(), p.height());
        // The entry stays without a texture, so the next call tries to make it again.
        if (!u.texture) return nullptr;
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    }
    g.NoteTextureMade(u.texture);
    auto bytes = p.Rgba8TopDown();
    // The last argument is the length of a row in bytes, four to a pixel: a picture 100 wide has
    // rows of 400.
    SDL_UpdateTexture(u.texture, nullptr, bytes.data(), p.width() * 4);
    u.version = p.version();
    return u.texture;
}

void UIRenderBridge::Draw(Graphics& g, const DrawList& list) {
    for (const DrawCommand& c : list.commands) {
        switch (c.kind) {
            case DrawCommand::Kind::Quad:
                if (!c.sprite.empty()) {
                    SpriteDraw opts;
                    opts.tint = c.color;
                    opts.uvOffset = c.uvOffset;
                    opts.uvScale = c.uvScale;
                    g.DrawSpriteQuad(c.sprite, c.corners, opts);
                } else if (Upright(c.corners)) {
                    g.FillRect({c.corners[0].x, c.corners[0].y, c.corners[1].x - c.corners[0].x,
                                c.corners[3].y - c.corners[0].y},
                               c.color);
                } else {
                    g.FillPolygon(std::span<const Vec2>(c.corners, 4), c.color);
                }
                break;
            case DrawCommand::Kind::Sliced: g.DrawSliced(c.sprite, ToRectF(c.box), c.color, c.borderScale); break;
            case DrawCommand::Kind::Triangles: {
                std::vector<Vertex> v;
                v.reserve(c.points.size());
                // The colours and texture positions may be fewer than the points; the points left
                // over take the command's colour and the position (0, 0).
                for (std::size_t i = 0; i < c.points.size(); ++i)
                    v.push_back({c.points[i], i < c.colors.size() ? c.colors[i] : c.color,
                                 i < c.uvs.size() ? c.uvs[i] : Vec2{}});
                // Painted for the screen, as a quad of the sprite is: the
                // same picture when both are drawn (a land and its fade).
                g.DrawTriangles(v, c.indices, c.sprite, 0);
                break;
            }
            case DrawCommand::Kind::Text: {
                TextAlign a = c.align == TextAlignH::Left ? TextAlign::Left
                              : c.align == TextAlignH::Center ? TextAlign::Center
                                                              : TextAlign::Right;
                g.DrawText(c.text, c.at, c.fontPixels, c.color, a, c.bold ? FontStyle::Bold : FontStyle::Regular);
                break;
            }
            case DrawCommand::Kind::Picture: {
                if (!c.picture || c.picture->empty()) break;
                SDL_Texture* tex = TextureOf(g, *c.picture);
                if (!tex) break;
                SDL_Color col{Color::ToByte(c.color.r), Color::ToByte(c.color.g), Color::ToByte(c.color.b),
                              Color::ToByte(c.color.a)};
                const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                SDL_Vertex v[4];
                for (int i = 0; i < 4; ++i) v[i] = {{c.corners[i].x, c.corners[i].y}, col, {uv[i].x, uv[i].y}};
                // Two triangles that share the diagonal from top-left to bottom-right.
                const int idx[6] = {0, 1, 2, 0, 2, 3};
                g.DrawTextureTriangles(tex, v, 4, idx, 6);
                break;
            }
            case DrawCommand::Kind::PushClip: g.PushClip(ToRectF(c.box)); break;
            case DrawCommand::Kind::PopClip: g.PopClip(); break;
        }
    }
}

void UIRenderBridge::MeasureWith(World& world, Graphics* g) {
    // The measure keeps the pointer g, not the graphics themselves, so it may be called only while
    // they live.
    TextMeasure measure = [g](std::string_view text, float px, bool bold) {
        return g->MeasureText(text, px, bold ? FontStyle::Bold : FontStyle::Regular);
    };
    if (auto* ui = world.GetSubsystem<UISystem>()) ui->SetTextMeasure(measure);
    if (auto* gui = world.GetSubsystem<GuiSystem>()) gui->SetTextMeasure(measure);
}

void UIRenderBridge::OnFrameBegin(World& world) {
    auto* render = world.GetSubsystem<RenderSystem>();
    // On a frame that is not drawn, both systems keep the measure they had.
    if (!render || !render->DrawsThisFrame(world)) return;
    if (Graphics* g = render->Target(world)) MeasureWith(world, g);
}

void UIRenderBridge::OnFrameEnd(World& world) {
    // Counted before the early return, so frames without graphics age the pictures too.
    ++frame_;
    auto* render = world.GetSubsystem<RenderSystem>();
    Graphics* g = render ? render->graphics() : nullptr;
    if (!g) return;
    // Asked once, on the first frame that has graphics, whether or not a name is found.
    if (!named_) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(g->sdl(), &info) == 0 && info.name) Device::SetGraphicsDeviceName(info.name);
        named_ = true;
    }
    MeasureWith(world, g);
    if (auto* ui = world.GetSubsystem<UISystem>()) Draw(*g, ui->BuildDrawList(world));
    if (auto* gui = world.GetSubsystem<GuiSystem>()) Draw(*g, gui->DrawnList());
    // Pictures not shown for a while give their textures back.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // A picture last drawn in frame 100 is kept through frame 220 and freed in frame 221.
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
