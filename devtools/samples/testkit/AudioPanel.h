#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The debug panel the two audio samples share: play a random name (its
/// button then stops it), overlap one, play one as music, stop or pause the
/// music, stop all sounds, pause or resume them. What each button does goes
/// through the calls it is given, so one panel serves the sound service and
/// its facade alike.
struct AudioPanelCalls {
    std::function<std::string(const std::string&)> play;       ///< the clip's id, "" when refused
    std::function<std::string(const std::string&)> playAsync;
    std::function<void(const std::string&)> playMusic;
    std::function<void()> stopMusic, pauseMusic, resumeMusic;
    std::function<bool()> musicPaused;
    std::function<void(const std::optional<std::string>&)> stop;  ///< none stops every sound
    std::function<void()> pause, resume;
    std::function<bool()> paused;
};

/// One interface pass. `picked` is this pass's random name; `music` the name
/// "PlayBackgroundMusic" plays. `id` is the kept clip id, cleared by a stop.
void DrawAudioPanel(const AudioPanelCalls& calls, const std::string& picked, const std::string& music,
                    std::optional<std::string>& id);

/// The label drawn instead when there are no names.
inline constexpr const char* kNoAudioFiles =
    "No audio files found. Please add some \"*.wav\" or \"*.mp3\" files to the project.";
