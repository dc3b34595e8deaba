#pragma once
#include "engine/math/Vec2.h"

#include <array>
#include <string>
#include <vector>

namespace grumbold {

/// The shape of one player car: where its parts sit and how its body is
/// cut, in world units with the car's origin at the middle of its chassis
/// (the car faces +x). Its sprites follow the names "<stem>_body<L>.<D>",
/// "<stem>_wheel<L>.<S>", "<stem>_ram<slot><level><D>",
/// "<stem>_decal<group>.<n>.<D>", "<stem>_engine<L>.<D>", "<stem>_turbo<L>",
/// "<stem>_absorber<L>" and "<stem>_weapon<L>" (data/sprites/cars_<stem>.xml).
struct PlayerCarDesign {
    int number = 0;
    std::string stem;            ///< "monstro"
    float wheelRadius = 0.8f;
    engine::Vec2 rearWheel, frontWheel;
    /// The collision outline of the body: one convex polygon of at most eight
    /// corners, counter-clockwise, so that a hit is one contact however it lands.
    std::vector<engine::Vec2> hull;
    /// The body's balance point, below the outline's centre so the car sits low.
    engine::Vec2 centerOfMass;
    engine::Vec2 bodySpriteOffset;
    /// Where each ram sits and the size of its box: slot 0 front, 1 roof, 2 rear, 3 underside.
    std::array<engine::Vec2, 4> ramAt, ramSize;
    engine::Vec2 engineAt, turboAt, exhaustAt, absorbersAt, weaponAt, decalAt, pilotAt;
    /// Pull of gravity on the car's bodies, and the air's drag on its body:
    /// the car's weight on the road and how long a turbo's speed lasts.
    float gravityScale = 2;
    float drag = 0.1f;
    /// Cars 2 and 3 are fixed builds: their templates wear the top parts.
    int templateLevel = 0;
};

/// The five player cars in car-number order.
const std::vector<PlayerCarDesign>& PlayerCarDesigns();

}  // namespace grumbold
