/*
 * Recomputes the root's height on each Update, so a resized screen is followed; without a root it
 * does nothing.
 */
#include "menus/framework/building/UIRootAdjustment.h"

#include "engine/scene/World.h"

#include <cmath>

int UIRootAdjustment::DesignHeight(int w, int h) const {
    // The second test keeps a zero width out of the division below.
    if (widthRatio * w > heightRatio * h || w <= 0) return targetHeight;
    // With the default values, 720x1280 gives 4.5 * 1422.2 / 3, rounded to 2133.
    const double height = heightRatio * (static_cast<double>(h) / w * targetHeight) / widthRatio;
    return static_cast<int>(std::nearbyint(height));  // halves to even, the default rounding mode
}

void UIRootAdjustment::Update() {
    auto* root = mRoot.Get();
    if (!root) return;
    const auto& screen = world().screen();
    root->manualHeight = DesignHeight(screen.width, screen.height);
}
