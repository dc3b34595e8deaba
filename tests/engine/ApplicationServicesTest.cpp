// The services the application sets up for the game: a headless run plays
// sound on the null backend, stays off the network unless asked, keeps its
// data folder inside the prefs folder, and records links instead of opening them.
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/audio/AudioDevice.h"
#include "engine/net/Http.h"
#include "engine/resources/DataFolder.h"
#include "engine/scene/World.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Runs a whole headless application for two frames on a probe scene, whose loader asks the
// services and notes their answers here. The notes are returned by value and can be checked once
// the application is gone.
struct Seen {
    std::string backend;
    // This and the flag below start opposite to what the first run expects, so a probe that never
    // ran fails.
    bool reachable = true;
    std::string address;
    bool wrote = false;
};

Seen RunProbe(const std::filesystem::path& prefs, std::optional<bool> network) {
    engine::AppOptions o;
    o.headless = true;
    o.frames = 2;
    o.prefsDir = prefs.string();
    o.scene = "Probe";
    o.network = network;
    o.netAddresses = {{"time", "http://127.0.0.1:9/api/ip"}};
    // Declared before the application, whose callbacks write to it by reference.
    Seen seen;
    engine::Application app(o);
    app.SetGameSetup([&](engine::World& world, const engine::AppOptions&) {
        // Registered under the name the options ask for as their scene.
        world.scenes().Register("Probe", [&](engine::World& w) {
            seen.backend = w.GetSubsystem<engine::AudioDevice>()->backendName();
            seen.reachable = w.GetSubsystem<engine::Http>()->IsReachable();
            seen.address = w.GetSubsystem<engine::Http>()->Address("time");
            seen.wrote = engine::DataFolder::Current().WriteText("cache/LevelData.xml", "<x/>");
            engine::Device::OpenURL("mailto:support@example.org");
        });
    });
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), 0);
    return seen;
}

TEST(ApplicationServices, HeadlessRunsAreSilentOfflineAndKeepTheirFilesInThePrefsFolder) {
    auto prefs = testing_support::TempDir("services");
    // Network left unset, which takes the default of a headless run.
    Seen off = RunProbe(prefs, std::nullopt);
    EXPECT_EQ(off.backend, "null");
    EXPECT_FALSE(off.reachable) << "headless runs stay off the network by default";
    EXPECT_EQ(off.address, "http://127.0.0.1:9/api/ip");
    EXPECT_TRUE(off.wrote);
    EXPECT_EQ(testing_support::ReadFile(prefs / "data" / "cache" / "LevelData.xml"), "<x/>");
    EXPECT_EQ(engine::Device::lastOpenedURL(), "mailto:support@example.org");
    // The same headless run with the network asked for, so the option outweighs the default.
    Seen on = RunProbe(prefs, true);
    EXPECT_TRUE(on.reachable);
    // The file itself is still on disk; it is the current data folder that no longer leads to it.
    EXPECT_FALSE(engine::DataFolder::Current().Exists("cache/LevelData.xml")) << "the folder goes with the run";
    std::filesystem::remove_all(prefs);
}

}  // namespace
