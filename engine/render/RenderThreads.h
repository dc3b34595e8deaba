#pragma once
#include <functional>
#include <thread>

namespace engine {

/// Starts one of the renderer's own threads (the row bands' drawers, the
/// sprite catalogue's readers, the mixer's converter of a long sound). At the system's thread limit it throws
/// std::system_error, as std::thread does; callers then do the work on the
/// thread they are on.
std::thread StartRenderThread(std::function<void()> body);

/// Tests stand in a starter that refuses, as the system does at its thread
/// limit; null puts std::thread back.
using RenderThreadStarter = std::function<std::thread(std::function<void()>)>;
void SetRenderThreadStarterForTests(RenderThreadStarter start);

}  // namespace engine
