#pragma once
// The level gallery windows' failure panel, as the screens over the gallery
// reach it: a video or a log-in that fails shows `fb_ConnectionFailed` when
// the gallery windows are in the loaded scenes, and nothing otherwise.

namespace engine {
class Object;
class World;
}  // namespace engine

/// Implemented by the gallery windows' controller.
class IGalleryConnectionFailed {
public:
    virtual ~IGalleryConnectionFailed() = default;
    /// The panel `fb_ConnectionFailed`, or none.
    virtual engine::Object* ConnectionFailedPanel() = 0;
};

/// Shows the panel of the first gallery windows found, active or not, and
/// traces it open; without any, or with the panel already up, does nothing.
void ShowGalleryConnectionFailed(engine::World& world);
