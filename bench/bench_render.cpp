// Render costs: a headless frame (visibility only), a drawn frame of the
// "RenderCheck" scene in the software renderer, painting a sprite, and a
// race as a screenshot draws it: the whole frame, the world alone and the
// PNG, each also the old way (textured triangles through SDL's software
// renderer, the PNG through SDL_image) for comparison, and the frame and
// the world drawn on one thread. The race figures count the CPU of every
// thread of the process ("CPU"), beside the wall time ("Time").
#include "app/GameSetup.h"
#include "app/RenderCheckScene.h"
#include "engine/app/AppOptions.h"
#include "engine/math/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_HeadlessFrameOfRenderCheck(benchmark::State& state) {
    engine::World world;
    world.AddSubsystem<engine::RenderSystem>();
    grumbold::BuildRenderCheck(world);
    for (auto _ : state) world.RunFrame(kFrame);
}
BENCHMARK(BM_HeadlessFrameOfRenderCheck);

void BM_DrawnFrameOfRenderCheck(benchmark::State& state) {
    engine::World world;
    world.screen() = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0) * 9 / 16)};
    auto* render = world.AddSubsystem<engine::RenderSystem>();
    render->SetDrawEveryFrame(true);
    grumbold::BuildRenderCheck(world);
    world.RunFrame(kFrame);  // sprites are painted on first use
    for (auto _ : state) world.RunFrame(kFrame);
}
BENCHMARK(BM_DrawnFrameOfRenderCheck)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);

void BM_PaintTruckBody(benchmark::State& state) {
    auto& cat = engine::SpriteCatalogue::Shared();
    for (auto _ : state) benchmark::DoNotOptimize(cat.Paint("truck_body4.2", 1));
}
BENCHMARK(BM_PaintTruckBody)->Unit(benchmark::kMillisecond);

/// The race of 1:1 as a headless run has it, the autopilot driving, 300
/// frames in (the rivals and the HUD on screen), then held still (time
/// stands) so every drawn frame shows the same picture.
struct HeldRace {
    engine::PrefsStore store;
    engine::World world;
    engine::RenderSystem* render = nullptr;
    engine::Graphics* graphics = nullptr;

    HeldRace(int width, int height, bool sdlTriangles, int drawThreads = 0) {
        engine::Random::Shared().Seed(0);
        engine::Prefs::Install(&store);
        store.SetInt("tutorRace", 1);
        world.screen() = {width, height};
        engine::AppOptions options;
        options.autopilot = true;
        options.level = "1:1";
        grumbold::SetUpHeadlessWorld(world, options);
        render = world.GetSubsystem<engine::RenderSystem>();
        graphics = render->Offscreen(world);
        graphics->SetSdlTriangles(sdlTriangles);
        graphics->SetDrawThreads(drawThreads);
        world.scenes().LoadScene("1_1");
        world.scenes().ProcessPendingLoads();
        for (int i = 0; i < 300; ++i) world.RunFrame(kFrame);
        world.time().timeScale = 0;
        Draw();  // sprites are painted on first use
    }
    ~HeldRace() { engine::Prefs::Install(nullptr); }
    HeldRace(const HeldRace&) = delete;
    HeldRace& operator=(const HeldRace&) = delete;

    /// A frame drawn as a screenshot's is: the world, then the HUD.
    void Draw() {
        render->RequestFrame();
        world.RunFrame(kFrame);
    }
};

void Label(benchmark::State& state, bool oldWay) {
    state.SetLabel(oldWay ? "old way" : "");
}

// The way a race is drawn (the last argument): 0 as offscreen pictures
// are (on the drawing threads), 1 the old way, 2 on one thread.
/// Arguments: width, height, the way.
void BM_DrawnRaceFrame(benchmark::State& state) {
    HeldRace race(int(state.range(0)), int(state.range(1)), state.range(2) == 1, state.range(2) == 2 ? 1 : 0);
    state.SetLabel(state.range(2) == 1 ? "old way" : state.range(2) == 2 ? "one thread" : "");
    for (auto _ : state) race.Draw();
}
BENCHMARK(BM_DrawnRaceFrame)
    ->Args({1280, 720, 0})
    ->Args({720, 1280, 0})
    ->Args({1280, 720, 2})
    ->Args({1280, 720, 1})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// Argument: the way.
void BM_DrawnRaceWorld(benchmark::State& state) {
    HeldRace race(1280, 720, state.range(0) == 1, state.range(0) == 2 ? 1 : 0);
    state.SetLabel(state.range(0) == 1 ? "old way" : state.range(0) == 2 ? "one thread" : "");
    for (auto _ : state) {
        race.render->DrawWorld(race.world, *race.graphics);
        race.graphics->Finish();
    }
}
BENCHMARK(BM_DrawnRaceWorld)->Arg(0)->Arg(2)->Arg(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

/// The drawn race frame written as PNG; 1: SDL_image's writer, as before.
void BM_RaceScreenshotPng(benchmark::State& state) {
    HeldRace race(1280, 720, false);
    const bool oldWay = state.range(0) != 0;
    Label(state, oldWay);
    const std::string file = (std::filesystem::temp_directory_path() / "bench_render_shot.png").string();
    for (auto _ : state) {
        if (!oldWay) {
            race.graphics->SavePng(file);
            continue;
        }
        const int w = race.graphics->width(), h = race.graphics->height();
        auto px = race.graphics->ReadPixels();
        for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    state.counters["file_kb"] = double(std::filesystem::file_size(file)) / 1024;
    std::filesystem::remove(file);
}
BENCHMARK(BM_RaceScreenshotPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
