#pragma once
#include "engine/audio/AudioClip.h"

#include <memory>

namespace engine {

enum class VoiceState { Playing, Paused, Ended };

/// Where sound goes: a sound device, or nowhere (headless). A voice is one
/// playing clip. The backend alone decides when a voice has ended.
class AudioBackend {
public:
    using Voice = long long;
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// Whether it plays the clips' samples; one that only keeps time needs
    /// their lengths alone.
    virtual bool needsSamples() const { return true; }

    /// Starts the clip; a negative voice when it cannot play.
    virtual Voice Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    /// An unknown or stopped voice has ended.
    virtual VoiceState State(Voice voice) const = 0;
    /// Seconds into the clip; 0 once ended.
    virtual double Position(Voice voice) const = 0;

    /// The listener: a volume over every voice, and a pause of them all.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetMasterPaused(bool paused) = 0;

    /// Real time passed since the last call (once per frame). A device keeps
    /// its own time; the null backend plays by this clock.
    virtual void Advance(double seconds) = 0;
};

}  // namespace engine
