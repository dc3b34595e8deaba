#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/pools/Pool.h"
#include "race/world/objects/LevelObjectSounds.h"

#include <vector>

namespace engine {
class Collider;
class HingeJoint;
class Rigidbody;
class SkeletonAnimation;
class SkeletonBonePhysics;
}  // namespace engine

namespace grumbold {

class ObjectActor;
class WaypointPath;
class WeaponTriggerComponentDamage;

/// Which walk a zombie plays; the clip is the name in lower case.
enum class ZoombieWalkState { None = 0, walk1 = 1, walk2 = 2, walk3 = 3 };
const char* ZoombieWalkClip(ZoombieWalkState state);

/// A zombie walking to and fro along its path: its bones are kinematic
/// bodies that follow the walk. The player's car running into its trigger
/// turns it into a ragdoll of breakable parts that flies apart; three
/// seconds later it is switched off for good.
class ZoombieControllers : public engine::Component {
public:
    enCollSound CollisionSound = enCollSound::none;
    enCrashSound CrashSound = enCrashSound::none;
    Pool::Scraps scrap = Pool::Scraps::none;
    Pool::Explosion explosion = Pool::Explosion::none;
    int Health = 1000;
    ZoombieWalkState zoombieWalkState = ZoombieWalkState::walk1;
    /// Seconds per run along the path, each way.
    static constexpr float kLegSeconds = 20;

    bool _inited = false;
    bool _isTrigger = false;
    bool IsDisabled = false;
    float timeWaitDisable = 3;
    std::vector<engine::Handle<ObjectActor>> _objectActors;

    void SetOnStart();
    void ElemenDamageEvent(engine::Collider& collider);
    void MovingFollowPath();
    void PlayAnim();
    void CbCompletedWayPointMove();

    /// The bodies, the zombie's own first.
    const std::vector<engine::Handle<engine::Rigidbody>>& bodies() const { return bodies_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void FindParts();

    bool found_ = false;
    engine::Handle<engine::SkeletonAnimation> skeleton_;
    engine::Handle<engine::SkeletonBonePhysics> bonePhysics_;
    std::vector<engine::Handle<engine::Rigidbody>> bodies_;
    engine::Handle<WeaponTriggerComponentDamage> relay_;
    engine::Handle<WaypointPath> path_;
    int subscription_ = 0;
};

}  // namespace grumbold
