// The busiest race headless with the autopilot, in a world of its own set
// up as a headless run of the game is (no window, nothing drawn):
// simulated seconds per wall second, the frame times (median, p99), the
// race's set-up time and the peak memory, and then the same scene's physics
// alone (the same bodies stepped with every game component switched off),
// with the ratio of the two.
//
//   race_bench [--level P:L] [--seconds S]
#include "app/GameSetup.h"
#include "core/progress/ProgressManager.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/imgui/GuiSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIRenderBridge.h"
#include "engine/ui/UISystem.h"
#include "race/RaceManager.h"

#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Run {
    double setupMs = 0;
    double simulated = 0, wall = 0;
    std::vector<double> frameMs;
    int frames = 0;
    bool result = false;
};

/// A world as a headless run has it (no drawing), with the game set up and
/// the race scene of the level loaded; the store lives in memory.
struct RaceWorld {
    engine::PrefsStore store;
    engine::World world;
    std::string scene;

    RaceWorld(int pack, int level, int baseLevel) {
        engine::Random::Shared().Seed(0);
        engine::Prefs::Install(&store);
        store.SetInt("tutorRace", 1);
        engine::AppOptions options;
        options.autopilot = true;
        options.level = std::to_string(pack) + ":" + std::to_string(level);
        grumbold::SetUpHeadlessWorld(world, options);
        scene = std::to_string(pack) + "_" + std::to_string(baseLevel);
    }
    ~RaceWorld() { engine::Prefs::Install(nullptr); }

    /// Loads the scene and runs the frame that sets the race up; its wall time.
    double SetUp() {
        auto begin = Clock::now();
        world.scenes().LoadScene(scene);
        world.scenes().ProcessPendingLoads();
        world.RunFrame(kFrame);
        return Ms(Clock::now() - begin);
    }
};

bool IsPhysics(const engine::Component& c) {
    return dynamic_cast<const engine::Rigidbody*>(&c) || dynamic_cast<const engine::Collider*>(&c) ||
           dynamic_cast<const engine::Joint*>(&c);
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The busiest race, headless with the autopilot"};
    std::string level = "4:12";
    double seconds = 240;
    cli.add_option("--level", level, "The race, P:L (default 4:12: five rivals, a whole race to the finish)");
    cli.add_option("--seconds", seconds, "At most this many simulated seconds");
    CLI11_PARSE(cli, argc, argv);
    int pack = 5, lvl = 12;
    std::sscanf(level.c_str(), "%d:%d", &pack, &lvl);
    const int baseLevel = lvl >= 10 ? lvl - 6 : (lvl - 1) % 3 + 1;

    Run game;
    {
        RaceWorld w(pack, lvl, baseLevel);
        game.setupMs = w.SetUp();
        auto* race = grumbold::RaceManager::instance();
        if (!race || !race->setUpDone()) {
            std::fprintf(stderr, "the race %s could not be set up\n", w.scene.c_str());
            return 1;
        }
        const auto begin = Clock::now();
        const int limit = static_cast<int>(seconds * 60);
        for (int i = 0; i < limit; ++i) {
            auto t0 = Clock::now();
            w.world.RunFrame(kFrame);
            game.frameMs.push_back(Ms(Clock::now() - t0));
            ++game.frames;
            if (race->resultStarted()) {
                game.result = true;
                break;
            }
        }
        game.wall = std::chrono::duration<double>(Clock::now() - begin).count();
        game.simulated = game.frames * kFrame;
    }

    // The same scene's bodies with nothing of the game running: set up, let
    // the countdown pass and the rivals come into play, then switch off
    // every component that is not a body, a collider or a joint.
    Run physics;
    {
        RaceWorld w(pack, lvl, baseLevel);
        w.SetUp();
        for (int i = 0; i < 60 * 8; ++i) w.world.RunFrame(kFrame);
        w.world.ForEachActiveComponent([](engine::Component& c) {
            if (!IsPhysics(c)) c.SetEnabled(false);
        });
        const auto begin = Clock::now();
        for (int i = 0; i < game.frames; ++i) {
            auto t0 = Clock::now();
            w.world.RunFrame(kFrame);
            physics.frameMs.push_back(Ms(Clock::now() - t0));
        }
        physics.wall = std::chrono::duration<double>(Clock::now() - begin).count();
        physics.simulated = game.frames * kFrame;
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double rssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const double speed = game.wall > 0 ? game.simulated / game.wall : 0;
    const double physicsSpeed = physics.wall > 0 ? physics.simulated / physics.wall : 0;
    std::printf("scene=%d_%d level=%s frames=%d result=%d\n", pack, baseLevel, level.c_str(), game.frames,
                game.result ? 1 : 0);
    std::printf("sim_s_per_wall_s=%.1f frame_median_ms=%.3f frame_p99_ms=%.3f setup_ms=%.1f peak_rss_mb=%.1f\n",
                speed, Percentile(game.frameMs, 0.5), Percentile(game.frameMs, 0.99), game.setupMs, rssMb);
    std::printf("physics_alone_sim_s_per_wall_s=%.1f physics_frame_median_ms=%.3f game_over_physics=%.2f\n",
                physicsSpeed, Percentile(physics.frameMs, 0.5), physicsSpeed > 0 && speed > 0 ? physicsSpeed / speed : 0);
    return 0;
}
