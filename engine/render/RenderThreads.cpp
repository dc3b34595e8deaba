/*
 * Starts threads through a replaceable starter kept behind a mutex, with std::thread used when
 * none is set.
 */
#include "engine/render/RenderThreads.h"

#include <mutex>

namespace engine {
namespace {

struct Starter {
    std::mutex mutex;
    RenderThreadStarter start;
};
Starter& TheStarter() {
    static Starter starter;
    return starter;
}

}  // namespace

std::thread StartRenderThread(std::function<void()> body) {
    RenderThreadStarter start;
    {
        Starter& s = TheStarter();
        std::lock_guard lock(s.mutex);
        start = s.start;
    }
    // Runs on the copy with the mutex already released, so a starter may itself call the setter
    // without deadlock.
    if (start) return start(std::move(body));
    return std::thread(std::move(body));
}

void SetRenderThreadStarterForTests(RenderThreadStarter start) {
    Starter& s = TheStarter();
    std::lock_guard lock(s.mutex);
    s.start = std::move(start);
}

}  // namespace engine
