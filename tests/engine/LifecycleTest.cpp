// Component lifecycle: the order of callbacks, the 50 Hz physics step under
// 60 Hz frames, deferred destruction and builds.
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::World;

// Writes each callback into a log that the test owns. The log is declared before the World, so it
// is still there if callbacks come while the world is torn down.
struct Recorder : Component {
    explicit Recorder(std::vector<std::string>* log, std::string name = "r") : log_(log), name_(std::move(name)) {}
    void Awake() override { Add("awake"); }
    void OnEnable() override { Add("enable"); }
    void Start() override { Add("start"); }
    // Steps are always counted, but logged only when logFrames is set, so the long runs do not
    // fill the log.
    void FixedUpdate() override { ++fixedSteps; if (logFrames) Add("fixed"); }
    void Update() override { ++updates; if (logFrames) Add("update"); }
    void LateUpdate() override { if (logFrames) Add("late"); }
    void OnDisable() override { Add("disable"); }
    void OnDestroy() override { Add("destroy"); }
    void Add(const std::string& what) { log_->push_back(name_ + ":" + what); }
    std::vector<std::string>* log_;
    std::string name_;
    int fixedSteps = 0;
    int updates = 0;
    bool logFrames = false;
};

// Remembers whether a Recorder on the same object could be found at the moment of Awake.
struct FindsSiblingInAwake : Component {
    void Awake() override { siblingSeen = GetComponent<Recorder>() != nullptr; }
    bool siblingSeen = false;
};

// Awake and enable come inside AddComponent; start waits for the first frame and comes before the
// physics step, which comes before update and late update.
TEST(Lifecycle, CallbacksComeInTheDocumentedOrder) {
    std::vector<std::string> log;
    World world;
    auto* obj = world.CreateObject("o");
    auto* r = obj->AddComponent<Recorder>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable"}));  // at once, not at the next frame
    r->logFrames = true;
    // 0.025 s: enough for one physics step in this frame.
    world.RunFrame(0.025);
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:fixed", "r:update", "r:late"}));
    log.clear();
    world.Destroy(obj);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    // The component can still be read here because Destroy only marks it; the memory goes at the
    // end of the next frame.
    EXPECT_EQ(r->updates, 1);
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"r:disable", "r:destroy"}))
        << "a component marked for destruction gets no more frame callbacks";
}

// The handle stays alive between the call and the end of the frame, so code that runs in the
// meantime can still use the object.
TEST(Lifecycle, DestroyAtTheEndOfTheFrameDisablesThenDestroys) {
    std::vector<std::string> log;
    World world;
    auto* obj = world.CreateObject("o");
    obj->AddComponent<Recorder>(&log);
    engine::Handle<engine::Object> handle(obj);
    world.RunFrame(1.0 / 60);
    log.clear();
    world.Destroy(obj);
    EXPECT_TRUE(handle.Alive());
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"r:disable", "r:destroy"}));
    EXPECT_FALSE(handle.Alive());
}

// 600 frames of 1/60 s make 10 s, and 10 s at 50 steps a second make 500. The count is exact, so
// rounding in the summed frame times may neither lose a step nor add one.
TEST(Lifecycle, FixedStepRunsAt50HzUnder60HzFrames) {
    std::vector<std::string> log;
    World world;
    auto* r = world.CreateObject("o")->AddComponent<Recorder>(&log);
    for (int i = 0; i < 600; ++i) world.RunFrame(1.0 / 60);
    EXPECT_EQ(r->fixedSteps, 500);
    EXPECT_EQ(r->updates, 600);
}

// Scaled time stands still, so no step falls due, while updates go on and real time still sums 60
// frames to one second. A paused game can therefore keep its menus running.
TEST(Lifecycle, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
    std::vector<std::string> log;
    World world;
    auto* r = world.CreateObject("o")->AddComponent<Recorder>(&log);
    world.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) world.RunFrame(1.0 / 60);
    EXPECT_EQ(r->fixedSteps, 0);
    EXPECT_EQ(r->updates, 60);
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
    EXPECT_NEAR(world.time().realtimeSinceStartup, 1.0, 1e-9);
}

// Two seconds would call for 100 steps of 0.02 s. The cap keeps one slow frame from causing so
// much physics work that the next is slow as well.
TEST(Lifecycle, LongFrameCatchesUpAtMostFiveSteps) {
    std::vector<std::string> log;
    World world;
    auto* r = world.CreateObject("o")->AddComponent<Recorder>(&log);
    world.RunFrame(2.0);
    EXPECT_EQ(r->fixedSteps, 5);
}

// The child itself is switched on, but its parent is not, so nothing is called until the parent
// is. Switching off and on again later repeats only disable and enable; awake and start come once
// in a component's life.
TEST(Lifecycle, InactiveObjectAwakesWhenFirstSwitchedOn) {
    std::vector<std::string> log;
    World world;
    auto* parent = world.CreateObject("p");
    parent->SetActive(false);
    auto* child = world.CreateObject("c", parent);
    child->AddComponent<Recorder>(&log);
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable"}));
    world.RunFrame(1.0 / 60);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:disable", "r:enable"}));
}

TEST(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
    std::vector<std::string> log;
    World world;
    auto* obj = world.CreateObject("o");
    // Outside a build AddComponent would call awake and enable at once, before SetEnabled(false)
    // could have its say. The build holds them back until EndBuild.
    world.BeginBuild();
    auto* r = obj->AddComponent<Recorder>(&log);
    r->SetEnabled(false);
    world.EndBuild();
    world.RunFrame(1.0 / 60);
    // A disabled component still awakes, but is neither enabled nor started.
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake"}));
    r->SetEnabled(true);
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable", "r:start"}));
}

TEST(Lifecycle, BuildDefersAwakeUntilTheWholeTemplateExists) {
    World world;
    world.templates().Register("pair", [](World& w) {
        auto* o = w.CreateObject("pair");
        // Added before the Recorder on purpose: if Awake ran at once, the sibling would not exist
        // yet and siblingSeen would stay false.
        o->AddComponent<FindsSiblingInAwake>();
        // Static, because the Recorder keeps this pointer long after the building function has
        // returned.
        static std::vector<std::string> sink;
        o->AddComponent<Recorder>(&sink);
        return o;
    });
    auto* obj = world.templates().Instantiate("pair", {3, 4}, 90);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->GetComponent<FindsSiblingInAwake>()->siblingSeen);
    EXPECT_EQ(obj->position(), (engine::Vec2{3, 4}));
    auto* clone = world.templates().Clone(*obj);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, obj);
    // The clone takes over the rotation given to Instantiate, compared with a tolerance because it
    // is a computed float.
    EXPECT_NEAR(clone->rotation(), 90.0f, 1e-4);
    EXPECT_EQ(world.templates().Instantiate("no such template"), nullptr);
}

TEST(Lifecycle, DestroyingAParentTakesItsChildren) {
    std::vector<std::string> log;
    World world;
    auto* parent = world.CreateObject("p");
    auto* child = world.CreateObject("c", parent);
    child->AddComponent<Recorder>(&log, "child");
    engine::Handle<engine::Object> hc(child);
    world.Destroy(parent);
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(hc.Alive());
    // Destroying the parent runs the child's own callbacks too, and its destroy comes last in the
    // log.
    EXPECT_EQ(log.back(), "child:destroy");
}

TEST(Lifecycle, TransformFollowsTheHierarchy) {
    World world;
    auto* parent = world.CreateObject("p");
    parent->SetPosition({10, 0});
    parent->SetRotation(90);
    auto* child = world.CreateObject("c", parent);
    child->SetLocalPosition({1, 0});
    // The parent's quarter turn carries the local offset (1, 0) to (0, 1), and adding its position
    // (10, 0) gives (10, 1).
    EXPECT_NEAR(child->position().x, 10, 1e-5);
    EXPECT_NEAR(child->position().y, 1, 1e-5);
    EXPECT_NEAR(child->rotation(), 90, 1e-5);
    // True keeps the child where it is in the world, so with no parent left its local rotation has
    // to become the full 90 degrees.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->position().y, 1, 1e-5);
    EXPECT_NEAR(child->localRotation(), 90, 1e-5);
    // There and back: (2, 3) turns to (-3, 2), moves to (7, 2), and the inverse has to undo the
    // move before the turn.
    auto back = parent->InverseTransformPoint(parent->TransformPoint({2, 3}));
    EXPECT_NEAR(back.x, 2, 1e-5);
    EXPECT_NEAR(back.y, 3, 1e-5);
}

}  // namespace
