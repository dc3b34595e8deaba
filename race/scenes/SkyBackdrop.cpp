#include "race/scenes/SkyBackdrop.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cmath>

namespace grumbold {

namespace {

// The backdrop is drawn in units of the camera's half-height.
constexpr float kHalfWidth = 5;      ///< wide enough for any screen shape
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
    engine::Object& self = gameObject();

    auto& sky = AddLayer(self, "Gradient", -100)->mesh();
    sky.vertices = {{-kHalfWidth, 1.1f}, {kHalfWidth, 1.1f}, {-kHalfWidth, -1.1f}, {kHalfWidth, -1.1f}};
    sky.colors = {top, top, bottom, bottom};
    sky.triangles = {0, 2, 1, 1, 2, 3};

    // Three periods of hills: one always covers the view whatever the drift.
    auto* range = AddLayer(self, "Far Hills", -90);
    auto& mesh = range->mesh();
    engine::Color foot = engine::Color::Lerp(hills, bottom, 0.35f);
    const int steps = 120;
    for (int i = 0; i <= steps; ++i) {
        float x = -kRangePeriod * 1.5f + 3 * kRangePeriod * static_cast<float>(i) / steps;
        mesh.vertices.push_back({x, RangeHeight(x)});
        mesh.vertices.push_back({x, -1.1f});
        mesh.colors.push_back(hills);
        mesh.colors.push_back(foot);
    }
    for (int i = 0; i < steps; ++i) {
        int a = 2 * i;
        mesh.triangles.insert(mesh.triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    range_ = &range->gameObject();
    LateUpdate();
}

void SkyBackdrop::LateUpdate() {
    auto* cam = camera_.Get();
    if (!cam) return;
    float size = cam->orthographicSize;
    gameObject().SetLocalScale({size, size});
    if (auto* range = range_.Get()) {
        float shift = std::fmod(cam->gameObject().position().x * kDrift / size, kRangePeriod);
        range->SetLocalPosition({-shift, 0});
    }
}

}  // namespace grumbold
