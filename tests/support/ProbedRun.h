#pragma once
// The game run headless in the test's own process, with a subsystem of the
// test's added to its world: the probe looks at what the game draws or
// holds on the frames it chooses.
#include "app/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

namespace testing_support {

/// Runs the game with `options` (headless forced on), a `Probe` built from
/// `args` added to its world; the run is expected to end well.
template <class Probe, class... Args>
void RunProbed(engine::AppOptions options, Args&&... args) {
    options.headless = true;
    engine::Application app(options);
    app.SetGameSetup([&](engine::World& world, const engine::AppOptions& o) {
        grumbold::SetUpGame(world, o);
        world.AddSubsystem<Probe>(std::forward<Args>(args)...);
    });
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), 0);
}

}  // namespace testing_support
