#pragma once
#include "engine/render/renderers/Renderer.h"

#include <cstdint>
#include <string>

namespace engine {

struct SpriteInfo;

/// Draws a named sprite of the catalogue at its object. The sprite's size
/// in the world is its canvas over its pixels-per-unit, unless `size` is set;
/// the object's scale applies on top. Sliced sprites stretch their middle.
class SpriteRenderer : public Renderer {
public:
    enum class DrawMode { Simple, Sliced };

    SpriteRenderer() { NotifiesBounds(); }
    explicit SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) { NotifiesBounds(); }

    const std::string& sprite() const { return sprite_; }
    /// Shows another sprite. An unknown name draws the placeholder (logged once).
    void SetSprite(std::string name) {
        sprite_ = std::move(name);
        info_ = nullptr;
        BoundsChanged();
    }
    /// The collection the names are looked up in; empty: every collection.
    std::string collection;
    /// The sprite's collection holds this name.
    bool HasSprite(std::string_view name) const;

    Color color = Color::White();
    bool flipX = false, flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    /// Draw size in world units; (0, 0) takes the sprite's own.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) {
        if (size.x == size_.x && size.y == size_.y) return;
        size_ = size;
        BoundsChanged();
    }
    /// The size drawn, before the object's scale.
    Vec2 drawSize() const;

    bool LocalBounds(Bounds& out) const override;
    void Draw(const RenderContext& ctx) override;

private:
    /// The catalogue's facts of the sprite, looked up once per change of sprite.
    const SpriteInfo& info() const;

    std::string sprite_;
    Vec2 size_{0, 0};
    mutable const SpriteInfo* info_ = nullptr;
    mutable std::uint64_t infoLoads_ = 0;
};

}  // namespace engine
