#pragma once
#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class Physics;
class Rigidbody;

/// Receives a collider's shapes, in the collider object's local space.
/// Shapes are checked before they reach Box2D; a bad one is refused with a
/// log line instead.
class ShapeBuilder {
public:
    virtual ~ShapeBuilder() = default;
    virtual void AddCircle(Vec2 center, float radius) = 0;
    /// Any simple polygon: concave ones or ones with more than 8 vertices are
    /// split into convex pieces.
    virtual void AddPolygon(const std::vector<Vec2>& points) = 0;
    /// Two-sided segments between consecutive points.
    virtual void AddEdges(const std::vector<Vec2>& points) = 0;
    /// A smooth one-sided chain; its solid side faces up (an open chain,
    /// whichever way its points run) or out (a loop).
    virtual void AddChain(const std::vector<Vec2>& points, bool loop) = 0;
    virtual void Refuse(std::string why) = 0;
};

/// A shape on a scene object. It belongs to the nearest Rigidbody up the
/// hierarchy, placed by the object's pose relative to that body's object
/// (scale included), or, with no body above it, to a static body of its own
/// that follows its object. Layer and tag are the object's unless set on the
/// collider. Switching the component off takes the shape out of the world.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    /// Used for the body's mass only when the body asks for automatic mass.
    float density() const { return density_; }
    void SetDensity(float density);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    /// Null means the default material (friction 0.4, bounciness 0).
    const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);
    float friction() const;
    float bounciness() const;

    int layer() const;
    void SetLayer(int layer);
    void UseObjectLayer();
    const std::string& tag() const;
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    void UseObjectTag() { tag_.reset(); }
    bool CompareTag(std::string_view tag) const { return this->tag() == tag; }

    /// The body the shape is attached to (null for a body-less collider).
    Rigidbody* attachedRigidbody() const;
    bool IsTouching(const Collider& other) const;
    bool IsTouchingLayers(LayerMask mask = kAllLayers) const;
    bool OverlapPoint(Vec2 worldPoint) const;

    struct Bounds {
        Vec2 min, max;
        Vec2 center() const { return (min + max) * 0.5f; }
        Vec2 size() const { return max - min; }
    };
    /// World bounding box of the simulated shape; zero size when there is none.
    Bounds bounds() const;

    /// The shape was refused (see the log); it takes no part in the world.
    bool refused() const { return !refusal_.empty(); }
    const std::string& refusal() const { return refusal_; }
    /// Simulated right now (built, switched on, not refused).
    bool simulated() const { return !fixtures_.empty(); }

    /// "circle", "box", "polygon", "edge", "chain": for log lines.
    virtual const char* kind() const = 0;

protected:
    virtual void MakeShapes(ShapeBuilder& out) const = 0;
    /// Subclasses call this when their shape changes: it is rebuilt before
    /// the next step or query.
    void ShapeChanged();

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class Physics;
    friend class Rigidbody;

    bool Attach();
    /// Builds, rebuilds or moves the shape as its object, body, layer and
    /// material require. Returns the body whose mass needs refreshing, if any.
    Rigidbody* Sync(std::uint64_t bodiesEpoch);
    Rigidbody* Build();
    void SyncLayerAndMaterial();
    void DestroyShapes(bool refreshMass);
    void ApplyMaterial();
    std::string Describe() const;

    Physics* physics_ = nullptr;
    bool trigger_ = false;
    float density_ = 1;
    Vec2 offset_{};
    std::shared_ptr<PhysicsMaterial> material_;
    std::optional<int> layer_;
    std::optional<std::string> tag_;

    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // static body of a body-less collider
    Handle<Rigidbody> body_;
    bool hasBody_ = false;
    bool dirty_ = true;
    std::uint64_t epoch_ = 0;
    std::uint64_t seenVersion_ = 0;  // the object's transformVersion at the last full check
    std::uint64_t builtVersion_ = 0;
    Vec2 builtScale_{1, 1};
    int builtLayer_ = 0;
    const PhysicsMaterial* builtMaterial_ = nullptr;
    std::uint32_t builtMaterialVersion_ = 0;
    std::string refusal_;
    int activeIndex_ = -1;
};

class CircleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    const char* kind() const override { return "circle"; }

protected:
    void MakeShapes(ShapeBuilder& out) const override { out.AddCircle(offset(), radius_); }

private:
    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; ShapeChanged(); }
    const char* kind() const override { return "box"; }

protected:
    void MakeShapes(ShapeBuilder& out) const override;

private:
    Vec2 size_{1, 1};
};

/// Any simple polygon; split into convex pieces as Box2D needs.
class PolygonCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); ShapeChanged(); }
    const char* kind() const override { return "polygon"; }

protected:
    void MakeShapes(ShapeBuilder& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

/// A line of two-sided segments.
class EdgeCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); ShapeChanged(); }
    const char* kind() const override { return "edge"; }

protected:
    void MakeShapes(ShapeBuilder& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

/// A smooth one-sided line for terrain: its solid side faces up whichever way
/// its points run (or out, for a loop); things below an open chain pass up
/// through it.
class ChainCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points, bool loop = false) {
        points_ = std::move(points);
        loop_ = loop;
        ShapeChanged();
    }
    bool loop() const { return loop_; }
    const char* kind() const override { return "chain"; }

protected:
    void MakeShapes(ShapeBuilder& out) const override;

private:
    std::vector<Vec2> points_;
    bool loop_ = false;
};

}  // namespace engine
