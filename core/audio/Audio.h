#pragma once
#include <string>
#include <string_view>
#include <vector>

/// The game's sound calls. Every call goes to `PLDR::AudioManager::instance`,
/// which is made on first use. Plays return the clip's name, or "" when
/// nothing started.
class Audio {
public:
    /// Once per name: not started again while it still sounds.
    static std::string Play(std::string_view name);
    static std::string Play(std::string_view name, float volume);
    static std::string Play(std::string_view name, float volume, bool loop, bool overlapping);
    /// Overlapping: every call starts a new copy.
    static std::string PlayAsync(std::string_view name);
    static std::string PlayAsync(std::string_view name, float volume);
    static std::string PlayAsync(std::string_view name, float volume, bool loop);
    /// One name drawn uniformly; "" for an empty list.
    static std::string PlayRandom(const std::vector<std::string>& names);
    static std::string PlayAsyncRandom(const std::vector<std::string>& names);

    static void PlayBackgroundMusic(std::string_view name);
    static void PlayBackgroundMusic(std::string_view name, float volume);
    /// Nothing for an empty list.
    static void PlayBackgroundMusicRandom(const std::vector<std::string>& names);

    static void Pause();
    static void Resume();
    /// Every effect.
    static void Stop();
    /// The effects of one name; nothing for "".
    static void Stop(std::string_view name);
    static void PauseBackgroundMusic();
    static void ResumeBackgroundMusic();
    static void StopBackgroundMusic();
    static bool IsSoundPlaying(std::string_view name);

    static bool soundEnabled();
    static void soundEnabled(bool on);
    static bool musicEnabled();
    static void musicEnabled(bool on);
    static bool paused();
    static bool pausedBackground();
    static bool isBackgroundMusicPlaying();
};
