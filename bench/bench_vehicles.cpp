// Player cars driven by the autopilot over the hills (and the rough track),
// as the driving tool runs them headless, renderer and camera included: how
// many simulated seconds go by per wall-clock second, and what a frame costs
// as the number of cars grows.
#include "vehicles/sim/VehicleSim.h"

#include <benchmark/benchmark.h>

namespace {

void Drive(benchmark::State& state, grumbold::TestTrack track, int car, int cars) {
    grumbold::VehicleSimConfig config;
    config.car = car;
    config.track = track;
    config.seconds = 60;
    config.cars = cars;
    double simulated = 0, wall = 0, frames = 0;
    for (auto _ : state) {
        auto r = grumbold::RunVehicleSim(config);
        simulated += r.simulated;
        wall += r.wall;
        frames += r.frames;
        benchmark::DoNotOptimize(r.distance);
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["us_per_frame"] = frames > 0 ? wall / frames * 1e6 : 0;
    state.counters["car"] = static_cast<double>(config.car);
    state.counters["cars"] = static_cast<double>(cars);
}

void BM_VehicleSimHills60s(benchmark::State& state) {
    Drive(state, grumbold::TestTrack::Hills, static_cast<int>(state.range(0)), 1);
}
void BM_VehicleSimRough60s(benchmark::State& state) {
    Drive(state, grumbold::TestTrack::Rough, static_cast<int>(state.range(0)), 1);
}
void BM_VehicleSimHillsCars60s(benchmark::State& state) {
    Drive(state, grumbold::TestTrack::Hills, 0, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_VehicleSimHills60s)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_VehicleSimRough60s)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_VehicleSimHillsCars60s)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
