#include "engine/physics/Physics.h"

#include "engine/physics/Angles.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/BroadPhaseMoves.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <new>

namespace engine {

class Physics::Listener : public b2ContactListener, public b2DestructionListener {
public:
    explicit Listener(Physics& p) : p_(p) {}
    void BeginContact(b2Contact* c) override { p_.OnBeginContact(c); }
    void EndContact(b2Contact* c) override { p_.OnEndContact(c); }
    // Bodies give their joints up before Box2D destroys them; this only
    // guards against a joint being freed behind its component's back.
    void SayGoodbye(b2Joint* j) override {
        if (auto* joint = reinterpret_cast<Joint*>(j->GetUserData().pointer)) joint->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    Physics& p_;
};

class Physics::Filter : public b2ContactFilter {
public:
    explicit Filter(Physics& p) : p_(p) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider* ca = ColliderOf(a);
        Collider* cb = ColliderOf(b);
        if (!ca || !cb) return true;
        return p_.ShouldCollide(*ca, *cb);
    }

private:
    Physics& p_;
};

Physics::Physics() : Physics(PhysicsLayers::LoadShipped()) {}

Physics::Physics(PhysicsLayers layers) : layers_(std::move(layers)) {
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    listener_ = std::make_unique<Listener>(*this);
    filter_ = std::make_unique<Filter>(*this);
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    moves_ = std::make_unique<BroadPhaseMoves>(const_cast<b2ContactManager&>(world_->GetContactManager()).m_broadPhase);
}

Physics::~Physics() {
    // The world's objects are gone by now (World frees them before its
    // subsystems); nothing is told about what Box2D frees here.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    for (Collider* c : colliders_) c->physics_ = nullptr;
    for (Rigidbody* b : bodies_) b->physics_ = nullptr;
    for (Joint* j : joints_) j->physics_ = nullptr;
}

void Physics::OnScenesCleared(World&) {
    if (world_->GetProxyCount() != 0) return;
    b2BroadPhase& broadPhase = const_cast<b2ContactManager&>(world_->GetContactManager()).m_broadPhase;
    moves_.reset();
    broadPhase.~b2BroadPhase();
    new (&broadPhase) b2BroadPhase();
    moves_ = std::make_unique<BroadPhaseMoves>(broadPhase);
}

Physics* Physics::Of(World& world) { return world.GetSubsystem<Physics>(); }

Vec2 Physics::gravity() const { return FromB2(world_->GetGravity()); }
void Physics::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

bool Physics::ShouldCollide(const Collider& a, const Collider& b) const {
    return layers_.Collide(a.builtLayer_, b.builtLayer_);
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
    layers_.SetCollide(a, b, collide);
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

int Physics::bodyCount() const { return world_->GetBodyCount() - 1; }
int Physics::contactCount() const { return world_->GetContactCount(); }

// ---------------------------------------------------------------- the step

void Physics::Sync() {
    // Shapes follow objects, layers and components, all of which bump the
    // world's placement version or mark a change here; materials and spring
    // stiffness matter to the step alone, which looks at them itself.
    if (!changed_ && scene_ && scene_->placementVersion() == syncedPlacement_ && immediateExits_.empty()) return;
    if (OnlyObjectsMoved()) {
        SyncMoved();
        return;
    }
    if (scene_) scene_->WatchMoves();
    NoteSynced();
    ExitBatch batch(*this);
    SyncColliders();
    SyncJoints();
}

bool Physics::OnlyObjectsMoved() const {
    return !changed_ && scene_ && scene_->watchingMoves() && immediateExits_.empty();
}

void Physics::NoteSynced() {
    // Noted before the work: whatever the sync or a handler it wakes changes
    // is seen by the next query.
    changed_ = false;
    if (scene_) {
        syncedPlacement_ = scene_->placementVersion();
        scene_->TakeMovedObjects(scratchMoved_);
    }
}

void Physics::SyncMoved() {
    NoteSynced();
    // Spring stiffness follows the masses.
    if (SyncMovedColliders()) SyncJoints();
}

bool Physics::SyncMovedColliders() {
    // Only objects were placed since the last look: the colliders on them
    // and below them are the ones that may have moved, in the order a whole
    // sync would visit them.
    scratchColliders_.clear();
    const std::uint64_t key = colliderJoins_ + scene_->hierarchyVersion() + 1;
    for (Object* moved : scratchMoved_) {
        if (!moved) continue;
        const std::uint32_t slot = moved->HandleIndex();
        if (slot < noColliders_.size() && noColliders_[slot].first == moved->HandleGeneration() &&
            noColliders_[slot].second == key)
            continue;
        const std::size_t before = scratchColliders_.size();
        scratchObjects_.assign(1, moved);
        while (!scratchObjects_.empty()) {
            Object* o = scratchObjects_.back();
            scratchObjects_.pop_back();
            for (auto& c : o->components())
                if (auto* collider = scene_->As<Collider>(c.get()); collider && collider->physics_ == this &&
                                                                      collider->activeIndex_ >= 0)
                    scratchColliders_.push_back(collider);
            scratchObjects_.insert(scratchObjects_.end(), o->children().begin(), o->children().end());
        }
        if (scratchColliders_.size() == before) {
            if (slot >= noColliders_.size()) noColliders_.resize(slot + 1);
            noColliders_[slot] = {moved->HandleGeneration(), key};
        }
    }
    if (scratchColliders_.empty()) return false;
    std::sort(scratchColliders_.begin(), scratchColliders_.end(),
              [](const Collider* a, const Collider* b) { return a->activeIndex_ < b->activeIndex_; });
    scratchColliders_.erase(std::unique(scratchColliders_.begin(), scratchColliders_.end()), scratchColliders_.end());
    ExitBatch batch(*this);
    std::vector<Rigidbody*> massDirty;
    for (Collider* c : scratchColliders_)
        if (Rigidbody* b = c->Sync(bodiesEpoch_))
            if (std::find(massDirty.begin(), massDirty.end(), b) == massDirty.end()) massDirty.push_back(b);
    for (Rigidbody* b : massDirty) b->ApplyMass();
    return !massDirty.empty();
}

void Physics::NoteShapesMoved(const Collider& collider) { ++shapesMoved_[static_cast<std::size_t>(collider.builtLayer_ & 31)]; }

void Physics::NoteShapesMoved(b2Body* body) {
    if (!body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (const Collider* c = ColliderOf(f)) NoteShapesMoved(*c);
}

std::uint64_t Physics::ShapesVersion(LayerMask mask) {
    Sync();
    return ShapesVersionNow(mask);
}

void Physics::Step(double dt) {
    if (dt <= 0) return;
    ++stepCount_;
    {
        // A collider that has not moved and whose material has not changed
        // since the last look has nothing to bring up to date: when only
        // objects were placed, the colliders at and below them are all the
        // step need look at, and, when a material changed (the wheels' grip
        // changes every frame), the friction of the colliders that have one.
        const bool onlyMoved = OnlyObjectsMoved();
        if (!onlyMoved && scene_) scene_->WatchMoves();
        NoteSynced();
        ExitBatch batch(*this);
        for (Rigidbody* b : bodies_) b->SyncBeforeStep(dt);
        const bool materialsChanged = materialsSeen_ != PhysicsMaterial::changeCount();
        materialsSeen_ = PhysicsMaterial::changeCount();
        if (onlyMoved) {
            SyncMovedColliders();
            if (materialsChanged)
                for (Collider* c : colliders_)
                    if (c->material_) c->SyncLayerAndMaterial();
        } else {
            SyncColliders();
        }
        SyncJoints();
    }
    begunThisStep_.clear();
    moves_->Restore();
    inStep_ = true;
    const auto solverBegin = std::chrono::steady_clock::now();
    world_->Step(static_cast<float>(dt), kVelocityIterations, kPositionIterations);
    solverSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - solverBegin).count();
    inStep_ = false;
    invDt_ = static_cast<float>(1.0 / dt);
    for (Rigidbody* b : bodies_) b->AfterStep();
    BreakJoints(dt);
    // The poses about to be written move bodies' objects, whose colliders go
    // with their bodies: nothing there for a query to bring up to date. So
    // when nothing else has changed since the step's own look, the writes
    // count as looked at.
    const bool unchanged = scene_ && !changed_ && immediateExits_.empty() &&
                           scene_->placementVersion() == syncedPlacement_;
    WritePoses();
    if (unchanged) NoteSynced();
    CollectStays();
    // The step's events go out from a list of their own (a handler may start
    // another list); the storage goes round, so a step allocates nothing.
    std::vector<PendingEvent> events = std::move(stepEvents_);
    stepEvents_ = std::move(spareEvents_);
    stepEvents_.clear();
    Dispatch(events);
    events.clear();
    if (events.capacity() > spareEvents_.capacity()) spareEvents_ = std::move(events);
}

void Physics::SyncColliders() {
    std::vector<Rigidbody*> massDirty;
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        if (Rigidbody* b = colliders_[i]->Sync(bodiesEpoch_))
            if (std::find(massDirty.begin(), massDirty.end(), b) == massDirty.end()) massDirty.push_back(b);
    for (Rigidbody* b : massDirty) b->ApplyMass();
}

void Physics::SyncJoints() {
    std::vector<Joint*> build;
    for (Joint* j : joints_) {
        if (j->dirty_) build.push_back(j);
        else if (j->joint_) j->BeforeStep();
    }
    // Building may break a joint whose body died, which leaves the list.
    for (Joint* j : build)
        if (j->Build()) j->BeforeStep();
}

void Physics::BreakJoints(double) {
    std::vector<Joint*> broken;
    for (Joint* j : joints_) {
        if (!j->joint_) continue;
        if (std::isinf(j->breakForce_) && std::isinf(j->breakTorque_)) continue;
        float force = j->joint_->GetReactionForce(invDt_).Length();
        float torque = std::fabs(j->joint_->GetReactionTorque(invDt_));
        if (force > j->breakForce_ || torque > j->breakTorque_) broken.push_back(j);
    }
    for (Joint* j : broken) j->Break();
}

namespace {
int Depth(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}
}  // namespace

void Physics::WritePoses() {
    // Roots first, then children by depth, so that a child body's world pose
    // is written after its parent's has moved it.
    auto write = [this](Rigidbody* b, bool always) {
        b2Body* body = b->body_;
        Pose now{FromB2(body->GetPosition()), body->GetAngle() * kRadToDeg};
        b->current_ = now;
        Object& o = b->gameObject();
        // Asleep and unmoved: a root's object is already there, and so is a
        // child's when nothing has moved it or what is above it since the
        // last write (which would give it the very same numbers again).
        if (!body->IsAwake() && now.position == b->previous_.position && now.rotation == b->previous_.rotation &&
            (!always || o.transformVersion() == b->poseWrittenVersion_))
            return;
        NoteShapesMoved(body);
        o.SetPosition(now.position);
        o.SetRotation(Wrap360(now.rotation));
        // A root's version depends on itself alone; children are noted after all writes.
        if (!always) b->writtenVersion_ = o.transformVersion();
    };
    scratchBodies_.clear();
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || !b->body_->IsEnabled() || b->type_ == BodyType::Static) continue;
        if (b->gameObject().parent()) {
            b->depth_ = Depth(b->gameObject());
            scratchBodies_.push_back(b);
        } else {
            write(b, false);
        }
    }
    // By depth, keeping the list's order within one (the hierarchy is shallow).
    int deepest = 0;
    for (const Rigidbody* b : scratchBodies_) deepest = std::max(deepest, b->depth_);
    for (int depth = 1; depth <= deepest; ++depth)
        for (Rigidbody* b : scratchBodies_)
            if (b->depth_ == depth) write(b, true);
    for (Rigidbody* b : scratchBodies_) b->writtenVersion_ = b->poseWrittenVersion_ = b->gameObject().transformVersion();
}

// ---------------------------------------------------------------- events

Physics::PendingEvent Physics::MakeEvent(b2Contact* contact, PendingEvent::Kind kind) const {
    PendingEvent e;
    e.kind = kind;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    if (kind != PendingEvent::Exit && !e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const b2Manifold* m = contact->GetManifold();
        e.normal = FromB2(wm.normal);
        e.pointCount = std::min(m->pointCount, 2);
        for (int i = 0; i < e.pointCount; ++i) {
            auto& p = e.points[static_cast<std::size_t>(i)];
            p.point = FromB2(wm.points[i]);
            p.normal = e.normal;
            p.separation = wm.separations[i];
            p.normalImpulse = m->points[i].normalImpulse;
            p.tangentImpulse = m->points[i].tangentImpulse;
        }
    }
    return e;
}

void Physics::OnBeginContact(b2Contact* contact) {
    if (!ColliderOf(contact->GetFixtureA()) || !ColliderOf(contact->GetFixtureB())) return;
    stepEvents_.push_back(MakeEvent(contact, PendingEvent::Enter));
    begunThisStep_.push_back(contact);
}

void Physics::OnEndContact(b2Contact* contact) {
    if (!ColliderOf(contact->GetFixtureA()) || !ColliderOf(contact->GetFixtureB())) return;
    (inStep_ ? stepEvents_ : immediateExits_).push_back(MakeEvent(contact, PendingEvent::Exit));
}

void Physics::EndExitBatch() {
    if (--exitBatch_ > 0 || inStep_ || immediateExits_.empty()) return;
    auto events = std::move(immediateExits_);
    immediateExits_.clear();
    Dispatch(events);
}

void Physics::CollectStays() {
    // Resting things that sleep stop reporting, as they stop moving; so only
    // the awake bodies' contacts are visited (most of a level sleeps).
    std::sort(begunThisStep_.begin(), begunThisStep_.end());
    for (Rigidbody* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsAwake()) continue;
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            if (!c->IsTouching()) continue;
            // A contact between two awake bodies is taken from the body that is its A.
            if (ce->other->IsAwake() && ce->other->GetUserData().pointer && c->GetFixtureA()->GetBody() != body)
                continue;
            if (std::binary_search(begunThisStep_.begin(), begunThisStep_.end(), c)) continue;
            if (!ColliderOf(c->GetFixtureA()) || !ColliderOf(c->GetFixtureB())) continue;
            stepEvents_.push_back(MakeEvent(c, PendingEvent::Stay));
        }
    }
    begunThisStep_.clear();
}

void Physics::Dispatch(std::vector<PendingEvent>& events) {
    // Enter and exit in the order they happened, then stay (collected last).
    for (const PendingEvent& e : events) {
        Deliver(e, true);
        Deliver(e, false);
    }
}

void Physics::Deliver(const PendingEvent& e, bool sideA) {
    const Handle<Collider>& selfH = sideA ? e.a : e.b;
    const Handle<Collider>& otherH = sideA ? e.b : e.a;
    Collider* self = selfH.Get();
    Collider* other = otherH.Get();
    if (!self || !other) return;
    if (e.kind != PendingEvent::Exit && (!self->isActiveAndEnabled() || !other->isActiveAndEnabled())) return;

    Rigidbody* selfBody = self->attachedRigidbody();
    Handle<Object> targets[2] = {&self->gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != &self->gameObject()) targets[1] = &selfBody->gameObject();

    // Components that have shown they do not handle this kind of event are
    // passed over: telling them would do nothing.
    const std::uint8_t skip = static_cast<std::uint8_t>(1u << (e.kind + (e.trigger ? 3 : 0)));
    // What the event says from this side is the same for every handler (made
    // for the first); who the two parties are is looked up afresh for each.
    Collision col;
    bool made = false;
    auto make = [&] {
        made = true;
        const float sign = sideA ? -1.0f : 1.0f;  // normals point from the other towards this
        col.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        col.normal = e.normal * sign;
        col.contactCount = e.pointCount;
        for (int k = 0; k < e.pointCount; ++k) {
            col.contacts[static_cast<std::size_t>(k)] = e.points[static_cast<std::size_t>(k)];
            col.contacts[static_cast<std::size_t>(k)].normal = col.normal;
        }
    };
    for (const Handle<Object>& target : targets) {
        Object* first = target.Get();
        if (!first) continue;
        // An object all of whose components pass this kind over is not walked.
        const std::uint32_t slot = first->HandleIndex();
        if (slot >= skippedBy_.size()) skippedBy_.resize(slot + 1);
        SkippedBy& known = skippedBy_[slot];
        const std::uint64_t components = first->componentsVersion();
        if (known.generation == first->HandleGeneration() && known.components == components && (known.all & skip))
            continue;
        std::uint8_t all = 0xff;  // what every component passes over, as the walk learns it
        // By index, re-resolving everything: a handler may add or destroy
        // components, objects, even the colliders themselves.
        for (std::size_t i = 0;; ++i) {
            Object* o = target.Get();
            if (!o || i >= o->components().size()) {
                if (o && o->componentsVersion() == components) {
                    SkippedBy& now = skippedBy_[slot];
                    now = {o->HandleGeneration(), components, all};
                }
                break;
            }
            Component* c = o->components()[i].get();
            if ((c->contactCallsSkipped() & skip) || !c->isActiveAndEnabled()) {
                all &= c->contactCallsSkipped();
                continue;
            }
            // It is told: it may well handle this kind (what else it passes
            // over is as it was; a call teaches it about this kind alone).
            all &= static_cast<std::uint8_t>(c->contactCallsSkipped() & ~skip);
            self = selfH.Get();
            other = otherH.Get();
            if (!self || !other) return;
            if (e.trigger) {
                switch (e.kind) {
                    case PendingEvent::Enter: c->OnTriggerEnter(*other); break;
                    case PendingEvent::Stay: c->OnTriggerStay(*other); break;
                    case PendingEvent::Exit: c->OnTriggerExit(*other); break;
                }
                continue;
            }
            if (!made) make();
            col.collider = other;
            col.rigidbody = other->attachedRigidbody();
            col.gameObject = &other->gameObject();
            col.thisCollider = self;
            col.thisRigidbody = self->attachedRigidbody();
            switch (e.kind) {
                case PendingEvent::Enter: c->OnCollisionEnter(col); break;
                case PendingEvent::Stay: c->OnCollisionStay(col); break;
                case PendingEvent::Exit: c->OnCollisionExit(col); break;
            }
        }
    }
}

// ---------------------------------------------------------------- queries

namespace {

bool Accepts(b2Fixture* f, LayerMask mask, QueryTriggers triggers) {
    if (f->IsSensor() && triggers == QueryTriggers::Ignore) return false;
    Collider* c = ColliderOf(f);
    if (!c) return false;
    int layer = c->layer();
    return PhysicsLayers::Valid(layer) && ((mask >> layer) & 1u);
}

struct RayHitRaw {
    b2Fixture* fixture;
    int child;
    float fraction;
    b2Vec2 normal;
};

/// Box2D's ray callback: what the tree's ray cast calls for each proxy the
/// ray's box meets. `Visit(fixture, child, fraction, normal)` answers the
/// fraction the ray is clipped to (0 stops the cast).
template <class Visit>
struct RayCallback {
    const b2BroadPhase* broadPhase;
    LayerMask mask;
    QueryTriggers triggers;
    Visit visit;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!Accepts(f, mask, triggers)) return input.maxFraction;
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        return visit(RayHitRaw{f, proxy->childIndex, out.fraction, out.normal}, input.maxFraction);
    }
};

template <class Visit>
void CastRay(const b2BroadPhase& broadPhase, const b2RayCastInput& input, LayerMask mask, QueryTriggers triggers,
             Visit visit) {
    RayCallback<Visit> cb{&broadPhase, mask, triggers, std::move(visit)};
    broadPhase.RayCast(&cb, input);
}

struct OverlapCallback {
    const b2BroadPhase* broadPhase;
    const b2Shape* shape;  // null: a point test
    b2Transform xf;
    b2Vec2 point;
    LayerMask mask;
    QueryTriggers triggers;
    bool all;
    std::vector<Collider*> found;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!Accepts(f, mask, triggers)) return true;
        Collider* c = ColliderOf(f);
        if (std::find(found.begin(), found.end(), c) != found.end()) return true;
        bool hit = shape ? b2TestOverlap(shape, 0, f->GetShape(), proxy->childIndex, xf, f->GetBody()->GetTransform())
                         : f->TestPoint(point);
        if (hit) found.push_back(c);
        return all || !hit;
    }
};

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance) {
    return Raycast(origin, direction, distance, layers_.defaultRaycastMask());
}

namespace {

/// The ray's hit as the game sees it. The fraction of a long ray is coarse:
/// it is cast again across the hit over one metre to place the point to the
/// millimetre.
RaycastHit MakeHit(const RayHitRaw& h, Vec2 origin, Vec2 dir, float distance, float length) {
    double along = static_cast<double>(h.fraction) * length;
    Vec2 approx{static_cast<float>(origin.x + dir.x * along), static_cast<float>(origin.y + dir.y * along)};
    b2RayCastInput near{ToB2(approx - dir * 0.5f), ToB2(approx + dir * 0.5f), 1.0f};
    b2RayCastOutput refined;
    Vec2 point = approx;
    b2Vec2 normal = h.normal;
    if (h.fixture->RayCast(&refined, near, h.child)) {
        point = approx - dir * 0.5f + dir * refined.fraction;
        normal = refined.normal;
    }
    RaycastHit hit;
    hit.collider = ColliderOf(h.fixture);
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.gameObject = &hit.collider->gameObject();
    hit.point = point;
    hit.normal = FromB2(normal);
    hit.distance = Vec2::Dot(point - origin, dir);
    hit.fraction = distance >= Physics::kUnlimited ? 0 : hit.distance / length;
    return hit;
}

}  // namespace

std::uint64_t Physics::ShapesVersionNow(LayerMask mask) const {
    std::uint64_t v = 0;
    for (LayerMask m = mask; m != 0; m &= m - 1) v += shapesMoved_[static_cast<std::size_t>(std::countr_zero(m))];
    return v;
}

const Physics::CastArea* Physics::AreaFor(Vec2 p1, Vec2 p2, LayerMask mask, QueryTriggers triggers) {
    constexpr float kLongest = 40;                 // a longer cast walks the tree
    constexpr float kMarginX = 4, kMarginY = 2;    // round the first cast of an area
    constexpr std::size_t kAreas = 16;
    const float minX = std::min(p1.x, p2.x), maxX = std::max(p1.x, p2.x);
    const float minY = std::min(p1.y, p2.y), maxY = std::max(p1.y, p2.y);
    if (!(maxX - minX <= kLongest) || !(maxY - minY <= kLongest)) return nullptr;
    const std::uint64_t version = ShapesVersionNow(mask);
    ++castClock_;
    // Casts come in runs from one place: the area that held the last one first.
    if (lastArea_ < castAreas_.size()) {
        CastArea& a = castAreas_[lastArea_];
        if (a.mask == mask && a.triggers == triggers && a.version == version && a.minX <= minX && a.minY <= minY &&
            maxX <= a.maxX && maxY <= a.maxY) {
            a.used = castClock_;
            return &a;
        }
    }
    for (CastArea& a : castAreas_) {
        if (a.mask != mask || a.triggers != triggers || a.version != version) continue;
        if (a.minX <= minX && a.minY <= minY && maxX <= a.maxX && maxY <= a.maxY) {
            a.used = castClock_;
            lastArea_ = static_cast<std::size_t>(&a - castAreas_.data());
            return &a;
        }
    }
    // Shapes that change from one cast to the next are not worth an area:
    // one is made only once a cast has seen them hold still since the last.
    const std::uint64_t key = (static_cast<std::uint64_t>(mask) << 1) | (triggers == QueryTriggers::Collide ? 1u : 0u);
    auto miss = std::find_if(castMisses_.begin(), castMisses_.end(), [key](const auto& m) { return m.first == key; });
    if (miss == castMisses_.end()) {
        castMisses_.emplace_back(key, version);
        return nullptr;
    }
    if (miss->second != version) {
        miss->second = version;
        return nullptr;
    }
    CastArea* area = nullptr;
    if (castAreas_.size() < kAreas) {
        area = &castAreas_.emplace_back();
    } else {
        area = &*std::min_element(castAreas_.begin(), castAreas_.end(),
                                  [](const CastArea& a, const CastArea& b) { return a.used < b.used; });
    }
    area->mask = mask;
    area->triggers = triggers;
    area->version = version;
    area->used = castClock_;
    area->minX = minX - kMarginX;
    area->maxX = maxX + kMarginX;
    area->minY = minY - kMarginY;
    area->maxY = maxY + kMarginY;
    area->shapes.clear();
    struct Gather {
        const b2BroadPhase* broadPhase;
        CastArea* area;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            if (!Accepts(proxy->fixture, area->mask, area->triggers)) return true;
            const b2AABB& box = broadPhase->GetFatAABB(proxyId);
            area->shapes.push_back({box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y,
                                    proxy->fixture, proxy->childIndex});
            return true;
        }
    };
    Gather gather{&world_->GetContactManager().m_broadPhase, area};
    b2AABB box;
    box.lowerBound = b2Vec2(area->minX, area->minY);
    box.upperBound = b2Vec2(area->maxX, area->maxY);
    gather.broadPhase->Query(&gather, box);
    lastArea_ = static_cast<std::size_t>(area - castAreas_.data());
    return area;
}

/// Calls `visit(fixture, child, output)` for each of the area's shapes
/// whose box meets the segment's (as the tree's walk tests them) and that
/// the ray hits, in the area's order; `visit` answers whether to go on.
template <class Visit>
void Physics::CastThrough(const CastArea& area, const b2RayCastInput& input, Visit visit) {
    const b2Vec2 lo = b2Min(input.p1, input.p2), hi = b2Max(input.p1, input.p2);
    for (const auto& s : area.shapes) {
        if (lo.x - s.maxX > 0.0f || lo.y - s.maxY > 0.0f || s.minX - hi.x > 0.0f || s.minY - hi.y > 0.0f) continue;
        if (!Accepts(s.fixture, area.mask, area.triggers)) continue;
        b2RayCastOutput out;
        if (!s.fixture->RayCast(&out, input, s.child)) continue;
        if (!visit(s.fixture, s.child, out)) return;
    }
}

std::optional<RaycastHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                           QueryTriggers triggers) {
    Sync();
    const Vec2 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(distance > 0)) return std::nullopt;
    const float length = std::min(distance, kUnlimited);
    // Each hit clips the ray to itself, so the tree skips what lies beyond;
    // of hits at the same fraction the first found is kept.
    RayHitRaw best{nullptr, 0, 0, {}};
    const b2RayCastInput input{ToB2(origin), ToB2(origin + dir * length), 1.0f};
    bool found = false;
    if (const CastArea* area = AreaFor(FromB2(input.p1), FromB2(input.p2), mask, triggers)) {
        // A shape's fraction does not depend on how far the ray is clipped,
        // so the nearest of the area's hits is the tree's; but of two at
        // the same fraction the tree keeps the one its walk meets first,
        // and only the tree knows that order now.
        bool tie = false;
        CastThrough(*area, input, [&](b2Fixture* f, int child, const b2RayCastOutput& out) {
            if (!best.fixture || out.fraction < best.fraction) {
                best = {f, child, out.fraction, out.normal};
                tie = false;
            } else if (out.fraction == best.fraction) {
                tie = true;
            }
            return true;
        });
        found = !tie;
        if (tie) best = {nullptr, 0, 0, {}};
    }
    if (!found)
        CastRay(world_->GetContactManager().m_broadPhase, input, mask, triggers, [&best](const RayHitRaw& h, float clip) {
            if (!best.fixture || h.fraction < best.fraction) best = h;
            return std::min(clip, best.fraction);
        });
    if (!best.fixture) return std::nullopt;
    return MakeHit(best, origin, dir, distance, length);
}

bool Physics::RaycastAny(Vec2 origin, Vec2 direction, float distance, LayerMask mask, QueryTriggers triggers) {
    Sync();
    const Vec2 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(distance > 0)) return false;
    const float length = std::min(distance, kUnlimited);
    bool found = false;
    const b2RayCastInput input{ToB2(origin), ToB2(origin + dir * length), 1.0f};
    if (const CastArea* area = AreaFor(FromB2(input.p1), FromB2(input.p2), mask, triggers)) {
        CastThrough(*area, input, [&found](b2Fixture*, int, const b2RayCastOutput&) {
            found = true;
            return false;
        });
        return found;
    }
    CastRay(world_->GetContactManager().m_broadPhase, input, mask, triggers, [&found](const RayHitRaw&, float) {
        found = true;
        return 0.0f;
    });
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                            QueryTriggers triggers) {
    return CastAll(origin, direction, distance, mask, triggers);
}

std::vector<RaycastHit> Physics::CastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                         QueryTriggers triggers) {
    Sync();
    std::vector<RaycastHit> out;
    const Vec2 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(distance > 0)) return out;
    const float length = std::min(distance, kUnlimited);
    std::vector<RayHitRaw> hits;
    const b2RayCastInput input{ToB2(origin), ToB2(origin + dir * length), 1.0f};
    CastRay(world_->GetContactManager().m_broadPhase, input, mask, triggers, [&hits](const RayHitRaw& h, float clip) {
        hits.push_back(h);
        return clip;
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHitRaw& a, const RayHitRaw& b) { return a.fraction < b.fraction; });
    out.reserve(hits.size());
    for (const RayHitRaw& h : hits) out.push_back(MakeHit(h, origin, dir, distance, length));
    return out;
}

Collider* Physics::OverlapPoint(Vec2 point, LayerMask mask, QueryTriggers triggers) {
    Sync();
    OverlapCallback cb{&world_->GetContactManager().m_broadPhase, nullptr, {}, ToB2(point), mask, triggers, false, {}};
    b2AABB box;
    box.lowerBound = ToB2(point - Vec2{0.001f, 0.001f});
    box.upperBound = ToB2(point + Vec2{0.001f, 0.001f});
    cb.broadPhase->Query(&cb, box);
    return cb.found.empty() ? nullptr : cb.found.front();
}

std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, QueryTriggers triggers) {
    Sync();
    if (!(radius > 0)) return {};
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf;
    xf.Set(ToB2(center), 0);
    OverlapCallback cb{&world_->GetContactManager().m_broadPhase, &circle, xf, {}, mask, triggers, true, {}};
    b2AABB box;
    circle.ComputeAABB(&box, xf, 0);
    cb.broadPhase->Query(&cb, box);
    return cb.found;
}

Collider* Physics::OverlapCircle(Vec2 center, float radius, LayerMask mask, QueryTriggers triggers) {
    auto all = OverlapCircleAll(center, radius, mask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> Physics::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask,
                                              QueryTriggers triggers) {
    Sync();
    if (!(size.x > 0.01f) || !(size.y > 0.01f)) return {};
    b2PolygonShape poly;
    poly.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2Transform xf;
    xf.Set(ToB2(center), angle * kDegToRad);
    OverlapCallback cb{&world_->GetContactManager().m_broadPhase, &poly, xf, {}, mask, triggers, true, {}};
    b2AABB box;
    poly.ComputeAABB(&box, xf, 0);
    cb.broadPhase->Query(&cb, box);
    return cb.found;
}

Collider* Physics::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask, QueryTriggers triggers) {
    auto all = OverlapBoxAll(center, size, angle, mask, triggers);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
