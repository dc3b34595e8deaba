#pragma once
#include "engine/event/Multicast.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <functional>
#include <vector>

/// The mechanics of a wheel of fortune: a weighted draw of the landing
/// sector, the spins that bring the wheel to rest on it (a fixed spin, a
/// drag released, and the fake spin that turns until it is told to land) and
/// the events of a spin's start and end. Spins run on unscaled time, so they
/// also turn while the game's time stands still.
class FortuneBase : public engine::Component {
public:
    using SpinEnded = engine::Multicast<int>;
    using SpinStarted = engine::Multicast<>;

    /// Raised with the sector when a spin comes to rest.
    SpinEnded OnSpinEnded;
    /// Raised when a spin starts turning towards its sector.
    SpinStarted OnSpinStarted;
    /// A touch is on the wheel from this distance of its centre on.
    float minTouchRadius = 0.1f;
    /// Elapsed share of a spin (0..1) to the share of its angle turned (0..1).
    engine::AnimationCurve SpinCurve{"", engine::AnimProperty::Rotation, {{0, 0}, {1, 1}}};
    bool UseFixedParams = true;
    float FixedSpinTime = 5;
    int FixedCircles = 1;
    /// The turning graphic; the wheel's angle is its rotation.
    engine::Handle<engine::Object> wheelTransform;
    /// The art's calibration: at rest on sector k the wheel's angle is
    /// ZeroSectorAngle + (k - 1/2) * 360 / n, plus the scatter.
    float ZeroSectorAngle = 0;
    float ignoreMoveLessThan = 1;
    /// Landing scatter in half-sectors to either side of the sector's centre.
    float omission = 0;
    /// One weight per sector, in sector order.
    std::vector<std::uint8_t> weight;
    bool spinning = false;
    bool canSpin = true;
    bool draging = false;
    float tempAngle = 0;
    /// The fake spin turns by startSpeed / 100 degrees a frame.
    float startSpeed = 20;

    bool isSpinning() const { return spinning; }
    bool isDraging() const { return draging; }
    void isDraging(bool value) { draging = value; }
    /// The wheel graphic's rotation, 0..360.
    float CurrentAngle() const;
    void CurrentAngle(float degrees);
    bool isFakeSpining() const { return fakeSpinning_; }
    void isFakeSpining(bool value) { fakeSpinning_ = value; }

    // Pointer operations, positions in screen pixels.
    void TouchBegin(const engine::PointerEventData& event);
    void TouchMove(const engine::PointerEventData& event);
    void TouchEnd(const engine::PointerEventData& event);

    /// A spin of fixed length to a drawn sector; refused while one runs or
    /// spins are not accepted.
    void DoSpin();
    /// Turns the wheel by `maxAngle` degrees along SpinCurve over `time`
    /// seconds, then calls `action` with the sector.
    void DoSpin(float time, float maxAngle, std::function<void(int)> action, int sector);
    /// Turns the wheel at constant speed until isFakeSpining is cleared, then
    /// draws the sector and lands on it.
    void DoFakeSpin();
    /// The same, landing on a sector drawn before the spin started.
    void DoFakeSpin(int drawnSector);
    /// Raises OnSpinEnded.
    void SpinEnd(int sector);

    /// The drawn sector; -1 (logged) when the wheel has no sectors.
    virtual int getRandomSector();
    /// The sum of the weights, or -1 when it is not above 0.
    float totalWeight() const;
    /// The pointer's angle about the wheel's centre, degrees, negative below it.
    float getAngle(engine::Vec2 screenPoint) const;
    bool touchOnWheel(engine::Vec2 screenPoint) const;

    /// The weighted walk over `weights` for a draw `u` in [0, 1]. A sector of
    /// weight 0 is never the answer while any sector has weight; with no
    /// weight at all the walk gives 0 for u = 0 and the last sector otherwise.
    static int PickByWeight(const std::vector<std::uint8_t>& weights, float u);
    /// The wheel's angle at rest on `sector` of `count`, before the scatter, 0..360.
    static float RestAngle(float zeroSectorAngle, int sector, int count);

protected:
    /// A uniform draw in [0, 1], both ends included.
    static float Draw01();

private:
    engine::Routine SpinRoutine(float time, float maxAngle, std::function<void(int)> action, int sector);
    engine::Routine FakeSpinRoutine();
    /// Lands a spin on a drawn sector: the wheel turns by `turns` extra degrees first.
    void SpinTo(int sector, float extraTurn, float seconds, bool scatter);
    void EndAction(int sector);
    float ScatterAngle(int count) const;

    bool fakeSpinning_ = false;
    int drawnSector_ = -1;
};
