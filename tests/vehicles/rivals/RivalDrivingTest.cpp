// Every rival drives the hills beside the player's car, at the easiest and
// the hardest difficulty, in short headless runs of the driving tool.
#include "vehicles/sim/VehicleSim.h"

#include <gtest/gtest.h>

namespace {

TEST(RivalDriving, EveryLocationsRivalsKeepUpOverTheHills) {
    for (int location = 1; location <= 5; ++location) {
        for (int difficulty : {1, 3}) {
            SCOPED_TRACE("location " + std::to_string(location) + " difficulty " + std::to_string(difficulty));
            grumbold::VehicleSimConfig c;
            c.track = grumbold::TestTrack::Hills;
            c.seconds = 20;
            c.rivalLocation = location;
            c.rivalDifficulty = difficulty;
            auto r = grumbold::RunVehicleSim(c);
            ASSERT_TRUE(r.built);
            ASSERT_EQ(r.rivalDistances.size(), c.rivalKinds.size());
            // A rival the player's car rammed to death on the way drives no
            // further; at most half of them meet that end.
            int alive = 0;
            for (std::size_t i = 0; i < c.rivalKinds.size(); ++i) {
                if (!r.rivalsAlive[i]) continue;
                ++alive;
                EXPECT_GT(r.rivalDistances[i], 0.8f * r.distance) << "rival " << c.rivalKinds[i];
            }
            EXPECT_GE(alive, static_cast<int>(c.rivalKinds.size()) / 2);
        }
    }
}

}  // namespace
