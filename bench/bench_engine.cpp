// Frame-loop overhead: many objects with an updating component.
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

// Fills a World with objects that each carry one component turning its own transform in Update,
// then times RunFrame at 100, 1000 and 10000 objects so the cost per object can be read off.
class Spinner : public engine::Component {
public:
    void Update() override { transform().SetLocalRotation(transform().localRotation() + 1.0f); }
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

void BM_FrameWithObjects(benchmark::State& state) {
    engine::World world;
    // Filling the world stays outside the timed loop.
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("o")->AddComponent<Spinner>();
    for (auto _ : state) world.RunFrame(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
