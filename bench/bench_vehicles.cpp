// One player car driven by the autopilot for 60 simulated seconds over the
// hills (and the rough track), as the driving tool runs it headless: how many
// simulated seconds go by per wall-clock second.
#include "vehicles/sim/VehicleSim.h"

#include <benchmark/benchmark.h>

namespace {

void Drive(benchmark::State& state, grumbold::TestTrack track) {
    grumbold::VehicleSimConfig config;
    config.car = static_cast<int>(state.range(0));
    config.track = track;
    config.seconds = 60;
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        auto r = grumbold::RunVehicleSim(config);
        simulated += r.simulated;
        wall += r.wall;
        benchmark::DoNotOptimize(r.distance);
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["car"] = static_cast<double>(config.car);
}

void BM_VehicleSimHills60s(benchmark::State& state) { Drive(state, grumbold::TestTrack::Hills); }
void BM_VehicleSimRough60s(benchmark::State& state) { Drive(state, grumbold::TestTrack::Rough); }

BENCHMARK(BM_VehicleSimHills60s)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_VehicleSimRough60s)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
