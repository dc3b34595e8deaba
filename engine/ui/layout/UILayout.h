#pragma once
#include "engine/math/Rect.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Color.h"

namespace engine {

class Object;
class Canvas;

/// Where widgets are: each object's own frame (origin at its pivot, canvas
/// units, y up) mapped to its root canvas (origin at the screen's centre) and
/// on to the screen (pixels from the top-left, y down). Objects without a
/// RectTransform under a canvas are plain groups: they move, turn and scale
/// what is under them and share their parent's rectangle.
namespace UILayout {

/// The nearest canvas at or above the object: the layer it draws in.
Canvas* LayerCanvas(const Object& o);
/// The outermost canvas at or above the object.
Canvas* RootCanvas(const Object& o);

Rect LocalRect(const Object& o);
/// One step of the above, given the parent's rectangle: the object's own
/// rectangle, and the map from its frame to its parent's.
Rect RectInParent(const Object& o, const Rect& parentRect);
Affine2D ToParent(const Object& o, const Rect& parentRect);
/// The parent's rectangle in the parent's frame (the canvas area for a root canvas).
Rect ParentRect(const Object& o);
Affine2D ToCanvas(const Object& o);
/// Canvas units to screen pixels for the object's root canvas.
Affine2D CanvasToScreen(const Object& o);
Affine2D ToScreen(const Object& o);
/// Screen pixels per canvas unit for the object's root canvas.
float ScreenScale(const Object& o);
Vec2 ScreenToLocal(const Object& o, Vec2 screen);
/// The object's rectangle on the screen, as its four corners
/// (bottom-left, bottom-right, top-right, top-left of the rectangle).
void ScreenCorners(const Object& o, Vec2 out[4]);
/// The axis-aligned screen box around those corners (pixels, y down).
Rect ScreenBounds(const Object& o);

}  // namespace UILayout
}  // namespace engine
