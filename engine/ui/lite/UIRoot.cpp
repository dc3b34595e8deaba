/*
 * Places the lighter toolkit on the screen: a scale from design units to pixels, anchoring by
 * fractions of the screen, and the transform from a widget's frame to pixels. Anchors and widgets
 * look up the nearest root above them, and both depend on its scale. Panel fading is worked out
 * here too, by walking up the parents.
 */
#include "engine/ui/lite/UIRoot.h"

#include "engine/render/Affine2D.h"
#include "engine/render/Color.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/lite/UIPanel.h"

#include <algorithm>

namespace engine {

float UIRoot::PixelScale() const {
    const auto& screen = world().screen();
    float s = manualHeight > 0 ? static_cast<float>(screen.height) / static_cast<float>(manualHeight) : 1.0f;
    // The smaller ratio wins so that both design sizes fit. A 480 by 800 design on a 640 by 1136
    // screen gives min(1.42, 1.33) = 1.33, so ScreenSize() is 480 by 852.
    if (manualWidth > 0) s = std::min(s, static_cast<float>(screen.width) / static_cast<float>(manualWidth));
    return s > 0 ? s : 1.0f;
}

Vec2 UIRoot::ScreenSize() const {
    const auto& screen = world().screen();
    const float s = PixelScale();
    return {static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s};
}

void UIAnchor::Apply() {
    const UIRoot* root = gameObject().GetComponentInParent<UIRoot>();
    if (!root) return;
    const Vec2 size = root->ScreenSize();
    // Measured in the root's units; the objects between the root and this
    // one are taken to be plain groups at the origin.
    gameObject().SetLocalPosition({(side.x - 0.5f) * size.x + offset.x, (side.y - 0.5f) * size.y + offset.y});
}

Affine2D WidgetToScreen(const Object& o) {
    const UIRoot* root = o.GetComponentInParent<UIRoot>();
    Affine2D m;
    // Each parent's pose goes on the left, so the widget's own pose applies first. The walk stops
    // before the root, whose own pose therefore has no effect.
    for (const Object* p = &o; p && !(root && p == &root->gameObject()); p = p->parent())
        m = Affine2D::Pose(p->localPosition(), p->localRotation(), p->localScale()) * m;
    const auto& screen = o.world().screen();
    const float s = root ? root->PixelScale() : 1.0f;
    return Affine2D{s, 0, 0, -s, screen.width * 0.5f, screen.height * 0.5f} * m;
}

// The panel's own alpha counts even while it is disabled, but disabled panels above it are
// skipped. Two nested panels at 0.5 give 0.25.
float UIPanel::FinalAlpha() const {
    float a = alpha;
    for (const Object* p = gameObject().parent(); p; p = p->parent())
        for (auto* panel : p->GetComponents<UIPanel>())
            if (panel->enabled()) a *= panel->alpha;
    return a;
}

}  // namespace engine
