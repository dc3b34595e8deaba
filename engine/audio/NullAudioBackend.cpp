/*
 * Keeps a table of voices whose positions move only in Advance. A voice missing from the table has
 * ended: Advance erases it at its clip's end and Stop at once, so controlling it then does nothing
 * and queries give Ended or 0.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace engine {

AudioBackend::Voice NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    Voice v = next_++;
    // A rate of 0 or less becomes 1, so Position never divides by zero.
    voices_[v] = Entry{static_cast<long long>(clip->frames()), 0, clip->sampleRate > 0 ? clip->sampleRate : 1, volume, loop, false};
    return v;
}

void NullAudioBackend::Pause(Voice voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(Voice voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float NullAudioBackend::Volume(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

VoiceState NullAudioBackend::State(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return VoiceState::Ended;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

double NullAudioBackend::Position(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : static_cast<double>(it->second.position) / it->second.rate;
}

void NullAudioBackend::Advance(double seconds) {
    if (masterPaused_ || seconds <= 0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Entry& e = it->second;
        if (e.paused) {
            ++it;
            continue;
        }
        // Rounded to whole frames: 0.1 seconds at 44100 Hz is 4410.
        e.position += std::llround(seconds * e.rate);
        // An empty clip ends at once, looping or not.
        if (e.position >= e.length && (!e.loop || e.length <= 0)) {
            it = voices_.erase(it);
            continue;
        }
        // The remainder keeps the overshoot, even over several turns: frame 2200 of a 1000-frame
        // loop becomes 200. The length is above 0 here, as empty clips were erased above.
        if (e.loop) e.position %= e.length;
        ++it;
    }
}

}  // namespace engine
