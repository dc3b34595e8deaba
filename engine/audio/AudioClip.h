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

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    /// Seconds of sound.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace engine
