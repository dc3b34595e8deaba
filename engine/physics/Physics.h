#pragma once
#include "engine/math/Vec2.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Subsystem.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;
struct b2RayCastInput;
class b2World;

namespace engine {

class BroadPhaseMoves;
class Collider;
class Joint;
class Object;
class Rigidbody;
class World;

/// What a ray cast found. The pointers are valid until something is destroyed.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< null for a body-less collider
    Object* gameObject = nullptr;    ///< the collider's object
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  ///< of the cast's length (0 for an unlimited cast)
};

enum class QueryTriggers { Ignore, Collide };

/// The physics subsystem: one Box2D world (gravity (0, -9.81), 8 velocity and
/// 3 position iterations, sleeping allowed) stepped with the fixed 0.02 s step
/// after the components' FixedUpdate, the layers and their collision matrix,
/// ray casts and overlap queries, and the contact and trigger events, which
/// are collected during the step and delivered after it.
///
/// Frame by frame, a step (1) teleports bodies whose object was moved from
/// outside and builds colliders and joints that changed, (2) runs Box2D,
/// (3) breaks joints pulled past their break force, (4) writes every moving
/// body's pose to its object, and (5) delivers the contact and trigger events
/// of that step to the components of each collider's object and of its
/// body's object (enter and exit in the order they happened, then stay).
///
/// Components that are switched off, or whose object is, hear nothing; a
/// sleeping body's contacts send no stay events until it wakes.
///
/// Exits when a collider or body is switched off or destroyed while touching:
/// they are delivered at once, while both colliders still exist, to the
/// components that are still active (so the side being switched off hears
/// nothing when its whole object goes off, and its other components do hear
/// it when only the collider is switched off). A body's type change ends its
/// contacts the same way; they begin again at the next step.
class Physics : public Subsystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    /// A ray cast with no length limit reaches this far.
    static constexpr float kUnlimited = 100000.0f;

    /// The layers from data/physics/layers.xml.
    Physics();
    explicit Physics(PhysicsLayers layers);
    ~Physics() override;

    /// The world's physics, or null.
    static Physics* Of(World& world);

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    /// Layer pairs are filtered by the matrix (32 layers, one mask bit each)
    /// when Box2D first pairs two shapes, and again after any layer change.
    const PhysicsLayers& layers() const { return layers_; }
    int NameToLayer(std::string_view name) const { return layers_.NameToLayer(name); }
    /// Changes the matrix at run time; contacts are re-filtered.
    void SetLayerCollision(int a, int b, bool collide);

    // -- queries (sensors are skipped unless asked for) --
    /// The nearest hit along the ray within `distance`.
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited);
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    /// Whether the ray hits anything within `distance`: it stops at the first
    /// shape found, wherever along the ray.
    bool RaycastAny(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                    QueryTriggers triggers = QueryTriggers::Ignore);
    /// Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    Collider* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore);
    Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Ignore);
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::Ignore);
    /// A box of `size` turned `angle` degrees about its centre.
    Collider* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore);
    std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    /// Grows whenever a shape on one of the mask's layers may have moved,
    /// appeared, gone or changed (a step moving its body, a teleport, a
    /// rebuild, a switch off or on, a change of layer): while it stays the
    /// same, casts against those layers give the same answers. It first
    /// brings the shapes up to date, as a query does.
    std::uint64_t ShapesVersion(LayerMask mask);

    /// One physics step of dt seconds (the world calls it through OnFixedStep).
    void Step(double dt);
    void OnFixedStep(World&, double dt) override { Step(dt); }
    /// With no shape left, the broad phase starts as in a new world: its
    /// tree would hand the next scene's shapes the places the earlier ones
    /// freed, in the order they were freed, and their pairs, contacts and
    /// solving would come in another order than in a new world.
    void OnScenesCleared(World&) override;

    std::int64_t stepCount() const { return stepCount_; }
    /// Wall-clock seconds spent inside Box2D's own step, summed over every
    /// step so far (for benchmarks: what the rest of a frame costs against it).
    double solverSeconds() const { return solverSeconds_; }
    int bodyCount() const;
    int contactCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    class Listener;
    class Filter;

    struct PendingEvent {
        enum Kind : std::uint8_t { Enter, Stay, Exit };
        Kind kind = Enter;
        bool trigger = false;
        Handle<Collider> a, b;
        Vec2 velocityA, velocityB;
        Vec2 normal;  // from a towards b
        int pointCount = 0;
        std::array<ContactPoint, 2> points{};  // normals from a towards b
    };

    /// Every hit of a ray, nearest first.
    std::vector<RaycastHit> CastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                    QueryTriggers triggers);
    /// A box of the world with the shapes of a mask's layers whose boxes
    /// meet it, as they stood at `version`: short casts that lie inside it
    /// test those shapes alone instead of walking the whole tree, while
    /// nothing on those layers has changed.
    struct CastArea {
        LayerMask mask = 0;
        QueryTriggers triggers = QueryTriggers::Ignore;
        std::uint64_t version = 0;
        std::uint64_t used = 0;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        struct Shape {
            float minX, minY, maxX, maxY;  // its box in the tree
            b2Fixture* fixture;
            int child;
        };
        std::vector<Shape> shapes;  // in the order the tree gives them
    };
    /// The area holding the segment from `p1` to `p2`, made if need be;
    /// null when the cast is better made through the tree.
    const CastArea* AreaFor(Vec2 p1, Vec2 p2, LayerMask mask, QueryTriggers triggers);
    std::uint64_t ShapesVersionNow(LayerMask mask) const;
    template <class Visit>
    static void CastThrough(const CastArea& area, const b2RayCastInput& input, Visit visit);
    b2World& b2() const { return *world_; }
    b2Body* ground() const { return ground_; }
    /// Re-evaluates whatever changed since the last step; queries call it so
    /// that a collider made or moved this frame is found. It does nothing
    /// while no object has moved and no collider, body or joint has changed
    /// since the last time it looked.
    void Sync();
    /// A collider, body or joint changed in a way the next query must see.
    void MarkChanged() { changed_ = true; }
    /// Remembers where things stood when a full sync begins.
    void NoteSynced();
    /// The collider's shapes, or every shape on the body, moved or changed.
    void NoteShapesMoved(const Collider& collider);
    void NoteShapesMoved(b2Body* body);
    /// Whether, since the last look, objects were placed and nothing else
    /// changed (no collider, body or joint marked, no exits waiting).
    bool OnlyObjectsMoved() const;
    /// Brings up to date the colliders on and below the objects moved since
    /// the last look, when nothing else changed.
    void SyncMoved();
    /// The colliders part of SyncMoved, over the objects the last look took;
    /// whether a body's mass was refreshed.
    bool SyncMovedColliders();
    void SyncBodies();
    void SyncColliders();
    void SyncJoints();
    void WritePoses();
    void BreakJoints(double dt);
    void CollectStays();
    void Dispatch(std::vector<PendingEvent>& events);
    void Deliver(const PendingEvent& e, bool sideA);
    PendingEvent MakeEvent(b2Contact* contact, PendingEvent::Kind kind) const;
    void OnBeginContact(b2Contact* contact);
    void OnEndContact(b2Contact* contact);
    bool ShouldCollide(const Collider& a, const Collider& b) const;

    /// Exits from Box2D calls made outside a step wait until the outermost
    /// batch ends, then go out at once (never while Box2D is mid-call).
    void BeginExitBatch() { ++exitBatch_; }
    void EndExitBatch();
    class ExitBatch {
    public:
        explicit ExitBatch(Physics& p) : p_(p) { p_.BeginExitBatch(); }
        ~ExitBatch() { p_.EndExitBatch(); }
        ExitBatch(const ExitBatch&) = delete;
        ExitBatch& operator=(const ExitBatch&) = delete;

    private:
        Physics& p_;
    };

    // The active lists keep each member's index in it for O(1) removal.
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item) {
        if (item->activeIndex_ >= 0) return;
        item->activeIndex_ = static_cast<int>(list.size());
        list.push_back(item);
    }
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item) {
        int i = item->activeIndex_;
        if (i < 0) return;
        list[static_cast<std::size_t>(i)] = list.back();
        list[static_cast<std::size_t>(i)]->activeIndex_ = i;
        list.pop_back();
        item->activeIndex_ = -1;
    }

    PhysicsLayers layers_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    b2Body* ground_ = nullptr;
    std::unique_ptr<BroadPhaseMoves> moves_;

    std::vector<Rigidbody*> bodies_;    // active ones
    std::vector<Collider*> colliders_;  // active ones
    std::vector<Joint*> joints_;        // active ones
    std::uint64_t bodiesEpoch_ = 1;     // grows when a Rigidbody appears or goes
    World* scene_ = nullptr;            // the world whose objects the colliders are on
    bool changed_ = true;
    std::uint64_t materialsSeen_ = 0;  // PhysicsMaterial::changeCount() at the step's last whole look
    std::uint64_t syncedPlacement_ = 0;  // the world's placementVersion at the last full sync
    std::array<std::uint64_t, 32> shapesMoved_{};  // by layer
    bool inStep_ = false;
    float invDt_ = 50;
    int exitBatch_ = 0;
    std::int64_t stepCount_ = 0;
    double solverSeconds_ = 0;
    std::vector<PendingEvent> stepEvents_;
    std::vector<PendingEvent> spareEvents_;  // the storage of the last step's events, emptied
    std::vector<PendingEvent> immediateExits_;
    std::vector<b2Contact*> begunThisStep_;
    std::vector<Rigidbody*> scratchBodies_;
    std::vector<Object*> scratchMoved_, scratchObjects_;
    // Objects moved with nothing of this world's colliders at or below them
    // (the camera and what hangs from it, the HUD), by handle slot: the
    // object's generation and the key then (joins plus the world's
    // hierarchyVersion, plus one), so that their subtrees are not looked
    // through again until a collider joins or an object changes parents.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> noColliders_;
    std::uint64_t colliderJoins_ = 0;
    std::vector<Collider*> scratchColliders_;
    // By handle slot, what kinds of contact event every component of the
    // object passed over at the last walk of its components (the object's
    // generation and componentsVersion then): components only learn to pass
    // more over, so an object all of whose components passed a kind over is
    // not walked for it again until a component joins or leaves.
    struct SkippedBy {
        std::uint32_t generation = 0;
        std::uint64_t components = ~std::uint64_t{0};
        std::uint8_t all = 0;
    };
    std::vector<SkippedBy> skippedBy_;
    std::vector<CastArea> castAreas_;
    std::uint64_t castClock_ = 0;
    std::size_t lastArea_ = 0;
    // Per mask and triggers, the shapes' version when a cast last found no
    // area: an area is made only for shapes that held still since.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> castMisses_;
};

}  // namespace engine
