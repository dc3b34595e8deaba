#pragma once
#include "core/audio/AudioSerialization.h"
#include "core/xml/XML.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PLDR {

/// The sound service behind the `Audio` facade: one source per playing
/// effect under "_sounds", one looping music source under "_music", names
/// resolved through the audio catalogue. Lives on the persistent object
/// "_audio controller", made on first use. Every effect that starts writes a
/// `sound NAME` trace line, every music track that starts from its
/// beginning a `music NAME` line.
class AudioManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "_audio controller";
    static constexpr const char* kCatalogue = "audio";
    /// The kinds of clip file the catalogue tool looks for; the game does not read it.
    static inline const std::vector<std::string> p_fileTypes{"*.mp3", "*.wav"};

    /// The service; made in the current world on first use.
    static AudioManager& instance();
    static bool HasInstance();
    static AudioManager& Create();

    /// Reads the catalogue into `fileNames` (once; a missing catalogue is
    /// logged once and every play then does nothing).
    void LoadAudioFiles();

    /// The clip's name when it starts; "" when effects are off, the name is
    /// unknown, or a non-overlapping play of it is still sounding.
    std::string Play(std::string_view name, float volume, bool loop, bool overlapping);
    void PlayBackgroundMusic(std::string_view name, float volume);

    void Stop(std::string_view name);
    void StopAll();
    void Pause();
    void Resume();
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();
    void StopBackgroundMusic();
    bool IsSoundPlaying(std::string_view name) const;

    bool soundEnabled() const { return _enabledSound; }
    void soundEnabled(bool on);
    bool musicEnabled() const { return _enabledMusic; }
    void musicEnabled(bool on);
    float soundVolume() const { return p_soundVolume; }
    void soundVolume(float v);
    float musicVolume() const { return p_musicVolume; }
    void musicVolume(float v);
    bool paused() const { return p_paused; }
    void paused(bool p);
    bool pausedBackground() const { return p_pausedBackground; }
    void pausedBackground(bool p);
    bool isBackgroundMusicPlaying() const;

    /// The catalogue's name -> folder table.
    const std::map<std::string, std::string>& fileNames() const { return fileNames_; }
    /// Names of the non-overlapping effects now sounding.
    const std::vector<std::string>& playList() const { return playList_; }
    std::size_t effectSources() const { return allClips_.size(); }

    template <class T>
    static std::string Serialize(const T& object) {
        return XML::Serialize(object);
    }
    template <class T>
    static std::optional<T> Deserialize(std::string_view text) {
        return XML::Deserialize<T>(text);
    }

    /// The file name of a clip without folders and extension ("fx/a.wav" -> "a").
    static std::string BareName(std::string_view name);

    /// The per-frame clean-up: finished effect sources are let go.
    void Update() override;
    void OnDestroy() override;

private:
    struct Effect {
        engine::Handle<engine::AudioSource> source;
        std::string name;
    };
    engine::AudioSource* MakeSource(engine::Object* parent, const std::string& name, const std::string& clipKey,
                                    float volume, bool loop);

    static engine::Handle<AudioManager> _instance;
    engine::Handle<engine::Object> p_go_music;
    engine::Handle<engine::Object> p_go_sound;
    std::map<std::string, std::string> fileNames_;
    std::map<std::string, std::string, std::less<>> clipKeys_;  // a sound's name: its clip's name on the device
    bool catalogueLoaded_ = false;
    bool catalogueMissing_ = false;
    std::vector<std::string> playList_;
    std::vector<Effect> allClips_;
    engine::Handle<engine::AudioSource> backgroundMusic_;
    std::string backgroundName_;
    bool backgroundStarted_ = false;
    bool p_paused = false;
    bool p_pausedBackground = false;
    float p_soundVolume = 1;
    float p_musicVolume = 1;
    bool _enabledSound = true;
    bool _enabledMusic = true;
};

}  // namespace PLDR
