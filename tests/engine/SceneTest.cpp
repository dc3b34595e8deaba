// Scene loads: single, additive, persistent objects, callbacks, unknown names,
// and the lookups by type, tag and name.
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::LoadSceneMode;
using engine::World;

// Registers small scenes by name, loads them into a World and checks which objects, components and
// callbacks result. LoadScene only queues a known name; the scene's set-up function runs when the
// queue is processed, at the end of RunFrame or through ProcessPendingLoads, so the tests run a
// frame before looking. A single load clears what is not persistent, while an additive one leaves
// it. The last tests cover which World is current and how a load resets the timing of physics
// steps.
struct Marker : engine::Component {};

void RegisterScenes(World& w) {
    w.scenes().Register("A", [](World& world) {
        world.CreateObject("a-object")->AddComponent<Marker>();
        auto* keeper = world.CreateObject("keeper");
        keeper->SetTag("Keeper");
        world.DontDestroyOnLoad(keeper);
        // The child is added after its parent was marked persistent and is not marked itself, so
        // it survives a load only through its parent.
        world.CreateObject("child", keeper);
    });
    w.scenes().Register("B", [](World& world) { world.CreateObject("b-object"); });
    w.scenes().Register("Overlay", [](World& world) { world.CreateObject("overlay-object"); });
}

TEST(Scenes, SingleLoadReplacesEverythingButPersistentObjects) {
    World world;
    RegisterScenes(world);
    ASSERT_TRUE(world.scenes().LoadScene("A"));
    EXPECT_EQ(world.Find("a-object"), nullptr) << "loads happen at the end of the frame";
    world.RunFrame(1.0 / 60);
    EXPECT_NE(world.Find("a-object"), nullptr);
    EXPECT_NE(world.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world.scenes().GetActiveScene()->name, "A");

    world.scenes().LoadScene("B");
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(world.Find("a-object"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(world.Find("b-object"), nullptr);
    EXPECT_NE(world.Find("keeper/child"), nullptr) << "persistent objects keep their children";
    EXPECT_NE(world.FindWithTag("Keeper"), nullptr);
    EXPECT_EQ(world.scenes().GetActiveScene()->name, "B");
}

// The pointer has no usable default: it has to be set after AddComponent returns and before Start
// runs, which the scene set-up does on the spot.
struct StartLog : engine::Component {
    std::vector<std::string>* started = nullptr;
    void Start() override { started->push_back(gameObject().name()); }
};

// Two single loads before one frame (two loads queued in a frame): the first
// scene's components die before their start and only the second's start.
TEST(Scenes, ComponentsDestroyedBeforeTheirStartNeverStart) {
    World world;
    std::vector<std::string> started;
    for (const char* name : {"first", "second"})
        world.scenes().Register(name, [&started, name](World& w) {
            for (int i = 0; i < 3; ++i) w.CreateObject(name)->AddComponent<StartLog>()->started = &started;
        });
    world.scenes().LoadScene("first");
    world.scenes().LoadScene("second");
    // Both queued loads are carried out here with no frame between them, so the first scene's
    // components are created and replaced before a frame could start them. Any left waiting would
    // add "first" to the log; the expected result is "second" three times, once per object.
    world.scenes().ProcessPendingLoads();
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(started, std::vector<std::string>(3, "second"));
}

TEST(Scenes, AdditiveLoadAddsAndUnloadRemovesOnlyItsObjects) {
    World world;
    RegisterScenes(world);
    world.scenes().LoadScene("B");
    world.scenes().LoadScene("Overlay", LoadSceneMode::Additive);
    world.RunFrame(1.0 / 60);
    EXPECT_NE(world.Find("b-object"), nullptr);
    EXPECT_NE(world.Find("overlay-object"), nullptr);
    // An additive scene does not take over as the active one, even though it was loaded last.
    EXPECT_EQ(world.scenes().GetActiveScene()->name, "B");
    EXPECT_TRUE(world.scenes().IsLoaded("Overlay"));
    // Unlike a load, an unload takes effect at once, with no frame needed. A second unload finds
    // nothing loaded and returns false.
    EXPECT_TRUE(world.scenes().UnloadScene("Overlay"));
    EXPECT_EQ(world.Find("overlay-object"), nullptr);
    EXPECT_NE(world.Find("b-object"), nullptr);
    EXPECT_FALSE(world.scenes().UnloadScene("Overlay"));
}

TEST(Scenes, LoadedCallbackSeesTheNewSceneAndItsMode) {
    World world;
    RegisterScenes(world);
    std::vector<std::string> seen;
    world.scenes().AddSceneLoaded([&](const engine::Scene& s, LoadSceneMode m) {
        seen.push_back(s.name + (m == LoadSceneMode::Single ? "/single" : "/additive"));
        // Finding the object from inside the callback proves that the scene's set-up has already
        // run by then.
        EXPECT_NE(world.Find(s.name == "B" ? "b-object" : "overlay-object"), nullptr);
    });
    world.scenes().LoadScene("B");
    world.scenes().LoadScene("Overlay", LoadSceneMode::Additive);
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"B/single", "Overlay/additive"}));
}

TEST(Scenes, UnknownSceneIsRefusedWithALogLine) {
    World world;
    RegisterScenes(world);
    std::string logged;
    // The listener keeps only the latest line, so the last thing logged has to name the scene. It
    // writes to a local string and is therefore removed before the test ends. Turning the console
    // off does not keep lines from listeners.
    int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view t) { logged = t; });
    engine::Log::SetConsoleEnabled(false);
    EXPECT_FALSE(world.scenes().IsInBuild("Nowhere"));
    EXPECT_FALSE(world.scenes().LoadScene("Nowhere"));
    engine::Log::SetConsoleEnabled(true);
    engine::Log::RemoveListener(id);
    EXPECT_NE(logged.find("Nowhere"), std::string::npos);
    world.RunFrame(1.0 / 60);
    // The refused load was not queued either: after a frame there is still no active scene.
    EXPECT_EQ(world.scenes().GetActiveScene(), nullptr);
}

TEST(Scenes, FindSkipsInactiveObjects) {
    World world;
    auto* o = world.CreateObject("hidden");
    o->SetTag("T");
    o->AddComponent<Marker>();
    o->SetActive(false);
    EXPECT_EQ(world.Find("hidden"), nullptr);
    EXPECT_EQ(world.FindWithTag("T"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    // Passing true includes inactive objects, which shows that the component was there all along
    // and the earlier lookups skipped it.
    EXPECT_NE(world.FindObjectOfType<Marker>(true), nullptr);
}

}  // namespace

namespace {
// The newest world becomes the current one. Destroying an older world must leave that alone, and
// only the end of the current one clears it to null; otherwise replacing a world by building the
// new one first would leave none current.
TEST(Scenes, ReplacingAWorldKeepsTheNewOneCurrent) {
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>();
    EXPECT_EQ(engine::World::Current(), second.get());
    first.reset();
    EXPECT_EQ(engine::World::Current(), second.get());
    second.reset();
    EXPECT_EQ(engine::World::Current(), nullptr);
}
}  // namespace

struct StepCounter : engine::Component {
    int* steps = nullptr;
    void FixedUpdate() override { ++*steps; }
};

/// The physics steps of each of the scene's first frames, loaded single
/// after `framesBefore` frames of another scene (none: into a new world).
std::vector<int> StepsPerFrameOfALoadedScene(int framesBefore) {
    World world;
    int steps = 0;
    world.scenes().Register("Menu", [](World& w) { w.CreateObject("menu"); });
    world.scenes().Register("Race", [&steps](World& w) { w.CreateObject("car")->AddComponent<StepCounter>()->steps = &steps; });
    if (framesBefore > 0) {
        world.scenes().LoadScene("Menu");
        for (int i = 0; i < framesBefore; ++i) world.RunFrame(1.0 / 60);
    }
    world.scenes().LoadScene("Race");
    // This frame carries out the load at its end, so it is left out of the counts; the first
    // measured frame is the first one the new scene lives through.
    world.RunFrame(1.0 / 60);
    std::vector<int> perFrame;
    for (int i = 0; i < 12; ++i) {
        // The counter is never reset, so the difference around a frame gives that frame's steps.
        const int before = steps;
        world.RunFrame(1.0 / 60);
        perFrame.push_back(steps - before);
    }
    return perFrame;
}

// 50 physics steps a second under 60 frames: a step is skipped every sixth
// frame, and which frame that is must not hang on how long the scenes
// before ran, or the same race plays differently after each earlier one.
TEST(Scenes, ASingleLoadStartsThePhysicsStepsAsANewWorldDoes) {
    const std::vector<int> fresh = StepsPerFrameOfALoadedScene(0);
    // Each frame is worth 50/60 = 5/6 of a step, so twelve frames make 10 steps and two of them
    // have none. Checking this first ensures the pattern has gaps whose position can differ; a run
    // of equal counts would match whatever the timing.
    ASSERT_EQ(std::count(fresh.begin(), fresh.end(), 0), 2) << "two frames in twelve without a step";
    // The left-over step time repeats every six frames, so 1 to 4 try different remainders and 7
    // tries one after a full cycle. Were the remainder carried over the load, the frames without a
    // step would move.
    for (int framesBefore : {1, 2, 3, 4, 7})
        EXPECT_EQ(StepsPerFrameOfALoadedScene(framesBefore), fresh) << framesBefore << " frames of another scene before";
}
