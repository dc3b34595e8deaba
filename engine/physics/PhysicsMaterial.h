#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Friction and bounciness shared by many colliders. A change takes effect
/// at the next physics step on every collider that uses the material,
/// contacts already touching included. Two touching materials combine as
/// sqrt(f1 * f2) for friction and max(b1, b2) for bounciness.
class PhysicsMaterial {
public:
    static constexpr float kDefaultFriction = 0.4f;

    explicit PhysicsMaterial(std::string name = "", float friction = kDefaultFriction, float bounciness = 0)
        : name_(std::move(name)), friction_(friction), bounciness_(bounciness) {}

    static std::shared_ptr<PhysicsMaterial> Create(std::string name, float friction = kDefaultFriction,
                                                   float bounciness = 0) {
        return std::make_shared<PhysicsMaterial>(std::move(name), friction, bounciness);
    }

    const std::string& name() const { return name_; }
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    void SetFriction(float f) {
        if (f != friction_) { friction_ = f; Changed(); }
    }
    void SetBounciness(float b) {
        if (b != bounciness_) { bounciness_ = b; Changed(); }
    }
    /// Grows on every change; colliders compare it when a step looks at them.
    std::uint32_t version() const { return version_; }
    /// Grows whenever any material changes: while it stays the same, no
    /// collider's friction or bounciness needs a look.
    static std::uint64_t changeCount() { return changes_; }

private:
    void Changed() {
        ++version_;
        ++changes_;
    }

    inline static std::uint64_t changes_ = 0;
    std::string name_;
    float friction_;
    float bounciness_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
