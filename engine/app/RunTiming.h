#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class Graphics;

/// What `--timing` prints on stderr, one line per fact, each beginning with
/// "timing " (times in milliseconds, CPU counting every thread of the process):
///
///     timing renderer NAME [accelerated|software] [vsync] [gl GL_RENDERER]   (once; "none" headless)
///     timing scene NAME frame N at MS ms after exec                        (the first frame of each scene)
///     timing second N fps F cpu-per-frame MS ms cores C                    (a window, every second)
///     timing run frames N seconds S fps F cpu-per-frame MS ms cores C      (at the end)
///     timing library SONAME for FUNCTION in MS ms                          (at the end: loaded on first use)
///
/// "after exec" adds the CPU time the process had used when its own code
/// began (the dynamic loader's work, all on one thread) to the wall time
/// since then.
class RunTiming {
public:
    explicit RunTiming(std::FILE* out = stderr);

    /// Milliseconds since the process was started by exec.
    static double MillisecondsSinceExec();
    /// The CPU time of the process, every thread, in seconds.
    static double ProcessCpuSeconds();

    void Renderer(const std::string& description);
    /// After each frame: FRAME is the frame just run, SCENE the active scene.
    void FrameDone(std::int64_t frame, const std::string& scene, bool everySecond);
    /// The run's totals and the libraries loaded on their first call.
    void Finish(std::int64_t frames);
    /// A window's frames by how they were shown: drawn whole, drawn again
    /// only where they changed, or left as the window showed them; with the
    /// repaint check on, how the frames drawn in part compared.
    void WindowFrames(const Graphics& graphics, std::int64_t frames);

private:
    std::FILE* out_;
    std::string scene_;
    bool sawScene_ = false;
    double startWall_, startCpu_;
    double secondWall_, secondCpu_;
    std::int64_t secondFrames_ = 0, secondsPrinted_ = 0;
};

}  // namespace engine
