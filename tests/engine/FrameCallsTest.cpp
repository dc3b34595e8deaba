// Frame callbacks reach exactly the components that override them, in
// creation order, through enabling, switching objects off and destruction;
// the lists they are called from hold only what is switched on.
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
    // The log is borrowed, not owned, and must outlive the component. The tests declare it before
    // the World, so it is destroyed after it.
    Logged(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    // Entries read "name:callback", such as "u:update"; the expected lists are compared with these
    // strings, order included.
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

// Start is not a per-frame callback, so this component shows that one with no frame callbacks is
// still started, and only once.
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

// One row of the table: run drives a fresh world, and expected is the whole log it must leave,
// unless run clears the log on the way.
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
         // The second frame repeats the four frame callbacks but not "n:start". It also shows the
         // order by phase, not by component: fixed, update, late, gui.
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
         // Four frames are run and two of them fall while u is disabled, which leaves two entries.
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
         // Both are disabled before they were ever started, so the first frame logs nothing. In
         // the second, "n:start" comes before "f:fixed": the pending Start runs ahead of the
         // physics step.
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
         // Only the parent's flag changes; the child's own flag stays on, and its component must
         // stop all the same.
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
         // A component without frame callbacks sits between b and c in creation order, so the
         // order of a, b and c has to hold across it.
         o->AddComponent<NoFrameCalls>(&log, "n");
         o->AddComponent<UpdateOnly>(&log, "c");
         Frame(w);
         w.Destroy(b);
         Frame(w);
         Frame(w);
         // Added after the destruction of b, d must go to the end and not into the place b left:
         // the last frame reads a, c, d.
         o->AddComponent<UpdateOnly>(&log, "d");
         Frame(w);
     },
     {"n:start", "a:update", "b:update", "c:update", "a:update", "c:update", "a:update", "c:update",
      "a:update", "c:update", "d:update"}},
    {"DestructionsAndAdditionsAcrossFramesKeepCreationOrder",
     [](World& w, Log& log) {
         Object* o = w.CreateObject("o");
         std::vector<UpdateOnly*> a;
         for (int i = 0; i < 10; ++i) a.push_back(o->AddComponent<UpdateOnly>(&log, std::to_string(i)));
         Frame(w);
         // Drops the first frame, in which all ten ran, so the expected list starts with the frame
         // after the first destruction.
         log.clear();
         w.Destroy(a[1]);
         Frame(w);
         auto* b = o->AddComponent<UpdateOnly>(&log, "b");
         // An addition and a destruction fall between the same two frames. The next one must lose
         // 5 and gain b at the end: 0, 2, 3, 4, 6, 7, 8, 9, b.
         w.Destroy(a[5]);
         Frame(w);
         // Now the newest entry goes while another arrives, so c follows 9 directly.
         w.Destroy(b);
         o->AddComponent<UpdateOnly>(&log, "c");
         Frame(w);
     },
     {"0:update", "2:update", "3:update", "4:update", "5:update", "6:update", "7:update", "8:update", "9:update",
      "0:update", "2:update", "3:update", "4:update", "6:update", "7:update", "8:update", "9:update", "b:update",
      "0:update", "2:update", "3:update", "4:update", "6:update", "7:update", "8:update", "9:update", "c:update"}},
};

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores; a row named with spaces would not do here.
INSTANTIATE_TEST_SUITE_P(Table, FrameCalls, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Destroys a later component, at once, from its own Update.
struct DestroysOther : Component {
    Object* victim = nullptr;
    void Update() override {
        // The object goes during the pass, not at the end of the frame, so the pass must cope with
        // an entry vanishing ahead of its current position.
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
    // Starts everything and logs "v:update" and "after:update" while there is no victim yet. The
    // two later frames add one "after:update" each, four entries in all.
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
        // Without this guard every frame would create another object, and the second frame would
        // no longer be the last to change the scene.
        if (added) return;
        added = true;
        world().CreateObject("new")->AddComponent<UpdateOnly>(log, "new");
    }
};

TEST(FrameCallsMidPass, ComponentAddedDuringThePassIsCalledFromTheNextFrame) {
    Log log;
    World world;
    // The log is handed over after the component is created but before the first frame, which is
    // when Update first needs it.
    world.CreateObject("a")->AddComponent<AddsOne>()->log = &log;
    Frame(world);
    EXPECT_TRUE(log.empty());
    Frame(world);
    EXPECT_EQ(log, (Log{"new:update"}));
}

// Runs a change once, from its own Update, before the later components' turn.
struct ChangesMidPass : Logged {
    using Logged::Logged;
    std::function<void()> change;
    void Update() override {
        Add("update");
        if (!change) return;
        // The change is taken out of the field before it runs, so it happens in one frame only;
        // the frame after that shows whether its effect lasts.
        auto run = std::move(change);
        change = nullptr;
        run();
    }
};

// An earlier component, then c under p, and a spare root q; all started.
struct MidPassScene {
    // Members are initialised from top to bottom: the log must exist before the components that
    // point to it, and it is destroyed after the world.
    Log log;
    World w;
    // Created first, so its Update comes before that of cu in each pass; the changes made from it
    // rely on this order.
    ChangesMidPass* first = w.CreateObject("a")->AddComponent<ChangesMidPass>(&log, "a");
    Object* p = w.CreateObject("p");
    Object* c = w.CreateObject("c", p);
    UpdateOnly* cu = c->AddComponent<UpdateOnly>(&log, "c");
    // Starts without components, so it logs nothing itself. It serves as a second parent to move c
    // or p under, and as a late home for a new component.
    Object* q = w.CreateObject("q");
};

struct MidPassCase {
    const char* name;
    std::function<void(MidPassScene&)> before;  // between frames
    std::function<void(MidPassScene&)> during;  // from the first component's Update
    Log expected;                               // over two frames
};

TEST(FrameCallsMidPass, ChangesByAnEarlierComponentTakeEffectInTheSamePass) {
    const MidPassCase cases[] = {
        {"switched on", [](MidPassScene& s) { s.c->SetActive(false); },
         [](MidPassScene& s) { s.c->SetActive(true); }, {"a:update", "c:update", "a:update", "c:update"}},
        {"switched off", [](MidPassScene&) {}, [](MidPassScene& s) { s.c->SetActive(false); },
         {"a:update", "a:update"}},
        {"parent switched off", [](MidPassScene&) {}, [](MidPassScene& s) { s.p->SetActive(false); },
         {"a:update", "a:update"}},
        {"parent switched on", [](MidPassScene& s) { s.p->SetActive(false); },
         [](MidPassScene& s) { s.p->SetActive(true); }, {"a:update", "c:update", "a:update", "c:update"}},
        {"parent switched on while its own flag is off",
         [](MidPassScene& s) {
             // With c's own flag off as well, switching p back on must not wake c; both flags have
             // to be on.
             s.c->SetActive(false);
             s.p->SetActive(false);
         },
         [](MidPassScene& s) { s.p->SetActive(true); }, {"a:update", "a:update"}},
        {"switched on under a switched-off parent", [](MidPassScene& s) {
             // The reverse of the previous case: here c's own flag comes back on, but p still
             // keeps it off.
             s.c->SetActive(false);
             s.p->SetActive(false);
         },
         [](MidPassScene& s) { s.c->SetActive(true); }, {"a:update", "a:update"}},
        {"moved under a switched-off parent", [](MidPassScene& s) { s.q->SetActive(false); },
         [](MidPassScene& s) { s.c->SetParent(s.q); }, {"a:update", "a:update"}},
        {"moved with its parent under a switched-off root", [](MidPassScene& s) { s.q->SetActive(false); },
         [](MidPassScene& s) { s.p->SetParent(s.q); }, {"a:update", "a:update"}},
        {"moved out from under a switched-off parent", [](MidPassScene& s) { s.p->SetActive(false); },
         [](MidPassScene& s) { s.c->SetParent(s.q); }, {"a:update", "c:update", "a:update", "c:update"}},
        {"made a root while its parent is off", [](MidPassScene& s) { s.p->SetActive(false); },
         [](MidPassScene& s) { s.c->SetParent(nullptr); }, {"a:update", "c:update", "a:update", "c:update"}},
        {"disabled", [](MidPassScene&) {}, [](MidPassScene& s) { s.cu->SetEnabled(false); },
         {"a:update", "a:update"}},
        {"enabled", [](MidPassScene& s) { s.cu->SetEnabled(false); },
         [](MidPassScene& s) { s.cu->SetEnabled(true); }, {"a:update", "c:update", "a:update", "c:update"}},
        {"enabled while its parent is off",
         [](MidPassScene& s) {
             // A component's enabled flag and its parent's active flag are separate conditions, so
             // enabling cu alone is not enough.
             s.cu->SetEnabled(false);
             s.p->SetActive(false);
         },
         [](MidPassScene& s) { s.cu->SetEnabled(true); }, {"a:update", "a:update"}},
        {"its object destroyed", [](MidPassScene&) {}, [](MidPassScene& s) { s.w.Destroy(s.c); },
         {"a:update", "a:update"}},
        {"a new one switched on that never ran",
         [](MidPassScene& s) {
             // q is off before it gets its component, so that one has never been started. Switched
             // on in mid-pass, it is first called a frame later, unlike "switched on" above, where
             // c had already run and joins the same pass.
             s.q->SetActive(false);
             s.q->AddComponent<UpdateOnly>(&s.log, "q");
         },
         [](MidPassScene& s) { s.q->SetActive(true); },
         {"a:update", "c:update", "a:update", "c:update", "q:update"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        MidPassScene s;
        // The first frame starts every component and the next one runs with the state set by
        // before, so only the effect of during is left to show in the log.
        Frame(s.w);
        k.before(s);
        Frame(s.w);
        s.log.clear();
        // The closure refers to k and s, which is sound because it runs inside the next frame,
        // while both are alive.
        s.first->change = [&] { k.during(s); };
        Frame(s.w);
        // This frame has no change in it, so it shows that the new state holds: for "switched off"
        // each of the two frames logs just "a:update".
        Frame(s.w);
        EXPECT_EQ(s.log, k.expected);
    }
}

// Overrides every frame callback.
struct Every : Logged {
    using Logged::Logged;
    void FixedUpdate() override { Add("fixed"); }
    void Update() override { Add("update"); }
    void LateUpdate() override { Add("late"); }
    void OnGUI() override { Add("gui"); }
};

using Lists = std::array<std::vector<Component*>, 4>;

// The position in the array is the numeric value of the FrameCall, so the lists of two moments can
// be compared as a whole.
Lists ListsOf(World& w) {
    Lists out;
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = w.FrameCallMembers(static_cast<engine::FrameCall>(k));
    return out;
}

// Works on a copy, so the caller's lists stay as they were, and erasing keeps the order of the
// rest. A component missing from some lists is simply not found there: cu is taken from the update
// list alone.
Lists Without(Lists lists, const std::vector<Component*>& gone) {
    for (auto& list : lists)
        std::erase_if(list, [&](Component* c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); });
    return lists;
}

// a, then c (two components) under p, then z; every one started.
struct ListScene {
    Log log;
    World w;
    Object* a = w.CreateObject("a");
    Every* ae = a->AddComponent<Every>(&log, "a");
    Object* p = w.CreateObject("p");
    Every* pe = p->AddComponent<Every>(&log, "p");
    Object* c = w.CreateObject("c", p);
    Every* ce = c->AddComponent<Every>(&log, "c");
    // Gives c a second component that overrides one callback only, so switching c off takes two
    // entries from the update list and one from each of the others.
    UpdateOnly* cu = c->AddComponent<UpdateOnly>(&log, "cu");
    Object* z = w.CreateObject("z");
    GuiOnly* zg = z->AddComponent<GuiOnly>(&log, "z");
    FixedAndLate* zf = z->AddComponent<FixedAndLate>(&log, "zf");
};

struct ListCase {
    const char* name;
    std::function<void(ListScene&)> off;
    std::function<std::vector<Component*>(ListScene&)> gone;  // what off takes out of the lists
    std::function<void(ListScene&)> on;                       // puts them all back; null if it cannot
};

TEST(FrameCallLists, SwitchedOffLeavesEveryListAndSwitchedOnRejoinsInItsOrder) {
    const ListCase cases[] = {
        {"object switched off", [](ListScene& s) { s.c->SetActive(false); },
         [](ListScene& s) { return std::vector<Component*>{s.ce, s.cu}; },
         [](ListScene& s) { s.c->SetActive(true); }},
        {"parent switched off", [](ListScene& s) { s.p->SetActive(false); },
         [](ListScene& s) { return std::vector<Component*>{s.pe, s.ce, s.cu}; },
         [](ListScene& s) { s.p->SetActive(true); }},
        {"component disabled", [](ListScene& s) { s.cu->SetEnabled(false); },
         [](ListScene& s) { return std::vector<Component*>{s.cu}; },
         [](ListScene& s) { s.cu->SetEnabled(true); }},
        {"disabled component's object switched off and on",
         [](ListScene& s) {
             // Switching c off and on brings back cu but not ce, whose own disabled flag must
             // survive the round trip.
             s.ce->SetEnabled(false);
             s.c->SetActive(false);
             s.c->SetActive(true);
         },
         [](ListScene& s) { return std::vector<Component*>{s.ce}; }, [](ListScene& s) { s.ce->SetEnabled(true); }},
        {"switched-off child's parent switched off and on",
         [](ListScene& s) {
             // c's own flag is off, so when p returns only pe rejoins the lists.
             s.c->SetActive(false);
             s.p->SetActive(false);
             s.p->SetActive(true);
         },
         [](ListScene& s) { return std::vector<Component*>{s.ce, s.cu}; },
         [](ListScene& s) { s.c->SetActive(true); }},
        {"several switched off, back on in another order",
         [](ListScene& s) {
             s.a->SetActive(false);
             s.z->SetActive(false);
             s.c->SetActive(false);
         },
         [](ListScene& s) { return std::vector<Component*>{s.ae, s.ce, s.cu, s.zg, s.zf}; },
         [](ListScene& s) {
             // Switched on in the order z, c, a, though they were created as a, c, z. Appending
             // each one on return would give the wrong order, so rejoining has to go by creation.
             s.z->SetActive(true);
             s.c->SetActive(true);
             s.a->SetActive(true);
         }},
        {"moved under a switched-off object",
         [](ListScene& s) {
             // c moves under an object created after it. Once z is back on, c's components must
             // still stand before z's in the lists, since the order follows creation and not the
             // hierarchy.
             s.z->SetActive(false);
             s.c->SetParent(s.z);
         },
         [](ListScene& s) { return std::vector<Component*>{s.ce, s.cu, s.zg, s.zf}; },
         [](ListScene& s) { s.z->SetActive(true); }},
        {"destroyed while off",
         [](ListScene& s) {
             // Destruction must also work on an object that has already left the lists; nothing
             // can bring it back, hence no on step.
             s.c->SetActive(false);
             s.w.Destroy(s.c);
         },
         [](ListScene& s) { return std::vector<Component*>{s.ce, s.cu}; }, nullptr},
        {"destroyed while its parent is off",
         [](ListScene& s) {
             // p is switched on again after c was destroyed, which must return pe alone and not
             // pick up the dead child's components.
             s.p->SetActive(false);
             s.w.Destroy(s.c);
             s.p->SetActive(true);
         },
         [](ListScene& s) { return std::vector<Component*>{s.ce, s.cu}; }, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ListScene s;
        Frame(s.w);
        const Lists before = ListsOf(s.w);
        ASSERT_EQ(before[1].size(), 4u);  // a, p, c, cu
        s.log.clear();
        Frame(s.w);
        // The order of calls with everything on, kept as the reference for the last check.
        const Log frameBefore = s.log;
        // Asked for before off runs, because off may destroy the components; afterwards the
        // pointers are only compared, not followed.
        const std::vector<Component*> gone = k.gone(s);
        const Lists without = Without(before, gone);
        k.off(s);
        // No frame has run since off, so the switching call itself must take the entries out
        // rather than leave it to the next pass.
        EXPECT_EQ(ListsOf(s.w), without) << "at once";
        // The frames close the gaps the switched-off left.
        Frame(s.w);
        Frame(s.w);
        EXPECT_EQ(ListsOf(s.w), without) << "frames later";
        if (!k.on) continue;
        k.on(s);
        EXPECT_EQ(ListsOf(s.w), before) << "switched on";
        s.log.clear();
        Frame(s.w);
        // Checked again because the frame may tidy the lists, and that must not disturb the
        // entries that have just rejoined.
        EXPECT_EQ(ListsOf(s.w), before) << "a frame later";
        EXPECT_EQ(s.log, frameBefore) << "called in the same order";
    }
}

}  // namespace
