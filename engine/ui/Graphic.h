#pragma once
#include "engine/math/Rect.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"

namespace engine {

/// What a widget needs to draw itself.
struct DrawContext {
    Affine2D toScreen;      ///< the widget's own frame to screen pixels
    Rect rect;              ///< the widget's rectangle in its own frame
    float screenScale = 1;  ///< screen pixels per canvas unit
    Color groupTint = Color::White();  ///< canvas groups' or panels' alpha over it
    TextMeasure measure = EstimateText;
};

/// Anything a canvas draws: it has a colour and can catch touches. The tint
/// is a second colour that transitions and cross-fades move (a button's
/// pressed shade, a fader's alpha) without touching `color`.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void SetTint(Color c);
    /// Moves the tint to a colour (alpha included or kept) over a duration.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    /// Moves the tint's alpha over a duration.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// color x tint x the canvas groups' alpha: what reaches the screen.
    Color DrawnColor() const;
    /// color x tint x the context's group alpha (what Draw uses).
    Color ColorIn(const DrawContext& ctx) const { return color * tint_ * ctx.groupTint; }

    /// The rectangle in the widget's own frame (origin at its pivot, y up).
    virtual Rect LocalRect() const;
    /// Adds this widget's drawing to the list.
    virtual void Draw(DrawList& list, const DrawContext& ctx) const = 0;

    void Update() override;

private:
    Color tint_ = Color::White();
    Color fadeFrom_, fadeTo_;
    float fadeTime_ = 0, fadeDuration_ = 0;
    bool fading_ = false, fadeUnscaled_ = true;
};

/// The corners of a local rectangle on the screen in the draw list's order
/// (top-left, top-right, bottom-right, bottom-left).
void ScreenQuad(const Affine2D& toScreen, float x0, float y0, float x1, float y1, Vec2 out[4]);

}  // namespace engine
