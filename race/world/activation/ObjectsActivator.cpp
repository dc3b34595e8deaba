/*
 * Sorts registered objects into an active list and two heaps by where their x span lies against a
 * window around followTransform. Registration measures an object and switches it off,
 * StartActivation gives each one its first place, and Update then moves them as the window or the
 * active objects move. An object is named throughout by its index in allTransforms; places_,
 * reportedGone_ and seen_ run parallel to it, so entries are appended together and never removed.
 * Queued edges are snapshots taken when pushed.
 */
#include "race/world/activation/ObjectsActivator.h"

#include "engine/render/renderers/Renderer.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "race/world/activation/WorldBounds.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace grumbold {

namespace {

// Index in the high half, generation in the low: index 3, generation 2 gives 0x300000002. A new
// object in a reused slot therefore has a different key.
std::uint64_t Key(const engine::Object* o) {
    return (static_cast<std::uint64_t>(o->HandleIndex()) << 32) | o->HandleGeneration();
}

// The standard heap functions keep the greatest element on top, so the comparison is reversed to
// bring the smallest edge there.
bool SmallerEdgeFirst(float a, float b) { return a > b; }

}  // namespace

// A destroyed object gives centre 0, which lets the sort in StartActivation run over it before it
// is dropped.
float ObjectsActivator::TObject::center() const {
    const engine::Object* o = transform.Get();
    return o ? o->position().x - ds : 0.0f;
}

ObjectsActivator& ObjectsActivator::Create(engine::Object& followTransform, float distance) {
    auto* a = followTransform.GetComponent<ObjectsActivator>();
    if (!a) a = followTransform.AddComponent<ObjectsActivator>();
    a->followTransform = &followTransform;
    a->distanceToActivate = distance;
    a->mainCamera = engine::Camera::main(followTransform.world());
    s_activator = a;
    return *a;
}

void ObjectsActivator::DeactivateObjectsWithTag(std::string_view tag) {
    for (auto* o : world().FindGameObjectsWithTag(tag)) o->SetActive(false);
}

ObjectsActivator::TObject ObjectsActivator::Measure(engine::Object& object) {
    TObject t;
    t.transform = &object;
    engine::Bounds box{object.position(), object.position()};
    bool any = false;
    for (auto* r : object.GetComponentsInChildren<engine::Renderer>()) {
        engine::Bounds b;
        if (!WorldBoundsOf(*r, b)) continue;
        // The first drawn bounds replace the starting point, so a pivot outside the artwork does
        // not widen the box. With nothing drawn the object counts as a point at its own position.
        if (!any) box = b;
        box.Encapsulate(b.min);
        box.Encapsulate(b.max);
        any = true;
    }
    t.size = box.size().x * 0.5f;
    // An object at x 10 whose bounds run from 11 to 15 gets size 2 and ds -3; center() then
    // returns 10 + 3 = 13 and the edges come out as 11 and 15.
    t.ds = object.position().x - box.center().x;
    return t;
}

void ObjectsActivator::Register(engine::Object& object) {
    // The same object can arrive through several SetObjects calls; a second entry would give it
    // two places.
    if (indexOf_.count(Key(&object))) return;
    indexOf_[Key(&object)] = static_cast<int>(allTransforms.size());
    allTransforms.push_back(Measure(object));
    // Provisional: no queue holds the object until StartActivation runs, so registration has to
    // come first.
    places_.push_back(Place::Right);
    reportedGone_.push_back(0);
    seen_.emplace_back();
    object.SetActive(false);
}

// The active check runs inside the loop, so a child listed after its registered parent is already
// off through the hierarchy and gets no entry of its own.
void ObjectsActivator::SetObjects(const std::vector<engine::Object*>& objects) {
    // Measured while still on, so their renderers count; switched off one by one.
    for (auto* o : objects)
        if (o && o->activeInHierarchy()) Register(*o);
}

void ObjectsActivator::SetUntaggedSprites() {
    std::vector<engine::Object*> found;
    for (auto* sprite : world().FindObjectsOfType<engine::SpriteRenderer>()) {
        engine::Object& o = sprite->gameObject();
        if (!o.CompareTag("Untagged")) continue;
        if (const engine::Object* parent = o.parent()) {
            std::string name = parent->name();
            // Lower-cased so that "Objects" and "objects" both match; the unsigned char matters
            // because std::tolower is undefined for negative values.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (name.find("objects") == std::string::npos) continue;
        }
        found.push_back(&o);
    }
    SetObjects(found);
}

float ObjectsActivator::WindowHalfWidth() const {
    const engine::Camera* cam = mainCamera.Get();
    if (!cam) return 0;
    // Half-height 5, aspect 1.6 and distance 0.5 give 5 * 1.6 * 1.5 = 12: with the screen edge 8
    // from the centre, objects come on 4 units before they show.
    return cam->orthographicSize * cam->aspect() * (distanceToActivate + 1);
}

float ObjectsActivator::FollowX() const {
    const engine::Object* f = followTransform.Get();
    return f ? f->position().x : 0.0f;
}

void ObjectsActivator::PushLeft(int index) {
    places_[static_cast<std::size_t>(index)] = Place::Left;
    // On the left the right edge is the first to meet the window, so it is the sort key. It is not
    // refreshed while the object waits.
    leftStack.push_back({allTransforms[static_cast<std::size_t>(index)].rightX(), index});
    std::push_heap(leftStack.begin(), leftStack.end(), [](const Waiting& a, const Waiting& b) { return a.edge < b.edge; });
}

void ObjectsActivator::PushRight(int index) {
    places_[static_cast<std::size_t>(index)] = Place::Right;
    rightStack.push_back({allTransforms[static_cast<std::size_t>(index)].leftX(), index});
    std::push_heap(rightStack.begin(), rightStack.end(),
                   [](const Waiting& a, const Waiting& b) { return SmallerEdgeFirst(a.edge, b.edge); });
}

bool ObjectsActivator::Gone(int index) const {
    return reportedGone_[static_cast<std::size_t>(index)] || !allTransforms[static_cast<std::size_t>(index)].transform;
}

void ObjectsActivator::TakeEntering(Queue& queue, bool fromRight, float limit, float otherLimit) {
    // Has to be the same ordering PushLeft or PushRight built the heap with, or pop_heap would
    // break it.
    auto order = [fromRight](const Waiting& a, const Waiting& b) {
        return fromRight ? SmallerEdgeFirst(a.edge, b.edge) : a.edge < b.edge;
    };
    while (!queue.empty()) {
        const Waiting top = queue.front();
        const bool entered = fromRight ? top.edge <= limit : top.edge >= limit;
        // The top is the nearest entry, so once a live one is still outside, the rest are too. A
        // gone entry is discarded even when outside; one deeper down waits until it surfaces.
        if (!entered && !Gone(top.index)) break;
        std::pop_heap(queue.begin(), queue.end(), order);
        queue.pop_back();
        if (Gone(top.index)) {
            places_[static_cast<std::size_t>(top.index)] = Place::Dropped;
            continue;
        }
        // After a jump of the camera an object can have passed the whole window.
        const TObject& t = allTransforms[static_cast<std::size_t>(top.index)];
        // With half-width 12 and a jump from 0 to 100, an object spanning 20 to 22 passes the
        // limit of 112 but ends before 88, so it goes straight to the left queue without being
        // switched on.
        if (fromRight && t.rightX() < otherLimit) {
            PushLeft(top.index);
            continue;
        }
        if (!fromRight && t.leftX() > otherLimit) {
            PushRight(top.index);
            continue;
        }
        places_[static_cast<std::size_t>(top.index)] = Place::Active;
        // Only listed here: Update has already walked the active list, so the object is switched
        // on in the next update.
        activeTrans.push_back(top.index);
    }
}

void ObjectsActivator::StartActivation() {
    std::vector<int> order(allTransforms.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Sorting by left edge fills the active list and switches objects on from left to right; equal
    // edges keep their registration order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return PositionComparer{}(allTransforms[static_cast<std::size_t>(a)], allTransforms[static_cast<std::size_t>(b)]);
    });
    const float f = FollowX(), w = WindowHalfWidth();
    for (int i : order) {
        const TObject& t = allTransforms[static_cast<std::size_t>(i)];
        if (Gone(i)) {
            places_[static_cast<std::size_t>(i)] = Place::Dropped;
            continue;
        }
        t.transform->SetActive(false);
        // Both comparisons leave an object that just touches the window inside: in a window from
        // -12 to 12, a right edge of exactly -12 still counts as active.
        if (t.rightX() < f - w) {
            PushLeft(i);
        } else if (t.leftX() <= f + w) {
            places_[static_cast<std::size_t>(i)] = Place::Active;
            activeTrans.push_back(i);
            t.transform->SetActive(true);
        } else {
            PushRight(i);
        }
    }
    isStart = true;
}

// Code that removes an active object has to report it here, or Update would find it off and switch
// it on again.
void ObjectsActivator::DestroyedTransform(engine::Object* object) {
    if (!object) return;
    auto it = indexOf_.find(Key(object));
    if (it == indexOf_.end()) return;
    // Remembered for good: an object reported while waiting never comes back either.
    reportedGone_[static_cast<std::size_t>(it->second)] = 1;
    // An active entry keeps its place until Update takes it off the list, so place and list stay
    // in step. A waiting entry is marked at once and its heap entry discarded later, as a heap has
    // no cheap removal from the middle.
    if (places_[static_cast<std::size_t>(it->second)] != Place::Active)
        places_[static_cast<std::size_t>(it->second)] = Place::Dropped;
    objectsToDestroy.push_back(it->second);
}

void ObjectsActivator::Update() {
    if (!isStart) return;
    const float f = FollowX(), w = WindowHalfWidth();
    for (std::size_t k = 0; k < activeTrans.size();) {
        const int i = activeTrans[k];
        const TObject& t = allTransforms[static_cast<std::size_t>(i)];
        engine::Object* o = t.transform.Get();
        bool leaves = true;
        // Gone(i), rightX() and leftX(), with the object looked up once and
        // its centre worked out again only once it or a parent moved.
        const bool gone = reportedGone_[static_cast<std::size_t>(i)] || !o;
        float center = 0;
        if (!gone) {
            SeenCenter& seen = seen_[static_cast<std::size_t>(i)];
            const std::uint64_t version = o->transformVersion();
            // Worked out again only when the transform version differs; ds and size stay as
            // measured at registration.
            if (!seen.known || seen.version != version) seen = {version, o->position().x - t.ds, true};
            center = seen.center;
        }
        if (gone) {
            if (o) o->SetActive(false);
            places_[static_cast<std::size_t>(i)] = Place::Dropped;
        } else if (center + t.size < f - w) {
            o->SetActive(false);
            PushLeft(i);
        } else if (center - t.size > f + w) {
            o->SetActive(false);
            PushRight(i);
        } else {
            // Switching on an object already on does nothing, so it is not asked.
            if (!o->activeSelf()) o->SetActive(true);
            leaves = false;
        }
        // Erasing moves the next entry into slot k, so k advances only when the current one stays.
        if (leaves) activeTrans.erase(activeTrans.begin() + static_cast<std::ptrdiff_t>(k));
        else ++k;
    }
    objectsToDestroy.clear();
    // Runs after the active pass, so objects that have just left are already queued. An object
    // this call passes to the left queue ends before f - w, so the next call cannot take it back.
    TakeEntering(rightStack, true, f + w, f - w);
    TakeEntering(leftStack, false, f - w, f + w);
}

ObjectsActivator::Place ObjectsActivator::PlaceOf(const engine::Object* object) const {
    if (!object) return Place::Dropped;
    auto it = indexOf_.find(Key(object));
    return it == indexOf_.end() ? Place::Dropped : places_[static_cast<std::size_t>(it->second)];
}

bool ObjectsActivator::Consistent() const {
    std::vector<int> seen(allTransforms.size(), 0);
    std::vector<Place> where(allTransforms.size(), Place::Dropped);
    auto mark = [&](int i, Place p) {
        ++seen[static_cast<std::size_t>(i)];
        where[static_cast<std::size_t>(i)] = p;
    };
    for (int i : activeTrans) mark(i, Place::Active);
    // Queued entries of objects reported gone wait there to be discarded.
    for (const auto& w : leftStack)
        if (!Gone(w.index)) mark(w.index, Place::Left);
    for (const auto& w : rightStack)
        if (!Gone(w.index)) mark(w.index, Place::Right);
    for (std::size_t i = 0; i < allTransforms.size(); ++i) {
        // An object reported gone while active is still listed until the next Update, so it has to
        // be found once; in any other place a gone object must not be counted at all.
        const bool out = places_[i] == Place::Dropped || (Gone(static_cast<int>(i)) && places_[i] != Place::Active);
        if (out ? seen[i] != 0 : seen[i] != 1 || where[i] != places_[i]) return false;
    }
    return true;
}

void ObjectsActivator::OnDestroy() {
    // Cleared only if it still points here, so destroying an older activator leaves a newer one in
    // place.
    if (s_activator.Get() == this) s_activator.Reset();
}

}  // namespace grumbold
