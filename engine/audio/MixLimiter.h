#pragma once
#include <cstddef>

namespace engine {

/// The last stage of the sound device's mix: sounds that start together add
/// up past full scale, and a device clips them. Below `threshold` the mix
/// passes unchanged, so a sound heard alone keeps its level; above it the
/// whole mix is turned down (every channel alike) so that its peaks bend
/// softly towards `ceiling` and never pass it, and the level comes back
/// over `release` seconds once the loud part is over.
struct MixLimiter {
    /// The shipped sounds peak at 0.89 of full scale (tools/synth/dsp.py),
    /// but resampled to the device's rate the noisy ones peak higher between
    /// their samples (up to 1.06): most pass untouched, and the few that
    /// would clip alone lose a little of their peak.
    float threshold = 0.95f;
    float ceiling = 0.99f;
    /// The loudest peak is held this long before the level comes back, so
    /// a low note's cycles are not turned up and down one by one.
    float hold = 0.01f;
    float release = 0.15f;

    /// Limits interleaved float samples (full scale 1) in place; the state
    /// carries over from one buffer to the next.
    void Process(float* samples, std::size_t frames, int channels, int sampleRate);

    /// The level of a mix whose peak is `peak`: unchanged up to the
    /// threshold, then bending towards the ceiling.
    float Shaped(float peak) const;

private:
    float envelope_ = 0;
    std::size_t holdLeft_ = 0;
};

}  // namespace engine
