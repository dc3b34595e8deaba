#pragma once
#include "engine/render/Affine2D.h"
#include "engine/render/renderers/Material.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Camera;
class Graphics;
class RenderSystem;

/// An axis-aligned box in world units.
struct Bounds {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Overlaps(const Bounds& o) const { return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y; }
    void Encapsulate(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

/// A renderer's own box, worked out once per change of what it draws
/// rather than every time it is asked.
class CachedBounds {
public:
    void MarkStale() { stale_ = true; }
    /// `measure(Bounds&)` runs only when the box is stale.
    template <class Measure>
    bool Get(Bounds& out, Measure&& measure) {
        if (stale_) {
            some_ = measure(box_);
            stale_ = false;
        }
        out = box_;
        return some_;
    }

private:
    Bounds box_{};
    bool some_ = false;
    bool stale_ = true;
};

/// What a renderer needs to draw itself for one camera.
struct RenderContext {
    Graphics& graphics;
    const Camera& camera;
    Affine2D worldToScreen;    ///< world units to screen pixels (y down)
    Affine2D objectToWorld;    ///< the renderer's object, interpolated between physics steps
    float pixelsPerUnit = 1;   ///< screen pixels per world unit
    Affine2D objectToScreen() const { return worldToScreen * objectToWorld; }
};

/// Base of everything drawn in the world: sorting layer and order, a
/// material, visibility. Switching the component off hides it.
class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingOrder = 0;

    /// The renderer's own material (made on first use). Renderers given the
    /// same shared material see each other's changes.
    Material& material();
    std::shared_ptr<Material> sharedMaterial() { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    /// Seen by some camera at the last drawn or checked frame. The first
    /// question measures the renderer at once; from then on every frame's
    /// visibility pass keeps the answer, drawn or not.
    bool isVisible() const;

    /// The area covered in the object's own space; false when there is nothing to draw.
    virtual bool LocalBounds(Bounds& out) const = 0;
    virtual void Draw(const RenderContext& ctx) = 0;

    /// The sorting layer's place, back to front.
    int sortingLayerIndex() const;

    ~Renderer() override;

protected:
    /// For a renderer whose own box changes only through calls that say so
    /// (BoundsChanged) and through the sprite catalogue: the visibility pass
    /// then measures it again only after such a change.
    void NotifiesBounds() { boundsNotified_ = true; }
    void BoundsChanged() { ++boundsVersion_; }

    /// A renderer switched on joins its world's visibility pass, one
    /// switched off leaves it, so the pass costs what is switched on.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class RenderSystem;
    static std::uint64_t NextSerial();
    RenderSystem* trackedBy_ = nullptr;  // the system whose pass holds it
    // Renderers are made and join their world in the same order, the order
    // of the world's lookups by type.
    std::uint64_t serial_ = NextSerial();
    std::string sortingLayerName_ = "Default";
    mutable int layerIndex_ = -1;
    std::shared_ptr<Material> material_;
    bool visible_ = false;
    mutable bool visibilityAsked_ = false;
    // Whether a component of its object listens to its visibility, as of
    // the object's components and the world's listeners then.
    bool listenersKnown_ = false, hasListener_ = false;
    std::uint64_t listenersComponents_ = 0, listenersStamp_ = 0;
    bool boundsNotified_ = false;
    std::uint64_t boundsVersion_ = 1;
    // The own box as last measured, while boundsNotified_: its version and the catalogue's loads then.
    bool localKnown_ = false, localSome_ = false;
    std::uint64_t localVersion_ = 0, localLoads_ = 0;
    Bounds local_{};
    // The world box as last worked out: its own box and the object's matrix then.
    bool worldBoundsKnown_ = false;
    bool worldBoundsStill_ = false;  // the object's matrix moves only when told to
    std::uint64_t worldBoundsPoseStamp_ = 0, worldBoundsVersion_ = 0;
    std::uint64_t worldBoundsMatrix_ = 0;
    Bounds worldBoundsLocal_{};
    Bounds worldBounds_{};
};

}  // namespace engine
