#pragma once
#include "engine/math/Rect.h"
#include "engine/render/Affine2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace grumbold {

class NumberCarPosition;

/// Stacks boxes that would overlap: each is lifted just above the boxes
/// below it that it would cover, and above the fixed boxes (the player's
/// health bar). It remembers the last frame's stacking, so two boxes at
/// nearly one height keep their order, and a lifted box stays lifted until
/// it is clear of the one under it by a margin: a stack holds still while
/// its cars jostle. A stack that would leave the top of the area grows
/// downward instead.
class BadgeStacker {
public:
    struct Box {
        int key = 0;        ///< the same box from frame to frame
        engine::Rect rest;  ///< where it would rest unstacked (y up)
    };

    static constexpr float kGap = 4;
    /// Two boxes whose resting heights differ by less keep last frame's order.
    static constexpr float kOrderSlack = 14;
    /// A lifted box counts as over the box below until this far clear of it sideways.
    static constexpr float kLetGo = 8;

    /// The vertical shift of each box, in the order given (positive up).
    std::vector<float> Stack(const std::vector<Box>& boxes, const std::vector<engine::Rect>& fixed,
                             const engine::Rect& area);

private:
    std::vector<int> order_;   // bottom first, as last stacked
    std::vector<int> lifted_;  // keys lifted last time
    // Working lists, kept for their storage.
    std::vector<int> order2_, lifted2_;
    std::vector<engine::Rect> placed_;
};

/// On the HUD object that holds the place badges: works out once a frame
/// how far each shown badge rises so that none covers another or the
/// player's health bar. The badges ask it for their lift.
class PlaceBadgeStack : public engine::Component {
public:
    /// How far up `badge` rests this frame, in its parent's units.
    float LiftOf(NumberCarPosition& badge);

    /// This object's rectangle and its map from screen pixels (y down) to
    /// its units, shared by the badges under it: worked out once a frame, and
    /// again should this object or one above it be moved.
    struct Layout {
        engine::Rect area;
        engine::Affine2D screenToLocal;
    };
    const Layout& layout();

private:
    void Restack();
    /// The player's health bar in this object's units; `worldToScreen`: the
    /// main camera's map, none without a camera.
    std::optional<engine::Rect> HealthBarBox(const engine::Affine2D& screenToHud, const engine::Affine2D* worldToScreen);
    /// The badges shown under this object into badges_, as a walk down its
    /// hierarchy meets them.
    void CollectBadges();
    /// The walk itself, shown badges or not, into walked_.
    void WalkBadges();
    /// The last walk's badges with their objects' component versions then,
    /// and what it was made under.
    std::vector<std::pair<engine::Handle<NumberCarPosition>, std::uint64_t>> walked_;
    std::uint64_t walkStamp_ = 0, walkHierarchy_ = 0;
    bool walkKnown_ = false;
    BadgeStacker stacker_;
    std::vector<NumberCarPosition*> found_, badges_;  // kept for their storage
    std::vector<BadgeStacker::Box> boxes_;
    std::vector<engine::Rect> fixed_;
    std::vector<std::pair<std::vector<std::size_t>, NumberCarPosition*>> walk_;
    std::int64_t frame_ = -1;
    int nextKey_ = 1;
    std::vector<std::pair<engine::Handle<NumberCarPosition>, float>> lifts_;
    Layout layout_;
    std::int64_t layoutFrame_ = -1;
    std::uint64_t layoutVersion_ = 0;
    // The health bar's sprites, shown or not, and what they were found under.
    std::vector<engine::Handle<engine::SpriteRenderer>> barSprites_;
    engine::Handle<engine::Object> barSpritesOf_;
    std::uint64_t barStamp_ = 0, barHierarchy_ = 0;
    bool barKnown_ = false;
};

}  // namespace grumbold
