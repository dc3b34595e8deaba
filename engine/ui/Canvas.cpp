#include "engine/ui/Canvas.h"

#include "engine/scene/Object.h"

#include <cmath>

namespace engine {

float Canvas::ScreenScale(int screenWidth, int screenHeight) const {
    const Canvas& root = rootCanvas();
    if (&root != this) return root.ScreenScale(screenWidth, screenHeight);
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    float logW = std::log2(screenWidth / referenceResolution.x);
    float logH = std::log2(screenHeight / referenceResolution.y);
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Object* p = gameObject().parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return *root;
}

bool Canvas::isRootCanvas() const { return &rootCanvas() == this; }

float CanvasGroup::AlphaAt(const Object& o) {
    float a = 1;
    for (const Object* p = &o; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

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
