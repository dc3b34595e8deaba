// Render costs: a headless frame (visibility only), a drawn frame of the
// "RenderCheck" scene in the software renderer, and painting a sprite.
#include "app/RenderCheckScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HeadlessFrameOfRenderCheck(benchmark::State& state) {
    engine::World world;
    world.AddSubsystem<engine::RenderSystem>();
    grumbold::BuildRenderCheck(world);
    for (auto _ : state) world.RunFrame(1.0 / 60);
}
BENCHMARK(BM_HeadlessFrameOfRenderCheck);

void BM_DrawnFrameOfRenderCheck(benchmark::State& state) {
    engine::World world;
    world.screen() = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0) * 9 / 16)};
    auto* render = world.AddSubsystem<engine::RenderSystem>();
    render->SetDrawEveryFrame(true);
    grumbold::BuildRenderCheck(world);
    world.RunFrame(1.0 / 60);  // sprites are painted on first use
    for (auto _ : state) world.RunFrame(1.0 / 60);
}
BENCHMARK(BM_DrawnFrameOfRenderCheck)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);

void BM_PaintTruckBody(benchmark::State& state) {
    auto& cat = engine::SpriteCatalogue::Shared();
    for (auto _ : state) benchmark::DoNotOptimize(cat.Paint("truck_body4.2", 1));
}
BENCHMARK(BM_PaintTruckBody)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
