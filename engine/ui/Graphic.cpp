/*
 * Keeps a tint over a widget's own colour and moves it with time: a fade records its two ends, and
 * Update blends between them on each frame until the target is reached.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/UILayout.h"

namespace engine {

Rect Graphic::LocalRect() const { return UILayout::LocalRect(gameObject()); }

void Graphic::SetTint(Color c) {
    tint_ = c;
    fading_ = false;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = tint_.a;
    // Update divides by the duration, so a fade of zero length lands at once.
    if (duration <= 0) {
        SetTint(target);
        return;
    }
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeTime_ = 0;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(tint_.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

Color Graphic::DrawnColor() const {
    Color c = color * tint_;
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

void Graphic::Update() {
    if (!fading_) return;
    const Time& t = world().time();
    fadeTime_ += static_cast<float>(fadeUnscaled_ ? t.unscaledDeltaTime : t.deltaTime);
    // A fade of 0.5 s that has run 0.2 s gives 0.4; the clamp keeps a long frame from passing the
    // target.
    float k = Clamp01(fadeTime_ / fadeDuration_);
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, k);
    if (k >= 1) fading_ = false;
}

void ScreenQuad(const Affine2D& m, float x0, float y0, float x1, float y1, Vec2 out[4]) {
    // Local y grows up, so the top edge is y1.
    out[0] = m.Apply({x0, y1});
    out[1] = m.Apply({x1, y1});
    out[2] = m.Apply({x1, y0});
    out[3] = m.Apply({x0, y0});
}

}  // namespace engine
