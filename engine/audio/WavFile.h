#pragma once
#include "engine/audio/AudioClip.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Reads a RIFF/WAVE file (through libsndfile): integer PCM of 8, 16, 24 or
/// 32 bits (narrower samples in their container, as 12 bits in 16), or
/// 32-bit float, any channel count up to 8, as 16-bit samples. Returns
/// nothing and sets `error` for a file that is not such a sound.
std::optional<AudioClip> DecodeWav(std::span<const unsigned char> bytes, std::string* error = nullptr);
/// The same checks and the same rate, channels and length in frames
/// (`silentFrames`), without decoding a sample.
std::optional<AudioClip> ReadWavLength(std::span<const unsigned char> bytes, std::string* error = nullptr);
/// ReadWavLength of the `size` bytes of an open file, reading only what the
/// header needs (the descriptor stays open).
std::optional<AudioClip> ReadWavLengthOfFile(int fd, std::size_t size, std::string* error = nullptr);

/// A 16-bit PCM WAVE file of the clip (the sound tools write clips with it).
std::vector<unsigned char> EncodeWav(const AudioClip& clip);

}  // namespace engine
