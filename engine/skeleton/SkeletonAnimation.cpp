/*
 * Plays clips by advancing a time on each track and writing the sampled pose onto child objects,
 * one per bone. SetSkeleton has to come first: it fills the handles that ApplyPose indexes by bone
 * number, and it empties the tracks because their clip pointers lead into the data being replaced.
 * Update then moves the times on and poses the bones once for all tracks.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

void SkeletonAnimation::SetSkeleton(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    bones_.clear();
    tracks_.clear();
    if (!data_) return;
    for (const BoneData& bone : data_->bones) {
        Object* found = nullptr;
        for (Object* child : gameObject().children())
            if (child->name() == bone.name) found = child;
        // A bone with no matching child still takes a slot, so bones_[i] stays bone i of the data;
        // ApplyPose skips the null.
        bones_.emplace_back(found);
    }
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) return false;
    // Starting track 2 first leaves tracks 0 and 1 as entries with a null clip, which the loops
    // pass over.
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    TrackEntry& entry = tracks_[static_cast<std::size_t>(track)];
    const SkeletonClip* clip = data_ ? data_->FindClip(name) : nullptr;
    if (!clip) {
        entry = {};
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            Log::Warning("skeleton on \"" + gameObject().name() + "\": no animation \"" + name + "\"");
        }
        return false;
    }
    // Posing at time 0 right away keeps the old pose from lasting until the next Update.
    entry = {name, clip, loop, 0};
    ApplyPose();
    return true;
}

void SkeletonAnimation::ClearTracks() { tracks_.clear(); }

const SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    const TrackEntry& entry = tracks_[static_cast<std::size_t>(track)];
    return entry.clip ? &entry : nullptr;
}

Object* SkeletonAnimation::BoneObject(int bone) const {
    if (bone < 0 || static_cast<std::size_t>(bone) >= bones_.size()) return nullptr;
    return bones_[static_cast<std::size_t>(bone)].Get();
}

void SkeletonAnimation::ApplyPose() {
    if (!data_) return;
    if (auto* physics = GetComponent<SkeletonBonePhysics>(); physics && physics->enabled()) return;
    // Each sample covers every bone, with rest poses where the clip has no timeline, so the last
    // track with a clip decides the whole pose.
    for (const TrackEntry& entry : tracks_) {
        if (!entry.clip) continue;
        const std::vector<BonePose> poses = SampleSkeleton(*data_, entry.clip, entry.time, entry.loop);
        for (std::size_t i = 0; i < poses.size(); ++i) {
            Object* bone = bones_[i].Get();
            if (!bone) continue;
            bone->SetLocalPosition(poses[i].position);
            bone->SetLocalRotation(poses[i].rotation);
        }
    }
}

void SkeletonAnimation::Update() {
    bool playing = false;
    const float dt = static_cast<float>(world().time().deltaTime);
    for (TrackEntry& entry : tracks_) {
        if (!entry.clip) continue;
        // The time is never wrapped here, since SampleSkeleton wraps or clamps it, and it runs on
        // even while bone physics holds the pose back.
        entry.time += dt;
        playing = true;
    }
    if (playing) ApplyPose();
}

}  // namespace engine
