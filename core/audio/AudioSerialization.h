#pragma once
#include "core/xml/Record.h"

#include <string>
#include <vector>

namespace PLDR {

/// One clip of the audio catalogue: the name callers play it by and the
/// folder its file is in (fullPath + fileName is the clip's resource name).
struct AudioFile {
    std::string fileName;
    std::string fullPath;

    static const XML::Record<AudioFile>& Fields();
    bool operator==(const AudioFile&) const = default;
};

/// The audio catalogue, the data file "audio".
struct AudioSerialization {
    /// The most clips it names: far past the game's sixty, well short of
    /// what would keep a sound device busy opening files.
    static constexpr std::size_t kMaxClips = 4096;

    std::vector<AudioFile> files;

    void AddAudio(std::string fileName, std::string filePath);

    /// Keeps the first kMaxClips clips, reporting the rest left out.
    static void CheckLoaded(AudioSerialization& catalogue, std::vector<std::string>& report);

    static const XML::Record<AudioSerialization>& Fields();
    bool operator==(const AudioSerialization&) const = default;
};

}  // namespace PLDR
