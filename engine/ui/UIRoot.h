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
/// centre, y up.
class UIRoot : public Component {
public:
    int manualHeight = 800;
    /// Screen pixels per unit.
    float PixelScale() const;
};

/// Maps a toolkit object's own frame to screen pixels (top-left, y down).
Affine2D WidgetToScreen(const Object& o);

}  // namespace engine
