#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/scene/Subsystem.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

enum class SourceState { Playing, Paused, Stopped };

/// The world's sound: clips by name from the data folder (WAV), and sources
/// that play them once or in a loop, with volume, pause, resume and stop.
/// The backend is a sound device or, headless and when no device opens, the
/// null backend, which keeps time like a device.
class AudioDevice : public Subsystem {
public:
    using SourceId = std::uint64_t;

    explicit AudioDevice(std::unique_ptr<AudioBackend> backend);
    /// SDL2_mixer, or the null backend (with one log line) when headless or
    /// when no sound device opens.
    static std::unique_ptr<AudioBackend> OpenBackend(bool headless);

    /// The clip of a data file "<name>" or "<name>.wav", loaded once and kept.
    /// Nothing, with a warning, when it is missing or not a sound.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view name);
    /// Registers a clip made in code under its name.
    void AddClip(std::shared_ptr<const AudioClip> clip);

    /// 0 when the clip is empty or cannot play.
    SourceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1, bool loop = false);
    void Pause(SourceId id);
    void Resume(SourceId id);
    void Stop(SourceId id);
    void SetVolume(SourceId id, float volume);
    /// Stopped once the source ended by itself, was stopped, or is unknown.
    SourceState state(SourceId id) const;
    /// Seconds into the clip; 0 once stopped.
    double time(SourceId id) const;
    std::size_t activeSources() const { return sources_.size(); }

    /// The listener, who hears every source.
    void SetListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerPaused(bool paused);
    bool listenerPaused() const { return listenerPaused_; }

    AudioBackend& backend() { return *backend_; }
    const char* backendName() const { return backend_->name(); }

    /// The backend moves on by the frame's real time; ended sources are let go.
    void OnFrameBegin(World& world) override;

private:
    struct Source {
        AudioBackend::Voice voice;
        std::shared_ptr<const AudioClip> clip;  // kept while the backend plays it
    };
    std::unique_ptr<AudioBackend> backend_;
    // Looked up by a view of the name: a sound played again builds no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>, NameHash, std::equal_to<>> clips_;
    std::map<SourceId, Source> sources_;
    SourceId next_ = 1;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
};

}  // namespace engine
