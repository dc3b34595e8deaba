/*
 * Assembles a complete spike trap: a static root, a block that slides on a joint against it, and a
 * trigger zone in front. The block starts lowered, and SpikeController later drives it using the
 * anchor and limits set here, so those values and the block's starting place must change together.
 */
#include "race/world/hazards/SpikeTrap.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/world/activation/ObjectGroup.h"
#include "race/world/hazards/SpikeController.h"
#include "race/world/hazards/SpikeTrigger.h"

#include <algorithm>
#include <string>

namespace grumbold {

engine::Object* PlaceSpikeTrap(engine::World& world, engine::Object* parent, engine::Vec2 at, int number) {
    using S = SpikeTrapShape;
    auto* physics = engine::Physics::Of(world);
    engine::Object* root = world.CreateObject("Spikes_" + std::to_string(number), parent);
    root->SetPosition(at);
    // On and off by distance as one: a trap far off neither runs nor sounds.
    root->AddComponent<ObjectGroup>();
    auto* base = root->AddComponent<engine::Rigidbody>();
    base->SetBodyType(engine::BodyType::Static);

    // The block's centre when its top is at kTop. Say the top is 1, the height 2 and the travel 3:
    // the centre is then 0 when raised, and the block starts at -3.
    const float raised = S::kTop - S::kHeight * 0.5f;
    engine::Object* block = world.CreateObject("SpikeBlock", root);
    block->SetLocalPosition({0, raised - S::kTravel});
    if (physics) block->SetLayer(std::max(0, physics->NameToLayer("Spikes")));
    auto* sprite = block->AddComponent<engine::SpriteRenderer>("spikes_block");
    sprite->SetSize({S::kWidth, S::kHeight});
    sprite->SetSortingLayerName("Default");
    auto* body = block->AddComponent<engine::Rigidbody>();
    body->SetMass(1);
    body->SetFreezeRotation(true);
    body->SetSleepingAllowed(false);
    block->AddComponent<engine::BoxCollider>()->SetSize({S::kWidth * 0.94f, S::kHeight * 0.9f});
    auto* slider = block->AddComponent<engine::SliderJoint>();
    slider->SetConnectedBody(base);
    // Otherwise the joint would work out its anchor from the lowered block, while SpikeController
    // measures both ends from the raised place.
    slider->SetAutoConfigureConnectedAnchor(false);
    slider->SetConnectedAnchor({0, raised});
    slider->SetAngle(90);
    slider->SetLimits({0, S::kTravel});
    slider->SetUseLimits(true);
    auto* spikes = block->AddComponent<SpikeController>();
    spikes->slider = slider;
    spikes->speed = 5;  // a rise the eye can follow; it still throws a car
    spikes->SoundType = SpikeController::enSound::game_gate;

    engine::Object* zone = world.CreateObject("SpikeZone", root);
    // Reaching back along the road: a car arriving at speed meets the teeth as they rise.
    zone->SetLocalPosition({-4.5f, 1.7f});
    if (physics) zone->SetLayer(std::max(0, physics->NameToLayer("Ignore Raycast")));
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    // The extra 9 is twice the zone's shift of 4.5, so its right edge lines up with the block's
    // and all the added length lies to the left.
    box->SetSize({S::kWidth + 9.0f, 2.6f});
    zone->AddComponent<SpikeTrigger>()->spike = spikes;
    return root;
}

}  // namespace grumbold
