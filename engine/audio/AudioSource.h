#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

/// A component that plays one clip at a time through the world's audio
/// device. Paused, it keeps its place (time() above 0) and is not playing;
/// once the clip ends by itself it is not playing and its time is 0.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;

    /// Starts the clip from its beginning (a playing one restarts).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const;
    /// Seconds into the clip.
    double time() const;
    void SetVolume(float v);

    void OnDestroy() override { Stop(); }

private:
    AudioDevice* Device() const;
    AudioDevice::SourceId id_ = 0;
};

/// The ear of the scene: the one place that sets the volume of everything
/// heard and pauses it all.
class AudioListener : public Component {
public:
    static void SetVolume(World& world, float volume);
    static float volume(World& world);
    static void SetPause(World& world, bool paused);
    static bool pause(World& world);
};

}  // namespace engine
