#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Affine2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/RaceManagerBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace grumbold {

class PlaceBadgeStack;

/// A car's place in a ranking list that holds the finish marker among the
/// cars: the cars ahead of it, plus one (the marker is not a car, so two
/// cars past the finish are first and second). -1 when the car is not ranked.
int PlaceInRanking(const std::vector<RaceManagerBase::Transform>& ranking, const engine::Object* finish,
                   const engine::Object* car);
/// The place with the loaded language's ending ("1st", "2nd", "3rd",
/// "4th" in English); empty below 1.
std::string PlaceText(int place);

/// The place badge that floats beside a car on the HUD. It is blank until
/// the race starts and hides for good once its car leaves the ranking.
/// Under a `PlaceBadgeStack` it rises over the badges and the health bar it
/// would cover.
class NumberCarPosition : public engine::Component {
public:
    engine::Handle<engine::Object> target;
    engine::Handle<engine::Camera> _camera;
    engine::Handle<engine::RectTransform> _canvas;
    engine::Handle<engine::Text> texts;
    engine::Vec2 buf;
    float offsetX = 0, offsetY = 0;

    /// Eases the badge toward the HUD point beside a screen point (pixels, y down).
    void TargetDirect(engine::Vec2 screen);
    void Anim();

    /// Where the badge comes to rest beside its car this frame, before any
    /// stacking, in its parent's units; none while it is not shown.
    std::optional<engine::Rect> RestingRect() const;
    /// The same, given its parent's rectangle and the map from screen pixels
    /// to its parent's units (worked out once for badges that share a parent).
    std::optional<engine::Rect> RestingRect(const engine::Rect& parentArea, const engine::Affine2D& screenToParent) const;
    /// The same again, given too the main camera's map from the world to the
    /// screen (none without a camera), worked out once for all the badges.
    std::optional<engine::Rect> RestingRect(const engine::Rect& parentArea, const engine::Affine2D& screenToParent,
                                            const engine::Affine2D* worldToScreen) const;
    /// Its place in the stack from frame to frame (given by the stack).
    int stackKey = 0;

    void Start() override;
    void LateUpdate() override;

private:
    void Show(const std::string& text);
    /// `PlaceText` of the place, kept while the place and the language's texts stay.
    const std::string& PlaceTextOf(int place);
    /// The place of the target, -1 when it is not ranked (or not racing).
    int Place() const;
    /// The screen point beside the car's roof, none when it is off the screen.
    std::optional<engine::Vec2> ScreenPoint() const;
    std::optional<engine::Vec2> ScreenPoint(const engine::Affine2D* worldToScreen) const;
    engine::Vec2 ClampToParent(engine::Vec2 at) const;
    std::optional<engine::Rect> RestingRectAt(const engine::Rect& area, const engine::Affine2D& screenToParent,
                                              std::optional<engine::Vec2> screen) const;
    /// The stack's shared layout when the badge sits right under its stack, else null.
    const engine::Rect* sharedArea_ = nullptr;
    /// The point kept where a badge of rectangle `own` (about the point) fits in `area`.
    static engine::Vec2 ClampTo(engine::Vec2 at, const engine::Rect& area, const engine::Rect& own);
    engine::Handle<engine::Image> plate_;
    engine::Handle<PlaceBadgeStack> stack_;
    bool gone_ = false;
    int textPlace_ = 0;
    std::uint64_t textsVersion_ = 0;
    std::string placeText_;
};

}  // namespace grumbold
