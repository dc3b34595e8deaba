// Frame callbacks reach exactly the components that override them, in
// creation order, through enabling, switching objects off and destruction.
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Object;
using engine::World;

using Log = std::vector<std::string>;

// Logs the callbacks it overrides; which ones is chosen by the subclass.
struct Logged : Component {
    Logged(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    void Add(const char* what) { log_->push_back(name_ + ":" + what); }
    Log* log_;
    std::string name_;
};

struct UpdateOnly : Logged {
    using Logged::Logged;
    void Update() override { Add("update"); }
};

struct FixedAndLate : Logged {
    using Logged::Logged;
    void FixedUpdate() override { Add("fixed"); }
    void LateUpdate() override { Add("late"); }
};

struct GuiOnly : Logged {
    using Logged::Logged;
    void OnGUI() override { Add("gui"); }
};

struct NoFrameCalls : Logged {
    using Logged::Logged;
    void Start() override { Add("start"); }
};

// Overrides through an intermediate class.
struct UpdateFromBase : UpdateOnly {
    using UpdateOnly::UpdateOnly;
};

// One frame with exactly one physics step.
void Frame(World& world) { world.RunFrame(0.02); }

struct Case {
    const char* name;
    std::function<void(World&, Log&)> run;
    Log expected;
};

class FrameCalls : public ::testing::TestWithParam<Case> {};

TEST_P(FrameCalls, ReachOnlyTheOverridingComponents) {
    Log log;
    World world;
    GetParam().run(world, log);
    EXPECT_EQ(log, GetParam().expected);
}

const Case kCases[] = {
    {"EachCallbackGoesToItsOverriders",
     [](World& w, Log& log) {
         Object* o = w.CreateObject("o");
         o->AddComponent<UpdateOnly>(&log, "u");
         o->AddComponent<FixedAndLate>(&log, "f");
         o->AddComponent<GuiOnly>(&log, "g");
         o->AddComponent<NoFrameCalls>(&log, "n");
         Frame(w);
         Frame(w);
     },
     {"n:start", "f:fixed", "u:update", "f:late", "g:gui", "f:fixed", "u:update", "f:late", "g:gui"}},
    {"AnOverrideInAnIntermediateClassCounts",
     [](World& w, Log& log) {
         w.CreateObject("o")->AddComponent<UpdateFromBase>(&log, "b");
         for (int i = 0; i < 3; ++i) Frame(w);
     },
     {"b:update", "b:update", "b:update"}},
    {"DisabledComponentIsSkippedAndReturnsWhenEnabled",
     [](World& w, Log& log) {
         auto* u = w.CreateObject("o")->AddComponent<UpdateOnly>(&log, "u");
         Frame(w);
         u->SetEnabled(false);
         Frame(w);
         Frame(w);
         u->SetEnabled(true);
         Frame(w);
     },
     {"u:update", "u:update"}},
    {"ComponentDisabledBeforeItsFirstFrameStillGetsCalledLater",
     [](World& w, Log& log) {
         auto* n = w.CreateObject("n")->AddComponent<NoFrameCalls>(&log, "n");
         auto* f = w.CreateObject("f")->AddComponent<FixedAndLate>(&log, "f");
         f->SetEnabled(false);
         n->SetEnabled(false);
         Frame(w);
         f->SetEnabled(true);
         n->SetEnabled(true);
         Frame(w);
     },
     {"n:start", "f:fixed", "f:late"}},
    {"SwitchedOffObjectIsSkippedUntilSwitchedOn",
     [](World& w, Log& log) {
         Object* parent = w.CreateObject("p");
         Object* child = w.CreateObject("c", parent);
         child->AddComponent<UpdateOnly>(&log, "u");
         Frame(w);
         parent->SetActive(false);
         Frame(w);
         parent->SetActive(true);
         Frame(w);
     },
     {"u:update", "u:update"}},
    {"DestroyedComponentGetsNoMoreCallsAndTheOthersKeepTheirOrder",
     [](World& w, Log& log) {
         Object* o = w.CreateObject("o");
         o->AddComponent<UpdateOnly>(&log, "a");
         auto* b = o->AddComponent<UpdateOnly>(&log, "b");
         o->AddComponent<NoFrameCalls>(&log, "n");
         o->AddComponent<UpdateOnly>(&log, "c");
         Frame(w);
         w.Destroy(b);
         Frame(w);
         Frame(w);
         o->AddComponent<UpdateOnly>(&log, "d");
         Frame(w);
     },
     {"n:start", "a:update", "b:update", "c:update", "a:update", "c:update", "a:update", "c:update",
      "a:update", "c:update", "d:update"}},
};

INSTANTIATE_TEST_SUITE_P(Table, FrameCalls, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Destroys a later component, at once, from its own Update.
struct DestroysOther : Component {
    Object* victim = nullptr;
    void Update() override {
        if (victim) world().DestroyImmediate(victim);
        victim = nullptr;
    }
};

TEST(FrameCallsMidPass, ComponentDestroyedEarlierInThePassIsNotCalled) {
    Log log;
    World world;
    auto* killer = world.CreateObject("k")->AddComponent<DestroysOther>();
    Object* victim = world.CreateObject("v");
    victim->AddComponent<UpdateOnly>(&log, "v");
    world.CreateObject("after")->AddComponent<UpdateOnly>(&log, "after");
    Frame(world);
    killer->victim = victim;
    Frame(world);
    Frame(world);
    EXPECT_EQ(log, (Log{"v:update", "after:update", "after:update", "after:update"}));
}

// Adds a component from its own Update: the new one starts in the next frame.
struct AddsOne : Component {
    Log* log = nullptr;
    bool added = false;
    void Update() override {
        if (added) return;
        added = true;
        world().CreateObject("new")->AddComponent<UpdateOnly>(log, "new");
    }
};

TEST(FrameCallsMidPass, ComponentAddedDuringThePassIsCalledFromTheNextFrame) {
    Log log;
    World world;
    world.CreateObject("a")->AddComponent<AddsOne>()->log = &log;
    Frame(world);
    EXPECT_TRUE(log.empty());
    Frame(world);
    EXPECT_EQ(log, (Log{"new:update"}));
}

}  // namespace
