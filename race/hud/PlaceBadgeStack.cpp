#include "race/hud/PlaceBadgeStack.h"

#include "engine/render/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/layout/UILayout.h"
#include "race/RaceManager.h"
#include "race/hud/NumberCarPosition.h"
#include "vehicles/Car2DController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace grumbold {

namespace {

bool Has(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

/// Whether `r` covers `below`, or comes nearer it than the stacking gap
/// above and below; `margin` widens `below` sideways. (Up and down a lift
/// shrinks to nothing as the boxes part, so only sideways needs a margin.)
bool Covers(const engine::Rect& r, const engine::Rect& below, float margin) {
    return r.x < below.xMax() + margin && below.x < r.xMax() + margin && r.y < below.yMax() + BadgeStacker::kGap &&
           below.y < r.yMax() + BadgeStacker::kGap;
}

const engine::Rect* FirstCovered(const engine::Rect& r, const std::vector<engine::Rect>& placed, float margin) {
    for (const auto& p : placed)
        if (Covers(r, p, margin)) return &p;
    return nullptr;
}

}  // namespace

std::optional<engine::Rect> PlaceBadgeStack::HealthBarBox(const engine::Affine2D& screenToHud,
                                                          const engine::Affine2D* worldToScreenOrNone) {
    auto* race = RaceManager::instance();
    auto* car = race ? race->carController.Get() : nullptr;
    engine::Object* bar = car ? car->_healthLabel.Get() : nullptr;
    if (!bar || !bar->activeInHierarchy() || !worldToScreenOrNone) return std::nullopt;
    // The bar's sprites, shown or not, hold while no sprite is added or
    // switched on and no object is given another parent; those shown are
    // taken from them each frame (a walk's order; the box does not depend on it).
    const std::uint64_t stamp = world().LookupStamp<engine::SpriteRenderer>();
    const std::uint64_t hierarchy = world().hierarchyVersion();
    if (!barKnown_ || barSpritesOf_.Get() != bar || stamp != barStamp_ || hierarchy != barHierarchy_) {
        barSprites_.clear();
        for (auto* sprite : bar->GetComponentsInChildren<engine::SpriteRenderer>(true)) barSprites_.emplace_back(sprite);
        barSpritesOf_ = bar;
        barStamp_ = stamp;
        barHierarchy_ = hierarchy;
        barKnown_ = true;
    }
    std::optional<engine::Rect> box;
    // Each sprite's walk up its hierarchy, once for all its corners.
    const engine::Affine2D& worldToScreen = *worldToScreenOrNone;
    for (const auto& h : barSprites_) {
        engine::SpriteRenderer* sprite = h.Get();
        engine::Bounds b;
        if (!sprite || !sprite->isActiveAndEnabled() || !sprite->LocalBounds(b)) continue;
        engine::Vec2 corners[] = {b.min, b.max, engine::Vec2{b.min.x, b.max.y}, engine::Vec2{b.max.x, b.min.y}};
        sprite->gameObject().TransformPoints(corners, 4);
        for (engine::Vec2 corner : corners) {
            const engine::Vec2 p = screenToHud.Apply(worldToScreen.Apply(corner));
            if (!box) box = engine::Rect(p.x, p.y, 0, 0);
            *box = engine::Rect::MinMax({std::min(box->x, p.x), std::min(box->y, p.y)},
                                        {std::max(box->xMax(), p.x), std::max(box->yMax(), p.y)});
        }
    }
    return box;
}

std::vector<float> BadgeStacker::Stack(const std::vector<Box>& boxes, const std::vector<engine::Rect>& fixed,
                                       const engine::Rect& area) {
    // Last frame's order for the boxes seen before, new ones by their height.
    // (The working lists keep their storage from frame to frame.)
    std::vector<int>& order = order2_;
    order.clear();
    for (int key : order_)
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].key == key) order.push_back(static_cast<int>(i));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (Has(order_, boxes[i].key)) continue;
        auto at = std::find_if(order.begin(), order.end(), [&](int j) { return boxes[j].rest.y > boxes[i].rest.y; });
        order.insert(at, static_cast<int>(i));
    }
    // Boxes change places only when their heights clearly say so.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < order.size(); ++i)
            if (boxes[order[i]].rest.y > boxes[order[i + 1]].rest.y + kOrderSlack) {
                std::swap(order[i], order[i + 1]);
                swapped = true;
            }
    }

    std::vector<float> lifts(boxes.size(), 0);
    std::vector<engine::Rect>& placed = placed_;
    placed.assign(fixed.begin(), fixed.end());
    std::vector<int>& lifted = lifted2_;
    lifted.clear();
    for (int i : order) {
        const engine::Rect rest = boxes[i].rest;
        const float margin = Has(lifted_, boxes[i].key) ? kLetGo : 0;
        engine::Rect r = rest;
        // Each move goes past the box in the way; where rounding leaves the
        // box a hair within the gap of it, the move is a step of the
        // smallest size instead, so that the walk always ends (it hung a
        // long session once, on the same spot frame after frame).
        while (const engine::Rect* under = FirstCovered(r, placed, margin)) {
            const float y = under->yMax() + kGap;
            r.y = y > r.y ? y : std::nextafter(r.y, std::numeric_limits<float>::infinity());
        }
        if (r.yMax() > area.yMax()) {
            // No room above: under the boxes it would cover, if that stays on the area.
            engine::Rect down = rest;
            while (const engine::Rect* over = FirstCovered(down, placed, margin)) {
                const float y = over->y - kGap - down.height;
                down.y = y < down.y ? y : std::nextafter(down.y, -std::numeric_limits<float>::infinity());
            }
            if (down.y >= area.y) r = down;
        }
        lifts[i] = r.y - rest.y;
        if (lifts[i] != 0) lifted.push_back(boxes[i].key);
        placed.push_back(r);
    }
    order_.clear();
    for (int i : order) order_.push_back(boxes[i].key);
    lifted_.swap(lifted);
    return lifts;
}

void PlaceBadgeStack::CollectBadges() {
    // The badges at or under this object in the order of a walk down its
    // hierarchy hold while no badge is made or switched on, no object is
    // given another parent and no badge's object gains or loses a component
    // (a destroyed one among them); those shown are taken from them each frame.
    const std::uint64_t stamp = world().LookupStamp<NumberCarPosition>();
    const std::uint64_t hierarchy = world().hierarchyVersion();
    bool same = walkKnown_ && stamp == walkStamp_ && hierarchy == walkHierarchy_;
    for (std::size_t i = 0; same && i < walked_.size(); ++i) {
        const NumberCarPosition* badge = walked_[i].first.Get();
        same = badge && badge->gameObject().componentsVersion() == walked_[i].second;
    }
    if (!same) {
        WalkBadges();
        walkKnown_ = true;
        walkStamp_ = stamp;
        walkHierarchy_ = hierarchy;
    }
    badges_.clear();
    for (const auto& [h, version] : walked_)
        if (NumberCarPosition* badge = h.Get(); badge->gameObject().activeInHierarchy()) badges_.push_back(badge);
}

void PlaceBadgeStack::WalkBadges() {
    // The world's few badges rather than a look at every component under the
    // HUD: those at or under this object, shown or not, in the order of a walk
    // down its hierarchy (an object's components in turn, then its children's).
    const engine::Object& top = gameObject();
    world().FindObjectsOfType(found_, true);
    // The entries (and their paths' storage) of the last walk are reused.
    std::size_t count = 0;
    for (NumberCarPosition* badge : found_) {
        const engine::Object& o = badge->gameObject();
        if (!o.IsChildOf(&top)) continue;
        // Where the walk meets it: the places among their siblings from the
        // top down (each plus one), 0, then its place among its object's
        // components; an object's components so come before its children.
        if (count == walk_.size()) walk_.emplace_back();
        auto& [at, who] = walk_[count++];
        at.clear();
        who = badge;
        const auto& own = o.components();
        at.push_back(static_cast<std::size_t>(
            std::find_if(own.begin(), own.end(), [&](const auto& c) { return c.get() == badge; }) - own.begin()));
        at.push_back(0);
        for (const engine::Object* x = &o; x != &top; x = x->parent()) {
            const auto& siblings = x->parent()->children();
            at.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), x) - siblings.begin()) + 1);
        }
        std::reverse(at.begin(), at.end());
    }
    walk_.resize(count);
    std::sort(walk_.begin(), walk_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    walked_.clear();
    for (const auto& [at, badge] : walk_) walked_.emplace_back(badge, badge->gameObject().componentsVersion());
}

float PlaceBadgeStack::LiftOf(NumberCarPosition& badge) {
    if (frame_ != world().time().frameCount) Restack();
    for (const auto& [h, lift] : lifts_)
        if (h.Get() == &badge) return lift;
    return 0;
}

const PlaceBadgeStack::Layout& PlaceBadgeStack::layout() {
    const engine::Object& top = gameObject();
    const std::int64_t frame = world().time().frameCount;
    const std::uint64_t version = top.transformVersion();
    if (layoutFrame_ != frame || layoutVersion_ != version) {
        layout_ = {engine::UILayout::LocalRect(top), engine::UILayout::ToScreen(top).Inverse()};
        layoutFrame_ = frame;
        layoutVersion_ = version;
    }
    return layout_;
}

void PlaceBadgeStack::Restack() {
    frame_ = world().time().frameCount;
    lifts_.clear();
    std::vector<BadgeStacker::Box>& boxes = boxes_;
    boxes.clear();
    CollectBadges();
    // The badges right under this object share its rectangle and its map
    // from the screen, so both are worked out once.
    engine::Object& top = gameObject();
    const Layout shared = layout();
    const engine::Rect& area = shared.area;
    const engine::Affine2D& screenToTop = shared.screenToLocal;
    // So is the camera's map: nothing moves while the stack is worked out.
    std::optional<engine::Affine2D> worldToScreen;
    if (auto* camera = engine::Camera::main(world())) worldToScreen = camera->WorldToScreen();
    const engine::Affine2D* sight = worldToScreen ? &*worldToScreen : nullptr;
    for (auto* badge : badges_) {
        const auto rest = badge->gameObject().parent() == &top ? badge->RestingRect(area, screenToTop, sight)
                                                                : badge->RestingRect();
        if (!rest) continue;
        if (badge->stackKey == 0) badge->stackKey = nextKey_++;
        boxes.push_back({badge->stackKey, *rest});
        lifts_.emplace_back(badge, 0.0f);
    }
    std::vector<engine::Rect>& fixed = fixed_;
    fixed.clear();
    if (auto bar = HealthBarBox(screenToTop, sight)) fixed.push_back(*bar);
    const auto lifts = stacker_.Stack(boxes, fixed, area);
    for (std::size_t i = 0; i < lifts.size(); ++i) lifts_[i].second = lifts[i];
}

}  // namespace grumbold
