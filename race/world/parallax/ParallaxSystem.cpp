/*
 * Scrolls a layered background that rides with the camera. Create stores the camera and the
 * location and makes the object from its template; Build, run from Start, later reads both to
 * choose pictures, colours and decor. On each LateUpdate the camera's move since the last one
 * shifts the layers' texture offsets and slides two decor copies that leap-frog each other.
 * Without a camera, LateUpdate does nothing.
 */
#include "race/world/parallax/ParallaxSystem.h"

#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/world/parallax/CollorForParallax.h"
#include "race/world/parallax/ParallaxScroll.h"
#include "race/world/activation/WorldBounds.h"

#include <algorithm>
#include <cmath>

namespace grumbold {

namespace {

engine::Camera* CameraOf(const engine::Object* o) { return o ? o->GetComponent<engine::Camera>() : nullptr; }

// Reads the active pack, level and challenge flag from the progress, so these must be set before
// the background is built.
void ApplyRaceColours(engine::Material& material) {
    auto& progress = ProgressManager::instance();
    CollorForParallax::instance().Apply(material, progress.levels().activePack, progress.levels().activeLevel,
                                        progress.settings().chalengesStart);
}

}  // namespace

engine::Object* ParallaxSystem::Create(engine::Object* camera, int where) {
    // Both are stored before the template is instantiated, so they are in place when the new
    // object's Build reads them.
    mainCamera = camera;
    location = where >= 1 && where <= 5 ? where : 1;
    if (where != location) engine::Log::Warning("parallax: no location " + std::to_string(where) + ", using 1");
    auto* world = engine::World::Current();
    if (!world || !world->templates().Has("Parallax")) return nullptr;
    return world->templates().Instantiate("Parallax");
}

void ParallaxSystem::Start() {
    Build();
    // With a vertical speed of 0, UpdatePos leaves the layers' height as it is.
    for (auto& part : ParallaxParts) part.Speed.y = 0;
}

void ParallaxSystem::Build() {
    // A second run would add another pair of decor copies, and UpdateOffset handles exactly two.
    if (built_) return;
    built_ = true;
    const auto& sprites = engine::SpriteCatalogue::Shared();
    int order = 0;
    for (std::size_t j = 0; j < ParallaxParts.size(); ++j) {
        auto* layer = ParallaxParts[j].Parallax.Get();
        if (!layer) continue;
        const std::string& texture = layer->material().mainTexture;
        // The last character of the designed texture's name picks the picture: a name ending in 3
        // becomes world_2_3 in location 2. The empty test matters because size() - 1 would wrap
        // round.
        const std::string s = texture.empty() ? "" : texture.substr(texture.size() - 1);
        const std::string resource = "world_" + std::to_string(location) + "_" + s;
        // A layer with no picture for this location is switched off and uses up no sorting order.
        if (s.empty() || !sprites.Has(resource)) {
            layer->gameObject().SetActive(false);
            continue;
        }
        layer->material().mainTexture = resource;
        layer->SetSprite(resource);
        layer->SetSortingLayerName("Parallax");
        layer->sortingOrder = order--;
        ApplyRaceColours(layer->material());
    }
    if (auto* planet = Planet.Get()) {
        planet->SetSortingLayerName("Parallax");
        // The shown layers count down from 0, so the first four take 0 to -3 and the planet comes
        // next.
        planet->sortingOrder = -4;
        ApplyRaceColours(planet->material());
        planet->gameObject().SetActive(location == 5);
    }
    if (auto* camera = mainCamera.Get()) {
        // Placed on the camera before being attached to it, so the background starts centred on
        // the view.
        gameObject().SetPosition(camera->position());
        gameObject().SetParent(camera, true);
        // The first step is measured from here, not from the world's origin.
        lastPosition = camera->position();
    }
    Resize();
    FitToCamera();
    AddDecorCopies();
}

void ParallaxSystem::AddDecorCopies() {
    const std::string name = "decor_" + std::to_string(location);
    // The decor hangs beside the second layer, under the same parent, so it needs at least two
    // layers.
    if (!world().templates().Has(name) || ParallaxParts.size() < 2) return;
    auto* second = ParallaxParts[1].Parallax.Get();
    engine::Object* parent = second ? second->gameObject().parent() : &gameObject();
    for (int k = 0; k < 2; ++k) {
        DecorPart part;
        engine::Object* copy = world().templates().Instantiate(name, {}, 0, parent);
        if (!copy) return;
        part.Decor = copy;
        copy->SetLocalPosition({0, 0});
        for (auto* r : copy->GetComponentsInChildren<engine::SpriteRenderer>()) {
            engine::Bounds local;
            if (!r->LocalBounds(local)) continue;
            const float lx = r->gameObject().localPosition().x;
            // As used here, distanceLeft is the reach from the copy's origin to its right edge and
            // distanceRight the reach to its left edge.
            part.distanceLeft = std::max(part.distanceLeft, lx + local.max.x);
            part.distanceRight = std::min(part.distanceRight, lx + local.min.x);
        }
        LocationComponent.push_back(part);
    }
    // The second copy's left edge touches the first copy's right edge.
    auto& a = LocationComponent[0];
    auto& b = LocationComponent[1];
    const engine::Vec2 at = a.Decor->localPosition();
    // With edges at 6 and -4 and the first copy at 0, the second goes to 0 + 6 + 4 = 10, which
    // puts its left edge at 6.
    b.Decor->SetLocalPosition({at.x + a.distanceLeft - b.distanceRight, at.y});
}

void ParallaxSystem::Resize() {
    // Only the sorting layer is set again here; sizes come from FitToCamera.
    for (auto& part : ParallaxParts)
        if (auto* r = part.Parallax.Get()) r->SetSortingLayerName("Parallax");
}

// Half the view's width in the background's own units, where half the view's height is 1: an
// aspect of 1.5 gives 1.5. The floor of 0.1 keeps the layers from shrinking to no width.
float ParallaxSystem::HalfWidth() const {
    const engine::Camera* cam = CameraOf(mainCamera.Get());
    return cam ? std::max(0.1f, cam->aspect()) : 1.0f;
}

void ParallaxSystem::FitToCamera() {
    const engine::Camera* cam = CameraOf(mainCamera.Get());
    if (!cam) return;
    const float size = cam->orthographicSize;
    // Scaling by the camera's size makes the background follow a zoom without new positions for
    // its children.
    gameObject().SetLocalScale({size, size});
    const float half = HalfWidth();
    for (auto& part : ParallaxParts) {
        auto* r = part.Parallax.Get();
        if (!r) continue;
        // The layer spans the view; its texture repeats once per view height.
        r->SetSize({2 * half, r->size().y});
        // A half width of 1.5 makes the layer 3 wide; at a height of 2 its texture repeats 1.5
        // times. The floor guards against a height of 0.
        r->material().mainTextureScale.x = r->size().x / std::max(0.01f, r->size().y);
    }
}

void ParallaxSystem::LateUpdate() {
    engine::Object* camera = mainCamera.Get();
    if (!camera || !built_) return;
    const engine::Vec2 at = camera->position();
    speedX = at.x - lastPosition.x;
    speedY = at.y - lastPosition.y;
    // Stored as soon as the move is measured, so each move counts once.
    lastPosition = at;
    FitToCamera();
    // A camera standing still counts as moving right.
    UpdateOffset(speedX >= 0);
    UpdatePos();
}

void ParallaxSystem::UpdateOffset(bool movedRight) {
    for (std::size_t j = 0; j < ParallaxParts.size(); ++j) {
        auto* r = ParallaxParts[j].Parallax.Get();
        if (!r) {
            // Erasing shifts the list, so the pass ends here and goes on with the next frame.
            ParallaxParts.erase(ParallaxParts.begin() + static_cast<std::ptrdiff_t>(j));
            return;
        }
        auto& m = r->material();
        m.mainTextureOffset = {ScrollOffset(m.mainTextureOffset.x, speedX, ParallaxParts[j].Speed.x), 0};
    }
    if (LocationComponent.size() != 2) return;
    const engine::Camera* cam = CameraOf(mainCamera.Get());
    const float scale = cam ? std::max(0.01f, cam->orthographicSize) : 1.0f;
    // The decor lives in the background's units: world steps are scaled down.
    const float step = DecorStep(speedX, DecorSpeed.x) / scale;
    // Both copies move before either is tested, so the edges compared below belong to the same
    // step.
    for (auto& part : LocationComponent)
        if (auto* o = part.Decor.Get()) o->SetLocalPosition(o->localPosition() - engine::Vec2{step, 0});
    const float half = HalfWidth();
    for (std::size_t i = 0; i < 2; ++i) {
        auto* self = LocationComponent[i].Decor.Get();
        auto* other = LocationComponent[1 - i].Decor.Get();
        if (!self || !other) return;
        // DecorCopy takes x, right, left, so distanceLeft fills the right edge and distanceRight
        // the left one. Positions are read afresh on each pass, so the second copy is tested
        // against the first one's place after any leap.
        const DecorCopy me{self->localPosition().x, LocationComponent[i].distanceLeft, LocationComponent[i].distanceRight};
        const DecorCopy them{other->localPosition().x, LocationComponent[1 - i].distanceLeft,
                             LocationComponent[1 - i].distanceRight};
        self->SetLocalPosition({LeapFrog(me, them, -half, half, movedRight), self->localPosition().y});
    }
}

void ParallaxSystem::UpdatePos() {
    for (auto& part : ParallaxParts) {
        auto* r = part.Parallax.Get();
        if (!r) continue;
        engine::Object& o = r->gameObject();
        o.SetLocalPosition(o.localPosition() - engine::Vec2{0, part.Speed.y * speedY});
    }
    for (auto& part : LocationComponent)
        if (auto* o = part.Decor.Get()) o->SetLocalPosition(o->localPosition() - engine::Vec2{0, DecorSpeed.y * speedY});
}

}  // namespace grumbold
