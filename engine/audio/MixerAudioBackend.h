#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixLimiter.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

/// Sound through SDL2_mixer on the system's sound device (or the driver that
/// SDL_AUDIODRIVER names: "disk" writes the mix to a file for tests, as
/// 32-bit float stereo at 44.1 kHz). The voices are mixed in float and the
/// mix goes through a limiter, so sounds that start together never reach
/// full scale while one alone keeps its level.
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

    /// The clip's samples as the device mixes them (float stereo at its
    /// rate), before the limiter; empty when SDL cannot convert them.
    static std::vector<float> AsMixed(const AudioClip& clip);

    int frequency() const { return frequency_; }
    int channels() const { return outChannels_; }
    /// A long clip that needs converting to the device's format is converted
    /// on a thread of its own: Play returns at once and the voice starts
    /// sounding at the first Advance (or Play) after the conversion. The
    /// voices waiting for that now; each is Playing (or Paused) at position 0.
    std::size_t voicesWaiting() const { return waiting_.size(); }
    /// Clips of more frames than this that need converting are converted so.
    static constexpr std::size_t kConvertAsideFrames = 44100;

private:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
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
    /// A long clip being converted on its own thread.
    struct Conversion {
        std::shared_ptr<const AudioClip> clip;  // kept alive while its samples are read
        std::vector<unsigned char> bytes;
        bool ok = false;
        std::atomic<bool> done{false};
        std::thread thread;
    };
    /// A voice whose clip is still being converted.
    struct Waiting {
        Voice voice = -1;
        const AudioClip* clip = nullptr;
        std::weak_ptr<const AudioClip> owner;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    /// The clip's samples in the device's format, into `out`; false when SDL cannot convert them.
    /// The limiter over each mixed buffer (SDL_mixer's post-mix hook).
    static void LimitMix(void* self, unsigned char* stream, int bytes);
    static bool Convert(const AudioClip& clip, unsigned short format, int channels, int frequency,
                        std::vector<unsigned char>& out);
    /// The chunk of converted bytes, kept for the clip.
    Mix_Chunk* Keep(const std::shared_ptr<const AudioClip>& owner, std::vector<unsigned char> bytes);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    /// Plays the chunk on a free channel as `voice`; false when none can be had.
    bool StartChannel(Mix_Chunk* chunk, Voice voice, const AudioClip& clip, float volume, bool loop, bool paused);
    /// Takes in the conversions that finished and starts the voices waiting for them.
    void StartConverted();
    int WaitingIndex(Voice voice) const;
    void FreeChunksOfDeadClips();
    int ChannelOf(Voice voice) const;

    int frequency_ = 0;
    int outChannels_ = 0;
    unsigned short format_ = 0;
    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::vector<Channel> channels_;
    std::unordered_map<const AudioClip*, std::unique_ptr<Conversion>> converting_;
    std::vector<Waiting> waiting_;
    Voice next_ = 1;
    bool masterPaused_ = false;
    MixLimiter limiter_;
};

}  // namespace engine
