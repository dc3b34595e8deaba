#pragma once
// The one check before a button or key leaves a screen for another: the
// scene asked for must be in the build before anything that goes with the
// move is written, so a missing screen never strands the player or changes
// their progress.
#include <functional>
#include <string>

namespace SceneRoad {

/// Whether a scene of that name can be loaded.
bool InBuild(const std::string& scene);

/// Where a request for `scene` leads: the scene itself when it is in the
/// build, else the nearest screen that is ("Levels", else "Locations");
/// empty when none is.
std::string Destination(const std::string& scene);

/// Leaves for `scene` through the game manager. When it is in the build,
/// `commit` (the store changes that go with the move) runs, then the load.
/// When it is not, `commit` does not run, a warning names the scene, and the
/// nearest screen that exists is loaded instead; the player already on that
/// screen stays there. Returns the scene on its way (the one asked for or
/// the one instead), empty when none is.
std::string Leave(const std::string& scene, bool showTransit, const std::function<void()>& commit = {});

}  // namespace SceneRoad
