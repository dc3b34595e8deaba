// The road out of a screen: a scene in the build is loaded after what goes
// with the move is written; a scene that is not leaves the store as it was,
// warns with its name and sends the player to the nearest screen there is.
#include "core/game/GameManager.h"
#include "core/game/SceneRoad.h"
#include "core/startup/StartupScenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Sends the player out of one scene towards another with SceneRoad::Leave, each time with a
// different set of scenes in the build. Afterwards it checks the screen reached, whether the
// callback that writes to the store ran, and what was logged. The second test asks
// SceneRoad::Destination alone while scenes come and go. Both work on the world that exists at the
// time, without passing it in.
struct RoadCase {
    const char* name;
    std::vector<const char*> scenes;  ///< in the build besides the start-up scenes
    const char* from;
    const char* asked;
    const char* arrives;  ///< the screen the player is on a second and a half later
    // Whether the callback ran; it must do so only when the scene asked for is itself in the
    // build.
    bool committed;
    const char* logged;  ///< a part of the warning or error, or nullptr for none
};

// The rows take away one screen after another. "1_1" is never used as a way out: with nothing else
// registered, the player stays there because it is the scene they are already on.
const RoadCase kRoads[] = {
    {"the garage is there", {"ShopNew 2", "Levels", "Locations", "1_1"}, "1_1", "ShopNew 2", "ShopNew 2", true,
     nullptr},
    {"no garage: the level gallery instead", {"Levels", "Locations", "1_1"}, "1_1", "ShopNew 2", "Levels", false,
     "\"ShopNew 2\" is not in this build; going to \"Levels\""},
    {"no garage nor gallery: the locations", {"Locations", "1_1"}, "1_1", "ShopNew 2", "Locations", false,
     "\"ShopNew 2\" is not in this build; going to \"Locations\""},
    {"no car page, asked from the gallery: it stays", {"Levels", "Locations"}, "Levels", "CarSelect", "Levels", false,
     "\"CarSelect\" is not in this build; staying on \"Levels\""},
    {"no screen at all to go to: it stays", {"1_1"}, "1_1", "Levels", "1_1", false,
     "\"Levels\" is not in this build, nor any screen"},
};

TEST(SceneRoad, AMissingSceneChangesNothingAndLeadsToTheNearestScreen) {
    for (const auto& c : kRoads) {
        SCOPED_TRACE(c.name);
        engine::PrefsStore store;
        engine::Prefs::Install(&store);
        std::vector<std::string> logged;
        engine::Log::SetConsoleEnabled(false);
        const int logId = engine::Log::AddListener([&logged](engine::LogLevel level, std::string_view text) {
            // Info lines are left out, so an empty list means that there was neither a warning nor
            // an error.
            if (level != engine::LogLevel::Info) logged.emplace_back(text);
        });
        {
            // The world lives in an inner block, so it is destroyed while the store and the log
            // listener are still in place.
            auto world = std::make_unique<engine::World>();
            world->AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
            RegisterStartupScenes(*world);
            for (const char* name : c.scenes)
                world->scenes().Register(name, [](engine::World& w) { w.CreateObject("screen"); });
            GameManager::instance();
            // Loaded directly, not through the road, just to put the player on the starting
            // screen.
            world->scenes().LoadScene(c.from);
            world->RunFrame(1.0 / 60);

            bool committed = false;
            SceneRoad::Leave(c.asked, true, [&committed, &store] {
                committed = true;
                // The key is written nowhere else in the test, so its absence shows that the
                // move's writes did not happen.
                store.SetInt("levelAdvanced", 1);
            });
            // 90 frames are 1.5 s, enough for a road that passes through the transit scene and its
            // one second.
            for (int i = 0; i < 90; ++i) world->RunFrame(1.0 / 60);

            const engine::Scene* active = world->scenes().GetActiveScene();
            EXPECT_EQ(active ? active->name : std::string(), c.arrives);
            EXPECT_EQ(committed, c.committed);
            EXPECT_EQ(store.HasKey("levelAdvanced"), c.committed);
            if (c.logged) {
                bool found = false;
                // One line containing the expected part is enough, since other warnings may be
                // logged beside it.
                for (const auto& line : logged) found = found || line.find(c.logged) != std::string::npos;
                EXPECT_TRUE(found) << c.logged;
            } else {
                EXPECT_TRUE(logged.empty()) << logged.front();
            }
        }
        engine::Log::RemoveListener(logId);
        engine::Log::SetConsoleEnabled(true);
        engine::Prefs::Install(nullptr);
    }
}

// Levels is registered after Locations and still wins, so the order of preference is fixed and
// does not follow registration. With nothing registered the answer is empty.
TEST(SceneRoad, TheNearestScreenIsTheGalleryThenTheLocations) {
    engine::World world;
    EXPECT_EQ(SceneRoad::Destination("ShopNew 2"), "");
    world.scenes().Register("Locations", [](engine::World&) {});
    EXPECT_EQ(SceneRoad::Destination("ShopNew 2"), "Locations");
    world.scenes().Register("Levels", [](engine::World&) {});
    EXPECT_EQ(SceneRoad::Destination("ShopNew 2"), "Levels");
    world.scenes().Register("ShopNew 2", [](engine::World&) {});
    EXPECT_EQ(SceneRoad::Destination("ShopNew 2"), "ShopNew 2");
    EXPECT_TRUE(world.scenes().Unregister("ShopNew 2"));
    EXPECT_FALSE(world.scenes().Unregister("ShopNew 2"));
    // Once the garage is unregistered the answer falls back to the gallery, so each call looks at
    // the scenes there are now.
    EXPECT_EQ(SceneRoad::Destination("ShopNew 2"), "Levels");
}

}  // namespace
