// Routines: each kind of wait, scaled against real time at time scale 0,
// nesting, and stopping with their owner.
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::World;

// Drives routines (coroutines owned by a component) through a World frame by frame and checks when
// each resumes, ends or is dropped. StartRoutine runs the body up to its first wait and returns an
// id, and RunFrame then resumes whatever is due. The small routines here report through pointers
// to the test's own locals, so counters and logs show exactly how often and in which order bodies
// ran. Ownership is the other half: a routine goes when its component's object is switched off or
// destroyed, and world.routines().Count() must drop with it, leaving other owners' routines
// untouched.
struct Host : engine::Component {};

constexpr double kFrame = 1.0 / 60;

// The count rises after the wait, so starting the routine leaves it unchanged and each resume adds
// exactly one. The loop has no exit: this routine goes only when something stops it.
engine::Routine CountFrames(int* frames) {
    for (;;) {
        co_await engine::NextFrame();
        ++*frames;
    }
}

engine::Routine AfterScaled(double s, bool* done) {
    co_await engine::WaitSeconds(s);
    *done = true;
}

engine::Routine AfterReal(double s, bool* done) {
    co_await engine::WaitRealSeconds(s);
    *done = true;
}

TEST(Routines, ScaledWaitsStopAtTimeScaleZeroRealWaitsDoNot) {
    World world;
    auto* host = world.CreateObject("h")->AddComponent<Host>();
    bool scaled = false, real = false;
    host->StartRoutine(AfterScaled(0.5, &scaled));
    host->StartRoutine(AfterReal(0.5, &real));
    // Both waits have already begun when the scale drops to 0, so time must be scaled as the
    // frames pass, not once at the start. The 60 frames are 1 s of real time, past the 0.5 s real
    // wait, yet add nothing to the scaled one.
    world.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) world.RunFrame(kFrame);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    world.time().timeScale = 1;
    // Counting resumes from zero scaled seconds: 29 frames give about 0.483 s, one short of the
    // 0.5 s asked for. The next frame completes it, which also shows that the time at scale 0 was
    // not credited.
    for (int i = 0; i < 29; ++i) world.RunFrame(kFrame);
    EXPECT_FALSE(scaled) << "0.5 s takes 30 frames";
    world.RunFrame(kFrame);
    EXPECT_TRUE(scaled);
}

TEST(Routines, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    World world;
    auto* host = world.CreateObject("h")->AddComponent<Host>();
    int frames = 0;
    host->StartRoutine(CountFrames(&frames));
    EXPECT_EQ(frames, 0);
    world.RunFrame(kFrame);
    EXPECT_EQ(frames, 1);
    world.RunFrame(kFrame);
    EXPECT_EQ(frames, 2);
}

// Each log entry is written only after the wait before it has resumed, so the order of the log is
// the order in which the kinds of wait completed.
engine::Routine Sequence(std::vector<std::string>* log, World* world) {
    log->push_back("begin");
    co_await engine::NextFixedStep();
    // The flag is read while the body is resumed, so it shows that the resume falls inside a
    // physics step; a set flag prints as 1, giving "fixed:1".
    log->push_back("fixed:" + std::to_string(world->time().inFixedStep));
    co_await engine::EndOfFrame();
    log->push_back("end-of-frame");
    bool flag = false;
    // Awaiting another routine must hold this one until the inner one has finished, or the flag
    // would still be false on the next line. The flag lives in the outer routine's frame, which
    // stays alive during the wait, so the pointer handed in remains valid.
    co_await [](bool* f) -> engine::Routine {
        co_await engine::NextFrame();
        *f = true;
    }(&flag);
    log->push_back(flag ? "nested-done" : "nested-not-done");
    int n = 0;
    // The condition counts its own evaluations and turns true on the third, so the wait has to ask
    // repeatedly. As n is captured by reference, it too relies on the routine's frame outliving
    // the wait.
    co_await engine::WaitUntil([&n] { return ++n >= 3; });
    log->push_back("condition");
}

TEST(Routines, EveryWaitKindAndNesting) {
    World world;
    auto* host = world.CreateObject("h")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartRoutine(Sequence(&log, &world));
    for (int i = 0; i < 10; ++i) world.RunFrame(0.025);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "fixed:1", "end-of-frame", "nested-done", "condition"}));
    // A routine that reaches its end is removed without anyone stopping it.
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Routines, StopWhenTheOwnerIsSwitchedOffOrDestroyed) {
    World world;
    auto* obj = world.CreateObject("h");
    auto* host = obj->AddComponent<Host>();
    int frames = 0;
    auto id = host->StartRoutine(CountFrames(&frames));
    world.RunFrame(kFrame);
    EXPECT_TRUE(host->IsRoutineRunning(id));
    obj->SetActive(false);
    world.RunFrame(kFrame);
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(host->IsRoutineRunning(id));
    // Switching the object back on must not revive the old routine. Both routines share one
    // counter, so a revived one would make the count 3 after the next frame instead of 2.
    obj->SetActive(true);
    // An id of 0 means the start was refused; a nonzero id shows that the object accepts routines
    // again.
    EXPECT_EQ(host->StartRoutine(CountFrames(&frames)) != 0, true);
    world.RunFrame(kFrame);
    EXPECT_EQ(frames, 2);
    world.Destroy(obj);
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    EXPECT_EQ(frames, 3) << "runs in the frame of the destroy request, not after";
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Routines, CannotStartOnAnInactiveObjectAndStopByHand) {
    World world;
    auto* obj = world.CreateObject("h");
    auto* host = obj->AddComponent<Host>();
    int frames = 0;
    auto id = host->StartRoutine(CountFrames(&frames));
    // Stopped after its first wait was reached but before any frame ran, so the count stays 0.
    host->StopRoutine(id);
    world.RunFrame(kFrame);
    EXPECT_EQ(frames, 0);
    obj->SetActive(false);
    EXPECT_EQ(host->StartRoutine(CountFrames(&frames)), 0u);
}

// Ends during the resume that follows its last wait: with 1, it is gone after one frame. With 5 it
// outlasts the set-up that uses it, so only a stop can remove it.
engine::Routine FramesThenEnd(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
}

// Stops itself along with its siblings while its own body is running, so the routine list changes
// in the middle of being run.
engine::Routine StopsItsOwnersRoutines(Host* host) {
    co_await engine::NextFrame();
    host->StopAllRoutines();
}

// However a component's earlier routines ended, switching its object off
// stops exactly its running ones; another component's carry on.
TEST(Routines, SwitchingOffStopsTheOwnersRoutinesWhateverEndedBefore) {
    // Each case leaves the owner's bookkeeping in a different state before the routines under test
    // start; an entry left over or lost there would show in the counts afterwards.
    struct Case {
        const char* name;
        std::function<void(World&, Host* a, Host* b)> earlier;
    };
    const Case cases[] = {
        {"nothing before", [](World&, Host*, Host*) {}},
        {"one ended by itself",
         [](World& w, Host* a, Host*) {
             a->StartRoutine(FramesThenEnd(1));
             w.RunFrame(kFrame);
             w.RunFrame(kFrame);
         }},
        {"one stopped by hand", [](World&, Host* a, Host*) { a->StopRoutine(a->StartRoutine(FramesThenEnd(5))); }},
        {"all stopped from inside one of them",
         [](World& w, Host* a, Host*) {
             a->StartRoutine(FramesThenEnd(5));
             a->StartRoutine(StopsItsOwnersRoutines(a));
             w.RunFrame(kFrame);
         }},
        {"the other's stopped from inside, then the other's object off and on",
         [](World& w, Host*, Host* b) {
             b->StartRoutine(StopsItsOwnersRoutines(b));
             w.RunFrame(kFrame);
             b->gameObject().SetActive(false);
             b->gameObject().SetActive(true);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        World world;
        auto* a = world.CreateObject("a")->AddComponent<Host>();
        auto* b = world.CreateObject("b")->AddComponent<Host>();
        k.earlier(world, a, b);
        int fa = 0, fb = 0;
        const auto ida = a->StartRoutine(CountFrames(&fa));
        const auto idb = b->StartRoutine(CountFrames(&fb));
        world.RunFrame(kFrame);
        // One frame has run, so a's counter stays at 1 while b's goes on to 3. The total of 1
        // afterwards also proves that nothing from the earlier step is still held.
        a->gameObject().SetActive(false);
        world.RunFrame(kFrame);
        world.RunFrame(kFrame);
        EXPECT_EQ(fa, 1);
        EXPECT_EQ(fb, 3);
        EXPECT_FALSE(a->IsRoutineRunning(ida));
        EXPECT_TRUE(b->IsRoutineRunning(idb));
        EXPECT_EQ(world.routines().Count(), 1u);
        b->gameObject().SetActive(false);
        EXPECT_EQ(world.routines().Count(), 0u);
    }
}

engine::Routine SwitchesOff(engine::Object* o) {
    co_await engine::NextFrame();
    o->SetActive(false);
}

// A component owning several routines among other components' ones: switching
// it off stops every one of them, from outside a routine and from inside one
// (another owner's), and the rest carry on in the order they were started.
TEST(Routines, SwitchingOffStopsEveryRoutineOfItsOwnerAmongOthers) {
    for (bool fromInside : {false, true}) {
        SCOPED_TRACE(fromInside ? "from inside a routine" : "from outside");
        World world;
        auto* a = world.CreateObject("a")->AddComponent<Host>();
        auto* b = world.CreateObject("b")->AddComponent<Host>();
        auto* c = world.CreateObject("c")->AddComponent<Host>();
        int fa[3] = {}, fb[2] = {}, fc = 0;
        std::vector<engine::RoutineId> ida, idb;
        // The starts are interleaved as a, b, a, c, b, a, so a's routines are not neighbours and
        // removing them leaves gaps between the others.
        ida.push_back(a->StartRoutine(CountFrames(&fa[0])));
        idb.push_back(b->StartRoutine(CountFrames(&fb[0])));
        ida.push_back(a->StartRoutine(CountFrames(&fa[1])));
        c->StartRoutine(CountFrames(&fc));
        idb.push_back(b->StartRoutine(CountFrames(&fb[1])));
        ida.push_back(a->StartRoutine(CountFrames(&fa[2])));
        // Started last, so every counter has already run in the first frame when a is switched
        // off. That is why a's counts are 1 in both variants.
        if (fromInside) c->StartRoutine(SwitchesOff(&a->gameObject()));
        world.RunFrame(kFrame);
        if (!fromInside) a->gameObject().SetActive(false);
        world.RunFrame(kFrame);
        world.RunFrame(kFrame);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fa[i], 1) << i;
            EXPECT_FALSE(a->IsRoutineRunning(ida[i])) << i;
        }
        EXPECT_EQ(fb[0], 3);
        EXPECT_EQ(fb[1], 3);
        EXPECT_EQ(fc, 3);
        for (auto id : idb) EXPECT_TRUE(b->IsRoutineRunning(id));
        // Left are b's two counters and c's one; the routine that did the switching has ended by
        // itself. Switching a on and off again finds nothing to stop and must not touch these
        // three.
        EXPECT_EQ(world.routines().Count(), 3u);
        a->gameObject().SetActive(true);
        a->gameObject().SetActive(false);
        EXPECT_EQ(world.routines().Count(), 3u);
        b->gameObject().SetActive(false);
        EXPECT_EQ(world.routines().Count(), 1u);
        EXPECT_FALSE(b->IsRoutineRunning(idb[0]) || b->IsRoutineRunning(idb[1]));
    }
}

}  // namespace

namespace {

struct EndLog {
    std::vector<int>* ended;
    int number;
    ~EndLog() { ended->push_back(number); }
};

// The loop never exits, so the local's destructor runs only when the routine's frame is destroyed,
// which makes the moment of stopping visible. The local exists as soon as StartRoutine returns, so
// a routine stopped before its first frame is logged as well.
engine::Routine LogsRunsAndEnd(int number, std::vector<int>* ran, std::vector<int>* ended) {
    EndLog end{ended, number};
    for (;;) {
        co_await engine::NextFrame();
        ran->push_back(number);
    }
}

engine::Routine SwitchesOffNextFrame(std::vector<engine::Object*> objects) {
    co_await engine::NextFrame();
    for (auto* o : objects) o->SetActive(false);
}

}  // namespace

// Many owners switched off one by one, and a batch from inside a routine:
// each routine's frame ends as it is stopped (a batch's in the order they
// were started), and those left run every frame in the order they were
// started, however many have gone before them.
TEST(Routines, ManyStoppedOneByOneLeaveTheRestRunningInOrder) {
    std::vector<int> ran, ended;  // outlive the world, whose end ends the routines left
    World world;
    constexpr int kHosts = 300;
    std::vector<Host*> hosts;
    for (int i = 0; i < kHosts; ++i) {
        hosts.push_back(world.CreateObject("h" + std::to_string(i))->AddComponent<Host>());
        hosts.back()->StartRoutine(LogsRunsAndEnd(i, &ran, &ended));
    }
    std::vector<int> alive(kHosts);
    for (int i = 0; i < kHosts; ++i) alive[i] = i;
    // The number must still be in the list, since erasing at end() is undefined. The lists below
    // therefore never name a host twice.
    auto stop = [&](int i) { alive.erase(std::find(alive.begin(), alive.end(), i)); };
    // Every third from the front, then a batch of the evens in the middle
    // switched off by a routine of the last host, in a mixed order.
    for (int i = 0; i < 240; i += 3) {
        ended.clear();
        hosts[i]->gameObject().SetActive(false);
        EXPECT_EQ(ended, std::vector<int>{i});
        stop(i);
    }
    EXPECT_EQ(world.routines().Count(), alive.size());
    std::vector<engine::Object*> batch;
    std::vector<int> batchIds;
    // Multiples of 3 are already stopped and odd numbers stay, so the batch is 34 hosts with
    // survivors between them. It is built from 200 down to 100, the reverse of the start order, so
    // ending in the order of the requests would fail the check.
    for (int i = 200; i >= 100; --i)
        if (i % 3 != 0 && i % 2 == 0) {
            batch.push_back(&hosts[i]->gameObject());
            batchIds.push_back(i);
        }
    hosts[kHosts - 1]->StartRoutine(SwitchesOffNextFrame(batch));
    ended.clear();
    ran.clear();
    world.RunFrame(kFrame);
    std::sort(batchIds.begin(), batchIds.end());
    EXPECT_EQ(ended, batchIds) << "ended in the order they were started";
    for (int i : batchIds) stop(i);
    // 300 hosts less 80 less 34 leaves 186; the routine that switched the batch off has finished
    // and is not counted.
    EXPECT_EQ(world.routines().Count(), alive.size());
    ran.clear();
    world.RunFrame(kFrame);
    EXPECT_EQ(ran, alive);
    // Hosts near the front, at the very end and in between, out of order, now that the list has
    // already lost many entries.
    for (int i : {1, 299, 241, 151}) {
        hosts[i]->gameObject().SetActive(false);
        stop(i);
    }
    ran.clear();
    world.RunFrame(kFrame);
    EXPECT_EQ(ran, alive);
    EXPECT_EQ(world.routines().Count(), alive.size());
}
