// A race headless with the autopilot, in a world of its own set up as a
// headless run of the game is (no window, nothing drawn): simulated seconds
// per wall second, the frame times (median, p99), the race's set-up time,
// the peak memory, and the time spent inside Box2D's own step call, with the
// game frame's cost over it. Then the same scene again with every game
// component switched off (bodies, colliders and joints alone, still stepped
// through the engine), with the game's cost over that.
//
//   race_bench [--level P:L | --scene P_B] [--seconds S]
//   race_bench --all [--seconds S]    every race scene, one process each, as one table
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
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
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
    double solverSeconds = 0;  // inside Box2D's step, over the measured frames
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


/// The level a race scene is first met in: scenes 1-3 are levels 1-9 of a
/// location (in turn), scenes 4-6 its levels 10-12.
int LevelOfScene(int base) { return base <= 3 ? base : base + 6; }

double RssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// The race of the level with the game running, to its result or the limit.
bool RunGame(int pack, int lvl, int baseLevel, double seconds, Run& game) {
    RaceWorld w(pack, lvl, baseLevel);
    game.setupMs = w.SetUp();
    auto* race = grumbold::RaceManager::instance();
    if (!race || !race->setUpDone()) {
        std::fprintf(stderr, "the race %s could not be set up\n", w.scene.c_str());
        return false;
    }
    auto* physics = engine::Physics::Of(w.world);
    const double solverBefore = physics ? physics->solverSeconds() : 0;
    const auto begin = Clock::now();
    const int limit = static_cast<int>(seconds * 60);
    game.frameMs.reserve(static_cast<std::size_t>(limit));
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
    game.solverSeconds = physics ? physics->solverSeconds() - solverBefore : 0;
    return true;
}

/// The same scene's bodies with nothing of the game running: set up, let
/// the countdown pass and the rivals come into play, then switch off every
/// component that is not a body, a collider or a joint, and stop its routines.
void RunComponentsOff(int pack, int lvl, int baseLevel, int frames, Run& off) {
    RaceWorld w(pack, lvl, baseLevel);
    w.SetUp();
    for (int i = 0; i < 60 * 8; ++i) w.world.RunFrame(kFrame);
    // Switched off, a component still runs the routines it started (the
    // rivals' driving, the ghost's recording, the scraps' effects): those
    // are stopped too, so that only the engine's own work is left.
    w.world.ForEachActiveComponent([](engine::Component& c) {
        if (IsPhysics(c)) return;
        c.SetEnabled(false);
        c.StopAllRoutines();
    });
    auto* physics = engine::Physics::Of(w.world);
    const double solverBefore = physics ? physics->solverSeconds() : 0;
    const auto begin = Clock::now();
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        w.world.RunFrame(kFrame);
        off.frameMs.push_back(Ms(Clock::now() - t0));
    }
    off.wall = std::chrono::duration<double>(Clock::now() - begin).count();
    off.simulated = frames * kFrame;
    off.solverSeconds = physics ? physics->solverSeconds() - solverBefore : 0;
}

double Speed(const Run& r) { return r.wall > 0 ? r.simulated / r.wall : 0; }
double OverSolver(const Run& r) { return r.solverSeconds > 0 ? r.wall / r.solverSeconds : 0; }

/// Every race scene, each in a process of its own (so that each has its own
/// peak memory and a fresh heap), as one table.
int RunAll(const char* self, double seconds) {
    std::printf("| scene | level | frames | × real time | p50 ms | p99 ms | set-up ms | RSS MB | game / Box2D step |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
    std::fflush(stdout);
    int failed = 0;
    for (int pack = 1; pack <= 5; ++pack) {
        for (int base = 1; base <= 6; ++base) {
            const std::string command = std::string("'") + self + "' --row --scene " + std::to_string(pack) + "_" +
                                        std::to_string(base) + " --seconds " + std::to_string(seconds);
            std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
            char line[512];
            bool got = false;
            while (pipe && std::fgets(line, sizeof line, pipe.get())) {
                char scene[32], level[32];
                int frames = 0, result = 0;
                double speed, p50, p99, setup, rss, ratio;
                if (std::sscanf(line, "row %31s %31s %d %d %lf %lf %lf %lf %lf %lf", scene, level, &frames, &result,
                                &speed, &p50, &p99, &setup, &rss, &ratio) == 10) {
                    std::printf("| %s | %s | %d%s | %.0f | %.3f | %.3f | %.1f | %.1f | %.2f |\n", scene, level, frames,
                                result ? "" : " (no result)", speed, p50, p99, setup, rss, ratio);
                    std::fflush(stdout);
                    got = true;
                }
            }
            if (!got) {
                std::printf("| %d_%d | | failed | | | | | | |\n", pack, base);
                ++failed;
            }
        }
    }
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    std::printf("\n%ld cores online; one run per scene, up to %.0f simulated seconds each\n", cores, seconds);
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"A race headless with the autopilot: speed, frame times, set-up, memory, Box2D's share"};
    std::string level = "4:12";
    std::string scene;
    double seconds = 240;
    bool all = false, row = false;
    cli.add_option("--level", level, "The race, P:L (default 4:12: five rivals, a whole race to the finish)");
    cli.add_option("--scene", scene, "The race scene P_B, raced as the first level it is met in");
    cli.add_option("--seconds", seconds, "At most this many simulated seconds");
    cli.add_flag("--all", all, "Every race scene (one process each), as one table");
    cli.add_flag("--row", row, "One table row for --all, without the components-off run");
    CLI11_PARSE(cli, argc, argv);
    if (all) {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) {
            std::fprintf(stderr, "race_bench cannot find its own program\n");
            return 1;
        }
        self[n] = '\0';
        return RunAll(self, seconds);
    }
    int pack = 5, lvl = 12;
    if (!scene.empty()) {
        int base = 0;
        if (std::sscanf(scene.c_str(), "%d_%d", &pack, &base) != 2 || pack < 1 || pack > 5 || base < 1 || base > 6) {
            std::fprintf(stderr, "--scene wants P_B with P in 1..5 and B in 1..6, not %s\n", scene.c_str());
            return 2;
        }
        lvl = LevelOfScene(base);
        level = std::to_string(pack) + ":" + std::to_string(lvl);
    } else if (std::sscanf(level.c_str(), "%d:%d", &pack, &lvl) != 2 || lvl < 1 || lvl > 12) {
        std::fprintf(stderr, "--level wants P:L with L in 1..12, not %s\n", level.c_str());
        return 2;
    }
    const int baseLevel = lvl >= 10 ? lvl - 6 : (lvl - 1) % 3 + 1;

    Run game;
    if (!RunGame(pack, lvl, baseLevel, seconds, game)) return 1;
    const double speed = Speed(game);
    if (row) {
        std::printf("\nrow %d_%d %s %d %d %.1f %.3f %.3f %.1f %.1f %.2f\n", pack, baseLevel, level.c_str(), game.frames,
                    game.result ? 1 : 0, speed, Percentile(game.frameMs, 0.5), Percentile(game.frameMs, 0.99),
                    game.setupMs, RssMb(), OverSolver(game));
        std::fflush(stdout);
        return 0;
    }
    const double rssMb = RssMb();  // of the game's run alone
    Run off;
    RunComponentsOff(pack, lvl, baseLevel, game.frames, off);
    const double offSpeed = Speed(off);
    std::printf("scene=%d_%d level=%s frames=%d result=%d\n", pack, baseLevel, level.c_str(), game.frames,
                game.result ? 1 : 0);
    std::printf("sim_s_per_wall_s=%.1f frame_median_ms=%.3f frame_p99_ms=%.3f setup_ms=%.1f peak_rss_mb=%.1f\n",
                speed, Percentile(game.frameMs, 0.5), Percentile(game.frameMs, 0.99), game.setupMs, rssMb);
    std::printf("box2d_step_ms_per_frame=%.3f game_frame_over_box2d_step=%.2f\n",
                game.frames ? game.solverSeconds * 1000 / game.frames : 0, OverSolver(game));
    std::printf("components_off_sim_s_per_wall_s=%.1f components_off_frame_median_ms=%.3f "
                "game_over_components_off=%.2f components_off_over_box2d_step=%.2f\n",
                offSpeed, Percentile(off.frameMs, 0.5), offSpeed > 0 && speed > 0 ? offSpeed / speed : 0,
                OverSolver(off));
    return 0;
}
