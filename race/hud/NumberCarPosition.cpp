/*
 * Works out a car's place among the ranked cars and moves a badge with that place along beside the
 * car. Each LateUpdate takes the place first, then the car's point on the screen, and only with
 * both does it show the text and ease the badge there in two steps, TargetDirect and then Anim.
 * The RestingRect methods foretell where those steps settle without moving anything;
 * PlaceBadgeStack builds its lifts from them, and TargetDirect adds the lift to the goal.
 */
#include "race/hud/NumberCarPosition.h"

#include "core/language/LanguageRuntime.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/layout/UILayout.h"
#include "race/RaceManager.h"
#include "race/hud/PlaceBadgeStack.h"

#include <algorithm>

namespace grumbold {

namespace {

// The badge sits up and to the right of the car's roof, beside its health
// bar; the roof is a world offset, so the badge keeps to the camera's zoom.
const engine::Vec2 kOverRoof{1.8f, 2.0f};
// In screen pixels with y down, so the negative y moves the badge up.
const engine::Vec2 kBesideCar{25, -25};
// Share of the way left that one ease covers per second of frame time: 0.1 at 60 frames a second.
// From a frame of 1/6 s on, Lerp's clamp holds it at 1, so a slow frame lands on the goal and not
// past it.
constexpr float kEase = 6;

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

}  // namespace

int PlaceInRanking(const std::vector<RaceManagerBase::Transform>& ranking, const engine::Object* finish,
                   const engine::Object* car) {
    // An emptied handle in the ranking also reads as null, so a null car would otherwise match it
    // and get a place.
    if (!car) return -1;
    int ahead = 0;
    for (const auto& h : ranking) {
        const engine::Object* o = h.Get();
        if (o == car) return ahead + 1;
        if (o && o != finish) ++ahead;
    }
    return -1;
}

std::string PlaceText(int place) {
    if (place < 1) return "";
    // The language's ending for the place ("2nd", "2.", "2e"); English
    // before any language is loaded.
    const char* english = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
    // Places 1 to 3 have a key each and the rest share one: 2 looks up "PlaceSuffix2", 7 looks up
    // "PlaceSuffix".
    const std::string key = place <= 3 ? "PlaceSuffix" + std::to_string(place) : std::string("PlaceSuffix");
    const auto word = LanguageRuntime::Current().Text(key);
    return std::to_string(place) + (word ? *word : std::string(english));
}

void NumberCarPosition::Start() {
    texts = gameObject().GetComponentInChildren<engine::Text>(true);
    plate_ = gameObject().GetComponent<engine::Image>();
    // Only the direct parent is asked, so a badge deeper down has no stack and gets no lift.
    if (engine::Object* parent = gameObject().parent()) stack_ = parent->GetComponent<PlaceBadgeStack>();
}

const std::string& NumberCarPosition::PlaceTextOf(int place) {
    const std::uint64_t version = LanguageRuntime::Current().textsVersion();
    // The version is compared as well, so a change of language rebuilds the text even while the
    // place stays the same.
    if (place != textPlace_ || version != textsVersion_) {
        placeText_ = PlaceText(place);
        textPlace_ = place;
        textsVersion_ = version;
    }
    return placeText_;
}

void NumberCarPosition::Show(const std::string& text) {
    if (auto* t = texts.Get()) {
        if (t->text != text) t->text = text;
        t->gameObject().SetActive(!text.empty());
    }
    // The plate is on the badge's own object, so the component is switched and not the object,
    // whose LateUpdate has to bring the badge back.
    if (auto* p = plate_.Get()) p->SetEnabled(!text.empty());
}

int NumberCarPosition::Place() const {
    auto* race = RaceManager::instance();
    if (!race || !race->isStarted()) return -1;
    return PlaceInRanking(race->carTransforms(), race->finish(), target.Get());
}

std::optional<engine::Vec2> NumberCarPosition::ScreenPoint() const {
    if (!target.Get()) return std::nullopt;
    auto* camera = engine::Camera::main(world());
    if (!camera) return std::nullopt;
    const engine::Affine2D worldToScreen = camera->WorldToScreen();
    return ScreenPoint(&worldToScreen);
}

std::optional<engine::Vec2> NumberCarPosition::ScreenPoint(const engine::Affine2D* worldToScreen) const {
    engine::Object* car = target.Get();
    if (!car || !worldToScreen) return std::nullopt;
    // The roof offset is added in world units before the mapping, and the test below is on the
    // resulting point: a car still partly in view can already have lost its badge.
    const engine::Vec2 p = worldToScreen->Apply(car->position() + kOverRoof);
    const auto& screen = world().screen();
    // A car off the screen (far ahead, or parked below it) has no badge on it.
    if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(screen.width) || p.y > static_cast<float>(screen.height))
        return std::nullopt;
    return p;
}

void NumberCarPosition::LateUpdate() {
    if (gone_) return;
    auto* race = RaceManager::instance();
    // This has to come before the place is asked for: Place() is also -1 before the start, and
    // would set gone_ for good.
    if (!race || !race->isStarted()) {
        Show("");
        return;
    }
    gameObject().SetLocalScale({1, 1});
    // An empty target does not set gone_, so a car assigned later still gets its badge.
    if (!target.Get()) return;
    const int place = Place();
    if (place < 0) {
        // Out of the ranking (dead, or gone): not shown again this race.
        Show("");
        gone_ = true;
        return;
    }
    const auto p = ScreenPoint();
    if (!p) {
        // Hidden for now only: gone_ stays false, and the badge eases on from where it stopped
        // once the point is back on the screen.
        Show("");
        return;
    }
    Show(PlaceTextOf(place));
    TargetDirect(*p);
}

std::optional<engine::Rect> NumberCarPosition::RestingRect() const {
    const engine::Object* parent = gameObject().parent();
    if (!parent) return std::nullopt;
    return RestingRect(engine::UILayout::LocalRect(*parent), engine::UILayout::ToScreen(*parent).Inverse());
}

std::optional<engine::Rect> NumberCarPosition::RestingRect(const engine::Rect& area,
                                                           const engine::Affine2D& screenToParent) const {
    if (gone_ || Place() < 0) return std::nullopt;
    return RestingRectAt(area, screenToParent, ScreenPoint());
}

std::optional<engine::Rect> NumberCarPosition::RestingRect(const engine::Rect& area, const engine::Affine2D& screenToParent,
                                                           const engine::Affine2D* worldToScreen) const {
    if (gone_ || Place() < 0) return std::nullopt;
    return RestingRectAt(area, screenToParent, ScreenPoint(worldToScreen));
}

// Leaves the lift out on purpose: the stack works the lifts out from these rectangles, so a lift
// in here would feed back into itself.
std::optional<engine::Rect> NumberCarPosition::RestingRectAt(const engine::Rect& area,
                                                             const engine::Affine2D& screenToParent,
                                                             std::optional<engine::Vec2> p) const {
    if (!p || !gameObject().parent()) return std::nullopt;
    const engine::Vec2 goal = screenToParent.Apply(*p + kBesideCar);
    // The two eases of a frame settle short of the goal plus the offset:
    // at rest, position = goal + offset / (2 - k) for an ease share k.
    const float k = std::clamp(static_cast<float>(world().time().deltaTime) * kEase, 0.0f, 1.0f);
    const engine::Rect own = engine::UILayout::RectInParent(gameObject(), area);
    // With k = 0.1 an offset of 19 adds 19 / 1.9 = 10 to the goal; with k = 1 it adds all 19. The
    // clamp is the one Anim ends with, so both agree at the area's edge.
    const engine::Vec2 at = ClampTo(goal + engine::Vec2{offsetX, offsetY} * (1 / (2 - k)), area, own);
    return engine::Rect(at.x + own.x, at.y + own.y, own.width, own.height);
}

void NumberCarPosition::TargetDirect(engine::Vec2 screen) {
    // The exact point (0, 0) counts as no point, and the badge stays where it is.
    if (!target.Get() || (screen.x == 0 && screen.y == 0)) return;
    engine::Object* parent = gameObject().parent();
    if (!parent) return;
    auto* stack = stack_.Get();
    // The stacking reads no badge's position, so it may come first.
    const float lift = stack ? stack->LiftOf(*this) : 0.0f;
    // The shared layout is in the units of the stack's own object, so it fits only while that
    // object is still the badge's parent.
    if (stack && &stack->gameObject() == parent) {
        const PlaceBadgeStack::Layout& shared = stack->layout();
        buf = shared.screenToLocal.Apply(screen + kBesideCar);
        sharedArea_ = &shared.area;
    } else {
        buf = engine::UILayout::ScreenToLocal(*parent, screen + kBesideCar);
    }
    // Added after the mapping, as the lift is in the parent's units and not in pixels.
    if (stack) buf.y += lift;
    const float dt = static_cast<float>(world().time().deltaTime);
    gameObject().SetLocalPosition(Lerp(gameObject().localPosition(), buf, dt * kEase));
    Anim();
    // The pointer leads into the stack's layout and is good for this call only; a separate call to
    // Anim measures the parent itself.
    sharedArea_ = nullptr;
}

void NumberCarPosition::Anim() {
    const float dt = static_cast<float>(world().time().deltaTime);
    // Starts from where TargetDirect's ease ended and reads the buf it left, so the goal has to be
    // set first. At a share of 0.1 the two eases together cover 19 % of the way to a goal without
    // offset.
    const engine::Vec2 at = Lerp(gameObject().localPosition(), buf + engine::Vec2{offsetX, offsetY}, dt * kEase);
    gameObject().SetLocalPosition(ClampToParent(at));
}

engine::Vec2 NumberCarPosition::ClampToParent(engine::Vec2 at) const {
    if (engine::Object* parent = gameObject().parent()) {
        const engine::Rect area = sharedArea_ ? *sharedArea_ : engine::UILayout::LocalRect(*parent);
        return ClampTo(at, area, engine::UILayout::RectInParent(gameObject(), area));
    }
    return at;
}

engine::Vec2 NumberCarPosition::ClampTo(engine::Vec2 at, const engine::Rect& area, const engine::Rect& own) {
    // A car at the screen's edge keeps its badge on the screen.
    const engine::Vec2 half = own.size() * 0.5f;
    // In an area smaller than the badge the lower limit would pass the upper one, which std::clamp
    // does not allow, so the point is left as it is. Otherwise, in an area from 0 to 800, a badge
    // 100 wide at x = 790 is held at 750.
    if (area.width > 2 * half.x && area.height > 2 * half.y) {
        at.x = std::clamp(at.x, area.x + half.x, area.xMax() - half.x);
        at.y = std::clamp(at.y, area.y + half.y, area.yMax() - half.y);
    }
    return at;
}

}  // namespace grumbold
