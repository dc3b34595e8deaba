/*
 * Owns the objects, keeps a registry of their components and drives both through each frame. A new
 * component is awoken and enabled at once, or at the outermost EndBuild when a build is open, and
 * then waits in pendingStart_ for RunStarts. RunFrame runs the fixed steps, updates, GUI pass and
 * routines in turn, and at its end frees what Destroy marked and performs the scene loads.
 * Callbacks may destroy things, so the code around them holds components by handle and checks
 * again afterwards.
 */
#include "engine/scene/World.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"

#include <algorithm>
#include <limits>

namespace engine {

std::atomic<World*> World::s_current{nullptr};

namespace {
// Worlds in the order they were made; the newest live one is current, so a
// world replaced by a newer one (tests do that) does not unset it.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

std::uint64_t NextWorldId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

World::World() : id_(NextWorldId()), scenes_(*this), templates_(*this) {
    LiveWorlds().push_back(this);
    s_current = this;
}

World::~World() {
    closing_ = true;
    // Objects go first: their components may still talk to the subsystems.
    std::vector<Object*> roots;
    for (auto& o : objects_)
        if (o && !o->parent_) roots.push_back(o.get());
    for (Object* r : roots) DestroyImmediate(r);
    routines_.Clear();
    while (!subsystems_.empty()) subsystems_.pop_back();
    subsystemIndex_.clear();
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Falls back to the newest world still alive, or to null after the last.
    s_current = live.empty() ? nullptr : live.back();
}

World* World::Current() { return s_current.load(std::memory_order_acquire); }

Object* World::CreateObject(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object* raw = obj.get();
    raw->sceneId_ = scenes_.CurrentSceneId();
    raw->registryIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

void World::RegisterComponent(Component* c) {
    c->registryIndex_ = components_.size();
    components_.push_back(c);
    types_.Add(c);
    if (c->enabled_ && c->object_->activeInHierarchy_) frameCalls_.Add(c);
    if (buildDepth_ > 0) pendingAwake_.push_back(c);
    else AwakeAndEnable(c);
}

// Brings a component as far as its state allows: Awake once, OnEnable at each switching on, Start
// queued until it has run. Each flag is set before its callback, so a callback that leads back
// here does not run it twice. An Awake that clears enabled_ leaves OnEnable and Start for later.
void World::AwakeAndEnable(Component* c) {
    Handle<Component> h(c);
    if (c->destroyed_ || !c->object_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!h || c->destroyed_ || !c->object_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        types_.Enabled(c);
        c->OnEnable();
        if (!h) return;
    }
    if (c->enabled_ && !c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStart_.push_back(c);
    }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    // Builds nest: at depth 2 this only counts down to 1 and the components go on waiting. An
    // EndBuild with no build open does nothing.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Handle<Component>> batch;
    for (Component* c : pendingAwake_) batch.emplace_back(c);
    pendingAwake_.clear();
    for (auto& h : batch)
        if (Component* c = h.Get()) AwakeAndEnable(c);
}

namespace {
template <class Fn>
void WalkActiveSubtree(Object* root, Fn fn) {
    // The root's own flag just changed; below it, switched-off children keep
    // their subtree as it was.
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o != root && !o->activeSelf()) continue;
        fn(o);
        // Pushed last to first so that they come off the stack in child order: with children A and
        // B, A and what lies below it are visited before B.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
    }
}
}  // namespace

void World::OnObjectActivated(Object* o) {
    if (buildDepth_ > 0) {
        // Components made during the build awake at its end; older ones now.
        std::vector<Handle<Component>> list;
        WalkActiveSubtree(o, [&](Object* x) {
            for (auto& c : x->components_)
                if (c->awoken_) list.emplace_back(c.get());
        });
        for (auto& h : list)
            if (Component* c = h.Get()) AwakeAndEnable(c);
        return;
    }
    std::vector<Handle<Component>> list;
    WalkActiveSubtree(o, [&](Object* x) {
        for (auto& c : x->components_) list.emplace_back(c.get());
    });
    for (auto& h : list)
        if (Component* c = h.Get(); c && c->object_->activeInHierarchy()) AwakeAndEnable(c);
}

// Routines stop even for a component that is not enabled, but OnDisable only answers an earlier
// OnEnable. Clearing the flag first keeps a nested call from sending it twice.
void World::DisableComponent(Component* c) {
    routines_.StopAllOf(*c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void World::OnObjectDeactivated(Object* o) {
    std::vector<Handle<Component>> list;
    WalkActiveSubtree(o, [&](Object* x) {
        for (auto& c : x->components_) list.emplace_back(c.get());
    });
    for (auto& h : list)
        if (Component* c = h.Get()) DisableComponent(c);
}

// Marks the whole subtree at once, so that AllObjects, the finders and GetComponent pass over it
// from now on, while the memory stays until FlushDestroys. Only the top object is queued, since
// DestroyImmediate takes the subtree with it.
void World::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
        o->ComponentsChanged();
        for (Object* ch : o->children_) stack.push_back(ch);
    }
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    component->object_->ComponentsChanged();
    componentDestroyQueue_.emplace_back(component);
}

void World::DestroyComponentNow(Component* c) {
    Handle<Component> h(c);
    routines_.StopAllOf(*c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (!h) return;
    if (c->awoken_) c->OnDestroy();
    if (!h) return;
    routines_.StopAllOf(*c);
    if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
        // The slot is emptied, not closed, so the other components' indices stay right until
        // Compact.
        components_[c->registryIndex_] = nullptr;
        ++deadComponents_;
    }
    types_.Remove(c);
    frameCalls_.Remove(c);
    Object* owner = c->object_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);  // frees c
    owner->ComponentsChanged();
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    Handle<Object> self(object);
    // Mark the subtree first so nothing new starts on it.
    std::vector<Object*> all;
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
        o->ComponentsChanged();
        all.push_back(o);
        for (Object* ch : o->children_) stack.push_back(ch);
    }
    // OnDisable goes to the whole subtree before the first OnDestroy, so each OnDestroy finds the
    // others already disabled. The handles drop what a callback frees on the way.
    std::vector<Handle<Component>> comps;
    for (Object* o : all)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.Get()) DisableComponent(c);
    for (auto& h : comps) {
        Component* c = h.Get();
        if (!c) continue;
        routines_.StopAllOf(*c);
        if (c->awoken_) c->OnDestroy();
    }
    if (!self) return;
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        object->parent_ = nullptr;
        object->RefreshActiveInHierarchy();
    }
    // Children are freed before their parents.
    for (auto it = all.rbegin(); it != all.rend(); ++it) FreeObject(*it);
}

void World::FreeObject(Object* o) {
    for (auto& c : o->components_) {
        routines_.StopAllOf(*c);
        if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c.get()) {
            components_[c->registryIndex_] = nullptr;
            ++deadComponents_;
        }
        types_.Remove(c.get());
        frameCalls_.Remove(c.get());
    }
    // Subsystems are told while components_ is still filled, so they can look at components that
    // have already left the registries.
    for (auto& s : subsystems_) s->OnObjectDestroyed(*this, *o);
    if (o->movedListed_) {
        // An empty place is left rather than closing the gap, so readers of the moved list must
        // expect nulls.
        std::replace(moved_.begin(), moved_.end(), o, static_cast<Object*>(nullptr));
        o->movedListed_ = false;
    }
    o->components_.clear();
    o->ComponentsChanged();
    o->children_.clear();
    if (o->registryIndex_ < objects_.size() && objects_[o->registryIndex_].get() == o) {
        objects_[o->registryIndex_].reset();
        ++deadObjects_;
    }
}

void World::NoteMoved(Object* o) {
    if (!watchMoves_ || o->movedListed_) return;
    o->movedListed_ = true;
    moved_.push_back(o);
}

void World::TakeMovedObjects(std::vector<Object*>& out) {
    // The swap hands the caller's old buffer to moved_ for reuse. The pointers in out hold only
    // until their object is freed, as FreeObject no longer clears them there.
    out.clear();
    out.swap(moved_);
    for (Object* o : out)
        if (o) o->movedListed_ = false;
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    // Scene loads choose what to destroy by root, so the whole tree is marked from its root even
    // when a child was passed in.
    Object* root = object->root();
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->sceneId_ = SceneManager::kPersistentSceneId;
        for (Object* c : o->children_) stack.push_back(c);
    }
}

std::vector<Object*> World::AllObjects() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o && !o->destroyPending_) out.push_back(o.get());
    return out;
}

Object* World::Find(std::string_view path) const {
    // Without a slash the name may match at any depth. "Canvas/Panel/Text" splits into Canvas,
    // matched against roots only, and Panel/Text, left to FindChild; if that root lacks the path,
    // the next root of the same name is tried.
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& o : objects_) {
        if (!o || o->destroyPending_ || !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (o->name_ == head) return o.get();
        } else if (!o->parent_ && o->name_ == head) {
            Object* found = o->FindChild(path.substr(slash + 1));
            if (found && found->activeInHierarchy()) return found;
        }
    }
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o && !o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o && !o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void World::RunStarts() {
    // A Start may create components whose own Start is queued meanwhile; the loop goes on until
    // none are left, so they start in the same call.
    while (!pendingStart_.empty()) {
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& h : batch) {
            Component* c = h.Get();
            if (!c) continue;
            // Cleared even when the component is switched off and skipped, so that AwakeAndEnable
            // can queue it again when it comes back on.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::FrameCallsFollow(Object* o) {
    const bool on = o->activeInHierarchy_;
    for (auto& c : o->components_) {
        if (on && c->enabled_ && !c->destroyed_) frameCalls_.Add(c.get());
        else if (!on) frameCalls_.Remove(c.get());
    }
}

std::vector<Component*> World::FrameCallMembers(FrameCall call) { return frameCalls_.Members(call); }

void World::CallOnComponents(FrameCall call, void (Component::*fn)()) {
    // Components made during the pass wait for the next one.
    const auto outer = frameCalls_.BeginPass(call, types_.nextSerial());
    while (Component* c = frameCalls_.Next()) {
        // The list holds switched-on components; one waiting for its Start or
        // for its destruction at the end of the frame is not called.
        if (!c->started_ || !c->enabled_ || c->destroyed_ || !c->object_->activeInHierarchy_) continue;
        (c->*fn)();
        frameCalls_.AfterCall(c);
    }
    frameCalls_.EndPass(outer);
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    std::vector<Handle<Component>> list;
    for (Component* c : components_)
        if (c && c->isActiveAndEnabled()) list.emplace_back(c);
    for (auto& h : list)
        if (Component* c = h.Get(); c && c->isActiveAndEnabled()) fn(*c);
}

void World::SendApplicationPause(bool paused) {
    paused_ = paused;
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachActiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

// OnDisable and OnDestroy may queue further destroys, so both queues are emptied into locals and
// the loop repeats until nothing new has come. An object already freed along with its parent is
// skipped by its null handle.
void World::FlushDestroys() {
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : comps)
            if (Component* c = h.Get()) DestroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objs)
            if (Object* o = h.Get()) DestroyImmediate(o);
    }
}

void World::Compact() {
    frameCalls_.Compact();
    types_.Compact();
    // The registries keep their order and their members' places; closing the
    // slots of the dead walks them whole, so that waits until they add up.
    if (deadComponents_ > 0 && deadComponents_ * 4 >= components_.size()) {
        // A quarter must be dead: with 24 of 100 slots dead, 96 falls short of 100 and nothing
        // moves; with 25 the slots are closed and the indices renumbered.
        deadComponents_ = 0;
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    }
    if (deadObjects_ > 0 && deadObjects_ * 4 >= objects_.size()) {
        deadObjects_ = 0;
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->registryIndex_ = i;
    }
}

void World::FramePresented(double stamp) {
    // Only the first frame shown of a scene sets the stamp; its later frames return here.
    if (frameSceneId_ == 0 || frameSceneId_ == shownSceneId_) return;
    shownSceneId_ = frameSceneId_;
    shownStamp_ = stamp;
}

double World::activeSceneShownStamp() const {
    const Scene* active = scenes_.GetActiveScene();
    // Infinity until a frame of the active scene has been presented, so a test for time passed
    // since then cannot succeed early.
    if (!active || active->id != shownSceneId_) return std::numeric_limits<double>::infinity();
    return shownStamp_;
}

void World::RunFrame(double unscaledDelta) {
    // Noted before the loads at the end of the frame, so this frame counts for the scene it drew
    // and not for one loaded after drawing.
    if (const Scene* active = scenes_.GetActiveScene()) frameSceneId_ = active->id;
    ++time_.frameCount;
    Trace::SetFrame(time_.frameCount);
    time_.unscaledDeltaTime = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    time_.realtimeSinceStartup += unscaledDelta;
    // A long hitch is cut before scaling, so game time and the physics steps do not try to catch
    // it up; the unscaled clocks keep the full length.
    const double clamped = std::min(unscaledDelta, Time::kMaximumDeltaTime);
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;

    for (auto& s : subsystems_) s->OnFrameBegin(*this);
    RunStarts();

    // Whole steps are taken out and the rest carried over: with a step of 0.02, a frame of 0.05
    // from an empty accumulator runs two steps and leaves 0.01, a fixedAlpha of 0.5.
    accumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // A hair of tolerance so 50 steps fit in 60 frames of 1/60 s.
    while (accumulator_ >= step - 1e-9) {
        accumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        CallOnComponents(FrameCall::FixedUpdate, &Component::FixedUpdate);
        for (auto& s : subsystems_) s->OnFixedStep(*this, step);
        routines_.RunFixedStep(time_);
        time_.inFixedStep = false;
        // Components made in this step get their Start now, so the next step's FixedUpdate or this
        // frame's Update reaches them.
        RunStarts();
    }
    // The tolerance can leave a tiny negative rest, which would make fixedAlpha negative.
    if (accumulator_ < 0) accumulator_ = 0;
    time_.fixedAlpha = step > 0 ? accumulator_ / step : 0;

    CallOnComponents(FrameCall::Update, &Component::Update);
    routines_.RunFrame(time_);
    CallOnComponents(FrameCall::LateUpdate, &Component::LateUpdate);
    for (auto& s : subsystems_) s->OnLateFrame(*this);
    CallOnComponents(FrameCall::OnGUI, &Component::OnGUI);
    routines_.RunEndOfFrame(time_);
    for (auto& s : subsystems_) s->OnFrameEnd(*this);
    // Marked objects are freed before a new scene is built; the second flush takes what builders,
    // Awakes and scene callbacks marked during the loads.
    FlushDestroys();
    scenes_.ProcessPendingLoads();
    FlushDestroys();
    Compact();
}

}  // namespace engine
