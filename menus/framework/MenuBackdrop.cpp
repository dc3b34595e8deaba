/*
 * Lays out the sky, two hill layers and their fills from the camera's current view.
 * BuildMenuBackdrop creates the camera and sprites and hands them to the component, whose Fit then
 * repeats after every frame's updates, so a changed view is followed without any notification.
 */
#include "menus/framework/MenuBackdrop.h"

#include "engine/scene/World.h"

#include <algorithm>

void MenuBackdrop::Fit() {
    auto* cam = camera.Get();
    if (!cam) return;
    const engine::Bounds view = cam->WorldBounds();
    const float width = std::max(minWidth, view.size().x);
    const float centreX = view.center().x, centreY = view.center().y;
    auto place = [&](engine::SpriteRenderer* r, float bottom, float top) {
        if (!r) return;
        r->gameObject().SetPosition({centreX, (bottom + top) / 2});
        // A view that ends above a hill layer's bottom would give its fill a negative height; it
        // becomes zero instead.
        r->SetSize({width, std::max(0.0f, top - bottom)});
    };
    // The fills reach a little into their layer: the same colour, no seam.
    constexpr float kOverlap = 0.05f;
    place(sky.Get(), view.min.y, view.max.y);
    // With the centre at 0 and the default sizes, the far hills span -1.9 to 3.1; for a view
    // bottom of -3.6 their fill runs from there to -1.85.
    place(far.Get(), centreY + farTop - layerHeight, centreY + farTop);
    place(farFill.Get(), view.min.y, centreY + farTop - layerHeight + kOverlap);
    place(near.Get(), centreY + nearTop - layerHeight, centreY + nearTop);
    place(nearFill.Get(), view.min.y, centreY + nearTop - layerHeight + kOverlap);
}

MenuBackdrop* BuildMenuBackdrop(engine::World& w) {
    auto* camObj = w.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = 3.6f;
    // Each fill shares its hill layer's sorting order, so the far fill stays behind the near
    // hills.
    auto layer = [&](const char* name, const char* sprite, int order, engine::Color tint) {
        auto* r = w.CreateObject(name)->AddComponent<engine::SpriteRenderer>(sprite);
        r->sortingOrder = order;
        r->color = tint;
        return r;
    };
    const engine::Color white = engine::Color::White();
    auto* backdrop = w.CreateObject("backdrop")->AddComponent<MenuBackdrop>();
    backdrop->camera = cam;
    backdrop->sky = layer("sky", "sky", -3, white);
    backdrop->far = layer("hills_far", "hills_far", -2, white);
    backdrop->near = layer("hills_near", "hills_near", -1, white);
    // The bottom colours of the two hills' gradients (data/sprites/world.xml).
    backdrop->farFill = layer("hills_far fill", "white", -2, engine::Color::Bytes(0x6d, 0x9c, 0x8a));
    backdrop->nearFill = layer("hills_near fill", "white", -1, engine::Color::Bytes(0x3f, 0x7d, 0x36));
    backdrop->Fit();
    return backdrop;
}
