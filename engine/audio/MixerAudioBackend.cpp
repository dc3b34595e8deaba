#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AlsaMessages.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {
int ToMixVolume(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    RouteAlsaMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    Mix_QuerySpec(&b->frequency_, &b->format_, &b->outChannels_);
    b->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(32)));
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::FreeChunksOfDeadClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool inUse = false;
        for (std::size_t i = 0; i < channels_.size() && !inUse; ++i)
            inUse = Mix_Playing(static_cast<int>(i)) && Mix_GetChunk(static_cast<int>(i)) == it->second.chunk;
        if (it->second.owner.expired() && !inUse) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& owner) {
    const AudioClip& clip = *owner;
    if (auto it = chunks_.find(&clip); it != chunks_.end()) {
        if (!it->second.owner.expired()) return it->second.chunk;
        FreeChunksOfDeadClips();
    }
    // Converted once into the device's own format, so mixing costs nothing more.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                          static_cast<Uint8>(outChannels_), frequency_) < 0)
        return nullptr;
    Converted conv;
    conv.owner = owner;
    const int len = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
    conv.bytes.resize(static_cast<std::size_t>(len) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(conv.bytes.data(), clip.samples.data(), static_cast<std::size_t>(len));
    cvt.len = len;
    cvt.buf = conv.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    conv.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : len));
    if (conv.bytes.empty()) conv.bytes.resize(4, 0);
    conv.chunk = Mix_QuickLoad_RAW(conv.bytes.data(), static_cast<Uint32>(conv.bytes.size()));
    if (!conv.chunk) return nullptr;
    return chunks_.emplace(&clip, std::move(conv)).first->second.chunk;
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice) return static_cast<int>(i);
    return -1;
}

AudioBackend::Voice MixerAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        // Every channel is busy: make more rather than drop the sound.
        channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2)));
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) return -1;
    }
    Mix_Volume(ch, ToMixVolume(volume));
    Channel& c = channels_[static_cast<std::size_t>(ch)];
    c = Channel{next_++, 0, clip->length(), loop, false};
    return c.voice;
}

void MixerAudioBackend::Stop(Voice voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<std::size_t>(ch)].voice = -1;
}

void MixerAudioBackend::Pause(Voice voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_Pause(ch);
    channels_[static_cast<std::size_t>(ch)].paused = true;
}

void MixerAudioBackend::Resume(Voice voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (!masterPaused_) Mix_Resume(ch);
    channels_[static_cast<std::size_t>(ch)].paused = false;
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

VoiceState MixerAudioBackend::State(Voice voice) const {
    int ch = ChannelOf(voice);
    if (ch < 0 || !Mix_Playing(ch)) return VoiceState::Ended;
    return channels_[static_cast<std::size_t>(ch)].paused ? VoiceState::Paused : VoiceState::Playing;
}

double MixerAudioBackend::Position(Voice voice) const {
    int ch = ChannelOf(voice);
    return ch < 0 ? 0.0 : channels_[static_cast<std::size_t>(ch)].position;
}

void MixerAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(ToMixVolume(volume)); }

void MixerAudioBackend::SetMasterPaused(bool paused) {
    masterPaused_ = paused;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice < 0) continue;
        if (paused) Mix_Pause(static_cast<int>(i));
        else if (!channels_[i].paused) Mix_Resume(static_cast<int>(i));
    }
}

void MixerAudioBackend::Advance(double seconds) {
    // The device plays by itself; here ended channels are let go and the
    // play positions kept for callers that ask.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (c.voice < 0) continue;
        if (!Mix_Playing(static_cast<int>(i))) {
            c.voice = -1;
            continue;
        }
        if (!c.paused && !masterPaused_) {
            c.position += seconds;
            if (c.loop && c.length > 0) c.position = std::fmod(c.position, c.length);
            else if (c.position > c.length) c.position = c.length;
        }
    }
}

}  // namespace engine
