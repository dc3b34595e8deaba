#pragma once
#include "engine/math/Vec2.h"

#include <string>
#include <vector>

namespace engine {

/// A bone of a 2D skeleton: its rest pose relative to its parent bone
/// (the skeleton's origin for a root bone). Parents come before children.
struct BoneData {
    std::string name;
    int parent = -1;
    Vec2 position;
    float rotation = 0;  ///< degrees, counter-clockwise
};

/// A bone's offset from its rest pose at one moment of an animation.
struct BoneKey {
    float time = 0;
    float rotation = 0;
    Vec2 offset;
};

/// One bone's keys, in time order within [0, duration).
struct BoneTimeline {
    int bone = 0;
    std::vector<BoneKey> keys;
};

/// A named motion of the skeleton. Keys are interpolated linearly and, in
/// a looping play, the last key runs on into the first at `duration`.
struct SkeletonClip {
    std::string name;
    float duration = 1;
    std::vector<BoneTimeline> timelines;
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SkeletonClip> clips;

    const SkeletonClip* FindClip(const std::string& name) const;
    int FindBone(const std::string& name) const;
};

/// Where a bone is, in the skeleton's own space.
struct BonePose {
    Vec2 position;
    float rotation = 0;
};

/// Every bone's pose `time` seconds into the clip (the rest pose for no
/// clip). A looping play wraps the time; otherwise it holds the end.
std::vector<BonePose> SampleSkeleton(const SkeletonData& data, const SkeletonClip* clip, float time, bool loop);

}  // namespace engine
