#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class Object;

/// A layer of widgets drawn over the world. Canvases draw in order of their
/// sorting order (higher in front); each canvas, nested or not, is a layer
/// of its own. A root canvas covers the screen; its units follow the scaler.
///
/// By default a screen is laid out for `referenceResolution` and scaled so
/// that the whole of it fits the screen (Expand): on a narrower screen the
/// width is matched, on a wider one the height, and the canvas grows the
/// other way. Widgets anchored to an edge or corner therefore stay on the
/// screen at every size and shape, and those anchored to the middle keep
/// their layout. A screen opts out by choosing `MatchWidthOrHeight` with its
/// own `matchWidthOrHeight`, or `ConstantPixelSize`.
class Canvas : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,  ///< one canvas unit is `scaleFactor` screen pixels
        ScaleWithScreenSize ///< the reference resolution is scaled to the screen
    };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  ///< a fixed blend of the two, `matchWidthOrHeight`
        Expand,              ///< the reference area always fits; the canvas may be larger
        Shrink               ///< the reference area always covers; the canvas may be smaller
    };

    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    Vec2 referenceResolution{1280, 720};
    /// With MatchWidthOrHeight: 0 matches the width, 1 the height, in
    /// between a blend (on a log scale).
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;

    /// Screen pixels per canvas unit on a screen of this size.
    float ScreenScale(int screenWidth, int screenHeight) const;
    /// The canvas that decides this one's scale: the outermost canvas above it.
    const Canvas& rootCanvas() const;
    bool isRootCanvas() const;
};

/// Fades and switches off a whole group of widgets: its alpha multiplies the
/// colour of everything under it; not interactable disables its buttons,
/// toggles and sliders; not blocking lets touches pass through it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// The product of the alphas of every enabled group at or above the object.
    static float AlphaAt(const Object& o);
    static bool InteractableAt(const Object& o);
    static bool BlocksRaycastsAt(const Object& o);
};

}  // namespace engine
