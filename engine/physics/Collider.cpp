/*
 * Keeps Box2D fixtures in step with the colliders' objects. Most setters only record a value and
 * mark physics as changed; Sync later compares versions, layer and material with what was last
 * built and does no more than is needed, from nothing through an update in place to a full Build.
 * Build has the subclass's MakeShapes describe its outline to a FixtureBuilder, which transforms,
 * checks and adds it. The fixtures sit on a Rigidbody found through the object's parents, or else
 * on a static body that the collider owns (ownBody_). Proxies about to be destroyed are reported
 * to BroadPhaseMoves first.
 */
#include "engine/physics/Collider.h"

#include "engine/log/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/BroadPhaseMoves.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeCheck.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

/// Turns a collider's shapes into Box2D fixtures on a body. Points go from
/// the collider object's local space through the world into the body's frame
/// (the body's object, or the collider's own object for a body-less one).
class FixtureBuilder final : public ShapeBuilder {
public:
    FixtureBuilder(const Object& shapeObject, const Object& frame, b2Body* body, b2FixtureDef def)
        : shapeObject_(shapeObject), framePos_(frame.position()), frameRot_(frame.rotation()), body_(body),
          def_(def) {}

    void AddCircle(Vec2 center, float radius) override {
        Vec2 s = shapeObject_.lossyScale();
        // A circle cannot be stretched, so the larger axis decides: radius 0.5 under scale (2, -3)
        // gives 1.5. The test below is written as a negation so that a NaN radius is refused too.
        float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
        if (!(r > 0.001f) || !std::isfinite(r)) {
            std::ostringstream why;
            why << "its radius " << r << " is not positive";
            return Refuse(why.str());
        }
        b2CircleShape shape;
        shape.m_p = ToB2(ToFrame(shapeObject_.TransformPoint(center)));
        shape.m_radius = r;
        Add(shape);
    }

    void AddPolygon(const std::vector<Vec2>& points) override {
        std::vector<Vec2> p;
        for (Vec2 q : points) p.push_back(ToFrame(shapeObject_.TransformPoint(q)));
        auto split = ShapeCheck::SplitPolygon(std::move(p));
        if (!split.ok()) return Refuse(split.error);
        // Box2D polygons are convex and have few vertices, so one outline may become several
        // fixtures.
        for (auto& piece : split.pieces) {
            std::vector<b2Vec2> v;
            for (Vec2 q : piece) v.push_back(ToB2(q));
            b2PolygonShape shape;
            shape.Set(v.data(), static_cast<int32>(v.size()));
            Add(shape);
        }
    }

    // Each pair of neighbours becomes a two-sided edge of its own: four cleaned points give three
    // fixtures.
    void AddEdges(const std::vector<Vec2>& points) override {
        std::vector<Vec2> p;
        for (Vec2 q : points) p.push_back(ToFrame(shapeObject_.TransformPoint(q)));
        auto clean = ShapeCheck::CleanPolyline(std::move(p), false);
        if (!clean.ok()) return Refuse(clean.error);
        for (std::size_t i = 0; i + 1 < clean.points.size(); ++i) {
            b2EdgeShape shape;
            shape.SetTwoSided(ToB2(clean.points[i]), ToB2(clean.points[i + 1]));
            Add(shape);
        }
    }

    void AddChain(const std::vector<Vec2>& points, bool loop) override {
        // The points stay in world space until the direction is settled, since left and right are
        // meant as seen in the world, not in a body frame that may be rotated.
        std::vector<Vec2> world;
        for (Vec2 q : points) world.push_back(shapeObject_.TransformPoint(q));
        auto clean = ShapeCheck::CleanPolyline(std::move(world), loop);
        if (!clean.ok()) return Refuse(clean.error);
        auto& w = clean.points;
        // Box2D chains collide on the right of their direction: a loop runs
        // counter-clockwise (solid outside), an open line right to left
        // (solid above), whichever way the content gave it.
        bool reverse = loop ? ShapeCheck::SignedArea2(w) < 0 : w.back().x > w.front().x;
        if (reverse) std::reverse(w.begin(), w.end());
        std::vector<b2Vec2> v;
        for (Vec2 q : w) v.push_back(ToB2(ToFrame(q)));
        b2ChainShape shape;
        if (loop) {
            shape.CreateLoop(v.data(), static_cast<int32>(v.size()));
        } else {
            // The ghost vertices carry each end on in a straight line: with v[0] at (4, 0) and
            // v[1] at (2, 0), prev is (6, 0).
            b2Vec2 prev = v[0] + (v[0] - v[1]);
            b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
            shape.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
        }
        Add(shape);
    }

    // The first reason is kept, and from then on Add makes no more fixtures. Those already made
    // stay in the list for Build to destroy.
    void Refuse(std::string why) override {
        if (refusal.empty()) refusal = std::move(why);
    }

    std::vector<b2Fixture*> fixtures;
    std::string refusal;

private:
    // Undoes only position and rotation: a Box2D body has no scale, so the object's scale stays
    // baked into the points and Sync must rebuild when it changes.
    Vec2 ToFrame(Vec2 world) const { return Rotate(world - framePos_, -frameRot_); }
    void Add(const b2Shape& shape) {
        if (!refusal.empty()) return;
        b2FixtureDef def = def_;
        def.shape = &shape;
        // CreateFixture clones the shape, so the caller's local one may go out of scope.
        fixtures.push_back(body_->CreateFixture(&def));
    }

    const Object& shapeObject_;
    Vec2 framePos_;
    float frameRot_;
    b2Body* body_;
    b2FixtureDef def_;
};

std::string PathOf(const Object& o) {
    std::string path = o.name();
    for (const Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace

Collider::~Collider() {
    // After OnDestroy no shape is left and the call returns at once.
    if (physics_) DestroyShapes(false);
}

void Collider::Awake() {
    physics_ = Physics::Of(world());
    if (physics_) physics_->scene_ = &world();
    if (!physics_) Log::Error("physics: no Physics subsystem in this world; \"" + gameObject().name() + "\" has no shape");
}

void Collider::OnEnable() {
    if (!physics_) return;
    Physics::AddTo(physics_->colliders_, this);
    ++physics_->colliderJoins_;
    physics_->MarkChanged();  // it may have moved while it was off
    // A kept body just goes back into the world, and Sync corrects its place if the object moved.
    // Shapes on a Rigidbody were destroyed in OnDisable, so they need a Build.
    if (ownBody_) {
        Physics::ExitBatch batch(*physics_);
        ownBody_->SetEnabled(true);
        physics_->NoteShapesMoved(*this);
    } else {
        dirty_ = true;
    }
}

void Collider::OnDisable() {
    if (!physics_) return;
    Physics::RemoveFrom(physics_->colliders_, this);
    if (ownBody_) {
        // A body-less collider keeps its shapes, out of the world, for when it comes back.
        Physics::ExitBatch batch(*physics_);
        // Switching the body off destroys its proxies, so their ids must be noted beforehand.
        physics_->moves_->BeforeProxiesGo(*ownBody_);
        ownBody_->SetEnabled(false);
        physics_->NoteShapesMoved(*this);
    } else {
        DestroyShapes(true);
    }
}

void Collider::OnDestroy() {
    if (!physics_) return;
    Physics::RemoveFrom(physics_->colliders_, this);
    DestroyShapes(true);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    ShapeChanged();  // contacts end and begin again as the new kind
}

void Collider::ShapeChanged() {
    dirty_ = true;
    if (physics_) physics_->MarkChanged();
}

// Needs no rebuild: SyncLayerAndMaterial finds that layer() differs from builtLayer_ and refilters
// the fixtures in place.
void Collider::SetLayer(int layer) {
    layer_ = layer;
    if (physics_) physics_->MarkChanged();
}

void Collider::UseObjectLayer() {
    layer_.reset();
    if (physics_) physics_->MarkChanged();
}

void Collider::SetDensity(float density) {
    density_ = std::max(density, 0.0f);
    // Box2D's SetDensity leaves the body's mass as it was, so ApplyMass has to follow. A collider
    // without a Rigidbody sits on a static body, where mass plays no part.
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    if (Rigidbody* b = attachedRigidbody()) b->ApplyMass();
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
    material_ = std::move(material);
    builtMaterial_ = nullptr;
    builtMaterialVersion_ = 0;
    if (physics_) physics_->MarkChanged();
}

float Collider::friction() const { return material_ ? material_->friction() : PhysicsMaterial::kDefaultFriction; }
float Collider::bounciness() const { return material_ ? material_->bounciness() : 0.0f; }

// The collider's own layer wins over its object's; a number that is not a valid layer counts as 0.
int Collider::layer() const {
    int l = layer_ ? *layer_ : gameObject().layer();
    return PhysicsLayers::Valid(l) ? l : 0;
}

const std::string& Collider::tag() const { return tag_ ? *tag_ : gameObject().tag(); }

// hasBody_ still says that a Rigidbody was attached when body_ has come to give null; Sync needs
// that difference to notice a lost body.
Rigidbody* Collider::attachedRigidbody() const { return hasBody_ ? body_.Get() : nullptr; }

// The contact list belongs to the whole body, so a contact counts only with f on one side and
// other on the opposite one. Box2D also keeps contacts for shapes whose boxes merely overlap,
// hence the test of IsTouching.
bool Collider::IsTouching(const Collider& other) const {
    for (b2Fixture* f : fixtures_)
        for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            if (!c->IsTouching()) continue;
            if ((c->GetFixtureA() == f && ColliderOf(c->GetFixtureB()) == &other) ||
                (c->GetFixtureB() == f && ColliderOf(c->GetFixtureA()) == &other))
                return true;
        }
    return false;
}

bool Collider::IsTouchingLayers(LayerMask mask) const {
    for (b2Fixture* f : fixtures_)
        for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            if (!c->IsTouching()) continue;
            // Null when the contact belongs to another fixture of the same body.
            b2Fixture* otherFixture = c->GetFixtureA() == f ? c->GetFixtureB() : c->GetFixtureB() == f ? c->GetFixtureA() : nullptr;
            if (!otherFixture) continue;
            if (Collider* o = ColliderOf(otherFixture); o && ((mask >> o->layer()) & 1u)) return true;
        }
    return false;
}

// Edges and chains have no inside, so Box2D answers false for them; only circles and polygons can
// hold a point.
bool Collider::OverlapPoint(Vec2 worldPoint) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

Collider::Bounds Collider::bounds() const {
    Bounds b;
    bool any = false;
    for (b2Fixture* f : fixtures_) {
        // A chain has one child per segment, the other shapes a single one. The boxes come from
        // the fixtures as built, so a change that still waits for Sync does not show.
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            Vec2 lo = FromB2(box.lowerBound), hi = FromB2(box.upperBound);
            if (!any) {
                b = {lo, hi};
                any = true;
            } else {
                b.min = {std::min(b.min.x, lo.x), std::min(b.min.y, lo.y)};
                b.max = {std::max(b.max.x, hi.x), std::max(b.max.y, hi.y)};
            }
        }
    }
    // Without fixtures the result is a box of no size at the object's position.
    if (!any) b.min = b.max = gameObject().position();
    return b;
}

std::string Collider::Describe() const { return std::string(kind()) + " collider on \"" + PathOf(gameObject()) + "\""; }

void Collider::DestroyShapes(bool refreshMass) {
    if (fixtures_.empty() && !ownBody_) return;
    Physics::ExitBatch batch(*physics_);
    // Noted while the fixtures still exist, as the loop below leaves their pointers dangling until
    // the list is cleared.
    if (!fixtures_.empty()) physics_->NoteShapesMoved(*this);
    for (b2Fixture* f : fixtures_) {
        physics_->moves_->BeforeProxiesGo(*f);
        f->GetBody()->DestroyFixture(f);
    }
    fixtures_.clear();
    if (ownBody_) {
        physics_->moves_->BeforeProxiesGo(*ownBody_);
        physics_->b2().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    // body_ still names the old Rigidbody here, because Build assigns the new one only after this
    // call.
    if (refreshMass)
        if (Rigidbody* b = attachedRigidbody()) b->ApplyMass();
}

// Returns the Rigidbody the shape was built for, or null when no Build ran or there is no
// Rigidbody. A changed epoch forces a fresh search for the parent Rigidbody even if the object
// itself has not moved.
Rigidbody* Collider::Sync(std::uint64_t epoch) {
    Object& o = gameObject();
    const std::uint64_t version = o.transformVersion();
    if (version == seenVersion_ && epoch == epoch_ && !dirty_) {
        // Nothing moved or was re-parented (the common case of things at rest).
        SyncLayerAndMaterial();
        return nullptr;
    }
    seenVersion_ = version;
    // Which body does the shape belong to now?
    bool recheck = epoch != epoch_;
    if (hasBody_) {
        Rigidbody* b = body_.Get();
        if (!b || !o.IsChildOf(&b->gameObject())) recheck = true;
    } else if (ownBody_ && version != builtVersion_) {
        recheck = true;  // it may have been put under a body
    }
    if (recheck) {
        epoch_ = epoch;
        Rigidbody* now = o.GetComponentInParent<Rigidbody>();
        // If the Rigidbody is gone and no other is found, now and body_.Get() are both null; the
        // comparison with hasBody_ still catches that case.
        if ((now != nullptr) != hasBody_ || now != body_.Get()) dirty_ = true;
    }
    if (dirty_) return Build();
    // Movement alone does not retry a refused shape; dirty_ or a change of Rigidbody does.
    if (fixtures_.empty()) return nullptr;  // refused
    // Nothing above has changed the object's version since the top (the
    // body's own object is its collider's frame: nothing lies between them).
    if (hasBody_) {
        const Object& frame = body_.Get()->gameObject();
        // Counts on a move of the body raising both versions alike. With the collider at 12 and
        // the body at 7 the difference is 5; after the body moves they are 13 and 8, still 5, and
        // nothing is rebuilt. A move of the collider alone makes it 6 and leads to Build.
        std::uint64_t relative = &frame == &o ? 0 : version - frame.transformVersion();
        if (relative != builtVersion_ || !(o.lossyScale() == builtScale_)) return Build();
    } else if (std::uint64_t v = version; v != builtVersion_) {
        if (!(o.lossyScale() == builtScale_)) return Build();
        // At an unchanged scale the fixtures still fit, so the static body is moved instead of
        // being built again.
        ownBody_->SetTransform(ToB2(o.position()), o.rotation() * kDegToRad);
        physics_->NoteShapesMoved(*this);
        builtVersion_ = v;
    }
    SyncLayerAndMaterial();
    return nullptr;
}

void Collider::SyncLayerAndMaterial() {
    if (fixtures_.empty()) return;
    // The shapes are noted once under the old builtLayer_ and once under the new. Refilter comes
    // last because the filter reads builtLayer_; it makes Box2D test existing contacts again and
    // look for new pairs.
    if (int l = layer(); l != builtLayer_) {
        physics_->NoteShapesMoved(*this);
        builtLayer_ = l;
        physics_->NoteShapesMoved(*this);
        for (b2Fixture* f : fixtures_) f->Refilter();
    }
    const PhysicsMaterial* m = material_.get();
    // The version catches a shared material that was edited in place, where the pointer stays the
    // same.
    if (m != builtMaterial_ || (m && m->version() != builtMaterialVersion_)) ApplyMaterial();
}

Rigidbody* Collider::Build() {
    Physics::ExitBatch batch(*physics_);
    Object& o = gameObject();
    Rigidbody* old = attachedRigidbody();
    Rigidbody* now = o.GetComponentInParent<Rigidbody>();
    // The old Rigidbody's mass is refreshed here only if it loses the collider for good; otherwise
    // new fixtures follow on the same body.
    DestroyShapes(old != now);
    dirty_ = false;
    epoch_ = physics_->bodiesEpoch_;
    body_ = now;
    hasBody_ = now != nullptr;
    b2Body* target;
    const Object* frame;
    if (now) {
        if (!now->EnsureBody()) return nullptr;
        target = now->body_;
        frame = &now->gameObject();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(o.position());
        def.angle = o.rotation() * kDegToRad;
        // A collider built while switched off gets a disabled body, which stays out of the world
        // until OnEnable.
        def.enabled = isActiveAndEnabled();
        ownBody_ = physics_->b2().CreateBody(&def);
        target = ownBody_;
        frame = &o;
    }
    b2FixtureDef def;
    def.density = density_;
    def.friction = friction();
    def.restitution = bounciness();
    def.isSensor = trigger_;
    def.userData.pointer = UserPointer(this);
    builtLayer_ = layer();  // the filter reads it while the fixture is made
    FixtureBuilder builder(o, *frame, target, def);
    MakeShapes(builder);
    // Taken over before the refusal is looked at, so that DestroyShapes also removes the fixtures
    // made before a later piece was refused.
    fixtures_ = std::move(builder.fixtures);
    if (!builder.refusal.empty() || fixtures_.empty()) {
        std::string why = builder.refusal.empty() ? "it has no shape" : builder.refusal;
        // The same reason is logged only once in a row, however often Build runs; a successful
        // Build clears it. DestroyShapes then removes the collider's own body as well, if one was
        // made.
        if (why != refusal_) Log::Error("physics: " + Describe() + " refused: " + why);
        refusal_ = why;
        DestroyShapes(false);
        return now;
    }
    refusal_.clear();
    physics_->NoteShapesMoved(*this);
    seenVersion_ = o.transformVersion();
    // Has to be formed just as Sync forms its value: the difference from the Rigidbody's object,
    // which is 0 when both are the same object, or the plain version for a collider with its own
    // body.
    builtVersion_ = now ? o.transformVersion() - now->gameObject().transformVersion() : o.transformVersion();
    builtScale_ = o.lossyScale();
    builtMaterial_ = material_.get();
    builtMaterialVersion_ = material_ ? material_->version() : 0;
    return now;
}

// Records the material and its version first, so the next Sync finds them equal and does not apply
// them again.
void Collider::ApplyMaterial() {
    builtMaterial_ = material_.get();
    builtMaterialVersion_ = material_ ? material_->version() : 0;
    const float f = friction(), b = bounciness();
    for (b2Fixture* fx : fixtures_) {
        fx->SetFriction(f);
        fx->SetRestitution(b);
        // Box2D mixes a contact's friction when it begins; touching contacts
        // take the new values now.
        for (b2ContactEdge* ce = fx->GetBody()->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            if (c->GetFixtureA() == fx || c->GetFixtureB() == fx) {
                c->ResetFriction();
                c->ResetRestitution();
            }
        }
    }
}

void BoxCollider::MakeShapes(ShapeBuilder& out) const {
    Vec2 h = size_ * 0.5f;
    // Written as negations so that a NaN size is refused along with zero and negative ones.
    if (!(size_.x > 0) || !(size_.y > 0)) {
        std::ostringstream why;
        why << "its size (" << size_.x << ", " << size_.y << ") has no area";
        return out.Refuse(why.str());
    }
    Vec2 c = offset();
    // The corners run counter-clockwise from the lower left: size (2, 1) with offset (3, 0) gives
    // (2, -0.5), (4, -0.5), (4, 0.5) and (2, 0.5).
    out.AddPolygon({c + Vec2{-h.x, -h.y}, c + Vec2{h.x, -h.y}, c + Vec2{h.x, h.y}, c + Vec2{-h.x, h.y}});
}

namespace {
// The shift happens in local space, before the builder applies the object's transform, so the
// object's scale and rotation act on the offset too.
std::vector<Vec2> Shifted(const std::vector<Vec2>& points, Vec2 by) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(p + by);
    return out;
}
}  // namespace

// These three hand their points on unchecked; whether they make a usable shape is decided in the
// builder, which refuses them with a reason if not.
void PolygonCollider::MakeShapes(ShapeBuilder& out) const { out.AddPolygon(Shifted(points_, offset())); }
void EdgeCollider::MakeShapes(ShapeBuilder& out) const { out.AddEdges(Shifted(points_, offset())); }
void ChainCollider::MakeShapes(ShapeBuilder& out) const { out.AddChain(Shifted(points_, offset()), loop_); }

}  // namespace engine
