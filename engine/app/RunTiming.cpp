/*
 * Measures a run by the difference between clock readings and prints the figures as text lines. A
 * stamp taken during static initialisation anchors the times since exec, and the constructor takes
 * the readings from which the run and its first window are counted. FrameDone is called after each
 * frame and moves the window's start forward whenever it prints one, while Finish measures from
 * the constructor's readings. Output is flushed after each report, so the lines are out even if
 * the process ends abruptly.
 */
#include "engine/app/RunTiming.h"

#include "engine/app/LazyLibraries.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cstdio>

#include <chrono>
#include <ctime>

namespace engine {
namespace {

// Steady clock: its zero is arbitrary, so only differences mean anything, but setting the system
// time cannot bend them.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Taken while the program's own statics are made, before main: the wall
/// clock then, and the CPU the loader had spent to get there.
struct ExecStamp {
    double wall = WallSeconds();
    double cpuBefore = RunTiming::ProcessCpuSeconds();
};
const ExecStamp kExecStamp;

}  // namespace

double RunTiming::ProcessCpuSeconds() {
    // A failed read gives 0, which callers cannot tell from no CPU time used.
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double RunTiming::MillisecondsSinceExec() {
    // With 0.02 s of CPU used before the stamp, a stamp at 100.0 and the clock now at 100.5, this
    // gives 520 ms.
    return (kExecStamp.cpuBefore + WallSeconds() - kExecStamp.wall) * 1000.0;
}

RunTiming::RunTiming(std::FILE* out) : out_(out) {
    startWall_ = secondWall_ = WallSeconds();
    startCpu_ = secondCpu_ = ProcessCpuSeconds();
}

void RunTiming::Renderer(const std::string& description) {
    std::fprintf(out_, "timing renderer %s\n", description.c_str());
    std::fflush(out_);
}

void RunTiming::FrameDone(std::int64_t frame, const std::string& scene, bool everySecond) {
    // The flag makes the first frame print even when its scene name is empty and so equals the
    // initial scene_.
    if (!sawScene_ || scene != scene_) {
        sawScene_ = true;
        scene_ = scene;
        std::fprintf(out_, "timing scene %s frame %lld at %.1f ms after exec\n", scene.empty() ? "-" : scene.c_str(),
                     static_cast<long long>(frame), MillisecondsSinceExec());
        std::fflush(out_);
    }
    // Counted before the early returns, so the frame that closes a window belongs to it and the
    // divisor below is at least 1.
    ++secondFrames_;
    if (!everySecond) return;
    const double wall = WallSeconds();
    if (wall - secondWall_ < 1.0) return;
    const double cpu = ProcessCpuSeconds();
    // Divides by the time that really passed, which is 1 s or more: 75 frames in 1.25 s using 0.75
    // s of CPU print fps 60.0, 10.00 ms per frame and cores 0.60.
    std::fprintf(out_, "timing second %lld fps %.1f cpu-per-frame %.2f ms cores %.2f\n",
                 static_cast<long long>(++secondsPrinted_), secondFrames_ / (wall - secondWall_),
                 (cpu - secondCpu_) * 1000.0 / double(secondFrames_), (cpu - secondCpu_) / (wall - secondWall_));
    std::fflush(out_);
    secondWall_ = wall;
    secondCpu_ = cpu;
    secondFrames_ = 0;
}

void RunTiming::Finish(std::int64_t frames) {
    const double wall = WallSeconds() - startWall_, cpu = ProcessCpuSeconds() - startCpu_;
    // The guards print 0 for a run without frames or measurable time instead of dividing by zero.
    std::fprintf(out_, "timing run frames %lld seconds %.2f fps %.1f cpu-per-frame %.2f ms cores %.2f\n",
                 static_cast<long long>(frames), wall, wall > 0 ? double(frames) / wall : 0.0,
                 frames > 0 ? cpu * 1000.0 / double(frames) : 0.0, wall > 0 ? cpu / wall : 0.0);
    for (auto& lib : LazyLibraries::LoadedSoFar())
        std::fprintf(out_, "timing library %s for %s in %.1f ms\n", lib.soname.c_str(), lib.firstFunction.c_str(),
                     lib.milliseconds);
    std::fflush(out_);
}

void RunTiming::WindowFrames(const Graphics& g, std::int64_t frames) {
    const auto inPart = static_cast<long long>(g.framesDrawnInPart()), again = static_cast<long long>(g.framesShownAgain());
    // Whole frames are what the other two counts leave: 100 frames, 60 in part and 30 shown again
    // give 10. The clamp keeps the figure from going negative if those counts exceed frames.
    std::fprintf(out_, "timing window frames %lld whole %lld in-part %lld shown-again %lld keeps-shown %s\n",
                 static_cast<long long>(frames), std::max(0LL, static_cast<long long>(frames) - inPart - again), inPart,
                 again, g.keepsShownFrame() ? "yes" : "no");
    std::fprintf(out_, "timing repainted pixels %llu per-frame %lld\n",
                 static_cast<unsigned long long>(g.pixelsRepainted()),
                 frames > 0 ? static_cast<long long>(g.pixelsRepainted() / std::uint64_t(frames)) : 0LL);
    // Printed only once the check has compared a frame.
    if (const Graphics::RepaintCheck& c = g.repaintCheck(); c.frames > 0)
        std::fprintf(out_, "timing repaint-check frames %llu differing %llu pixels %llu largest-step %d\n",
                     static_cast<unsigned long long>(c.frames), static_cast<unsigned long long>(c.differingFrames),
                     static_cast<unsigned long long>(c.differingPixels), c.largestStep);
    std::fflush(out_);
}

}  // namespace engine
