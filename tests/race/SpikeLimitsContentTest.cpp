// Every spike trap the race scenes place can work: its slider's limits have
// the signs the trap's turning checks read (the top turn within the travel,
// above the resting place), it waits armed at the bottom, and no coin or
// pickup sits in its zone to fire it before a car comes.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SliderJoint.h"
#include "engine/scene/World.h"
#include "race/scenes/RaceLayoutReader.h"
#include "race/scenes/RaceSceneBuilder.h"
#include "race/scenes/RaceScenes.h"
#include "race/scenes/SpawnPoint.h"
#include "race/world/hazards/SpikeController.h"
#include "race/world/hazards/SpikeTrigger.h"

#include <gtest/gtest.h>

namespace {

TEST(SpikeLimitsContent, EveryPlacedTrapRisesTurnsAndRearmsAsItsLimitsSay) {
    int traps = 0;
    for (const std::string& scene : grumbold::RaceSceneNames()) {
        SCOPED_TRACE(scene);
        auto layout = grumbold::LoadRaceLayout(scene);
        ASSERT_TRUE(layout);
        engine::World world;
        world.AddSubsystem<engine::Physics>();
        grumbold::BuildRaceScene(world, *layout, {.raceManager = false, .camera = false});
        std::vector<engine::Vec2> firing;
        for (auto* s : world.FindObjectsOfType<grumbold::SpawnPoint>(true))
            if (s->kind == grumbold::SpawnKind::Coin || s->kind == grumbold::SpawnKind::Pickup)
                firing.push_back(s->transform().position());
        for (auto* spikes : world.FindObjectsOfType<grumbold::SpikeController>(true)) {
            SCOPED_TRACE(spikes->transform().parent()->name());
            ++traps;
            auto* slider = spikes->slider.Get();
            ASSERT_NE(slider, nullptr);
            ASSERT_TRUE(slider->useLimits());
            const auto limits = slider->limits();
            const float a = slider->connectedAnchor().y;
            const float top = a - limits.min, rest = a - limits.max, turn = a + limits.min;
            EXPECT_LE(limits.min, 0) << "the turn would lie above the top: the spikes would stay up";
            EXPECT_GT(limits.min + limits.max, 0) << "the turn would lie at or below the rest: they would never rise";
            EXPECT_LE(turn, top);
            EXPECT_GT(turn, rest);
            EXPECT_LE(spikes->transform().localPosition().y, rest + 0.01f) << "armed, at the bottom";

            auto* zone = spikes->transform().parent()->GetComponentInChildren<grumbold::SpikeTrigger>();
            ASSERT_NE(zone, nullptr);
            auto* box = zone->GetComponent<engine::BoxCollider>();
            const engine::Vec2 c = zone->transform().position() + box->offset();
            const engine::Vec2 half = box->size() * 0.5f;
            for (engine::Vec2 p : firing)
                EXPECT_FALSE(std::abs(p.x - c.x) <= half.x && std::abs(p.y - c.y) <= half.y + 1)
                    << "a coin or pickup at " << p.x << " would fire it";
        }
    }
    EXPECT_GT(traps, 0) << "the scenes place traps";
}

}  // namespace
