#include "race/scenes/SkyBackdrop.h"

#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace grumbold {

namespace {

// The backdrop is drawn in units of the camera's half-height.
constexpr float kRangePeriod = 6;    ///< the hills repeat this often
constexpr float kDrift = 0.04f;      ///< how fast the hills drift against the camera

float RangeHeight(float x) {
    constexpr float kTwoPi = 6.2831853f;
    float t = x / kRangePeriod;
    return -0.25f + 0.16f * std::sin(kTwoPi * t) + 0.08f * std::sin(kTwoPi * 3 * t + 1.3f) +
           0.04f * std::sin(kTwoPi * 7 * t + 0.4f);
}

engine::MeshRenderer* AddLayer(engine::Object& parent, const char* name, int order) {
    engine::Object* o = parent.world().CreateObject(name, &parent);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetSortingLayerName("Parallax");
    r->sortingOrder = order;
    return r;
}

}  // namespace

void SkyBackdrop::Start() {
    camera_ = gameObject().GetComponentInParent<engine::Camera>();
    sky_ = AddLayer(gameObject(), "Gradient", -100);
    range_ = AddLayer(gameObject(), "Far Hills", -90);
    LateUpdate();
}

void SkyBackdrop::LateUpdate() {
    auto* cam = camera_.Get();
    if (!cam) return;
    float size = cam->orthographicSize;
    gameObject().SetLocalScale({size, size});
    // Both layers are laid out to the view's edges: geometry reaching far
    // past the screen would be cut at its edges, and the cuts show. Each is
    // laid out again whenever what it is made from changes, from the view
    // as it stands now; where this frame is not drawn (headless), only once
    // a frame is.
    const float half = std::max(0.1f, cam->aspect());
    wanted_ = Wanted{Gradient{half, top, bottom},
                     Range{half, std::fmod(cam->gameObject().position().x * kDrift / size, kRangePeriod), hills, bottom}};
    auto* render = world().GetSubsystem<engine::RenderSystem>();
    if (render && !hooked_) {
        hooked_ = true;
        render->BeforeDrawing(*this, [this] { LayOut(); });
    }
    if (!render || render->DrawsThisFrame(world())) LayOut();
}

void SkyBackdrop::LayOut() {
    if (!wanted_) return;
    const Wanted want = *wanted_;
    wanted_.reset();
    if (auto* sky = sky_.Get()) {
        const Gradient& now = want.gradient;
        const engine::Mesh& built = std::as_const(*sky).mesh();
        if (!gradientFrom_ || !Same(*gradientFrom_, now) || built.vertices.size() != 4 || built.triangles.size() != 6) {
            const float half = now.half;
            auto& mesh = sky->mesh();
            mesh.vertices = {{-half, 1}, {half, 1}, {-half, -1}, {half, -1}};
            mesh.colors = {now.top, now.top, now.bottom, now.bottom};
            mesh.triangles = {0, 2, 1, 1, 2, 3};
            gradientFrom_ = now;
        }
    }
    if (auto* range = range_.Get()) {
        constexpr int kSteps = 64;
        const Range& now = want.range;
        const engine::Mesh& built = std::as_const(*range).mesh();
        if (!rangeFrom_ || !Same(*rangeFrom_, now) || built.vertices.size() != 2 * (kSteps + 1) ||
            built.colors.size() != built.vertices.size() || !built.uv.empty()) {
            const float half = now.half, drift = now.drift;
            auto& mesh = range->mesh();
            const engine::Color foot = engine::Color::Lerp(now.hills, now.bottom, 0.35f);
            mesh.uv.clear();
            mesh.vertices.resize(2 * (kSteps + 1));
            mesh.colors.resize(2 * (kSteps + 1));
            for (int i = 0; i <= kSteps; ++i) {
                float x = -half + 2 * half * static_cast<float>(i) / kSteps;
                mesh.vertices[2 * i] = {x, RangeHeight(x + drift)};
                mesh.vertices[2 * i + 1] = {x, -1};
                mesh.colors[2 * i] = now.hills;
                mesh.colors[2 * i + 1] = foot;
            }
            if (mesh.triangles.size() != 6 * kSteps) {
                mesh.triangles.clear();
                for (int i = 0; i < kSteps; ++i) {
                    int a = 2 * i;
                    mesh.triangles.insert(mesh.triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
                }
            }
            rangeFrom_ = now;
        }
    }
}

}  // namespace grumbold
