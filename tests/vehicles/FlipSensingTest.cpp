// The flip sensor: its count of turns in the air, step by step, and a car
// jumping off a ramp while it is turned over backwards.
#include "VehicleWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "vehicles/sensing/CarObserver.h"
#include "vehicles/sensing/FlipCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using grumbold::FlipCounter;

/// A step list: angles fed one physics step at a time, contacts between them.
struct Move {
    // Wheel and Body are contacts that happen between two steps and ignore the degrees.
    enum Kind { Turn, Wheel, Body } kind;
    float degrees = 0;  ///< for Turn: how far, in steps of at most 10 degrees
};

// Plays the moves into the counter and returns the counts it raised, in order. The angle starts at
// 0 and runs on past 360 without wrapping. A counter that has no angle yet gets 0 first, so that
// the first turn has something to be measured from.
std::vector<int> Feed(FlipCounter& counter, const std::vector<Move>& moves) {
    std::vector<int> raised;
    float angle = 0;
    if (!counter.lastAngle) counter.Step(angle);
    for (const auto& m : moves) {
        if (m.kind == Move::Wheel) counter.Contact(true);
        if (m.kind == Move::Body) counter.Contact(false);
        if (m.kind != Move::Turn) continue;
        float left = m.degrees;
        while (left != 0) {
            // Steps of 10 stay far below the 180 at which a step is ignored. The last step takes
            // the whole remainder, 45 going as 10, 10, 10, 10 and 5, so the rest ends at exactly 0
            // and the loop stops.
            float step = left > 10 ? 10 : (left < -10 ? -10 : left);
            left -= step;
            angle += step;
            if (auto n = counter.Step(angle)) raised.push_back(*n);
        }
    }
    return raised;
}

struct FlipCase {
    const char* name;
    std::vector<Move> moves;
    std::vector<int> raised;
};

// Counter-clockwise turns count negative. In steps of 10 a flip is raised at 300 but not at 290.
// The two landing rows both turn 300 in all: after 250 the landing wipes the turn and only 50 are
// left, after 260 it is kept and the last 40 complete it.
const FlipCase kFlipCases[] = {
    {"300 degrees counter-clockwise is one back flip", {{Move::Turn, 300}}, {-1}},
    {"290 degrees is no flip yet", {{Move::Turn, 290}}, {}},
    {"two back flips in one jump", {{Move::Turn, 600}}, {-1, -2}},
    {"a front flip after a back flip starts a new row", {{Move::Turn, 300}, {Move::Turn, -300}}, {-1, 1}},
    {"a landing after 250 degrees loses the turn", {{Move::Turn, 250}, {Move::Wheel}, {Move::Turn, 50}}, {}},
    {"a landing after 260 degrees keeps it", {{Move::Turn, 260}, {Move::Wheel}, {Move::Turn, 40}}, {-1}},
    {"a wheel landing keeps the row", {{Move::Turn, 300}, {Move::Wheel}, {Move::Turn, 300}}, {-1, -2}},
    {"a body contact ends the row", {{Move::Turn, 300}, {Move::Body}, {Move::Turn, 300}}, {-1, -1}},
};

TEST(FlipCounter, CountsTurnsInTheAirAsTheTableSays) {
    for (const auto& c : kFlipCases) {
        SCOPED_TRACE(c.name);
        FlipCounter counter;
        EXPECT_EQ(Feed(counter, c.moves), c.raised);
    }
}

TEST(FlipCounter, AStepOf180DegreesOrMoreIsIgnored) {
    FlipCounter counter;
    counter.Step(0);
    // The step adds nothing to the turn, but its angle is still remembered. That is why the next
    // call, with 179, is measured from 180 and not from 0.
    EXPECT_FALSE(counter.Step(180));
    EXPECT_FLOAT_EQ(counter.rotAccum, 0);
    counter.Step(179);
    EXPECT_FLOAT_EQ(counter.rotAccum, 1) << "179 back, counted negative for counter-clockwise: -(-1)";
}

TEST(FlipCounter, ALongRowOfFlipsHoldsAtItsEndInsteadOfTurningOver) {
    for (int dir : {-1, 1}) {
        SCOPED_TRACE(dir);
        FlipCounter counter;
        // The count is a signed byte, so one more than 127 would turn over to -128. Starting at
        // 126, the 910 degrees hold three flips of 300: the first reaches 127 and the other two
        // have to stay there.
        counter.flipCountWithDir = static_cast<std::int8_t>(126 * dir);
        auto raised = Feed(counter, {{Move::Turn, -910.0f * static_cast<float>(dir)}});
        EXPECT_EQ(raised, (std::vector<int>{127 * dir, 127 * dir, 127 * dir}));
    }
}

// -- a car off a ramp --

struct RampJump : vehicles_test::VehicleWorld {
    std::vector<int> flips;
    grumbold::Car2DController* car = nullptr;

    RampJump() {
        Ground(0, 400);
        // A kicker: up 5 over 10 units, then a drop.
        auto* ramp = world.CreateObject("ramp");
        ramp->SetLayer(Layer("Ground"));
        ramp->AddComponent<engine::PolygonCollider>()->SetPoints({{20, 0}, {30, 0}, {30, 5}});
        car = Car(2);
        auto* observer = car->gameObject().AddComponent<grumbold::CarObserver>();
        // The callback keeps a pointer to this struct, so it must not be copied or moved once
        // built. The tests hold it as a local.
        observer->OnFlipevent.Add([this](std::int8_t n) { flips.push_back(n); });
    }

    // Only wheel contacts are looked at, so a car lying on its roof also counts as airborne here.
    bool Airborne() const {
        for (const auto& w : car->Wheels)
            if (w.CollNum > 0) return false;
        return true;
    }

    /// Drives at the ramp; in the air the rotation request is `turn` (-1 left).
    void Jump(float turn) {
        Frames(10);
        // The speed goes to all of the car's bodies at once, as one alone would have to drag the
        // others along.
        for (auto* body : car->BodyRegitBodyes()) body->SetVelocity({32, 0});
        bool wasUp = false;
        for (int i = 0; i < 60 * 6; ++i) {
            // The ramp ends at x 30, so a hop before that edge does not count as the jump.
            bool up = car->gameObject().position().x > 30 && Airborne();
            car->rotationUse = up ? turn : 0;
            wasUp = wasUp || up;
            Frames(1);
            // The drive ends with the first wheel contact after the flight, otherwise after 360
            // frames.
            if (wasUp && !up) break;
        }
        ASSERT_TRUE(wasUp) << "the car left the ramp";
    }
};

TEST(FlipSensing, ACarTurnedOverBackwardsOffARampCountsBackFlips) {
    RampJump r;
    r.Jump(-1);
    ASSERT_FALSE(r.flips.empty());
    // How many flips the jump yields is left open. Only the row is checked: -1, -2 and so on
    // without a gap.
    for (std::size_t i = 0; i < r.flips.size(); ++i) EXPECT_EQ(r.flips[i], -static_cast<int>(i + 1));
}

// The same jump without a rotation request. The check in Jump that the car left the ramp keeps an
// empty list from passing for a car that never flew.
TEST(FlipSensing, AStraightJumpIsNoFlip) {
    RampJump r;
    r.Jump(0);
    EXPECT_TRUE(r.flips.empty());
}

}  // namespace

namespace {

TEST(FlipSensing, ARivalsTouchNeitherEndsTheRowNorTheTurnButTheGroundDoes) {
    vehicles_test::VehicleWorld w;
    auto* car = w.world.CreateObject("Car");
    auto* observer = car->AddComponent<grumbold::CarObserver>();
    std::vector<int> flips;
    observer->OnFlipevent.Add([&](std::int8_t n) { flips.push_back(n); });
    auto turn = [&](float degrees) {
        for (float done = 0; done < degrees; done += 10) {
            car->SetRotation(car->rotation() + 10);
            w.world.RunFrame(0.02);  // one physics step a frame
        }
    };
    // Builds the collision by hand and gives it straight to the observer, so the layer of the
    // other object is the only thing that differs between two touches.
    auto touch = [&](const char* layer) {
        auto* other = w.world.CreateObject(layer);
        other->SetLayer(w.Layer(layer));
        engine::Collision c;
        c.collider = other->AddComponent<engine::BoxCollider>();
        c.gameObject = other;
        observer->OnCollisionEnter(c);
    };
    // One frame before turning lets the observer take its starting angle.
    w.Frames(1);
    turn(300);
    ASSERT_EQ(flips, (std::vector<int>{-1}));
    turn(100);
    touch("EnemyCar");
    EXPECT_EQ(observer->FlipCountWithDir(), -1);
    // The flip used up the first 300 degrees, so about -100 of the new turn is expected, and the
    // bound leaves room for one step of 10.
    EXPECT_LT(observer->rotAccum(), -90);
    touch("Ground");
    EXPECT_EQ(observer->FlipCountWithDir(), 0);
    EXPECT_FLOAT_EQ(observer->rotAccum(), 0);
}

}  // namespace
