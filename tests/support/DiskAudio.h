#pragma once
// What SDL's disk audio driver wrote: the sound device's mix as raw float
// samples, stereo interleaved (engine/audio/MixerAudioBackend.h).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace testing_support {

inline std::vector<float> ReadMix(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    std::vector<float> samples(ec ? 0 : size / sizeof(float));
    std::ifstream(file, std::ios::binary)
        .read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return samples;
}

/// Where a 16-bit device clips: 32767 of 32768.
inline bool AtFullScale(float sample) { return std::fabs(sample) >= 32767.0f / 32768.0f; }

}  // namespace testing_support
