#pragma once
#include "core/audio/AudioManager.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The sound service's sample: a debug panel that plays random clips of the
/// audio catalogue through `PLDR::AudioManager`, and static shortcuts to the
/// same service.
class AudioManagerExample : public engine::Component {
public:
    std::vector<std::string> fileNames;
    std::optional<std::string> id;

    /// Volumes to 1, then the catalogue's names.
    void Start() override;
    void OnGUI() override;
    /// Every name of the catalogue "audio", in its order; none without it.
    void getAllFiles();

    template <class T>
    static std::optional<T> Deserialize(std::string_view text) {
        return PLDR::AudioManager::Deserialize<T>(text);
    }

    // -- shortcuts to the service --
    static float musicVolume();
    static void musicVolume(float v);
    static float soundVolume();
    static void soundVolume(float v);
    static bool pausedBackground();
    static bool paused();
    static bool soundEnabled();
    static void soundEnabled(bool on);
    static bool musicEnabled();
    static void musicEnabled(bool on);
    static bool isBackgroundMusicPlaying();
    static std::string Play(std::string_view fileName);
    static std::string Play(std::string_view fileName, float volume);
    static std::string Play(std::string_view fileName, float volume, bool loop, bool async);
    static std::string PlayAsync(std::string_view fileName);
    static std::string PlayAsync(std::string_view fileName, float volume);
    static std::string PlayAsync(std::string_view fileName, float volume, bool loop);
    static std::string PlayRandom(const std::vector<std::string>& names);
    static std::string PlayAsyncRandom(const std::vector<std::string>& names);
    static void PlayBackgroundMusicRandom(const std::vector<std::string>& names);
    static void PlayBackgroundMusic(std::string_view fileName);
    static void PlayBackgroundMusic(std::string_view fileName, float volume);
    /// The clips of that id; none stops every sound.
    static void Stop(const std::optional<std::string>& id);
    static void StopBackgroundMusic();
    static void Pause();
    static void Resume();
    static void PauseBackgroundMusic();
    static void ResumeBackgroundMusic();
    static bool IsSoundPlaying(std::string_view id);
};
