#pragma once
// Internal to engine/physics: conversions between our types and Box2D's.
#include "engine/math/Vec2.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace engine {

class Collider;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
inline std::uintptr_t UserPointer(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace engine
