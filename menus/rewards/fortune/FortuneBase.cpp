/*
 * Draws a sector by weight first and then works out the turn that ends on it, so the animation
 * never decides the prize. The fixed spin and a released drag go through SpinTo, while the fake
 * spin turns freely, computes its own landing angle and joins them in the timed DoSpin.
 * SpinRoutine then finishes in EndAction, which raises OnSpinEnded. The flag spinning stays set
 * until the landing and keeps the pointer methods and the guarded starts out. A sector of -1 skips
 * the landing turn but still ends the spin.
 */
#include "menus/rewards/fortune/FortuneBase.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "engine/ui/layout/UILayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// std::fmod keeps the sign of its first argument, so -90 stays -90 there and becomes 270 here.
float Normalized(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

float FortuneBase::CurrentAngle() const {
    auto* wheel = wheelTransform.Get();
    return wheel ? Normalized(wheel->localRotation()) : 0;
}

void FortuneBase::CurrentAngle(float degrees) {
    if (auto* wheel = wheelTransform.Get()) wheel->SetLocalRotation(degrees);
}

float FortuneBase::Draw01() { return engine::Random::Shared().Range(0.0f, 1.0f); }

float FortuneBase::totalWeight() const {
    float sum = 0;
    for (std::uint8_t w : weight) sum += w;
    return sum > 0 ? sum : -1;
}

// Each sector takes a share of 0..1 in proportion to its weight: for weights 0, 1 and 3 a draw up
// to 0.25 gives sector 1 and a higher one sector 2. An empty list gives -1.
int FortuneBase::PickByWeight(const std::vector<std::uint8_t>& weights, float u) {
    const int n = static_cast<int>(weights.size());
    if (n == 0) return -1;
    double total = 0;
    for (std::uint8_t w : weights) total += w;
    if (total <= 0) return u <= 0 ? 0 : n - 1;
    // The walk of the running shares, stepping over sectors that cannot be
    // drawn: a draw of exactly 0, or one the rounded shares leave past the
    // last step, must not land on a sector of weight 0.
    double c = 0;
    int last = 0;
    for (int k = 0; k < n; ++k) {
        if (weights[static_cast<std::size_t>(k)] == 0) continue;
        c += weights[static_cast<std::size_t>(k)] / total;
        last = k;
        if (u <= c) return k;
    }
    return last;
}

int FortuneBase::getRandomSector() {
    if (weight.empty()) {
        engine::Log::Warning("the wheel of fortune has no sectors to draw from; the spin pays nothing");
        return -1;
    }
    return PickByWeight(weight, Draw01());
}

// Sector 3 of 8 with a zero angle of 22.5 rests at 22.5 + 2.5 * 45 = 135.
float FortuneBase::RestAngle(float zeroSectorAngle, int sector, int count) {
    if (count <= 0) return Normalized(zeroSectorAngle);
    return Normalized(zeroSectorAngle + (static_cast<float>(sector) - 0.5f) * 360.0f / static_cast<float>(count));
}

// 180 / count is half a sector, so an omission below 1 keeps the rest inside the drawn sector. The
// count must not be 0.
float FortuneBase::ScatterAngle(int count) const {
    const float r = engine::Random::Shared().Range(-omission, omission);
    return r * 180.0f / static_cast<float>(count);
}

void FortuneBase::SpinTo(int sector, float extraTurn, float seconds, bool scatter) {
    const int n = static_cast<int>(weight.size());
    if (sector < 0 || n == 0) {
        EndAction(sector);
        return;
    }
    const float a = CurrentAngle();
    const float sectorAngle = 360.0f / static_cast<float>(n);
    // Taking off the current angle makes the rest independent of where the wheel starts. extraTurn
    // has to be whole turns, such as 1800 for five, or the wheel would stop on another sector.
    float m = extraTurn + (ZeroSectorAngle - a) + sectorAngle * static_cast<float>(sector) - sectorAngle / 2;
    if (scatter) m += ScatterAngle(n);
    DoSpin(seconds, m, [this](int s) { EndAction(s); }, sector);
}

// The flag is cleared first, so a listener of OnSpinEnded can start the next spin. SpinEnd is not
// virtual: the base one runs here even in a Fortune, and a subclass hears of the end through the
// event.
void FortuneBase::EndAction(int sector) {
    spinning = false;
    SpinEnd(sector);
}

void FortuneBase::DoSpin() {
    if (!canSpin || spinning) return;
    const int sector = getRandomSector();
    if (UseFixedParams) SpinTo(sector, 360.0f * static_cast<float>(FixedCircles), FixedSpinTime, true);
    else SpinTo(sector, -1800.0f, 5.0f, true);
}

// Starts without looking at spinning, which lets the fake spin hand over its landing while the
// flag is still set.
void FortuneBase::DoSpin(float time, float maxAngle, std::function<void(int)> action, int sector) {
    StartRoutine(SpinRoutine(time, maxAngle, std::move(action), sector));
}

engine::Routine FortuneBase::SpinRoutine(float time, float maxAngle, std::function<void(int)> action, int sector) {
    const float start = CurrentAngle();
    spinning = true;
    OnSpinStarted.Invoke();
    float elapsed = 0;
    // A time of 0 skips the loop and goes straight to the rest angle, so elapsed is never divided
    // by 0.
    while (elapsed < time) {
        CurrentAngle(std::fmod(start + SpinCurve.Evaluate(elapsed / time) * maxAngle, 360.0f));
        elapsed += static_cast<float>(world().time().unscaledDeltaTime);
        co_await engine::NextFrame();
    }
    // At rest where the landing rule puts it, not where the last frame left
    // it: a frame's turn could otherwise show a neighbour of the sector paid.
    CurrentAngle(std::fmod(start + SpinCurve.Evaluate(1) * maxAngle, 360.0f));
    spinning = false;
    if (action) action(sector);
}

void FortuneBase::DoFakeSpin() { DoFakeSpin(-1); }

void FortuneBase::DoFakeSpin(int drawnSector) {
    if (spinning) return;
    // A value of -1 leaves the draw to the moment of landing.
    drawnSector_ = drawnSector;
    spinning = true;
    fakeSpinning_ = true;
    StartRoutine(FakeSpinRoutine());
}

engine::Routine FortuneBase::FakeSpinRoutine() {
    while (fakeSpinning_) {
        CurrentAngle(Normalized(CurrentAngle() + startSpeed / 100.0f));
        co_await engine::NextFrame();
    }
    const int sector = drawnSector_ >= 0 ? drawnSector_ : getRandomSector();
    drawnSector_ = -1;
    const int n = static_cast<int>(weight.size());
    if (sector < 0 || n == 0) {
        EndAction(sector);
        co_return;
    }
    // Lands without scatter, turning on at about the fake spin's speed.
    const float sectorAngle = 360.0f / static_cast<float>(n);
    // The added turn makes up for a current angle that is already past the target.
    float b = (ZeroSectorAngle - CurrentAngle()) + sectorAngle * static_cast<float>(sector) - sectorAngle / 2 + 360.0f;
    // With startSpeed 900 and FixedSpinTime 5 the minimum is about 286 degrees a second, so turns
    // are added until b reaches about 1432, and one is taken off again. A b of 1440 becomes 1080,
    // which spins for 1080 / 360 + 1 = 4 seconds.
    const float minimum = startSpeed / std::numbers::pi_v<float>;
    if (FixedSpinTime > 0)
        while (b / FixedSpinTime < minimum) b += 360.0f;
    if (b > 420.0f) b -= 360.0f;
    DoSpin(b / 360.0f + 1.0f, b, [this](int s) { EndAction(s); }, sector);
}

void FortuneBase::SpinEnd(int sector) { OnSpinEnded.Invoke(sector); }

float FortuneBase::getAngle(engine::Vec2 screenPoint) const {
    auto* wheel = wheelTransform.Get();
    if (!wheel) return 0;
    // Both in the frame of the wheel's parent: canvas units, y up.
    engine::Vec2 p = screenPoint;
    engine::Vec2 centre = wheel->position();
    if (auto* parent = wheel->parent()) {
        p = engine::UILayout::ScreenToLocal(*parent, screenPoint);
        centre = wheel->localPosition();
    }
    const engine::Vec2 d = p - centre;
    const float length = d.Length();
    if (length <= 0) return 0;
    // acos gives 0 to 180, and the sign comes from the height comparison. The clamp stops a ratio
    // rounded just past 1 from giving NaN.
    const float unsignedAngle = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    return p.y > centre.y ? unsignedAngle : -unsignedAngle;
}

bool FortuneBase::touchOnWheel(engine::Vec2 screenPoint) const {
    auto* wheel = wheelTransform.Get();
    if (!wheel) return false;
    engine::Vec2 p = screenPoint;
    engine::Vec2 centre = wheel->position();
    if (auto* parent = wheel->parent()) {
        p = engine::UILayout::ScreenToLocal(*parent, screenPoint);
        centre = wheel->localPosition();
    }
    // Close to the centre a small move swings the angle widely, so a touch there is not taken.
    return engine::Vec2::Distance(p, centre) >= minTouchRadius;
}

void FortuneBase::TouchBegin(const engine::PointerEventData& event) {
    if (spinning || draging || !canSpin) return;
    if (!touchOnWheel(event.pressPosition)) return;
    draging = true;
    tempAngle = getAngle(event.position);
}

void FortuneBase::TouchMove(const engine::PointerEventData& event) {
    if (spinning || !canSpin) return;
    // Sliding into the centre counts as letting go, with tempAngle still at the last angle on the
    // wheel.
    if (!touchOnWheel(event.position)) {
        TouchEnd(event);
        return;
    }
    const float angle = getAngle(event.position);
    CurrentAngle(CurrentAngle() + angle - tempAngle);
    tempAngle = angle;
}

void FortuneBase::TouchEnd(const engine::PointerEventData& event) {
    if (spinning || !canSpin) return;
    draging = false;
    const int sector = getRandomSector();
    // Only the last move counts: its sign picks the direction of the five turns, and one shorter
    // than ignoreMoveLessThan degrees starts no spin.
    const float step = getAngle(event.position) - tempAngle;
    if (std::fabs(step) < ignoreMoveLessThan) return;
    SpinTo(sector, step >= 0 ? 1800.0f : -1800.0f, 5.0f, true);
}
