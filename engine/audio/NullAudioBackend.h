#pragma once
#include "engine/audio/AudioBackend.h"

#include <map>

namespace engine {

/// Plays nothing but keeps time like a device: each voice moves on by the
/// real time of each frame and ends at its clip's length, or wraps around
/// when it loops, so "ended" is this backend's own state.
class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool needsSamples() const override { return false; }
    Voice Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(Voice voice) override { voices_.erase(voice); }
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    VoiceState State(Voice voice) const override;
    double Position(Voice voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetMasterPaused(bool paused) override { masterPaused_ = paused; }
    void Advance(double seconds) override;

    float Volume(Voice voice) const;
    float masterVolume() const { return masterVolume_; }

private:
    // Counted in sample frames, as a device does, so a clip ends on the frame
    // its last sample is due and not a frame late from rounding.
    struct Entry {
        long long length = 0;
        long long position = 0;
        int rate = 1;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    std::map<Voice, Entry> voices_;
    Voice next_ = 1;
    float masterVolume_ = 1;
    bool masterPaused_ = false;
};

}  // namespace engine
