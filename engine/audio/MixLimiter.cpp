#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

float MixLimiter::Shaped(float peak) const {
    if (peak <= threshold) return peak;
    // Slope 1 where it leaves the threshold, flattening towards the ceiling.
    const float knee = ceiling - threshold;
    return threshold + knee * (1.0f - std::exp(-(peak - threshold) / knee));
}

void MixLimiter::Process(float* samples, std::size_t frames, int channels, int sampleRate) {
    if (channels <= 0 || sampleRate <= 0) return;
    const auto holdFrames = static_cast<std::size_t>(hold * static_cast<float>(sampleRate));
    const float fall = release > 0 ? std::exp(-1.0f / (release * static_cast<float>(sampleRate))) : 0.0f;
    const auto width = static_cast<std::size_t>(channels);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * width;
        float peak = 0;
        for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // The envelope rises at once to any peak, so no sample of the frame
        // can come out louder than the shaped envelope.
        if (peak >= envelope_) {
            envelope_ = peak;
            holdLeft_ = holdFrames;
        } else if (holdLeft_ > 0) {
            --holdLeft_;
        } else {
            // Below the threshold its level changes nothing: it follows the
            // mix rather than fading on into denormal numbers in a silence.
            envelope_ = envelope_ > threshold ? std::max(peak, envelope_ * fall) : peak;
        }
        if (envelope_ <= threshold) continue;
        const float gain = Shaped(envelope_) / envelope_;
        for (std::size_t c = 0; c < width; ++c) frame[c] *= gain;
    }
}

}  // namespace engine
