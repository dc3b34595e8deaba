/*
 * Holds the measurements of the five player cars as plain data, one function per car, each
 * starting from the struct's defaults and overriding what differs. Positions are all relative to
 * the chassis origin, even for parts that are later hung under the body sprite. PlayerCarDesigns
 * gathers the results once, in an order where a car's index equals its number.
 */
#include "vehicles/templates/PlayerCarDesign.h"

namespace grumbold {

namespace {

using V = engine::Vec2;

PlayerCarDesign Monstro() {
    // A classic monster truck: huge wheels, a pickup body riding high above them.
    PlayerCarDesign d;
    d.number = 0;
    d.stem = "monstro";
    // The wheel's bottom is at -0.85 - 0.95 = -1.8, so the hull's lower edge at 0.6 rides 2.4
    // above the road. A new radius or axle height changes that clearance.
    d.wheelRadius = 0.95f;
    d.rearWheel = {-1.6f, -0.85f};
    d.frontWheel = {1.6f, -0.85f};
    // Runs from the lower rear corner along the bottom to the nose, then back over the roof. A
    // moved corner must still give a left turn at every point, or the outline stops being convex.
    d.hull = {{-2.35f, 0.6f}, {2.4f, 0.6f}, {2.4f, 1.3f}, {1.1f, 2.05f}, {-0.5f, 2.05f}, {-2.35f, 1.3f}};
    // Lower than even the hull's bottom edge at 0.6, which helps the car resist tipping over.
    d.centerOfMass = {0.0f, 0.35f};
    d.bodySpriteOffset = {0, 1.2f};
    // Naming V for each element lets one pair of braces fill the std::array; bare inner braces
    // would be taken for the array's own storage and fail to compile.
    d.ramAt = {V{2.65f, 0.75f}, V{0.3f, 2.2f}, V{-2.6f, 0.8f}, V{0.0f, 0.35f}};
    // Sizes are paired with ramAt by slot. The front box, 0.4 wide around x 2.65, spans 2.45 to
    // 2.85 and so starts just ahead of the nose at 2.4.
    d.ramSize = {V{0.4f, 0.7f}, V{1.2f, 0.25f}, V{0.35f, 0.6f}, V{1.0f, 0.2f}};
    d.engineAt = {1.85f, 1.45f};
    d.turboAt = {-0.85f, 1.75f};
    d.exhaustAt = {-0.95f, 2.35f};
    d.absorbersAt = {0, 0.1f};
    d.weaponAt = {-1.6f, 1.5f};
    d.decalAt = {0.2f, 0.85f};
    d.pilotAt = {0.3f, 1.7f};
    return d;
}

PlayerCarDesign Predator() {
    // A long, low muscle racer on smaller wheels.
    PlayerCarDesign d;
    d.number = 1;
    d.stem = "predator";
    d.wheelRadius = 0.78f;
    // Axles 3.5 apart against the first truck's 3.2, and a hull edge just 1.93 above the road (0.5
    // + 0.65 + 0.78).
    d.rearWheel = {-1.75f, -0.65f};
    d.frontWheel = {1.75f, -0.65f};
    d.hull = {{-2.75f, 0.5f}, {2.8f, 0.5f}, {2.85f, 0.8f}, {0.45f, 1.45f}, {-0.9f, 1.45f}, {-2.75f, 1.0f}};
    d.centerOfMass = {0.0f, 0.25f};
    d.bodySpriteOffset = {0, 0.7f};
    d.ramAt = {V{3.0f, 0.35f}, V{-0.2f, 1.6f}, V{-2.9f, 0.45f}, V{0.0f, -0.05f}};
    d.ramSize = {V{0.35f, 0.5f}, V{1.1f, 0.2f}, V{0.3f, 0.5f}, V{1.2f, 0.15f}};
    d.engineAt = {1.75f, 0.95f};
    d.turboAt = {-2.45f, 0.7f};
    d.exhaustAt = {-2.95f, 0.25f};
    d.absorbersAt = {0, -0.05f};
    d.weaponAt = {-0.25f, 1.7f};
    d.decalAt = {0.0f, 0.45f};
    d.pilotAt = {-0.2f, 1.1f};
    return d;
}

PlayerCarDesign Alien() {
    // A saucer on two glowing wheels.
    PlayerCarDesign d;
    d.number = 2;
    d.stem = "alien";
    d.wheelRadius = 0.85f;
    d.rearWheel = {-1.55f, -0.75f};
    d.frontWheel = {1.55f, -0.75f};
    // Uses all eight corners allowed, mirrored left to right; another corner would have to replace
    // one of these.
    d.hull = {{-2.5f, 0.6f}, {-1.2f, 0.45f}, {1.2f, 0.45f}, {2.5f, 0.6f}, {2.3f, 0.95f},
              {0.55f, 1.85f}, {-0.55f, 1.85f}, {-2.3f, 0.95f}};
    d.centerOfMass = {0.0f, 0.35f};
    d.bodySpriteOffset = {0, 1.05f};
    d.ramAt = {V{2.75f, 0.7f}, V{0.0f, 2.0f}, V{-2.75f, 0.7f}, V{0.0f, 0.25f}};
    d.ramSize = {V{0.35f, 0.45f}, V{0.8f, 0.25f}, V{0.35f, 0.45f}, V{1.6f, 0.15f}};
    d.engineAt = {1.3f, 0.95f};
    d.turboAt = {-1.9f, 0.65f};
    d.exhaustAt = {-2.6f, 0.55f};
    d.absorbersAt = {0, 0.15f};
    d.weaponAt = {-1.2f, 1.3f};
    d.decalAt = {0.0f, 0.75f};
    d.pilotAt = {0.0f, 1.45f};
    // Selects "alien_body5.0" and the other level 5 sprites, and has the rams and decal shown from
    // the start.
    d.templateLevel = 5;
    return d;
}

PlayerCarDesign Dragon() {
    // A horned hot rod with a dragon's head for a bonnet; it breathes its turbo.
    PlayerCarDesign d;
    d.number = 3;
    d.stem = "dragon";
    d.wheelRadius = 0.88f;
    // The rear axle is 1.7 back and the front one 1.6 ahead, so the balance point at x 0 lies
    // slightly nearer the front wheels.
    d.rearWheel = {-1.7f, -0.75f};
    d.frontWheel = {1.6f, -0.75f};
    d.hull = {{-2.5f, 0.55f}, {2.65f, 0.55f}, {2.7f, 1.05f}, {0.7f, 1.95f}, {-0.6f, 1.95f}, {-2.55f, 1.3f}};
    d.centerOfMass = {0.0f, 0.4f};
    d.bodySpriteOffset = {0, 1.15f};
    d.ramAt = {V{2.95f, 0.8f}, V{0.05f, 2.1f}, V{-2.8f, 0.85f}, V{0.0f, 0.4f}};
    d.ramSize = {V{0.35f, 0.55f}, V{1.1f, 0.25f}, V{0.35f, 0.55f}, V{1.2f, 0.2f}};
    d.engineAt = {1.7f, 1.35f};
    d.turboAt = {-2.2f, 1.45f};
    d.exhaustAt = {-2.8f, 1.5f};
    d.absorbersAt = {0, 0.15f};
    d.weaponAt = {-1.55f, 1.55f};
    d.decalAt = {0.1f, 0.85f};
    d.pilotAt = {0.05f, 1.6f};
    d.templateLevel = 5;
    return d;
}

PlayerCarDesign Defender() {
    // The tournament car: an armoured six-by-six look on two axles, heavy and square.
    PlayerCarDesign d;
    d.number = 4;
    d.stem = "defender";
    d.wheelRadius = 0.92f;
    d.rearWheel = {-1.65f, -0.8f};
    d.frontWheel = {1.7f, -0.8f};
    // Seven corners: the extra one at the front makes a blunter nose before the slope up to the
    // roof at 2.2.
    d.hull = {{-2.55f, 0.55f}, {2.6f, 0.55f}, {2.75f, 1.0f}, {2.3f, 1.45f}, {0.95f, 2.2f},
              {-1.6f, 2.2f}, {-2.6f, 1.75f}};
    d.centerOfMass = {0.0f, 0.4f};
    d.bodySpriteOffset = {0, 1.35f};
    d.ramAt = {V{3.0f, 0.85f}, V{-0.3f, 2.35f}, V{-2.85f, 0.95f}, V{0.0f, 0.4f}};
    d.ramSize = {V{0.4f, 0.75f}, V{1.6f, 0.25f}, V{0.35f, 0.7f}, V{1.3f, 0.2f}};
    d.engineAt = {1.9f, 1.55f};
    d.turboAt = {-2.15f, 2.2f};
    // Sits 0.55 above the turbo. templateLevel is left at 0, so this car starts with basic parts,
    // no rams and no decal.
    d.exhaustAt = {-2.15f, 2.75f};
    d.absorbersAt = {0, 0.15f};
    d.weaponAt = {-0.4f, 2.45f};
    d.decalAt = {-0.4f, 1.15f};
    d.pilotAt = {0.3f, 1.8f};
    return d;
}

}  // namespace

const std::vector<PlayerCarDesign>& PlayerCarDesigns() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Keep the order in step with each car's number.
    static const std::vector<PlayerCarDesign> designs = {Monstro(), Predator(), Alien(), Dragon(), Defender()};
    return designs;
}

}  // namespace grumbold
