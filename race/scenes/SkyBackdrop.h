#pragma once
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstring>
#include <optional>

namespace engine {
class Camera;
class MeshRenderer;
}

namespace grumbold {

/// The sky behind a race: a gradient filling the view and a far range of
/// hills that drifts slowly as the camera moves. Lives on a child of the
/// camera and keeps to the camera's zoom.
class SkyBackdrop : public engine::Component {
public:
    engine::Color top, bottom, hills;

    void Start() override;
    void LateUpdate() override;

private:
    // What each layer was last laid out from.
    struct Gradient {
        float half;
        engine::Color top, bottom;
    };
    struct Range {
        float half, drift;
        engine::Color hills, bottom;
    };
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    struct Wanted {
        Gradient gradient;
        Range range;
    };
    /// Lays the layers out as last wanted, if they are not yet.
    void LayOut();
    std::optional<Wanted> wanted_;
    bool hooked_ = false;
    std::optional<Gradient> gradientFrom_;
    std::optional<Range> rangeFrom_;
    engine::Handle<engine::Camera> camera_;
    engine::Handle<engine::MeshRenderer> sky_, range_;
};

}  // namespace grumbold
