/*
 * Runs a sparkle's swelling and fading on unscaled time, keeping it invisible while the delay
 * lasts.
 */
#include "menus/garage/UpgradeSparkle.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

void UpgradeSparkle::Update() {
    t_ += static_cast<float>(world().time().unscaledDeltaTime);
    const float k = std::clamp(t_ / duration, 0.0f, 1.0f);
    // Halfway through, k is 0.5: the size is 1.0 and the alpha 0.75.
    const float size = t_ < 0 ? 0 : 0.4f + 1.2f * k;
    gameObject().SetLocalScale({size, size});
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = t_ < 0 ? 0 : 1 - k * k;
    if (t_ >= duration) gameObject().SetActive(false);
}
