/*
 * Loads and caches clips by name, and plays them as sources on a backend that is either a mixer or
 * a silent timekeeper. Callers hold source ids, which are mapped here to the backend's voices, so
 * an id stays harmless after its sound has ended. Playing adds a source; stopping it removes it at
 * once, while one that ends by itself is removed at the start of a later frame. OnFrameBegin
 * therefore has to run once a frame, both to move the backend's clock and to let ended sources go.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include <unistd.h>

namespace engine {

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

std::unique_ptr<AudioBackend> AudioDevice::OpenBackend(bool headless) {
    if (headless) return std::make_unique<NullAudioBackend>();
    std::string why;
    if (auto mixer = MixerAudioBackend::Open(&why)) return mixer;
    Log::Warning("no sound device (" + why + "); playing silently");
    return std::make_unique<NullAudioBackend>();
}

std::shared_ptr<const AudioClip> AudioDevice::LoadClip(std::string_view name) {
    // A null entry counts as found too: it records an earlier failure, and returning it avoids
    // another search of the disk.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::string key(name);
    // A sound that cannot be had is told once, in one line, and not looked
    // for again: a race plays its coin sound at every coin. The clip's entry
    // stays empty.
    auto refuse = [&](const std::string& why) -> std::shared_ptr<const AudioClip> {
        Log::WriteOnceARun(LogLevel::Warning, "sound " + key, "the sound \"" + key + "\" " + why);
        clips_[key] = nullptr;
        return nullptr;
    };
    std::string refused;
    // "coin" is tried as "coin.wav" first, then as "coin". If both fail, a reason given for the
    // first is the one reported.
    auto path = Resources::Find(key + ".wav", &refused);
    if (!path) {
        std::string bare;
        path = Resources::Find(key, &bare);
        if (refused.empty()) refused = bare;
    }
    if (!path) return refuse(refused.empty() ? "is not in the data folder" : "cannot be read: " + refused);
    std::string error;
    std::optional<AudioClip> clip;
    if (!backend_->needsSamples()) {
        // A device that only keeps time is given the length alone, read
        // from the file's header without reading its samples.
        FileText why;
        std::size_t size = 0;
        const int fd = OpenRegularFile(*path, FileCaps::kData, size, why);
        if (fd < 0) return refuse("cannot be read: data file " + path->string() + " " + why.why);
        // The clip comes back without samples, its length in silentFrames, so frames() is still
        // above 0 and Play accepts it.
        clip = ReadWavLengthOfFile(fd, size, &error);
        ::close(fd);
    } else {
        // Decoded from the text as read: a sound's bytes are not copied again.
        auto read = ReadRegularFile(*path, FileCaps::kData);
        if (!read) return refuse("cannot be read: data file " + path->string() + " " + read.why);
        const std::string& bytes = *read.text;
        clip = DecodeWav({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, &error);
    }
    if (!clip) return refuse("cannot be read: " + error);
    // Named before it is shared, as the clip is const from then on.
    clip->name = key;
    auto shared = std::make_shared<const AudioClip>(std::move(*clip));
    clips_[key] = shared;
    return shared;
}

void AudioDevice::AddClip(std::shared_ptr<const AudioClip> clip) {
    // Replaces an entry of the same name, including the null one left by a failed load, so later
    // loads return this clip.
    if (clip) clips_[clip->name] = std::move(clip);
}

AudioDevice::SourceId AudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    // 0 is never a valid id, as numbering starts at 1; passing it to the other methods does
    // nothing or reads as stopped.
    if (!clip || clip->frames() == 0) return 0;
    auto voice = backend_->Play(clip, volume, loop);
    if (voice < 0) {
        Log::Warning("the sound \"" + clip->name + "\" cannot be played");
        return 0;
    }
    SourceId id = next_++;
    // The source shares ownership of the clip, so its samples outlive the caller's pointer while
    // the backend plays them.
    sources_[id] = Source{voice, std::move(clip)};
    return id;
}

void AudioDevice::Pause(SourceId id) {
    if (auto it = sources_.find(id); it != sources_.end()) backend_->Pause(it->second.voice);
}

void AudioDevice::Resume(SourceId id) {
    if (auto it = sources_.find(id); it != sources_.end()) backend_->Resume(it->second.voice);
}

void AudioDevice::Stop(SourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    backend_->Stop(it->second.voice);
    sources_.erase(it);
}

void AudioDevice::SetVolume(SourceId id, float volume) {
    if (auto it = sources_.find(id); it != sources_.end()) backend_->SetVolume(it->second.voice, volume);
}

SourceState AudioDevice::state(SourceId id) const {
    auto it = sources_.find(id);
    if (it == sources_.end()) return SourceState::Stopped;
    switch (backend_->State(it->second.voice)) {
        case VoiceState::Playing: return SourceState::Playing;
        case VoiceState::Paused: return SourceState::Paused;
        case VoiceState::Ended: break;
    }
    // Reached when the voice has ended but the source has not yet been removed, so callers see the
    // same answer before and after the removal.
    return SourceState::Stopped;
}

double AudioDevice::time(SourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? 0.0 : backend_->Position(it->second.voice);
}

void AudioDevice::SetListenerVolume(float volume) {
    // Remembered here for the getter; the backend applies it over the voices' own volumes.
    listenerVolume_ = volume;
    backend_->SetMasterVolume(volume);
}

void AudioDevice::SetListenerPaused(bool paused) {
    listenerPaused_ = paused;
    backend_->SetMasterPaused(paused);
}

void AudioDevice::OnFrameBegin(World& world) {
    // Advanced before the sweep, so a voice that runs out within this step is dropped in the same
    // call. Unscaled time keeps sound at its normal pace when game time is slowed or stopped.
    backend_->Advance(world.time().unscaledDeltaTime);
    for (auto it = sources_.begin(); it != sources_.end();) {
        // Paused voices are kept, since they can still be resumed. Erasing returns the next
        // iterator, which keeps the loop valid.
        if (backend_->State(it->second.voice) == VoiceState::Ended) it = sources_.erase(it);
        else ++it;
    }
}

}  // namespace engine
