#pragma once
#include "engine/math/Vec2.h"

#include <array>

namespace engine {

class Collider;
class Object;
class Rigidbody;

/// One point of a contact, in world space.
struct ContactPoint {
    Vec2 point;
    /// From the other collider towards this one (a box resting on the ground
    /// sees (0, 1)).
    Vec2 normal;
    /// Negative while the shapes overlap.
    float separation = 0;
    /// The solver's impulses of the last step (0 on the step a contact begins).
    float normalImpulse = 0;
    float tangentImpulse = 0;
};

/// What a component learns of a contact in OnCollisionEnter/Stay/Exit. The
/// pointers are valid during the call only: keep Handles, not these.
struct Collision {
    Collider* collider = nullptr;        ///< the other collider
    Rigidbody* rigidbody = nullptr;      ///< the other collider's body; null for a body-less collider
    Object* gameObject = nullptr;        ///< the other collider's object
    Collider* thisCollider = nullptr;    ///< the collider of the object being told
    Rigidbody* thisRigidbody = nullptr;
    /// The other body's velocity minus this one's, as the step found them when
    /// the contact began (before the solver pushed them apart) and as they are
    /// after the step for stay and exit.
    Vec2 relativeVelocity;
    /// From the other collider towards this one; zero for exits.
    Vec2 normal;
    /// 0 for exits; 1 or 2 otherwise.
    int contactCount = 0;
    std::array<ContactPoint, 2> contacts{};

    const ContactPoint& GetContact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
};

}  // namespace engine
