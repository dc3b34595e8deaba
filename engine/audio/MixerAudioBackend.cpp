/*
 * Turns clips into SDL_mixer chunks in the device's format and plays them on mixer channels, under
 * voice numbers that callers hold in place of channels. Play uses a kept chunk or converts a short
 * clip at once; a long one is converted on its own thread while its voice sits in waiting_, until
 * StartConverted (run from Play and Advance) gives it a channel. So the methods that control a
 * voice look for it in waiting_ as well as in channels_. Advance has to be called regularly, as it
 * lets ended channels go and keeps the positions.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AlsaMessages.h"
#include "engine/log/Log.h"
#include "engine/render/RenderThreads.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <system_error>

namespace engine {
namespace {
// Clamped first, then scaled to SDL_mixer's steps of 0 to 128: 0.5 gives 64 and 1.7 gives 128. A
// negative must not get through, since SDL_mixer takes it as a question and leaves the volume as
// it was.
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
    // Mixed in float, so sounds that add up past full scale are not cut off
    // before the limiter turns the mix down; SDL converts the limited mix to
    // what the device takes.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, kChannels, 1024, nullptr, 0) != 0) {
        if (error) *error = Mix_GetError();
        // Undone by hand, as no object exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    // Conversions and the limiter go by these three fields, so they are filled in before the hook
    // below can run.
    Mix_QuerySpec(&b->frequency_, &b->format_, &b->outChannels_);
    // channels_ matches the mixer's channels index for index, so it takes the size SDL_mixer
    // reports back.
    b->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(32)));
    Mix_SetPostMix(LimitMix, b.get());
    return b;
}

void MixerAudioBackend::LimitMix(void* self, unsigned char* stream, int bytes) {
    // On the device's thread, with the mixer locked: the limiter is its alone.
    auto* b = static_cast<MixerAudioBackend*>(self);
    // The limiter reads the stream as floats, so a mix in another format passes through as it is.
    if (b->format_ != AUDIO_F32SYS || b->outChannels_ <= 0) return;
    // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes is 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * static_cast<std::size_t>(b->outChannels_));
    b->limiter_.Process(reinterpret_cast<float*>(stream), frames, b->outChannels_, b->frequency_);
}

// The order matters. The hook goes first, so the device's thread no longer reaches this object;
// the conversion threads are joined because they write into the Conversion objects, and destroying
// a joinable std::thread ends the program; the channels are halted before the bytes they read are
// released.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [clip, c] : converting_)
        if (c->thread.joinable()) c->thread.join();
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::FreeChunksOfDeadClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // Mix_GetChunk still names the last chunk after its sound has ended, so Mix_Playing is
        // asked too. A sound that outlives its clip keeps its chunk until it ends, paused or not.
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

// Uses its arguments alone and no member, so it can run on a conversion thread while the backend
// is in use.
bool MixerAudioBackend::Convert(const AudioClip& clip, unsigned short format, int channels, int frequency,
                                std::vector<unsigned char>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format,
                          static_cast<Uint8>(channels), frequency) < 0)
        return false;
    const int len = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer must hold the largest step of the work and not just the
    // input. 100 frames of 16-bit mono are 200 bytes, but as float stereo at the same rate they
    // are 800. The surplus is cut off after the conversion.
    out.resize(static_cast<std::size_t>(len) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(out.data(), clip.samples.data(), static_cast<std::size_t>(len));
    cvt.len = len;
    cvt.buf = out.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    out.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : len));
    // An empty clip still gives a few zero bytes, so its chunk has a length and an empty result
    // from AsMixed is left to mean failure.
    if (out.empty()) out.resize(4, 0);
    return true;
}

// Needs no open device: it converts to the format that Open asks for, with the same Convert that
// prepares the chunks.
std::vector<float> MixerAudioBackend::AsMixed(const AudioClip& clip) {
    std::vector<unsigned char> bytes;
    if (!Convert(clip, AUDIO_F32SYS, kChannels, kFrequency, bytes)) return {};
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

Mix_Chunk* MixerAudioBackend::Keep(const std::shared_ptr<const AudioClip>& owner, std::vector<unsigned char> bytes) {
    Converted conv;
    conv.owner = owner;
    conv.bytes = std::move(bytes);
    // The chunk points into conv.bytes without owning them. Moving conv into the map leaves the
    // vector's heap buffer where it is, so the pointer stays good; the bytes must not be resized
    // while the chunk exists.
    conv.chunk = Mix_QuickLoad_RAW(conv.bytes.data(), static_cast<Uint32>(conv.bytes.size()));
    if (!conv.chunk) return nullptr;
    if (auto old = chunks_.find(owner.get()); old != chunks_.end()) {
        // A clip gone whose address came back: its sound, if it still
        // plays, ends before its bytes go.
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (Mix_Playing(static_cast<int>(i)) && Mix_GetChunk(static_cast<int>(i)) == old->second.chunk)
                Mix_HaltChannel(static_cast<int>(i));
        Mix_FreeChunk(old->second.chunk);
        // The old entry has to go first: emplace does nothing when the key is present, and the new
        // bytes would be lost.
        chunks_.erase(old);
    }
    return chunks_.emplace(owner.get(), std::move(conv)).first->second.chunk;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& owner) {
    const AudioClip& clip = *owner;
    if (auto it = chunks_.find(&clip); it != chunks_.end()) {
        if (!it->second.owner.expired()) return it->second.chunk;
        // An expired entry survives this if a channel still plays it; Keep then halts that channel
        // and replaces the entry.
        FreeChunksOfDeadClips();
    }
    // Converted once into the device's own format, so mixing costs nothing more.
    std::vector<unsigned char> bytes;
    if (!Convert(clip, format_, outChannels_, frequency_, bytes)) return nullptr;
    return Keep(owner, std::move(bytes));
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice) return static_cast<int>(i);
    return -1;
}

bool MixerAudioBackend::StartChannel(Mix_Chunk* chunk, Voice voice, const AudioClip& clip, float volume, bool loop,
                                     bool paused) {
    // Channel -1 asks for a free one. The last argument counts repeats: 0 plays the chunk once, -1
    // without end.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        // Every channel is busy: make more rather than drop the sound.
        channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2)));
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) return false;
    }
    Mix_Volume(ch, ToMixVolume(volume));
    // Only the voice's own pause is stored below, so a sound begun while everything is paused
    // starts once SetMasterPaused lifts that.
    if (paused || masterPaused_) Mix_Pause(ch);
    // The whole entry is replaced. If the channel's last voice ended before an Advance noticed,
    // its number vanishes here and State reports it as Ended.
    channels_[static_cast<std::size_t>(ch)] = Channel{voice, 0, clip.length(), loop, paused};
    return true;
}

AudioBackend::Voice MixerAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    // Conversions finished since the last Advance are taken in first, so the lookup below finds
    // their chunks.
    StartConverted();
    auto kept = chunks_.find(clip.get());
    const bool ready = kept != chunks_.end() && !kept->second.owner.expired();
    // The mix is opened in float and clips hold 16-bit samples, so length decides: 3 seconds at
    // 22050 Hz are 66150 frames and go aside, 1 second is 22050 frames and is converted here.
    const bool slow = clip->frames() > kConvertAsideFrames &&
                      (clip->sampleRate != frequency_ || clip->channels != outChannels_ || format_ != AUDIO_S16SYS);
    if (!ready && (slow || converting_.count(clip.get()))) {
        // Some tens of milliseconds of resampling (a screen's music): done
        // aside, so the frame that starts it is not held up.
        auto& conv = converting_[clip.get()];
        // A second Play of a clip still being converted joins the same conversion and gets a
        // waiting voice of its own.
        if (!conv) {
            conv = std::make_unique<Conversion>();
            conv->clip = clip;
            // The Conversion sits behind a unique_ptr, so this pointer stays good when the map
            // rehashes. Once the thread runs, the entry may be erased only after a join.
            Conversion* c = conv.get();
            const unsigned short format = format_;
            const int channels = outChannels_, frequency = frequency_;
            try {
                c->thread = StartRenderThread([c, format, channels, frequency] {
                    c->ok = Convert(*c->clip, format, channels, frequency, c->bytes);
                    // Set last: the release here pairs with the acquire in StartConverted, so
                    // whoever sees done also sees the finished ok and bytes.
                    c->done.store(true, std::memory_order_release);
                });
            } catch (const std::system_error& e) {
                // At the system's thread limit it is converted here.
                Log::Warning(std::string("audio: cannot start a thread to convert \"") + clip->name + "\": " + e.what() +
                             "; converted on this one");
                // Without a thread done would never be set, and later plays of this clip would
                // wait on the entry for good.
                converting_.erase(clip.get());
                Mix_Chunk* chunk = ChunkFor(clip);
                if (!chunk) return -1;
                const Voice voice = next_++;
                return StartChannel(chunk, voice, *clip, volume, loop, false) ? voice : -1;
            }
        }
        // The number is given out now, so the caller can pause, stop or change the voice before it
        // has a channel; it starts with the settings it has by then.
        const Voice voice = next_++;
        waiting_.push_back({voice, clip.get(), clip, volume, loop, false});
        return voice;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    const Voice voice = next_++;
    return StartChannel(chunk, voice, *clip, volume, loop, false) ? voice : -1;
}

// Works in two passes: finished conversions become kept chunks, then the voices whose clip is no
// longer in converting_ are started or dropped. It never waits for a conversion that is still at
// work.
void MixerAudioBackend::StartConverted() {
    if (converting_.empty()) return;
    for (auto it = converting_.begin(); it != converting_.end();) {
        Conversion& c = *it->second;
        if (!c.done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        c.thread.join();
        if (!c.ok || !Keep(c.clip, std::move(c.bytes)))
            Log::Warning("audio: the sound \"" + c.clip->name + "\" cannot be converted for the device");
        it = converting_.erase(it);
    }
    for (std::size_t i = 0; i < waiting_.size();) {
        // Copied because the entry is erased before its fields are used. After an erase i stays
        // put, as the next voice has moved into its place.
        const Waiting w = waiting_[i];
        if (converting_.count(w.clip)) {
            ++i;
            continue;
        }
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
        // The conversion's own hold on the clip is gone by now, so a clip that everyone else let
        // go of meanwhile is not played.
        auto owner = w.owner.lock();
        auto kept = chunks_.find(w.clip);
        if (owner && kept != chunks_.end()) StartChannel(kept->second.chunk, w.voice, *owner, w.volume, w.loop, w.paused);
    }
}

int MixerAudioBackend::WaitingIndex(Voice voice) const {
    for (std::size_t i = 0; i < waiting_.size(); ++i)
        if (waiting_[i].voice == voice) return static_cast<int>(i);
    return -1;
}

void MixerAudioBackend::Stop(Voice voice) {
    // A waiting voice has no channel yet. Its conversion runs on, and the result is kept for a
    // later Play.
    if (int w = WaitingIndex(voice); w >= 0) waiting_.erase(waiting_.begin() + w);
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<std::size_t>(ch)].voice = -1;
}

void MixerAudioBackend::Pause(Voice voice) {
    if (int w = WaitingIndex(voice); w >= 0) waiting_[static_cast<std::size_t>(w)].paused = true;
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_Pause(ch);
    channels_[static_cast<std::size_t>(ch)].paused = true;
}

void MixerAudioBackend::Resume(Voice voice) {
    if (int w = WaitingIndex(voice); w >= 0) waiting_[static_cast<std::size_t>(w)].paused = false;
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    // While everything is paused only the flag changes, and SetMasterPaused(false) sets the
    // channel going.
    if (!masterPaused_) Mix_Resume(ch);
    channels_[static_cast<std::size_t>(ch)].paused = false;
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    if (int w = WaitingIndex(voice); w >= 0) waiting_[static_cast<std::size_t>(w)].volume = volume;
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

VoiceState MixerAudioBackend::State(Voice voice) const {
    if (int w = WaitingIndex(voice); w >= 0)
        return waiting_[static_cast<std::size_t>(w)].paused ? VoiceState::Paused : VoiceState::Playing;
    int ch = ChannelOf(voice);
    // Mix_Playing is true for a paused channel too, so the voice's own flag tells the two apart.
    // The pause of everything does not show here.
    if (ch < 0 || !Mix_Playing(ch)) return VoiceState::Ended;
    return channels_[static_cast<std::size_t>(ch)].paused ? VoiceState::Paused : VoiceState::Playing;
}

// Summed up by Advance, not read from the device, so it moves in steps of a frame. A voice without
// a channel, waiting or ended, gives 0.
double MixerAudioBackend::Position(Voice voice) const {
    int ch = ChannelOf(voice);
    return ch < 0 ? 0.0 : channels_[static_cast<std::size_t>(ch)].position;
}

void MixerAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(ToMixVolume(volume)); }

// A voice paused by itself stays so: with one paused and one playing, pausing and unpausing
// everything sets only the second going again.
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
            // A looping clip of 2 seconds at 1.9 moved on by 0.3 comes to 0.2; one played once
            // stays at its length until its channel ends.
            c.position += seconds;
            if (c.loop && c.length > 0) c.position = std::fmod(c.position, c.length);
            else if (c.position > c.length) c.position = c.length;
        }
    }
    // Voices whose clip is now converted start here, at their beginning.
    StartConverted();
}

}  // namespace engine
