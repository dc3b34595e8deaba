#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Object;

/// The root of the second, lighter widget toolkit (labels, sprites and
/// panels placed by their objects' transforms). Its design height is the
/// screen's height in its units; x and y are measured from the screen's
/// centre, y up. With a design width as well, the whole design area fits
/// every screen: a narrow screen shows more height instead of cutting the
/// sides (place corner widgets with UIAnchor).
class UIRoot : public Component {
public:
    int manualHeight = 800;
    /// 0: only the height is kept.
    int manualWidth = 0;
    /// Screen pixels per unit.
    float PixelScale() const;
    /// The screen's size in the toolkit's units.
    Vec2 ScreenSize() const;
};

/// Keeps a toolkit object at a point of the screen (fractions from the
/// bottom-left, {0.5, 0.5} the centre) plus an offset in units, whatever
/// the screen's size and shape.
class UIAnchor : public Component {
public:
    Vec2 side{0.5f, 0.5f};
    Vec2 offset;

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
};

/// Maps a toolkit object's own frame to screen pixels (top-left, y down).
Affine2D WidgetToScreen(const Object& o);

}  // namespace engine
