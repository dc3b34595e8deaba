/*
 * Hands a fixed stock of blob shadows to casters and keeps them on the ground beneath. Entries
 * move between two lists: CastShadow pops a free one from shadowStack into objectsWithShadow, and
 * FreeAt hides it, clears its ground record and pushes it back. Once StartShadows has set the
 * flag, Update first drops casters that are gone or off, then Lay casts the rays and places the
 * shadows. On frames that are not drawn the laying is put off, and unlaid_ remembers it for the
 * hook that runs before drawing.
 */
#include "race/world/shadows/ShadowPool.h"

#include "engine/render/RenderSystem.h"

#include "engine/physics/Physics.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "race/world/shadows/Shadow.h"
#include "race/world/shadows/ShadowPlacement.h"

#include <algorithm>

namespace grumbold {

// The size becomes the scale here, so the value CastShadow stored takes effect when Lay first
// places the shadow.
void ShadowPool::ShadowObject::Enable() {
    if (auto* s = shadow.Get()) {
        s->SetActive(true);
        s->SetLocalScale({size, size});
    }
    active = true;
}

void ShadowPool::ShadowObject::Disable() {
    active = false;
    if (auto* s = shadow.Get()) s->SetActive(false);
}

// A pool found in the scene is adopted as it stands; CreatePool and Init run just for one made
// here. The handle is stored before that setup, so a nested call during it gets this pool and does
// not make a second. Null when there is no current world.
ShadowPool* ShadowPool::instance() {
    if (auto* live = s_instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    if (auto* found = world->FindObjectOfType<ShadowPool>(true)) {
        s_instance = found;
        return found;
    }
    engine::Object* root = world->CreateObject("ShadowPool");
    auto* pool = root->AddComponent<ShadowPool>();
    s_instance = pool;
    pool->CreatePool(root);
    pool->Init(kShadows);
    return pool;
}

void ShadowPool::RegisterTemplate(engine::Templates& templates) {
    templates.Register("Shadow", [](engine::World& world) {
        engine::Object* o = world.CreateObject("Shadow");
        auto* r = o->AddComponent<engine::SpriteRenderer>("shadow_blob");
        r->SetSortingLayerName("Ground");
        r->sortingOrder = 40;
        r->SetSize({1.6f, 0.4f});
        // Fully transparent at first: Lay writes the alpha once it knows the height above the
        // ground.
        r->color = engine::Color(0, 0, 0, 0);
        return o;
    });
}

void ShadowPool::Init(int count) {
    // The pool is of no use without its shadows: a scene that did not bring them gets the usual ones.
    if (!world().templates().Has("Shadow")) RegisterTemplate(world().templates());
    if (auto* physics = engine::Physics::Of(world())) layerCast = physics->layers().GetMask({"Ground"});
    PoolBase::Add("Shadow", count);
    // Gathered in a list of their own because they must all stay on until the last is taken. If
    // GetShadow gives null the loop ends early and the pool is smaller than count.
    std::vector<ShadowObject> made;
    for (int i = 0; i < count; ++i) {
        engine::Object* o = GetShadow();
        if (!o) break;
        ShadowObject s;
        s.shadow = o;
        s.sprite = o->GetComponent<engine::SpriteRenderer>();
        // On while gathering, so the next one taken is another instance.
        o->SetActive(true);
        made.push_back(s);
    }
    for (auto& s : made) {
        s.Disable();
        shadowStack.push_back(s);
    }
}

engine::Object* ShadowPool::GetShadow() { return PoolBase::GetObject("Shadow"); }

void ShadowPool::Add(engine::Object* transform, float size) {
    if (!transform) return;
    auto* pool = instance();
    if (!pool) return;
    auto* shadow = transform->AddComponent<Shadow>();
    // Should OnEnable run inside AddComponent, the size is still 0 there, and AskWhenSized waits
    // until this line has set it.
    shadow->size = size;
    pool->allObjects.emplace_back(shadow);
}

// A caster that already holds a shadow gets the same one back and the new size is ignored. A newly
// taken shadow is still switched off; Lay enables it once both rays have found ground.
engine::Object* ShadowPool::CastShadow(engine::Object* transform, float size) {
    if (!transform) return nullptr;
    for (auto& s : objectsWithShadow)
        if (s.transform.Get() == transform) return s.shadow.Get();
    if (shadowStack.empty()) return nullptr;
    ShadowObject s = shadowStack.back();
    shadowStack.pop_back();
    s.transform = transform;
    s.size = size;
    objectsWithShadow.push_back(s);
    return s.shadow.Get();
}

// Works on a copy because the erase removes the entry. Later entries slide down one place, so a
// loop by index must look at i again instead of advancing, as DropOffCasters does.
void ShadowPool::FreeAt(std::size_t i) {
    ShadowObject s = objectsWithShadow[i];
    objectsWithShadow.erase(objectsWithShadow.begin() + static_cast<std::ptrdiff_t>(i));
    s.Disable();
    s.transform.Reset();
    s.ground = {};
    s.laid = false;
    shadowStack.push_back(s);
}

void ShadowPool::Release(const engine::Object* transform) {
    for (std::size_t i = 0; i < objectsWithShadow.size(); ++i)
        if (objectsWithShadow[i].transform.Get() == transform) return FreeAt(i);
}

void ShadowPool::DisableHighObjects(float maxHeight) {
    auto* pool = instance();
    if (!pool) return;
    auto* physics = engine::Physics::Of(pool->world());
    // Without physics no ground can be found, so all requests go. If destroying a Shadow leads to
    // its OnDisable, Release changes the other two lists and not the one being filtered here.
    std::erase_if(pool->allObjects, [&](const engine::Handle<Shadow>& h) {
        Shadow* s = h.Get();
        if (!s) return true;
        if (physics && physics->RaycastAny(s->transform().position(), {0, -1}, maxHeight, pool->layerCast)) return false;
        pool->world().Destroy(s);
        return true;
    });
}

void ShadowPool::DisableSizeLess(float minSize) {
    auto* pool = instance();
    if (!pool) return;
    std::erase_if(pool->allObjects, [&](const engine::Handle<Shadow>& h) {
        Shadow* s = h.Get();
        if (!s) return true;
        // Equal counts as too small: with minSize 1, a size of 1 is dropped and 1.2 stays.
        if (s->size > minSize) return false;
        pool->world().Destroy(s);
        return true;
    });
}

void ShadowPool::StartShadows() {
    if (auto* pool = instance()) pool->isStarted = true;
}

void ShadowPool::Update() {
    if (!isStarted) return;
    DropOffCasters();
    // Where nothing is drawn (a headless frame), a shadow is laid only when
    // the frame is: on a frame drawn after all, just before its drawing.
    auto* render = world().GetSubsystem<engine::RenderSystem>();
    if (render && !hooked_) {
        hooked_ = true;
        // Casters may have gone since Update put the laying off, so they are dropped again before
        // Lay runs.
        render->BeforeDrawing(*this, [this] {
            if (!unlaid_) return;
            DropOffCasters();
            Lay();
        });
    }
    if (render && !render->DrawsThisFrame(world())) {
        unlaid_ = !objectsWithShadow.empty();
        return;
    }
    Lay();
}

void ShadowPool::DropOffCasters() {
    // Off through a parent or a group counts as off.
    for (std::size_t i = 0; i < objectsWithShadow.size();) {
        const ShadowObject& s = objectsWithShadow[i];
        const engine::Object* caster = s.transform.Get();
        if (!caster || !caster->activeInHierarchy() || !s.shadow.Get()) FreeAt(i);
        else ++i;
    }
}

// Call DropOffCasters right before this: the caster and shadow handles are dereferenced here
// without a check.
void ShadowPool::Lay() {
    unlaid_ = false;
    if (objectsWithShadow.empty()) return;
    // Every ray first, then every shadow laid: a shadow moved between two
    // rays would have the physics look over the whole scene again. A caster
    // that stayed put over ground that did not change keeps what it found.
    auto* physics = engine::Physics::Of(world());
    const std::uint64_t shapes = physics ? physics->ShapesVersion(layerCast) : 0;
    for (ShadowObject& s : objectsWithShadow) {
        const engine::Object& caster = *s.transform.Get();
        GroundUnder& g = s.ground;
        // Neither it nor a parent was moved: it is where it was, without the walk up its hierarchy.
        const std::uint64_t version = caster.transformVersion();
        if (g.known && g.shapesVersion == shapes && g.casterVersion == version) continue;
        const engine::Vec2 at = caster.position();
        // A new version with an unchanged position keeps the old hits. Storing the version first
        // lets the next frame stop at the cheaper test above, without asking for the position.
        g.casterVersion = version;
        if (g.known && g.shapesVersion == shapes && g.at == at) continue;
        // Old hits are wiped and known is set even if both rays miss, so a miss is remembered too
        // and not cast again until the caster or the ground changes.
        g = {at, std::nullopt, std::nullopt, shapes, version, true};
        s.laid = false;
        if (!physics) continue;
        // For a caster at (10, 3) the rays start at (9, 4) and (11, 4) and reach down to y = -16.
        // Starting 1 higher lets them meet ground that lies slightly above the caster's origin.
        if (auto hit = physics->Raycast(at + engine::Vec2{-1, 1}, {0, -1}, 20, layerCast)) g.left = hit->point;
        if (auto hit = physics->Raycast(at + engine::Vec2{1, 1}, {0, -1}, 20, layerCast)) g.right = hit->point;
    }
    for (ShadowObject& s : objectsWithShadow) {
        const GroundUnder& g = s.ground;
        auto* sprite = s.sprite.Get();
        // One missed ray is enough to hide the shadow, since PlaceShadow needs two points for its
        // line.
        if (!g.left || !g.right) {
            if (sprite) sprite->color.a = 0;
            continue;
        }
        // The same ground under a shadow nobody moved since: it lies where it was laid.
        engine::Object* shadow = s.shadow.Get();
        if (!s.laid || shadow->transformVersion() != s.laidVersion) {
            const ShadowPlacement p = PlaceShadow(g.at, *g.left, *g.right);
            shadow->SetPosition(p.position);
            shadow->SetRotation(p.angle);
            s.laidAlpha = p.alpha;
        }
        if (sprite) sprite->color = engine::Color(0, 0, 0, s.laidAlpha);
        if (!s.active) s.Enable();
        s.laid = true;
        // Read after the position, rotation and Enable's scale are set; read earlier, those
        // changes could look like someone else's move on the next frame and the shadow would be
        // laid again.
        s.laidVersion = shadow->transformVersion();
    }
}

void ShadowPool::OnDestroy() {
    allObjects.clear();
    objectsWithShadow.clear();
    shadowStack.clear();
    if (s_instance.Get() == this) s_instance.Reset();
}

}  // namespace grumbold
