/*
 * Turns a clip and a time into a pose for each bone in the skeleton's own space. SampleSkeleton
 * starts from the rest poses, adds the interpolated offsets of each timeline, then joins bones to
 * their parents in a single pass that relies on parents standing before children. The name lookups
 * return the first match.
 */
#include "engine/skeleton/SkeletonData.h"

#include <cmath>

namespace engine {

const SkeletonClip* SkeletonData::FindClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

int SkeletonData::FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

BoneKey Interpolate(const std::vector<BoneKey>& keys, float t, float duration, bool loop) {
    if (keys.empty()) return {};
    // In a looping play a time before the first key belongs to the stretch that wraps round from
    // the last key, so it falls through to the end.
    if (t <= keys.front().time && !loop) return keys.front();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const BoneKey& a = keys[i];
        const BoneKey& b = keys[i + 1];
        if (t < a.time || t > b.time) continue;
        const float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0;
        return {t, a.rotation + (b.rotation - a.rotation) * u, Vec2::Lerp(a.offset, b.offset, u)};
    }
    const BoneKey& last = keys.back();
    if (!loop || keys.size() == 1) return last;
    // Past the last key the motion runs back into the first one.
    const BoneKey& first = keys.front();
    // With duration 1 and keys at 0.2 and 0.8 the wrapping stretch is 0.4 long. At t = 0.9, 0.1
    // has passed since the last key (u = 0.25); at t = 0.1 it is 0.3 (u = 0.75).
    const float span = duration - last.time + first.time;
    float since = t >= last.time ? t - last.time : t + duration - last.time;
    const float u = span > 0 ? std::fmin(1.0f, since / span) : 0;
    return {t, last.rotation + (first.rotation - last.rotation) * u, Vec2::Lerp(last.offset, first.offset, u)};
}

}  // namespace

std::vector<BonePose> SampleSkeleton(const SkeletonData& data, const SkeletonClip* clip, float time, bool loop) {
    std::vector<BonePose> local(data.bones.size());
    for (std::size_t i = 0; i < data.bones.size(); ++i) local[i] = {data.bones[i].position, data.bones[i].rotation};
    if (clip) {
        float t = time;
        if (clip->duration > 0) {
            // For a duration of 1, time 2.5 becomes 0.5 when looping and 1 when not; negative
            // times count as 0.
            if (loop) t = std::fmod(std::fmax(0.0f, time), clip->duration);
            else t = std::fmin(std::fmax(0.0f, time), clip->duration);
        }
        for (const BoneTimeline& line : clip->timelines) {
            if (line.bone < 0 || line.bone >= static_cast<int>(local.size())) continue;
            const BoneKey k = Interpolate(line.keys, t, clip->duration, loop);
            // Offsets add to the rest pose, so two timelines for the same bone sum up.
            local[static_cast<std::size_t>(line.bone)].position += k.offset;
            local[static_cast<std::size_t>(line.bone)].rotation += k.rotation;
        }
    }
    std::vector<BonePose> out(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        const int p = data.bones[i].parent;
        // A parent at or after this bone has no entry in out yet, so such a bone is treated as a
        // root.
        if (p < 0 || p >= static_cast<int>(i)) {
            out[i] = local[i];
            continue;
        }
        // The parent's pose already includes its own ancestors, so one step is enough at any
        // depth.
        const BonePose& parent = out[static_cast<std::size_t>(p)];
        out[i] = {parent.position + Rotate(local[i].position, parent.rotation), parent.rotation + local[i].rotation};
    }
    return out;
}

}  // namespace engine
