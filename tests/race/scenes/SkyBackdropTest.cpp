// The sky behind a race follows its camera and its colours: after any run of
// changes its layers are what a sky made afresh for the camera as it now
// stands would show.
#include "race/scenes/SkyBackdrop.h"

#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Color;
using grumbold::SkyBackdrop;

// A camera with a sky created under it. The pointers own nothing, as the objects belong to the
// world. Given another Sky, the new one takes over its camera position, zoom, aspect and three
// colours; an input left out here would make the two skies differ for no fault of the backdrop.
struct Sky {
    engine::Object* camera = nullptr;
    engine::Camera* cam = nullptr;
    SkyBackdrop* sky = nullptr;
    Sky(engine::World& world, const Sky* like = nullptr) {
        camera = world.CreateObject("camera");
        cam = camera->AddComponent<engine::Camera>();
        sky = world.CreateObject("Sky", camera)->AddComponent<SkyBackdrop>();
        sky->top = Color(0.2f, 0.4f, 0.9f);
        sky->bottom = Color(0.8f, 0.9f, 1.0f);
        sky->hills = Color(0.3f, 0.5f, 0.4f);
        if (like) {
            camera->SetPosition(like->camera->position());
            cam->orthographicSize = like->cam->orthographicSize;
            cam->aspectOverride = like->cam->aspectOverride;
            sky->top = like->sky->top;
            sky->bottom = like->sky->bottom;
            sky->hills = like->sky->hills;
        }
    }
    // The name must be that of a child of the sky with a MeshRenderer, since the lookup is
    // dereferenced at once.
    const engine::Mesh& Layer(const char* name) const {
        return sky->gameObject().FindChild(name)->GetComponent<engine::MeshRenderer>()->mesh();
    }
};

// Compares raw bytes, so there is no tolerance and even 0 and -0 differ. T must be plain data
// without padding. The empty check keeps memcmp from being handed a null pointer.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void ExpectSameLayers(const Sky& got, const Sky& fresh) {
    for (const char* layer : {"Gradient", "Far Hills"}) {
        SCOPED_TRACE(layer);
        const engine::Mesh& a = got.Layer(layer);
        const engine::Mesh& b = fresh.Layer(layer);
        // Two empty meshes would compare equal, so the fresh one must have something in it. A
        // failure here leaves this helper only, and the later steps still run.
        ASSERT_FALSE(b.vertices.empty());
        EXPECT_TRUE(SameBits(a.vertices, b.vertices));
        EXPECT_TRUE(SameBits(a.colors, b.colors));
        EXPECT_TRUE(SameBits(a.uv, b.uv));
        EXPECT_EQ(a.triangles, b.triangles);
    }
}

TEST(SkyBackdrop, AfterEveryChangeItsLayersAreThoseOfASkyMadeAfreshForTheCameraAsItStands) {
    engine::World world;
    Sky sky(world);
    world.RunFrame(1.0 / 60);
    struct Step {
        const char* name;
        std::function<void(Sky&)> change;
    };
    // The steps pile up on one long-lived sky, so their order matters: "moved up only" keeps x at
    // 37.5 and changes y from 2 to 9, and "moved back" still has the zoom, aspect and colours set
    // before it.
    const Step steps[] = {
        {"nothing changed", [](Sky&) {}},
        {"the camera moved along", [](Sky& s) { s.camera->SetPosition({37.5f, 2}); }},
        {"the camera moved up only", [](Sky& s) { s.camera->SetPosition({37.5f, 9}); }},
        {"the camera zoomed out", [](Sky& s) { s.cam->orthographicSize = 8; }},
        {"the view got wider", [](Sky& s) { s.cam->aspectOverride = 2.4f; }},
        {"the view got narrow", [](Sky& s) { s.cam->aspectOverride = 0.5f; }},
        {"a new sky top", [](Sky& s) { s.sky->top = Color(1, 0.5f, 0); }},
        {"a new sky bottom", [](Sky& s) { s.sky->bottom = Color(0, 0, 0.2f); }},
        {"new hills", [](Sky& s) { s.sky->hills = Color(0.1f, 0.1f, 0.1f, 0.5f); }},
        {"moved back", [](Sky& s) { s.camera->SetPosition({0, 0}); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(sky);
        world.RunFrame(1.0 / 60);
        // Made after the change, so it copies the state the old sky has just been updated to. The
        // next frame runs both skies.
        Sky fresh(world, &sky);
        world.RunFrame(1.0 / 60);
        ExpectSameLayers(sky, fresh);
        // Each step's fresh camera goes before the next step, so comparison skies don't gather in
        // the world.
        world.DestroyImmediate(fresh.camera);
    }
}

}  // namespace
