#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Color.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

struct Touch;

/// An orthographic camera looking at its object's position. Screen points
/// are pixels from the top-left corner of the screen, y down (as touches
/// are); viewport points are fractions of the camera's own rectangle, also
/// from its top-left. Several cameras draw in order of `depth`; a camera
/// with a smaller `rect` draws a view over the others (picture in picture).
class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5;
    /// Width / height of the view; 0 takes it from the camera's pixel rectangle.
    float aspectOverride = 0;
    float depth = 0;
    /// The camera's part of the screen, as fractions from the top-left.
    struct ViewRect {
        float x = 0, y = 0, w = 1, h = 1;
    } rect;
    bool clearBackground = true;
    Color backgroundColor = Color::Bytes(49, 77, 121);
    /// Object layers drawn (bit per layer).
    std::uint32_t cullingMask = 0xffffffffu;

    // -- the camera's pixels --
    /// Pixel rectangle on the screen: x, y (top-left), width, height.
    void PixelRect(float& x, float& y, float& w, float& h) const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// The world's screen size, or the one set for offscreen drawing.
    void SetScreenSize(int width, int height) { screenW_ = width, screenH_ = height; }

    // -- mapping --
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    /// Where in the world a finger touches.
    Vec2 TouchToWorldPoint(const Touch& touch) const;
    /// The screen point lies in this camera's rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    /// The visible world area.
    Bounds WorldBounds() const;
    /// World units to screen pixels, for a camera placed at `position`.
    Affine2D WorldToScreen(Vec2 position) const;
    Affine2D WorldToScreen() const;

    /// The camera tagged "MainCamera", else the enabled one of lowest depth.
    static Camera* main(const World& world);

private:
    Vec2 Screen() const;
    int screenW_ = 0, screenH_ = 0;
};

}  // namespace engine
