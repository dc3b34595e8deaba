/*
 * Forwards each call to the audio device looked up in the world at that moment; without one, calls
 * do nothing and queries give a default. A source holds just the id of the sound it last started,
 * 0 meaning none, while the listener's volume and pause are kept by the device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/World.h"

namespace engine {

AudioDevice* AudioSource::Device() const { return world().GetSubsystem<AudioDevice>(); }

void AudioSource::Play() {
    auto* d = Device();
    if (!d) return;
    // The old sound is stopped before its id is overwritten; a looping one would otherwise play on
    // with nothing here able to stop it.
    if (id_) d->Stop(id_);
    id_ = d->Play(clip, volume, loop);
}

void AudioSource::Pause() {
    if (auto* d = Device()) d->Pause(id_);
}

void AudioSource::UnPause() {
    if (auto* d = Device()) d->Resume(id_);
}

void AudioSource::Stop() {
    if (auto* d = Device(); d && id_) d->Stop(id_);
    id_ = 0;
}

bool AudioSource::isPlaying() const {
    auto* d = Device();
    return d && id_ && d->state(id_) == SourceState::Playing;
}

bool AudioSource::isPaused() const {
    auto* d = Device();
    return d && id_ && d->state(id_) == SourceState::Paused;
}

double AudioSource::time() const {
    auto* d = Device();
    return d && id_ ? d->time(id_) : 0.0;
}

void AudioSource::SetVolume(float v) {
    // Stored even with no sound started, so the next Play begins at this volume.
    volume = v;
    if (auto* d = Device(); d && id_) d->SetVolume(id_, v);
}

void AudioListener::SetVolume(World& world, float volume) {
    if (auto* d = world.GetSubsystem<AudioDevice>()) d->SetListenerVolume(volume);
}

float AudioListener::volume(World& world) {
    auto* d = world.GetSubsystem<AudioDevice>();
    return d ? d->listenerVolume() : 1.0f;
}

void AudioListener::SetPause(World& world, bool paused) {
    if (auto* d = world.GetSubsystem<AudioDevice>()) d->SetListenerPaused(paused);
}

bool AudioListener::pause(World& world) {
    auto* d = world.GetSubsystem<AudioDevice>();
    return d && d->listenerPaused();
}

}  // namespace engine
