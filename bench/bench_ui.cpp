// Widget costs on the "WidgetCheck" settings window (about a hundred
// widgets): a headless frame with a finger down on it, building its draw
// list, and finding the widget under a point.
#include "app/WidgetCheckScene.h"
#include "engine/imgui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

namespace {

struct Scene {
    engine::World world;
    engine::Input* input = world.AddSubsystem<engine::Input>();
    engine::UISystem* ui = world.AddSubsystem<engine::UISystem>();
    Scene() {
        world.AddSubsystem<engine::GuiSystem>();
        grumbold::BuildWidgetCheck(world);
        world.RunFrame(1.0 / 60);
    }
};

void BM_HeadlessFrameWithAFingerMoving(benchmark::State& state) {
    Scene s;
    s.input->PushDown(0, {800, 400});
    float x = 800;
    for (auto _ : state) {
        x = x > 900 ? 800 : x + 1;
        s.input->PushMove(0, {x, 400});
        s.world.RunFrame(1.0 / 60);
    }
}
BENCHMARK(BM_HeadlessFrameWithAFingerMoving);

void BM_BuildDrawList(benchmark::State& state) {
    Scene s;
    for (auto _ : state) benchmark::DoNotOptimize(s.ui->BuildDrawList(s.world));
}
BENCHMARK(BM_BuildDrawList);

void BM_Raycast(benchmark::State& state) {
    Scene s;
    for (auto _ : state) benchmark::DoNotOptimize(s.ui->Raycast(s.world, {390, 605}));
}
BENCHMARK(BM_Raycast);

}  // namespace

BENCHMARK_MAIN();
