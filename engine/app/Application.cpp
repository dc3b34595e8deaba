#include "engine/app/Application.h"

#include "engine/app/Device.h"
#include "engine/app/DisplayLoss.h"
#include "engine/app/ExitCode.h"
#include "engine/app/RunTiming.h"
#include "engine/audio/AudioDevice.h"
#include "engine/imgui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/input/Script.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/physics/Physics.h"
#include "engine/math/Random.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/UIRenderBridge.h"
#include "engine/ui/UISystem.h"
#include "engine/log/LogQuote.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <optional>
#include <iostream>

namespace engine {

std::string Application::DefaultPrefsDir(std::string* why) {
    char* path = SDL_GetPrefPath("Ornis", "Grumbold");
    if (!path) {
        // Never a folder relative to wherever the game was started: the
        // player names one.
        std::string error = SDL_GetError();
        if (why) *why = error.empty() ? "HOME is not set" : error;
        return "";
    }
    std::string dir = path;
    SDL_free(path);
    return dir;
}

namespace {

std::optional<int> SeedInt(const std::string& v) {
    int value = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), value);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
    return value;
}

std::optional<float> SeedFloat(const std::string& v) {
    float value = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), value);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// What the game changed and did not flush yet is kept, as on a quit;
// progress that cannot be kept makes the run a failure. The one rule of
// every way a run ends: its limit, a close, a display that went away.
int SaveAtTheEnd(PrefsStore& store, const std::filesystem::path& prefsDir, int exitCode) {
    if (!store.Dirty()) return exitCode;
    const int failedBefore = store.FailedSaves();
    store.Save();
    if (store.FailedSaves() == failedBefore) return exitCode;
    Log::Error("the progress of this session could not be saved to " + prefsDir.string());
    return kExitRunFailed;
}

}  // namespace

std::string Application::CheckPrefSeeds(const AppOptions& o) {
    // A store key as it stands, quoted only when it holds what a line cannot show.
    auto key = [](const std::string& k) {
        const std::string quoted = LogQuote(k, kPathQuoteLength);
        return quoted.size() == k.size() + 2 ? k : quoted;
    };
    for (auto& [k, v] : o.prefInts)
        if (!SeedInt(v)) return "--pref-int " + key(k) + ": " + LogQuote(v) + " is not an integer";
    for (auto& [k, v] : o.prefFloats)
        if (!SeedFloat(v)) return "--pref-float " + key(k) + ": " + LogQuote(v) + " is not a finite number";
    return "";
}

void Application::SeedPrefs(PrefsStore& store, const AppOptions& o) {
    for (auto& [k, v] : o.prefInts)
        if (auto value = SeedInt(v)) store.SetInt(k, *value);
    for (auto& [k, v] : o.prefFloats)
        if (auto value = SeedFloat(v)) store.SetFloat(k, *value);
    for (auto& [k, v] : o.prefStrings) store.SetString(k, v);
}

void Application::PrintPrefs(const PrefsStore& store, std::ostream& out) {
    for (auto& [key, value] : store.Entries()) out << key << " = " << PrefsStore::Printable(value) << "\n";
}

int Application::Run(std::ostream& out) {
    // A file-size limit fails the store's write (EFBIG) instead of killing
    // the game: the failed save is then told and handled like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!options_.dataDir.empty()) Resources::SetDataDir(options_.dataDir);
    Random::Shared().Seed(options_.seed);

    // Everything the command line names is checked before anything is made:
    // a refused run leaves no prefs folder and no store behind.
    if (auto err = CheckPrefSeeds(options_); !err.empty()) return BadUsage(err);
    std::vector<ScriptEvent> scriptEvents;
    if (!options_.script.empty()) {
        auto text = ReadRegularFile(options_.script, FileCaps::kScript);
        if (!text) return BadUsage("--script: " + LogQuote(options_.script, kPathQuoteLength) + " " + text.why);
        auto parsed = ParseScript(*text.text);
        if (!parsed.ok()) return BadUsage("--script: " + LogQuote(options_.script, kPathQuoteLength) + " " + parsed.error);
        scriptEvents = std::move(parsed.events);
    }
    if (!options_.printPrefs)
        if (auto err = UnknownNamesBeforeStart(); !err.empty()) return BadUsage(err);

    std::string noUserFolder;
    const std::filesystem::path prefsDir = options_.prefsDir.empty() ? DefaultPrefsDir(&noUserFolder) : options_.prefsDir;
    if (prefsDir.empty())
        return BadUsage("no user data folder for the store (" + noUserFolder + "); name one with --prefs DIR");
    PrefsStore store(prefsDir);
    if (options_.printPrefs) {
        // A reader only: it may look at a store another instance is playing on.
        store.LoadReadOnly();
        SeedPrefs(store, options_);
        PrintPrefs(store, out);
        return 0;
    }
    FolderLock prefsLock(prefsDir);
    if (!prefsLock.Held()) {
        Log::Error("the preferences folder " + prefsDir.string() +
                   " is in use by another instance of the game (or cannot be opened); not starting");
        return 1;
    }
    store.Load();
    SeedPrefs(store, options_);
    Prefs::Install(&store);
    DataFolder dataFolder(prefsDir / "data");
    DataFolder::Install(&dataFolder);

    // A window's trace is read as it happens (a test driving the window, a
    // player's log): every line reaches its file at once, not when a buffer fills.
    if (!options_.headless) std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    Trace::SetEnabled(options_.trace);
    Trace::SetFrame(0);
    int traceLog = Log::AddListener([](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) Trace::Emit("log", std::string(LogLevelName(level)) + " " + std::string(text));
    });

    int exitCode = 0;
    {
        // The platform outlives the world: the world's subsystems hold textures
        // and sound made on the platform's window and devices.
        std::unique_ptr<Platform> platform;
        World world;
        world.screen() = {options_.width, options_.height};
        if (options_.clock) {
            DateTime start;
            DateTime::ParseIso(*options_.clock, start);
            world.clock().SetStart(start.ToUnixSeconds());
        }

        if (!options_.headless && windowed_) {
            // Held from before the display is opened: the connection can go
            // while the window is made or the first screen loads, and that
            // ends the run as a loss later would.
            SetDisplayLostHandler([&store, &prefsDir] {
                Log::Warning("the display connection was lost: the store is saved and the game ends");
                const int code = SaveAtTheEnd(store, prefsDir, kExitSuccess);
                std::cout.flush();
                return code;
            });
            platform = windowed_();
            if (platform && !platform->Init(world, options_)) {
                std::string why = platform->failureReason();
                Log::Warning("no window can be opened here" + (why.empty() ? std::string() : " (" + why + ")") +
                             "; running headless");
                platform.reset();
                world.screen() = {options_.width, options_.height};
            }
        }
        if (!platform) {
            platform = std::make_unique<HeadlessPlatform>();
            platform->Init(world, options_);
        }

        const bool headless = platform->headless();
        // Stderr carries only what needs a reader, warnings and errors, unless asked.
        Log::SetConsoleLevel(options_.verbose ? LogLevel::Info : LogLevel::Warning);
        Device::SetHeadless(headless);
        auto* input = world.AddSubsystem<Input>();
        world.AddSubsystem<AudioDevice>(AudioDevice::OpenBackend(headless));
        auto* http = world.AddSubsystem<Http>();
        if (auto addresses = Resources::LoadText(Http::kAddressesFile)) http->LoadAddresses(*addresses);
        for (auto& [name, url] : options_.netAddresses)
            if (http->HasAddress(name)) http->SetAddress(name, url);
        // Headless runs stay off the network unless asked, so they repeat exactly;
        // asked, their frames wait for the answers, so they repeat all the same.
        if (options_.network) http->SetReachable(*options_.network);
        else if (headless) http->SetReachable(false);
        else http->SetReachabilityProbe(SystemHasNetwork);
        http->SetAnswersAwaited(headless && options_.network.value_or(false));
        // Widgets and the debug GUI take touches after Input and draw before the
        // renderer shows or captures the frame.
        world.AddSubsystem<UISystem>();
        world.AddSubsystem<GuiSystem>();
        world.AddSubsystem<UIRenderBridge>();
        auto* render = world.AddSubsystem<RenderSystem>(platform->graphics());
        render->SetScreenshots(options_.screenshots);
        if (!scriptEvents.empty()) {
            auto* player = world.AddSubsystem<ScriptPlayer>(std::move(scriptEvents));
            input->AddFeeder([player](Input& in, World& w) { player->Feed(in, w); });
        }
        world.AddSubsystem<Physics>();
        if (setup_) setup_(world, options_);

        for (auto& name : options_.withoutScenes) world.scenes().Unregister(name);
        if (auto err = UnknownNames(world.scenes(), *http); !err.empty()) {
            exitCode = BadUsage(err);
        } else {
            world.scenes().LoadScene(options_.scene);
            world.scenes().ProcessPendingLoads();
            exitCode = RunFrames(world, *platform, *render);
            SetDisplayLostHandler(nullptr);
            exitCode = SaveAtTheEnd(store, prefsDir, exitCode);
        }
        SetDisplayLostHandler(nullptr);
    }
    Log::RemoveListener(traceLog);
    DataFolder::Install(nullptr);
    Prefs::Install(nullptr);
    std::cout.flush();
    return exitCode;
}

std::string Application::UnknownNamesBeforeStart() const {
    if (!registry_) return "";
    World scratch;
    auto* http = scratch.AddSubsystem<Http>();
    // Only the names are wanted here: what is wrong with the file is the
    // run's to say, once.
    std::string notAFile;
    if (auto path = Resources::Find(Http::kAddressesFile, &notAFile))
        if (auto read = ReadRegularFile(*path, FileCaps::kData)) http->LoadAddresses(*read.text, Http::kAddressesFile, false);
    registry_(scratch, options_);
    // A scene the build never had is left out already.
    for (auto& name : options_.withoutScenes) scratch.scenes().Unregister(name);
    return UnknownNames(scratch.scenes(), *http);
}

std::string Application::UnknownNames(const SceneManager& scenes, const Http& http) const {
    if (!scenes.IsInBuild(options_.scene)) {
        std::string list;
        for (auto& name : scenes.BuildList()) list += (list.empty() ? "" : ", ") + name;
        return "--scene: " + LogQuote(options_.scene) + " is not in the build; the scenes are: " + list;
    }
    for (auto& [name, url] : options_.netAddresses) {
        if (http.HasAddress(name)) continue;
        std::string list;
        for (auto& known : http.AddressNames()) list += (list.empty() ? "" : ", ") + known;
        return "--net-address: no service is called " + LogQuote(name) + "; the services are: " + list;
    }
    return "";
}

int Application::RunFrames(World& world, Platform& platform, const RenderSystem& render) {
    int exitCode = kExitSuccess;
    std::int64_t frameLimit = -1;
    if (options_.frames) frameLimit = *options_.frames;
    else if (options_.seconds) frameLimit = static_cast<std::int64_t>(*options_.seconds * 60.0 + 0.5);
    std::int64_t lastShot = 0;
    for (auto& s : options_.screenshots) lastShot = std::max(lastShot, s.first);
    // A headless run given only screenshots ends with the last of them.
    if (platform.headless() && frameLimit < 0 && lastShot > 0) frameLimit = lastShot;
    if (platform.headless() && frameLimit < 0)
        std::cerr << "grumbold: neither --frames nor --seconds given: running until stopped\n";
    const bool realTimeLimit = !platform.headless() && options_.seconds && !options_.frames;
    std::optional<RunTiming> timing;
    if (options_.timing) {
        timing.emplace();
        timing->Renderer(platform.rendererDescription());
    }
    for (;;) {
        if (!realTimeLimit && frameLimit >= 0 && world.time().frameCount >= frameLimit) break;
        if (realTimeLimit && world.time().realtimeSinceStartup >= *options_.seconds) break;
        // A scene loaded at the end of a frame has its first frame in the next.
        std::string scene;
        if (timing)
            if (const Scene* active = world.scenes().GetActiveScene()) scene = active->name;
        double dt = platform.BeginFrame(world);
        world.RunFrame(dt);
        const bool goOn = platform.EndFrame(world) && !world.quitRequested();
        if (timing) timing->FrameDone(world.time().frameCount, scene, !platform.headless());
        if (!goOn) break;
    }
    if (timing) {
        timing->Finish(world.time().frameCount);
        if (!platform.headless())
            if (const Graphics* g = platform.graphics()) timing->WindowFrames(*g, world.time().frameCount);
    }
    // The game ended the run for a reason of its own (a race it cannot set up).
    if (world.exitCode() != 0) exitCode = world.exitCode();
    for (auto& [frame, file] : options_.screenshots)
        if (frame > world.time().frameCount) {
            Log::Error("screenshot " + file + " not written: the run ended at frame " +
                       std::to_string(world.time().frameCount) + ", before frame " + std::to_string(frame));
            exitCode = kExitRunFailed;
        }
    if (render.failedScreenshots() > 0) exitCode = kExitRunFailed;
    return exitCode;
}

}  // namespace engine
