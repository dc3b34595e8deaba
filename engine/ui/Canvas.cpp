/*
 * Works out a canvas's pixel scale and the joint effect of CanvasGroups by walking up the parent
 * chain. The scale is always the topmost canvas's, so nested canvases agree with it. Group queries
 * begin at the object itself and heed enabled groups only.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScreenScale(int screenWidth, int screenHeight) const {
    const Canvas& root = rootCanvas();
    if (&root != this) return root.ScreenScale(screenWidth, screenHeight);
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    const float byWidth = static_cast<float>(screenWidth) / referenceResolution.x;
    const float byHeight = static_cast<float>(screenHeight) / referenceResolution.y;
    // A screen side of zero would have no finite logarithm for the blend below.
    if (byWidth <= 0 || byHeight <= 0) return 1.0f;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending logarithms treats doubling and halving as equal steps: scales 2 and 0.5 at match
    // 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), Clamp01(matchWidthOrHeight)));
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on past the first canvas found, so the outermost one wins.
    for (const Object* p = gameObject().parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return *root;
}

bool Canvas::isRootCanvas() const { return &rootCanvas() == this; }

// Alphas multiply: a 0.5 group inside another 0.5 group gives 0.25.
float CanvasGroup::AlphaAt(const Object& o) {
    float a = 1;
    for (const Object* p = &o; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

// One refusing group anywhere above is enough; a group nearer the object cannot allow it again.
bool CanvasGroup::InteractableAt(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
