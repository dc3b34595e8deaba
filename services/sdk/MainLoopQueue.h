#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace sdk {

/// The stand-ins' answers, waiting for their frame. A request never gets its
/// answer inside the call that made it: every answer is posted here for a
/// later frame and run from the main loop (PlatformSdks' Update), in the
/// order of their frames and, within a frame, of their posting.
class MainLoopQueue {
public:
    using FrameSource = std::function<std::int64_t()>;

    explicit MainLoopQueue(FrameSource currentFrame) : currentFrame_(std::move(currentFrame)) {}

    /// Runs `answer` on the main loop `frames` frames from now (at least one).
    void Post(int frames, std::function<void()> answer);
    /// Runs every answer due at or before `frame`. Answers posted meanwhile wait
    /// for their own frame.
    void RunDue(std::int64_t frame);

    std::int64_t currentFrame() const { return currentFrame_(); }
    std::size_t pending() const { return items_.size(); }

private:
    struct Item {
        std::int64_t due;
        std::uint64_t order;
        std::function<void()> answer;
    };
    FrameSource currentFrame_;
    std::vector<Item> items_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace sdk
