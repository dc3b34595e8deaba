#pragma once
#include "engine/scene/Component.h"
#include "race/pools/Pool.h"
#include "race/world/objects/LevelObjectSounds.h"

namespace grumbold {

/// A breakable level object: contacts wear its health down; at 0 it breaks
/// into scrap pieces with an effect and a sound, is switched off and
/// reported to the activator, and counts as a crashed obstacle when the
/// player's car touched it at some point. It breaks and counts once.
class ObjectActor : public engine::Component {
public:
    int Health = 1000;  ///< 0 when designed: never breaks
    bool isCrushCheck = false;
    enCollSound CollisionSound = enCollSound::none;
    enCrashSound CrashSound = enCrashSound::none;
    Pool::Scraps scrap = Pool::Scraps::none;
    Pool::Explosion explosion = Pool::Explosion::none;
    float ShadowSize = 0;
    /// Touched by the player's car; stays set.
    bool isMain = false;

    /// A hit of that size without a contact (a rocket, a blast).
    void OnHit(float magnitude, bool isMainHit);
    bool broken() const { return broken_; }
    bool immortal() const { return immortal_; }

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// The relative speed over which a knock by the player's car sounds.
    static constexpr float kSoundingSpeed = 15;

private:
    void CheckHealth(bool hitByMain);
    void Break();

    bool immortal_ = false;
    bool broken_ = false;
    int groundLayer_ = -1;
};

/// The object is (part of) the player's car.
bool IsPlayerCarTag(std::string_view tag);

}  // namespace grumbold
