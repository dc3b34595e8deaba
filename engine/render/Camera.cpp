/*
 * Converts between world units, screen pixels and fractions of a view for an orthographic camera.
 * PixelRect turns the fractional rect into pixels, WorldToScreen builds one matrix from that
 * rectangle, and the point conversions go through this matrix or its inverse, so both directions
 * follow the same scale and y flip.
 */
#include "engine/render/Camera.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

Vec2 Camera::Screen() const {
    // Both sizes must be positive to count; setting either to 0 goes back to the world's screen.
    if (screenW_ > 0 && screenH_ > 0) return {float(screenW_), float(screenH_)};
    const auto& s = gameObject().world().screen();
    return {float(s.width), float(s.height)};
}

void Camera::PixelRect(float& x, float& y, float& w, float& h) const {
    Vec2 s = Screen();
    x = rect.x * s.x;
    y = rect.y * s.y;
    // At least one pixel each way, because aspect() and WorldToViewportPoint divide by these.
    w = std::max(1.0f, rect.w * s.x);
    h = std::max(1.0f, rect.h * s.y);
}

int Camera::pixelWidth() const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    return static_cast<int>(w + 0.5f);
}

int Camera::pixelHeight() const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    return static_cast<int>(h + 0.5f);
}

float Camera::aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    float x, y, w, h;
    PixelRect(x, y, w, h);
    return w / h;
}

Affine2D Camera::WorldToScreen(Vec2 pos) const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    // The floor keeps the divisions below finite when orthographicSize is zero or negative. Full
    // view of 800x600 at size 5: sy = 600 / 10 = 60, sx = 800 / (10 * 4/3) = 60, and pos lands on
    // (400, 300).
    const float size = std::max(1e-4f, orthographicSize);
    const float sy = h / (2 * size);
    const float sx = w / (2 * size * aspect());
    // Screen y grows downwards.
    return {sx, 0, 0, -sy, x + w / 2 - pos.x * sx, y + h / 2 + pos.y * sy};
}

Affine2D Camera::WorldToScreen() const { return WorldToScreen(gameObject().position()); }

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToScreen().Apply(world); }
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return WorldToScreen().Inverse().Apply(screen); }

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    Vec2 s = WorldToScreenPoint(world);
    return {(s.x - x) / w, (s.y - y) / h};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    return ScreenToWorldPoint({x + v.x * w, y + v.y * h});
}

Vec2 Camera::TouchToWorldPoint(const Touch& touch) const { return ScreenToWorldPoint(touch.position); }

bool Camera::ContainsScreenPoint(Vec2 p) const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    // Right and bottom edges are excluded, so views side by side do not both claim a point on
    // their border.
    return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
}

Bounds Camera::WorldBounds() const {
    Vec2 c = gameObject().position();
    const float hh = orthographicSize, hw = orthographicSize * aspect();
    return {{c.x - hw, c.y - hh}, {c.x + hw, c.y + hh}};
}

Camera* Camera::main(const World& world) {
    Camera* best = nullptr;
    // Asked many times a frame: the list's storage is kept (nothing here calls out).
    static std::vector<Camera*> cameras;
    world.FindObjectsOfType(cameras);
    for (Camera* c : cameras) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Strictly less: among equal depths the first one listed stays. With no camera the result
        // is null.
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

}  // namespace engine
