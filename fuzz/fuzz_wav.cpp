// A sound file as the audio catalogue loads it: any bytes decode or are
// refused, a decoded clip has whole frames, and what encodes decodes back;
// its length alone is read of the same files, with the same rate and channels.
#include "engine/audio/WavFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Expect;
    fuzz_support::Text(data, size);  // a quiet log
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    auto clip = engine::DecodeWav(bytes, &error);
    std::string lengthError;
    auto length = engine::ReadWavLength(bytes, &lengthError);
    Expect(length.has_value() == clip.has_value(), "the length alone is read of what decodes, and only of that");
    if (!clip) {
        Expect(!error.empty(), "a refusal says why");
        return 0;
    }
    Expect(length->samples.empty() && length->channels == clip->channels && length->sampleRate == clip->sampleRate,
           "the length alone comes with the clip's rate and channels, no samples");
    Expect(length->frames() >= clip->frames(), "no more frames decode than the header counts");
    Expect(clip->channels >= 1 && clip->channels <= 8, "a channel count the mixer takes");
    Expect(clip->sampleRate >= 1, "a sample rate");
    Expect(clip->samples.size() % static_cast<std::size_t>(clip->channels) == 0, "whole frames");
    auto again = engine::DecodeWav(engine::EncodeWav(*clip), &error);
    Expect(again && again->samples == clip->samples && again->channels == clip->channels &&
               again->sampleRate == clip->sampleRate,
           "an encoded clip decodes back the same");
    return 0;
}
