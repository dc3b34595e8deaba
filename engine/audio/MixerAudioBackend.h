#pragma once
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

/// Sound through SDL2_mixer on the system's sound device (or the driver that
/// SDL_AUDIODRIVER names: "disk" writes the mix to a file for tests).
class MixerAudioBackend : public AudioBackend {
public:
    /// Opens the device; nothing (and the reason in `error`) when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error = nullptr);
    ~MixerAudioBackend() override;

    const char* name() const override { return "mixer"; }
    Voice Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    VoiceState State(Voice voice) const override;
    double Position(Voice voice) const override;
    void SetMasterVolume(float volume) override;
    void SetMasterPaused(bool paused) override;
    void Advance(double seconds) override;

    int frequency() const { return frequency_; }
    int channels() const { return outChannels_; }

private:
    MixerAudioBackend() = default;
    struct Converted {
        std::weak_ptr<const AudioClip> owner;  // a dead owner's address may come back as another clip
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        Voice voice = -1;  // the voice this channel plays, -1 when free
        double position = 0;
        double length = 0;
        bool loop = false;
        bool paused = false;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void FreeChunksOfDeadClips();
    int ChannelOf(Voice voice) const;

    int frequency_ = 0;
    int outChannels_ = 0;
    unsigned short format_ = 0;
    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::vector<Channel> channels_;
    Voice next_ = 1;
    bool masterPaused_ = false;
};

}  // namespace engine
