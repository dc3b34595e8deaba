// A sound file as the audio catalogue loads it: any bytes decode or are
// refused, a decoded clip has whole frames, and what encodes decodes back.
#include "engine/audio/WavFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Expect;
    fuzz_support::Text(data, size);  // a quiet log
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    auto clip = engine::DecodeWav(bytes, &error);
    if (!clip) {
        Expect(!error.empty(), "a refusal says why");
        return 0;
    }
    Expect(clip->channels >= 1 && clip->channels <= 8, "a channel count the mixer takes");
    Expect(clip->sampleRate >= 1, "a sample rate");
    Expect(clip->samples.size() % static_cast<std::size_t>(clip->channels) == 0, "whole frames");
    auto again = engine::DecodeWav(engine::EncodeWav(*clip), &error);
    Expect(again && again->samples == clip->samples && again->channels == clip->channels &&
               again->sampleRate == clip->sampleRate,
           "an encoded clip decodes back the same");
    return 0;
}
