/*
 * Implements the object tree: active state, parenting, 2D transforms and messages to components.
 * Local values are stored and world values are computed by walking the parent chain, while
 * activeInHierarchy_ is stored and pushed down to children on change. Changes to place, layer or
 * activity are reported to the World, which also holds the version counters raised here.
 */
#include "engine/scene/Object.h"

#include "engine/scene/World.h"

#include <algorithm>
#include <bit>

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

std::uint32_t Object::NextLookupSlot() {
    static std::uint32_t next = 0;
    return next++;
}

// Each answer is computed from the parent's stored one, so parents must be refreshed before their
// children; the stack ensures it by adding children after their parent has changed. A child that
// is itself switched off keeps its answer, and its subtree is skipped.
void Object::RefreshActiveInHierarchy() {
    // Asked for every component several times a frame, so it is stored rather
    // than walked up for; a subtree whose top keeps its answer keeps it all.
    auto refresh = [](Object* o) {
        const bool active = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
        if (active == o->activeInHierarchy_) return false;
        o->activeInHierarchy_ = active;
        o->world_->FrameCallsFollow(o);
        return true;
    };
    if (!refresh(this)) return;
    std::vector<Object*> stack(children_.begin(), children_.end());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (refresh(o)) stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // An object about to be destroyed still updates its state, but the world's activation hooks
    // are not called for it.
    if (destroyPending_) {
        activeSelf_ = active;
        RefreshActiveInHierarchy();
        return;
    }
    // The hooks follow the answer in the hierarchy, not the object's own flag: switching an object
    // on under an inactive parent changes nothing here and calls neither.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    if (was && !now) world_->OnObjectDeactivated(this);
    else if (!was && now) world_->OnObjectActivated(this);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// An object counts as a child of itself.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++world_->placementVersion_;
    world_->NoteMoved(this);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    // A parent from the object's own subtree would close a loop, and the walks up the parent chain
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values have to be read while the old parent is still linked.
    Vec2 wp = position();
    float wr = rotation();
    Vec2 ws = lossyScale();
    bool was = activeInHierarchy();
    // Versions are summed up the chain, so a new chain could sum to what the
    // old one did: adding the old chain's sum to the object's own keeps every
    // version at and below it growing, and a box or matrix kept for one of
    // them is never taken for the new place.
    transformVersion_ += parent_ ? parent_->transformVersion() : 0;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    ++world_->hierarchyVersion_;
    // Detaching to no parent leaves the scene id as it was.
    if (parent) {
        parent->children_.push_back(this);
        // An object lives in its parent's scene.
        std::vector<Object*> stack{this};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            o->sceneId_ = parent->sceneId_;
            for (Object* c : o->children_) stack.push_back(c);
        }
    }
    RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Divides the parents' scale out per axis: a world scale of 6 under a parent scale of 2
        // gives a local 3. Where the parent scale is 0 the world value is kept, avoiding a
        // division by zero.
        Vec2 ps = parent ? parent->lossyScale() : Vec2{1, 1};
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    }
    MarkTransformChanged();
    bool now = activeInHierarchy();
    if (was && !now) world_->OnObjectDeactivated(this);
    else if (!was && now) world_->OnObjectActivated(this);
}

// Siblings may share a name: for "a/b", if the first "a" has no "b" below it, the next "a" is
// tried. Children waiting to be destroyed are passed over along with their subtrees.
Object* Object::FindChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Object* c : children_) {
        if (c->destroyPending_ || c->name_ != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Object* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Object::MarkTransformChanged() {
    // Raising the object's own number is enough for its descendants too, since transformVersion()
    // sums the chain: a root at 3 and a child at 2 give the child 5, and moving the root makes it
    // 6.
    ++transformVersion_;
    ++world_->placementVersion_;
    world_->NoteMoved(this);
}

std::uint64_t Object::transformVersion() const {
    std::uint64_t v = 0;
    for (const Object* o = this; o; o = o->parent_) v += o->transformVersion_;
    return v;
}

void Object::SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    MarkTransformChanged();
}
void Object::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkTransformChanged();
}
void Object::SetLocalScale(Vec2 s) {
    localScale_ = s;
    MarkTransformChanged();
}

Vec2 Object::lossyScale() const {
    Vec2 s = localScale_;
    for (const Object* o = parent_; o; o = o->parent_) s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
    return s;
}

// Applies scale, then rotation, then position at each level, from this object up to the root. With
// scale 2, rotation 90 and position (10, 0), the point (1, 0) becomes (2, 0), then (0, 2), then
// (10, 2).
Vec2 Object::TransformPoint(Vec2 local) const {
    Vec2 p = local;
    for (const Object* o = this; o; o = o->parent_) {
        p = {p.x * o->localScale_.x, p.y * o->localScale_.y};
        p = Rotate(p, o->localRotation_) + o->localPosition_;
    }
    return p;
}

void Object::TransformPoints(Vec2* points, std::size_t count) const {
    for (const Object* o = this; o; o = o->parent_) {
        // Rotate(), its cosine and sine taken once.
        float c, s;
        CosSinDegrees(o->localRotation_, c, s);
        for (std::size_t i = 0; i < count; ++i) {
            const Vec2 v{points[i].x * o->localScale_.x, points[i].y * o->localScale_.y};
            points[i] = Vec2{v.x * c - v.y * s, v.x * s + v.y * c} + o->localPosition_;
        }
    }
}

Vec2 Object::TransformDirection(Vec2 local) const { return Rotate(local, rotation()); }

// Undoes TransformPoint in reverse: the recursion takes off the root's transform first and this
// object's last, and each level removes position, then rotation, then scale. An axis with scale 0
// has no inverse and is left undivided.
Vec2 Object::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Rotate(p - localPosition_, -localRotation_), its cosine and sine kept
    // while the rotation stays the same to the bit.
    if (std::bit_cast<std::uint32_t>(localRotation_) != inverseTurn_.key) {
        inverseTurn_.key = std::bit_cast<std::uint32_t>(localRotation_);
        CosSinDegrees(-localRotation_, inverseTurn_.c, inverseTurn_.s);
    }
    const Vec2 v = p - localPosition_;
    const float c = inverseTurn_.c, s = inverseTurn_.s;
    p = {v.x * c - v.y * s, v.x * s + v.y * c};
    return {localScale_.x != 0 ? p.x / localScale_.x : p.x, localScale_.y != 0 ? p.y / localScale_.y : p.y};
}

Vec2 Object::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

namespace {
// A scale that flips one axis turns every rotation below it the other way.
bool Reflects(Vec2 s) { return (s.x < 0) != (s.y < 0); }
}  // namespace

// A local 30 under a parent turned by 10 and flipped on one axis gives -30 + 10 = -20. Flipping
// both axes does not reverse the turn.
float Object::rotation() const {
    float r = localRotation_;
    for (const Object* o = parent_; o; o = o->parent_) r = (Reflects(o->localScale_) ? -r : r) + o->localRotation_;
    return r;
}

void Object::SetPosition(Vec2 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkTransformChanged();
}

void Object::SetRotation(float degrees) {
    if (!parent_) {
        localRotation_ = degrees;
    } else {
        // Inverse of rotation(): undo the parents' turns and flips, nearest last.
        float r = degrees - parent_->rotation();
        // Two flips cancel out, so only whether their number is odd matters. A world -20 under the
        // flipped parent turned by 10 gives r = -30, and so a local 30.
        bool flip = false;
        for (const Object* o = parent_; o; o = o->parent_) flip ^= Reflects(o->localScale_);
        localRotation_ = flip ? -r : r;
    }
    MarkTransformChanged();
}

void Object::Attach(std::unique_ptr<Component> component) {
    // Taken before the move below empties the unique_ptr. The object owns the component from then
    // on, and it is fully linked by the time the world registers it.
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    world_->RegisterComponent(c);
}

// Returns how many components handled the message. Handles rather than pointers are copied, so a
// component destroyed by an earlier receiver resolves to null and is skipped; ones added meanwhile
// do not get this message.
int Object::SendMessage(std::string_view message, const std::any& argument) {
    int handled = 0;
    // Copy: a receiver may add components.
    std::vector<Handle<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.Get(); c && c->isActiveAndEnabled() && c->OnMessage(message, argument)) ++handled;
    return handled;
}

int Object::SendMessageUpwards(std::string_view message, const std::any& argument) {
    int handled = 0;
    Handle<Object> o(this);
    while (o) {
        Object* cur = o.Get();
        // The parent is noted before sending, because a receiver may destroy or reparent the
        // current object. If the parent itself dies, its handle is empty and the walk ends.
        Handle<Object> next(cur->parent_);
        handled += cur->SendMessage(message, argument);
        o = next;
    }
    return handled;
}

bool Object::persistent() const { return sceneId_ == SceneManager::kPersistentSceneId; }

}  // namespace engine
