#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Plays clips of a skeleton on its bones. Each bone is a child object of
/// this one (found by the bone's name when the skeleton is set); every
/// frame the playing tracks pose them in this object's space, later tracks
/// over earlier ones. While a SkeletonBonePhysics on this object is enabled
/// the bones are left alone: they follow their bodies instead.
class SkeletonAnimation : public Component {
public:
    struct TrackEntry {
        std::string name;
        const SkeletonClip* clip = nullptr;
        bool loop = false;
        float time = 0;
    };

    void SetSkeleton(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* skeleton() const { return data_.get(); }

    /// Plays the named clip on a track from its start. An unknown name
    /// empties the track, logs once per name and returns false.
    bool SetAnimation(int track, const std::string& name, bool loop);
    void ClearTracks();
    /// The track's entry, or null when it plays nothing.
    const TrackEntry* GetCurrent(int track) const;

    /// The bone's object, or null.
    Object* BoneObject(int bone) const;
    /// Poses the bones at the tracks' current times.
    void ApplyPose();

    void Update() override;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Handle<Object>> bones_;
    std::vector<TrackEntry> tracks_;
    std::vector<std::string> warned_;
};

/// While enabled, the bones of the object's skeleton follow their physics
/// bodies (a ragdoll); while disabled, the animation drives them.
class SkeletonBonePhysics : public Component {};

}  // namespace engine
