#pragma once
#include "engine/app/AppOptions.h"
#include "engine/app/Platform.h"

#include <functional>
#include <iosfwd>
#include <memory>

namespace engine {

class World;
class PrefsStore;
class SceneManager;
class Http;
class RenderSystem;

/// Runs the game: sets up the store, the clocks, the trace and the input
/// script, lets the game register its scenes and services, loads the first
/// scene and runs frames until the limit, a quit or the window's close.
class Application {
public:
    using GameSetup = std::function<void(World&, const AppOptions&)>;
    /// Makes the windowed platform; absent or failing, the run is headless.
    using PlatformFactory = std::function<std::unique_ptr<Platform>()>;

    explicit Application(AppOptions options) : options_(std::move(options)) {}
    void SetWindowedPlatform(PlatformFactory factory) { windowed_ = std::move(factory); }
    /// Called once the world exists, before the first scene loads.
    void SetGameSetup(GameSetup setup) { setup_ = std::move(setup); }
    /// Registers the game's scenes without touching the store: run on a
    /// scratch world so that a name the command line gives is refused before
    /// the prefs folder or anything else is made.
    void SetContentRegistry(GameSetup registry) { registry_ = std::move(registry); }
    /// Returns the process exit code.
    int Run(std::ostream& out);

    /// The folder of the preferences store when `--prefs` is not given: the
    /// user data folder, or "" (and why) when it cannot be made.
    static std::string DefaultPrefsDir(std::string* why = nullptr);
    /// "" when every `--pref-int` and `--pref-float` value converts, else the usage error.
    static std::string CheckPrefSeeds(const AppOptions& options);
    /// Applies `--pref-*` seeds (checked first with CheckPrefSeeds).
    static void SeedPrefs(PrefsStore& store, const AppOptions& options);
    static void PrintPrefs(const PrefsStore& store, std::ostream& out);

private:
    /// "" when the scene and the services the flags name exist, else the usage error
    /// (the scenes of --without-scene are out of the build by then).
    std::string UnknownNames(const SceneManager& scenes, const Http& http) const;
    /// The same in a scratch world of the content registry, before anything is made.
    std::string UnknownNamesBeforeStart() const;
    /// The frames until the limit, a quit or the window's close; the exit code.
    int RunFrames(World& world, Platform& platform, const RenderSystem& render);

    AppOptions options_;
    PlatformFactory windowed_;
    GameSetup setup_;
    GameSetup registry_;
};

}  // namespace engine
