#include "core/audio/AudioSerialization.h"

namespace PLDR {

const XML::Record<AudioFile>& AudioFile::Fields() {
    static const XML::Record<AudioFile> t{"PLDR+AudioFile", {
        {"fileName", &AudioFile::fileName},
        {"fullPath", &AudioFile::fullPath},
    }};
    return t;
}

const XML::Record<AudioSerialization>& AudioSerialization::Fields() {
    static const XML::Record<AudioSerialization> t{"PLDR+AudioSerialization", {{"files", &AudioSerialization::files}}};
    return t;
}

void AudioSerialization::AddAudio(std::string fileName, std::string filePath) {
    files.push_back({std::move(fileName), std::move(filePath)});
}

}  // namespace PLDR
