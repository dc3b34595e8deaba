// Scene changes through the game manager: the transit scene and its one
// second, direct loads, names not in the build, a hop from stopped time, and
// the transit scene's level number.
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "core/startup/Preloader.h"
#include "core/startup/StartupScenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Asks the game manager for scene changes and steps the world frame by frame, noting each load
// with its frame number and each logged error. LoadLevel leads either straight to the target or
// through "Preloader", which loads the target a second later. sceneChangePending() covers the
// whole way, up to the target's first frames. The last tests use the same fixture for the example
// manager and for the Escape key.
constexpr double kFrame = 1.0 / 60;

struct SceneLoading : ::testing::Test {
    engine::PrefsStore store;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> loads;  // "frame name"
    std::vector<std::string> errors;
    int logId = 0;
    GameManager* gm = nullptr;

    void SetUp() override {
        engine::Prefs::Install(&store);
        world = std::make_unique<engine::World>();
        world->AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
        RegisterStartupScenes(*world);
        // Only registered names count as being in the build. Each of these scenes holds a single
        // empty object, enough to be loaded and become active.
        for (const char* name : {"Levels", "CarSelect", "Locations", "1_2"})
            world->scenes().Register(name, [](engine::World& w) { w.CreateObject("screen"); });
        world->scenes().AddSceneLoaded([this](const engine::Scene& s, engine::LoadSceneMode) {
            loads.push_back(std::to_string(world->time().frameCount) + " " + s.name);
        });
        engine::Log::SetConsoleEnabled(false);
        logId = engine::Log::AddListener([this](engine::LogLevel l, std::string_view t) {
            if (l == engine::LogLevel::Error) errors.emplace_back(t);
        });
        gm = GameManager::instance();
        world->RunFrame(kFrame);  // the manager starts: the transit scene is "Preloader" from now on
    }
    void TearDown() override {
        engine::Log::RemoveListener(logId);
        engine::Log::SetConsoleEnabled(true);
        world.reset();
        engine::Prefs::Install(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->RunFrame(kFrame);
    }
    // An empty string stands for no active scene, so tests can compare without a null check.
    std::string Active() const { return world->scenes().GetActiveScene() ? world->scenes().GetActiveScene()->name : ""; }
};

// SetUp has already run frame 1, so the transit scene loads in frame 2 and the target 60 frames
// later, in frame 62. After the 1 + 59 frames below the count is 61, one frame too early; two more
// pass the change.
TEST_F(SceneLoading, TransitSceneLeadsToTheTargetOneSecondLater) {
    gm->LoadLevel("Levels", true);
    Frames(1);
    EXPECT_EQ(Active(), "Preloader");
    Frames(59);
    EXPECT_EQ(Active(), "Preloader");
    Frames(2);
    EXPECT_EQ(Active(), "Levels");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0], "2 Preloader");
    EXPECT_EQ(loads[1], "62 Levels");
}

TEST_F(SceneLoading, DirectLoadStillRemembersTheTarget) {
    gm->LoadLevel("CarSelect", false);
    Frames(1);
    EXPECT_EQ(Active(), "CarSelect");
    EXPECT_EQ(gm->nextScene(), "CarSelect");
}

TEST_F(SceneLoading, NameNotInTheBuildIsLoggedAndNothingChanges) {
    gm->LoadLevel("Levels", false);
    Frames(1);
    gm->LoadLevel("Nowhere", true);
    // Longer than the transit's one second, so a load that was merely delayed would show up as
    // well.
    Frames(90);
    EXPECT_EQ(Active(), "Levels");
    EXPECT_EQ(gm->nextScene(), "Levels");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Nowhere scene doesn't exists!");
}

// A wait measured in scaled time would never end at scale 0. The hop has to arrive all the same,
// and time runs at 1 afterwards.
TEST_F(SceneLoading, HopFromStoppedTimeStillArrives) {
    world->time().timeScale = 0;
    gm->LoadLevel("1_2", true);
    Frames(70);
    EXPECT_EQ(Active(), "1_2");
    EXPECT_EQ(world->time().timeScale, 1);
}

// The transit scene is loaded without LoadLevel, so no target was ever named. It falls back to
// Locations and logs an error.
TEST_F(SceneLoading, TransitWithoutATargetGoesToLocations) {
    world->scenes().LoadScene("Preloader");
    Frames(70);
    EXPECT_EQ(Active(), "Locations");
    EXPECT_FALSE(errors.empty());
}

// A second request while the first is on its way: where it leads, each scene
// loaded once, and the change on its way until the last one has arrived.
struct SecondRequestCase {
    const char* name;
    bool firstThroughTransit;
    // 30 lands halfway through the transit's second; 0 means the second request comes before any
    // frame has run.
    int framesBetween;
    const char* second;
    bool secondThroughTransit;
    std::vector<std::string> expectedLoads;  ///< single loads, in order
};

// A target that waits behind the transit scene is replaced, so Levels is not loaded in the first
// four cases. In the last one Levels was asked for directly and still loads before the transit
// scene does.
TEST_F(SceneLoading, ASecondRequestOnTheWayLoadsEachSceneOnceAndTheLastWins) {
    const SecondRequestCase cases[] = {
        {"through the transit, during its second", true, 30, "CarSelect", true, {"Preloader", "CarSelect"}},
        {"through the transit, the same frame", true, 0, "CarSelect", true, {"Preloader", "CarSelect"}},
        {"a direct load during the transit's second", true, 30, "CarSelect", false, {"Preloader", "CarSelect"}},
        {"a direct load the same frame", true, 0, "CarSelect", false, {"Preloader", "CarSelect"}},
        {"through the transit after a direct load, the same frame", false, 0, "CarSelect", true,
         {"Levels", "Preloader", "CarSelect"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings each case back to the same starting scene; that load is then cleared from the
        // list.
        gm->LoadLevel("Locations", false);
        Frames(1);
        loads.clear();
        gm->LoadLevel("Levels", c.firstThroughTransit);
        EXPECT_TRUE(gm->sceneChangePending());
        Frames(c.framesBetween);
        gm->LoadLevel(c.second, c.secondThroughTransit);
        // Frames the last request's scene has run: the change lasts through
        // its first, whose keys were pressed over the screen before.
        int framesShown = -1;
        for (int frame = 0; frame < 150; ++frame) {
            Frames(1);
            // Stays at -1 until the target is active, then counts 0, 1, 2. The change must
            // therefore be pending in the frame of arrival and the one after it, and be over from
            // the third on.
            if (framesShown >= 0 || Active() == c.second) ++framesShown;
            EXPECT_EQ(gm->sceneChangePending(), framesShown < 2) << "frame " << frame;
        }
        std::vector<std::string> names;
        // Cuts off the frame number: "62 Levels" becomes "Levels".
        for (const auto& load : loads) names.push_back(load.substr(load.find(' ') + 1));
        EXPECT_EQ(names, c.expectedLoads);
        EXPECT_EQ(Active(), c.second);
    }
}

TEST_F(SceneLoading, TheTransitSceneReachedDirectlyIsAChangeOnItsWay) {
    world->scenes().LoadScene("Preloader");
    Frames(1);
    EXPECT_TRUE(gm->sceneChangePending());
    Frames(72);
    EXPECT_EQ(Active(), "Locations");
    EXPECT_FALSE(gm->sceneChangePending());
}

// One way into the transit scene and the label it must show, where an empty text means no label.
// Pack 2 level 3 reads as 12, which fits nine numbered levels a pack: 9 + 3. Level 10 gets no
// number.
struct LabelCase { const char* name; gameState state; int pack, level; const char* expected; };

TEST_F(SceneLoading, TransitShowsTheLevelNumberOnlyOnTheWayFromTheGarage) {
    const LabelCase cases[] = {
        {"from the garage, pack 2 level 3", gameState::Shop, 2, 3, "LEVEL 12"},
        {"from the gallery", gameState::Levels, 2, 3, ""},
        {"an arena level from the garage", gameState::Shop, 2, 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& levels = ProgressManager::instance().levels();
        levels.activePack = static_cast<std::uint8_t>(c.pack);
        levels.activeLevel = static_cast<std::uint8_t>(c.level);
        gm->OnStateChange(c.state);
        gm->LoadLevel("1_2", true);
        // Enough frames for the transit scene to be up, and far fewer than its one second, so the
        // Preloader object can still be found.
        Frames(3);
        auto* preloader = world->FindObjectOfType<Preloader>();
        ASSERT_NE(preloader, nullptr);
        auto* label = preloader->levelLabel.Get();
        ASSERT_NE(label, nullptr);
        // A hidden label counts as empty, whatever text it still carries.
        EXPECT_EQ(label->gameObject().activeSelf() ? label->text : std::string(), c.expected);
        // Lets the hop finish, so the next case does not become a second request on the way.
        Frames(70);
    }
}

}  // namespace

#include "devtools/samples/examples/GameManagerExample.h"
#include "engine/input/Input.h"
#include "devtools/samples/examples/GAMEexample.h"

namespace {

// Adding the starter and running one frame is all it takes for the example manager to exist with
// its transit scene's name set.
TEST_F(SceneLoading, ExampleStarterSetsUpTheExampleManager) {
    world->CreateObject("starter")->AddComponent<GameManagerExample>();
    world->RunFrame(kFrame);
    ASSERT_NE(GAMEexample::instance(), nullptr);
    EXPECT_EQ(GAMEexample::instance()->preloaderSceneName(), "Preloader");
}

// A press that comes too late does not quit but counts as a new first press. The gaps are 2 + 88 =
// 90 frames, or 1.5 s, which is too long, and 2 + 58 = 60 frames, or 1 s, which still quits.
TEST_F(SceneLoading, BackKeyOnTheLocationScreenQuitsOnlyWhenPressedTwiceQuickly) {
    // The fixture has no input subsystem, so this test adds its own.
    auto* input = world->AddSubsystem<engine::Input>();
    gm->OnStateChange(gameState::Menu);
    auto press = [&] {
        input->PushKey("Escape", true);
        input->PushKey("Escape", false);
        Frames(2);
    };
    press();
    Frames(88);  // 1.5 s after the first press: armed no more
    press();
    EXPECT_FALSE(world->quitRequested());
    Frames(58);  // 1.0 s later
    press();
    EXPECT_TRUE(world->quitRequested());
}

}  // namespace
