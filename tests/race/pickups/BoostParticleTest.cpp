// The pickups' sprite burst: rise, fade, drift and switching itself off.
#include "tests/race/RaceFixture.h"

#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "race/pickups/BoostParticle.h"

#include <gtest/gtest.h>

namespace {

using grumbold::BoostParticle;

// Runs a BoostParticle burst frame by frame in a race world and checks the alpha, height and
// active flags of its sprites. Burst creates the root switched off before it adds the component,
// so a test can fill the component's sprite groups first and then start the burst with
// SetActive(true). Sprite adds a child of the root and files its renderer in the group given; that
// group decides which way the sprite drifts.
struct Burst {
    race_test::RaceWorld w;
    engine::Object* root = nullptr;
    BoostParticle* burst = nullptr;
    Burst() {
        root = w.world.CreateObject("Burst");
        root->SetActive(false);
        burst = root->AddComponent<BoostParticle>();
    }
    engine::SpriteRenderer* Sprite(BoostParticle::Sprites& group) {
        engine::Object* o = w.world.CreateObject("Sprite", root);
        auto* s = o->AddComponent<engine::SpriteRenderer>("fx_spark");
        group.emplace_back(s);
        return s;
    }
};

TEST(BoostParticle, ABurstWithNoSpritesSwitchesItselfOffOnTheNextFrame) {
    Burst b;
    b.root->SetActive(true);
    b.w.Frames(1);
    EXPECT_FALSE(b.root->activeSelf());
}

TEST(BoostParticle, ASpriteRisesThirteenTimesToAPeakThenFadesAndTheBurstEnds) {
    Burst b;
    auto* sprite = b.Sprite(b.burst->Effect_3_1);
    b.root->SetActive(true);
    // The first rise may come with the switch-on itself.
    int rises = sprite->color.a > 0 ? 1 : 0;
    float last = sprite->color.a, peak = last;
    // The limit of 60 frames ends the loop if the sprite never switches off; the check on
    // activeSelf after it then fails.
    for (int i = 0; i < 60 && sprite->gameObject().activeSelf(); ++i) {
        b.w.Frames(1);
        if (sprite->color.a > last) ++rises;
        last = sprite->color.a;
        peak = std::max(peak, last);
    }
    EXPECT_EQ(rises, 13);
    // The peak lies above 1, so the alpha must not be clamped at full opacity. Over 13 rises from
    // zero, 1.04 averages 0.08 a rise.
    EXPECT_NEAR(peak, 1.04f, 1e-4f);
    EXPECT_FALSE(sprite->gameObject().activeSelf());
    b.w.Frames(2);
    EXPECT_FALSE(b.root->activeSelf());
}

TEST(BoostParticle, RisingAndSinkingSpritesDriftTheirWayAndReplayOnTheNextSwitchOn) {
    Burst b;
    auto* up = b.Sprite(b.burst->Effect_3_1);
    auto* down = b.Sprite(b.burst->Effect_3_2);
    auto* still = b.Sprite(b.burst->Effect_1);
    // The second round adds no sprites and resets nothing itself, so the burst has to run again
    // from the state the first round left.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        b.root->SetActive(true);
        b.w.Frames(10);
        EXPECT_GT(up->gameObject().localPosition().y, 1.0f);
        EXPECT_LT(down->gameObject().localPosition().y, -1.0f);
        EXPECT_EQ(still->gameObject().localPosition().y, 0.0f);
        b.w.Frames(60);
        EXPECT_FALSE(b.root->activeSelf());
    }
}

}  // namespace
