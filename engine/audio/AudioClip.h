#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A sound loaded whole into memory: 16-bit samples, interleaved by channel.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
    /// The length in sample frames of a clip read for its length alone, with
    /// no samples (all a silent device needs); unused while samples hold it.
    std::size_t silentFrames = 0;

    std::size_t frames() const {
        if (channels <= 0) return 0;
        return samples.empty() ? silentFrames : samples.size() / static_cast<std::size_t>(channels);
    }
    /// Seconds of sound.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace engine
