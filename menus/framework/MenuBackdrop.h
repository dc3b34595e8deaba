#pragma once
#include "engine/render/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class World;
}

/// The sky and the two hill layers behind the menu screens, kept filling the
/// main camera's view at every screen size and shape: the sky covers the
/// view, the layers span its width, and under each hill layer a fill in the
/// colour its art ends with carries it down to the view's bottom edge, so
/// no sky shows under the hills and the art keeps its proportions.
class MenuBackdrop : public engine::Component {
public:
    /// Top edges of the hill layers above the view's centre, and their
    /// height, in world units.
    float farTop = 3.1f;
    float nearTop = 1.7f;
    float layerHeight = 5;
    /// The layers' width never drops below this (the art's own proportions).
    float minWidth = 16;

    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::SpriteRenderer> sky, far, near, farFill, nearFill;

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

/// The main camera with the backdrop under it; returns the backdrop.
MenuBackdrop* BuildMenuBackdrop(engine::World& w);
