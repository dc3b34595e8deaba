// The pixels each menu screen (and a race) repaints a frame in a window, in
// landscape and portrait: a screen that starts to repaint more shows here,
// before any frame rate does. Counters per screen: `repainted` (pixels drawn
// again a frame), `textured` and `untextured` (pixels its drawings fill
// there), `blended` (of those), `whole` (frames drawn whole of those
// counted). The screens run in a hidden window of SDL's dummy driver, in
// frames of 1/60 s from a fresh store (app/ScreenRepaint.h): the counts are
// the same run after run; the times are the software renderer's, not a GPU's
// or llvmpipe's. tests/app/ScreenRepaintTest.cpp holds the counts to bounds.
//
//   bench_repaint [--benchmark_filter='car.select|wheel.spinning']
#include "app/ScreenRepaint.h"
#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Measure(benchmark::State& state, grumbold::ScreenRun run) {
    grumbold::ScreenRepaint r;
    for (auto _ : state) r = grumbold::MeasureScreenRepaint(run);
    if (!r.failure.empty()) {
        state.SkipWithError(r.failure.c_str());
        return;
    }
    state.counters["repainted"] = r.repaintedPerFrame;
    state.counters["textured"] = r.texturedPerFrame;
    state.counters["untextured"] = r.untexturedPerFrame;
    state.counters["blended"] = r.blendedPerFrame;
    state.counters["whole"] = double(r.whole);
    state.counters["frames"] = double(r.frames);
}

const bool kRegistered = [] {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}})
        for (const grumbold::ScreenRun& run : grumbold::MenuScreens(w, h, true))
            benchmark::RegisterBenchmark(("BM_Repaint/" + run.name + "/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
                                         Measure, run)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
