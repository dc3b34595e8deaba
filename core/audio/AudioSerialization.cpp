/*
 * Maps the catalogue's records to their names in the data file and caps the number of clips after
 * loading.
 */
#include "core/audio/AudioSerialization.h"

namespace PLDR {

// The strings must match the names used in the data; the table is built on the first call and
// shared afterwards.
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

void AudioSerialization::CheckLoaded(AudioSerialization& catalogue, std::vector<std::string>& report) {
    // Exactly 4096 clips pass untouched; with 4100 the last four are dropped and reported.
    if (catalogue.files.size() <= kMaxClips) return;
    report.push_back("files holds " + std::to_string(catalogue.files.size()) + " clips, past " +
                     std::to_string(kMaxClips) + "; the first " + std::to_string(kMaxClips) + " are used");
    catalogue.files.resize(kMaxClips);
}

void AudioSerialization::AddAudio(std::string fileName, std::string filePath) {
    files.push_back({std::move(fileName), std::move(filePath)});
}

}  // namespace PLDR
