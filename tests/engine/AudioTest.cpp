// Sound: WAV files read or refused, sources on the null backend that end by
// the backend's own clock, loop, pause and resume, clips by name, runs
// through SDL_mixer on the disk driver to see the samples come out, and the
// mix's limiter: one sound keeps its level, sounds together stay below full
// scale.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixLimiter.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/log/Log.h"
#include "engine/render/RenderThreads.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "tests/support/DataSandbox.h"
#include "tests/support/DiskAudio.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

namespace {

// Plays generated tones and the game's own sounds, and compares states, times and samples with
// values worked out from the clips. The null backend is stepped by frames of this length and needs
// no real time. The mixer writes to a file through SDL's disk driver, so its tests wait on the
// clock with a deadline; they set SDL's variables before they open it, and close it before they
// read or remove the file. The limiter is also fed samples directly.
constexpr double kFrame = 1.0 / 60;

// A 440 Hz sine with the same value in each channel. The frame count is cut to a whole number: 3 s
// at 22050 Hz give 66150 frames, and 0.01 s give 220 and not 220.5.
std::shared_ptr<const engine::AudioClip> Tone(const std::string& name, double seconds, int rate = 44100,
                                              int channels = 1, double amplitude = 0.5) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->channels = channels;
    auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            clip->samples.push_back(static_cast<std::int16_t>(
                std::lround(amplitude * 32767 * std::sin(2 * engine::kPi * 440.0 * i / rate))));
    return clip;
}

// -- WAV files --

std::vector<unsigned char> Riff(int format, int channels, int rate, int bits, const std::vector<unsigned char>& data,
                                bool withData = true) {
    // Writes the bytes by hand, so a case can hold a header that a proper writer would not
    // produce. The sizes a reader could do without, such as the one after RIFF and the byte rate,
    // are left at 0.
    std::vector<unsigned char> out;
    // Lowest byte first, the order RIFF uses; the 16-bit one below does the same.
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i))); };
    auto put16 = [&](std::uint16_t v) { out.push_back(v & 255); out.push_back(v >> 8); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i])); };
    tag("RIFF"); put32(0); tag("WAVE");
    // The size says 3 while four bytes follow: a chunk of odd size is padded to an even one. A
    // reader that skipped only 3 would look for "fmt " one byte too early.
    tag("LIST"); put32(3); out.insert(out.end(), {'a', 'b', 'c', 0});  // an odd chunk to skip, padded
    // 16 is the size of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    tag("fmt "); put32(16); put16(static_cast<std::uint16_t>(format)); put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate)); put32(0); put16(0); put16(static_cast<std::uint16_t>(bits));
    // Without this a file has a valid format and no sound in it, one of the cases to refuse.
    if (withData) { tag("data"); put32(static_cast<std::uint32_t>(data.size())); out.insert(out.end(), data.begin(), data.end()); }
    return out;
}

TEST(Wav, ReadsEverySampleFormatToSixteenBits) {
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
        int channels;
        // The values expected after conversion, with the channels interleaved.
        std::vector<std::int16_t> samples;
    };
    // Worked through: bytes 00 40 are 0x4000 = 16384. An 8-bit sample is centred on 128 and
    // shifted up, so 255 gives 127 x 256 and 0 gives -32768. Of the three 24-bit bytes the lowest,
    // 0x11, is dropped. The floats are 0.5, -1 and 2: they are scaled by 32767, and the 2 is
    // clamped to 1 first. Three stereo samples make one whole frame, so the 3 goes. The 12-bit F0
    // FF is 0xFFF0 = -16.
    const Case cases[] = {
        {"16-bit mono", Riff(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xC0}), 1, {16384, -16384}},
        {"8-bit unsigned", Riff(1, 1, 8000, 8, {128, 255, 0}), 1, {0, 127 << 8, -32768}},
        {"24-bit keeps the top bytes", Riff(1, 1, 8000, 24, {0x11, 0x00, 0x40}), 1, {16384}},
        {"32-bit float, clamped", Riff(3, 1, 8000, 32, {0, 0, 0, 0x3F, 0, 0, 0x80, 0xBF, 0, 0, 0, 0x40}), 1,
         {16384, -32767, 32767}},
        {"stereo, a half frame at the end dropped", Riff(1, 2, 8000, 16, {1, 0, 2, 0, 3, 0}), 2, {1, 2}},
        {"12-bit samples in their 16-bit container", Riff(1, 1, 8000, 12, {0x00, 0x40, 0xF0, 0xFF}), 1, {16384, -16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = engine::DecodeWav(c.file, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        // Every case is built at 8000 Hz, so the rate has no field of its own.
        EXPECT_EQ(clip->sampleRate, 8000);
        EXPECT_EQ(clip->samples, c.samples);
    }
}

TEST(Wav, RefusesWhatIsNotASound) {
    struct Case { const char* name; std::vector<unsigned char> file; };
    // The cases built by Riff carry one flaw each in an otherwise readable header, so a refusal
    // can be put down to it.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"no data chunk", Riff(1, 1, 8000, 16, {}, false)},
        {"A-law", Riff(6, 1, 8000, 8, {0, 0})},
        {"compressed", Riff(2, 1, 8000, 4, {0, 0})},
        {"no channels", Riff(1, 0, 8000, 16, {0, 0})},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::DecodeWav(c.file, &error)) << c.name;
        // A refusal must also say why: callers get no other hint than the empty result.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(Wav, WhatWeWriteReadsBack) {
    // Two channels and a rate that is not the default, so that neither can come back right by
    // chance.
    auto clip = Tone("t", 0.01, 22050, 2);
    auto back = engine::DecodeWav(engine::EncodeWav(*clip));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, clip->samples);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->sampleRate, 22050);
    // 220 whole frames at 22050 Hz last 0.00998 s, which is 0.00002 short of what was asked and
    // well within the tolerance.
    EXPECT_NEAR(back->length(), 0.01, 1e-4);
}

// -- sources on the null backend --

struct AudioWorld {
    engine::World world;
    // Stands after the world it is added to, since members are initialised in order. The pointer
    // is the world's own subsystem, not a second owner.
    engine::AudioDevice* audio = world.AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
    void Frames(int n) {
        // Running the world's frames is what moves the backend's clock here; nothing calls the
        // backend directly.
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
};

TEST(NullAudio, AOneShotEndsAtItsLengthByTheBackendsClockEvenWithTimeStopped) {
    for (double timeScale : {1.0, 0.0}) {
        SCOPED_TRACE(timeScale);
        AudioWorld w;
        // At a scale of 0 the game's time stands still, and the sound must end just the same.
        w.world.time().timeScale = timeScale;
        auto id = w.audio->Play(Tone("beep", 0.5));
        // 0 is the id of no source, which Play returns when there is nothing to play.
        ASSERT_NE(id, 0u);
        // Half a second is 30 frames: after 29 the sound still plays, and the thirtieth ends it.
        w.Frames(29);
        EXPECT_EQ(w.audio->state(id), engine::SourceState::Playing);
        EXPECT_NEAR(w.audio->time(id), 29 * kFrame, 1e-9);
        w.Frames(1);
        EXPECT_EQ(w.audio->state(id), engine::SourceState::Stopped);
        // Once it has ended, the time falls back to 0 instead of staying at the clip's length.
        EXPECT_EQ(w.audio->time(id), 0.0);
        EXPECT_EQ(w.audio->activeSources(), 0u);
    }
}

TEST(NullAudio, ALoopKeepsPlayingAndWrapsItsTime) {
    AudioWorld w;
    auto id = w.audio->Play(Tone("engine", 0.25), 1, /*loop=*/true);
    double maxTime = 0;
    // 180 frames are 3 s, twelve rounds of the clip. Frame 14 of a round stands at 0.233 s, so the
    // largest time seen must lie between 0.2 and 0.25; 0.25 or more would mean it was not wrapped.
    for (int i = 0; i < 180; ++i) {
        w.Frames(1);
        ASSERT_EQ(w.audio->state(id), engine::SourceState::Playing) << "frame " << i;
        maxTime = std::max(maxTime, w.audio->time(id));
    }
    EXPECT_LT(maxTime, 0.25);
    EXPECT_GT(maxTime, 0.2);
    // A loop has no end of its own and goes on until it is stopped.
    w.audio->Stop(id);
    EXPECT_EQ(w.audio->state(id), engine::SourceState::Stopped);
}

TEST(NullAudio, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
    AudioWorld w;
    auto id = w.audio->Play(Tone("jingle", 0.5));
    w.Frames(12);  // 0.2 s
    w.audio->Pause(id);
    // Two seconds, four times the clip's length, so a clock that ran on during the pause would
    // show.
    w.Frames(120);
    EXPECT_EQ(w.audio->state(id), engine::SourceState::Paused);
    EXPECT_NEAR(w.audio->time(id), 0.2, 1e-9);
    w.audio->Resume(id);
    // 12 + 17 = 29 frames heard, one short of the clip's 30. The next one ends it.
    w.Frames(17);
    EXPECT_EQ(w.audio->state(id), engine::SourceState::Playing);
    w.Frames(1);
    EXPECT_EQ(w.audio->state(id), engine::SourceState::Stopped) << "0.2 s before the pause and 0.3 s after";
}

TEST(NullAudio, TheListenerPausesEverything) {
    AudioWorld w;
    auto a = w.audio->Play(Tone("a", 0.1));
    auto b = w.audio->Play(Tone("b", 0.1), 0.5f, true);
    engine::AudioListener::SetPause(w.world, true);
    w.Frames(60);
    // The listener's pause holds the clock and leaves the source's own state alone: it still says
    // Playing, where a source paused by itself says Paused.
    EXPECT_EQ(w.audio->state(a), engine::SourceState::Playing);
    EXPECT_EQ(w.audio->time(a), 0.0);
    engine::AudioListener::SetPause(w.world, false);
    // Six frames are 0.1 s, the whole of the clip: the one-shot ends and the loop goes on.
    w.Frames(6);
    EXPECT_EQ(w.audio->state(a), engine::SourceState::Stopped);
    EXPECT_EQ(w.audio->state(b), engine::SourceState::Playing);
}

TEST(NullAudio, AnAudioSourceTellsAFinishedClipFromAPausedOne) {
    AudioWorld w;
    auto* src = w.world.CreateObject("sound")->AddComponent<engine::AudioSource>();
    src->clip = Tone("click", 0.1);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // The clip is six frames long, so this pauses it halfway.
    w.Frames(3);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    EXPECT_GT(src->time(), 0.0) << "paused keeps a position above 0";
    src->UnPause();
    // More than the three frames that were left, so the clip has surely ended.
    w.Frames(10);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0) << "finished: not playing and at 0";
    src->Play();
    EXPECT_TRUE(src->isPlaying()) << "a finished source plays again";
    // Destroys the component with its object, so the source pointer is not used after this.
    w.world.DestroyImmediate(&src->gameObject());
    EXPECT_EQ(w.audio->activeSources(), 0u) << "a destroyed source stops its sound";
}

TEST(AudioClips, ByNameFromTheDataFolderOnceEach) {
    auto dir = testing_support::TempDir("audio-data");
    std::filesystem::create_directories(dir / "Audio");
    auto wav = engine::EncodeWav(*Tone("x", 0.2));
    std::ofstream(dir / "Audio" / "car_gas.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    // Starts like a sound and then is none, so it is found on disk but cannot be decoded.
    std::ofstream(dir / "Audio" / "broken.wav") << "RIFF but not really";
    // The data folder is shared by the whole process, so the old one is kept and put back at the
    // end.
    auto previous = engine::Resources::DataDir();
    engine::Resources::SetDataDir(dir);
    engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> warnings;
    // Keeps the warnings alone, in order, so each can be matched with the load that caused it.
    int id = engine::Log::AddListener([&](engine::LogLevel l, std::string_view t) {
        if (l == engine::LogLevel::Warning) warnings.emplace_back(t);
    });

    AudioWorld w;
    auto clip = w.audio->LoadClip("Audio/car_gas");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Audio/car_gas");
    EXPECT_NEAR(clip->length(), 0.2, 1e-3);
    // Compares the pointers: the second load hands out the same clip, not an equal copy.
    EXPECT_EQ(w.audio->LoadClip("Audio/car_gas"), clip) << "loaded once";
    EXPECT_FALSE(w.audio->LoadClip("Audio/missing"));
    EXPECT_FALSE(w.audio->LoadClip("Audio/broken"));
    // A name that leads out of the data folder is refused, and with a warning like the others.
    EXPECT_FALSE(w.audio->LoadClip("../escape"));
    // No clip gives the id 0 without a warning; the three counted below belong to the three failed
    // loads.
    EXPECT_EQ(w.audio->Play(nullptr), 0u);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("Audio/missing"), std::string::npos);
    EXPECT_NE(warnings[1].find("cannot be read"), std::string::npos);

    // The listener writes to a local vector, so it has to go before the test returns.
    engine::Log::RemoveListener(id);
    engine::Log::SetConsoleEnabled(true);
    engine::Resources::SetDataDir(previous);
    std::filesystem::remove_all(dir);
}

TEST(NullAudio, HeadlessAlwaysGetsTheNullBackend) {
    // Nothing is asked of SDL's variables here: the flag alone decides.
    auto backend = engine::AudioDevice::OpenBackend(/*headless=*/true);
    EXPECT_STREQ(backend->name(), "null");
}

// -- the real mixer, writing to a file --

// The clips started at once on the mixer, as one frame of the game starts
// them, and what the device was given until they all ended.
std::vector<float> MixOf(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips) {
    auto dir = testing_support::TempDir("disk-audio-mix");
    // SDL reads these when the device is opened, so they are set before the mixer is.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // No wait between buffers: the disk driver takes them as fast as they are mixed, which keeps
    // the tests short.
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    {
        // The inner block closes the mixer before the file is read, so that what it wrote is
        // complete.
        std::string why;
        auto mixer = engine::MixerAudioBackend::Open(&why);
        EXPECT_TRUE(mixer) << why;
        if (mixer) {
            std::vector<engine::AudioBackend::Voice> voices;
            // All started before the first Advance, at full volume and without a loop, so each of
            // them comes to an end.
            for (const auto& clip : clips) voices.push_back(mixer->Play(clip, 1.0f, false));
            auto playing = [&] {
                return std::any_of(voices.begin(), voices.end(),
                                   [&](auto v) { return mixer->State(v) != engine::VoiceState::Ended; });
            };
            // A bound on the wait: a voice that never ends becomes a failed check and not a test
            // that hangs.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (playing() && std::chrono::steady_clock::now() < deadline) {
                mixer->Advance(kFrame);
                // The device mixes on a thread of its own, so the loop gives it time and does not
                // spin.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_FALSE(playing()) << "the device played them to the end";
        }
    }
    auto samples = testing_support::ReadMix(dir / "out.raw");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    // Set to the silent driver and not just cleared, so that a later test that opens a device
    // makes no sound.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::remove_all(dir);
    return samples;
}

// The largest sample by size, whatever its sign; 0 for an empty mix.
float PeakOf(const std::vector<float>& mix) {
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    return peak;
}

// The sum of the squares, kept in double because a long mix adds very many small values to a large
// sum.
double EnergyOf(const std::vector<float>& mix) {
    double sum = 0;
    for (float s : mix) sum += static_cast<double>(s) * s;
    return sum;
}

std::size_t FullScaleSamples(const std::vector<float>& mix) {
    return static_cast<std::size_t>(std::count_if(mix.begin(), mix.end(), testing_support::AtFullScale));
}

TEST(MixerAudio, TheDiskDriverReceivesTheClipsSamples) {
    // Already at the device's rate, so no resampling changes its peak or its length.
    auto clip = Tone("tone", 0.05, 44100, 1, 0.5);
    const std::vector<float> samples = MixOf({clip});
    // Float stereo at 44.1 kHz: the tone's peak and length, both channels alike.
    float peak = 0;
    std::size_t loudFrames = 0, mismatched = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        // Samples come in pairs, left then right; the peak is taken from the left, and the pair is
        // compared below.
        peak = std::max(peak, std::fabs(samples[i]));
        loudFrames += samples[i] != 0;
        mismatched += samples[i] != samples[i + 1];
    }
    EXPECT_NEAR(peak, 0.5, 0.006);
    // The clip has about 2205 frames and the margin is 5 percent, some 110. The sine's own zero
    // crossings are not counted as loud, so the number cannot be held to exactly.
    EXPECT_NEAR(static_cast<double>(loudFrames), static_cast<double>(clip->frames()), clip->frames() * 0.05);
    EXPECT_EQ(mismatched, 0u);
}

// A screen's music (seconds at 22050 Hz, mono) is resampled aside: the
// frame that starts it goes on, and the voice sounds once it is converted.
class MixerConvertsAside : public testing::Test {
protected:
    // Opens the mixer on the disk driver for each test anew. A failed ASSERT here keeps the test's
    // body from running with a null mixer.
    void SetUp() override {
        dir_ = testing_support::TempDir("disk-audio-aside");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
        std::string why;
        mixer_ = engine::MixerAudioBackend::Open(&why);
        ASSERT_TRUE(mixer_) << why;
    }
    void TearDown() override {
        // First of all, so the device has let go of its file before the folder is removed. The
        // usual way of starting threads is then put back for later tests.
        mixer_.reset();
        engine::SetRenderThreadStarterForTests(nullptr);
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::remove_all(dir_);
    }
    // Frames pass until no voice waits for its conversion.
    void AdvanceUntilConverted() {
        // The conversion takes real time on another thread, so the loop sleeps between frames and
        // gives up after ten seconds. Advance is called throughout, as it would be in the game.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (mixer_->voicesWaiting() > 0 && std::chrono::steady_clock::now() < deadline) {
            mixer_->Advance(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(mixer_->voicesWaiting(), 0u);
    }
    std::filesystem::path dir_;
    std::unique_ptr<engine::MixerAudioBackend> mixer_;
    // 66150 frames, long enough to be converted aside.
    const std::shared_ptr<const engine::AudioClip> music_ = Tone("music", 3.0, 22050, 1, 0.5);
};

TEST_F(MixerConvertsAside, ALongClipStartsOnceConvertedAndTakesWhatWasAskedMeanwhile) {
    // Checks what the test rests on: a shorter clip would be converted at once and no voice would
    // ever wait.
    ASSERT_GT(music_->frames(), engine::MixerAudioBackend::kConvertAsideFrames);
    struct Case {
        const char* what;
        bool pause, stop;
        // The state while the voice waits, and the state once the clip is converted.
        engine::VoiceState waiting, after;
    } cases[] = {
        {"played", false, false, engine::VoiceState::Playing, engine::VoiceState::Playing},
        {"paused meanwhile", true, false, engine::VoiceState::Paused, engine::VoiceState::Paused},
        {"stopped meanwhile", false, true, engine::VoiceState::Ended, engine::VoiceState::Ended},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new clip for each case: one that was converted before would sound at once and never
        // wait.
        auto clip = Tone(std::string("music ") + c.what, 3.0, 22050, 1, 0.5);
        const auto voice = mixer_->Play(clip, 0.5f, true);
        ASSERT_GE(voice, 0);
        EXPECT_EQ(mixer_->voicesWaiting(), 1u);
        if (c.pause) mixer_->Pause(voice);
        if (c.stop) mixer_->Stop(voice);
        // The voice answers with what was asked of it, even though it has not sounded yet.
        EXPECT_EQ(mixer_->State(voice), c.waiting);
        EXPECT_EQ(mixer_->Position(voice), 0.0);
        // A stopped voice no longer waits, though its clip may still be in conversion.
        if (c.stop) {
            EXPECT_EQ(mixer_->voicesWaiting(), 0u);
        }
        // A second voice of the same clip waits for the same conversion.
        const auto again = mixer_->Play(clip, 0.5f, true);
        AdvanceUntilConverted();
        EXPECT_EQ(mixer_->State(voice), c.after);
        EXPECT_EQ(mixer_->State(again), engine::VoiceState::Playing);
        // The time passed while waiting is not counted: a quarter of a second from here puts a
        // playing voice at exactly 0.25. The paused one and the stopped one stay at 0.
        mixer_->Advance(0.25);
        EXPECT_EQ(mixer_->Position(voice), c.after == engine::VoiceState::Playing ? 0.25 : 0.0);
        // Both are stopped, so the next case again starts with no voice on the mixer and can
        // expect exactly one waiting.
        mixer_->Stop(voice);
        mixer_->Stop(again);
        // Converted once: played again, it sounds at once.
        const auto later = mixer_->Play(clip, 0.5f, false);
        EXPECT_EQ(mixer_->voicesWaiting(), 0u);
        EXPECT_EQ(mixer_->State(later), engine::VoiceState::Playing);
        mixer_->Stop(later);
    }
}

TEST_F(MixerConvertsAside, AtTheThreadLimitTheClipIsConvertedWhereItIsPlayed) {
    // Stands in for the system's refusal: std::thread throws this same error when no more threads
    // can be had.
    engine::SetRenderThreadStarterForTests(
        [](std::function<void()>) -> std::thread { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); });
    testing_support::LogCapture log;
    // With no thread to be had, Play converts the clip itself before it returns. The caller waits
    // longer, but the sound is not lost.
    const auto voice = mixer_->Play(music_, 0.5f, true);
    ASSERT_GE(voice, 0);
    EXPECT_EQ(mixer_->voicesWaiting(), 0u);
    EXPECT_EQ(mixer_->State(voice), engine::VoiceState::Playing);
    // The refusal is told once, with the clip's name.
    EXPECT_EQ(log.Count("cannot start a thread to convert \"music\""), 1);
    mixer_->Advance(0.5);
    EXPECT_EQ(mixer_->Position(voice), 0.5);
}

// -- the mix's headroom --

std::shared_ptr<const engine::AudioClip> ShippedSound(const std::filesystem::path& file) {
    // Reads the whole file and decodes it. A file that is no sound gives null, and so does one
    // that cannot be opened, as its bytes are then empty. The clip is named after the file without
    // its extension.
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    auto clip = engine::DecodeWav(bytes);
    if (!clip) return nullptr;
    clip->name = file.stem().string();
    return std::make_shared<const engine::AudioClip>(std::move(*clip));
}

// Finds a sound by its bare name in the game's data and leaves the rest to the overload above.
std::shared_ptr<const engine::AudioClip> ShippedSound(const std::string& name) {
    return ShippedSound(std::filesystem::path(GRUMBOLD_DATA) / "sounds" / (name + ".wav"));
}

TEST(MixerAudio, EveryShippedSoundHeardAloneIsAsLoudAsItsSamples) {
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GRUMBOLD_DATA) / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        auto clip = ShippedSound(entry.path());
        ASSERT_TRUE(clip) << entry.path();
        if (clip->length() > 3) continue;  // the screens' music: the same path, seconds longer to play
        SCOPED_TRACE(clip->name);
        ++sounds;
        // What the device was given before the limiter, as a 16-bit device
        // plays it (cut off at full scale: a few sounds peak past it between
        // their samples).
        const auto unlimited = engine::MixerAudioBackend::AsMixed(*clip);
        // A device cuts off at 1, so a sound that peaks at 1.05 between its samples is compared as
        // 1.
        const float peak = std::min(PeakOf(unlimited), 1.0f);
        const auto mix = MixOf({clip});
        // Two percent leaves room for the limiter, which holds the loudest sounds a little below
        // full scale.
        EXPECT_NEAR(PeakOf(mix), peak, 0.02f * peak);
        // Over its length as loud, within a tenth of a decibel.
        EXPECT_NEAR(EnergyOf(mix) / EnergyOf(unlimited), 1.0, 0.02);
        EXPECT_EQ(FullScaleSamples(mix), 0u);
    }
    // Guards against a loop that found nothing and so checked nothing.
    EXPECT_GT(sounds, 40);
}

TEST(MixerAudio, TheSoundsOfAKillStartedTogetherStayBelowFullScale) {
    std::vector<std::shared_ptr<const engine::AudioClip>> kill;
    for (const char* name : {"car_explosion", "crash_car3", "game_shutter", "game_catapult", "game_pilot1"}) {
        // The name is made a string on purpose: a plain const char* converts to a path as well,
        // and the call would be ambiguous between the two overloads.
        kill.push_back(ShippedSound(std::string(name)));
        ASSERT_TRUE(kill.back()) << name;
    }
    const auto mix = MixOf(kill);
    // At least a second of stereo came out. An empty mix would have no full-scale samples either
    // and would pass the next check for nothing.
    ASSERT_GT(mix.size(), 44100u * 2);
    EXPECT_EQ(FullScaleSamples(mix), 0u);
    // Turned down as a whole, not silenced: as loud as the loudest of them.
    EXPECT_GT(PeakOf(mix), 0.95f);
}

// -- the limiter on its own --

std::vector<float> Sine(double amplitude, double seconds, int rate = 44100, double hz = 220) {
    // Interleaved stereo, two floats a frame: 0.5 s are 22050 frames and 44100 floats. The
    // amplitude may go past 1, as the sum of several sounds does.
    std::vector<float> out;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(2 * engine::kPi * hz * i / rate));
        out.push_back(v);  // left
        out.push_back(v);  // right
    }
    return out;
}

TEST(MixLimiter, PassesAQuietMixAsItIsAndBendsALoudOneBelowTheCeiling) {
    struct Case {
        const char* what;
        double amplitude;
        // A highest peak of 0 marks the case whose samples must come out exactly as they went in.
        float minPeak, maxPeak;
    } cases[] = {
        {"one sound: untouched", 0.94, 0, 0},
        {"just above the threshold: barely turned down", 0.97, 0.96f, 0.97f},
        {"five sounds at once: held under the ceiling", 4.4, 0.985f, 0.99f},
        {"far past full scale", 40, 0.985f, 0.99f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto in = Sine(c.amplitude, 0.5);
        auto out = in;
        // A new limiter for each case, since it remembers its level from one buffer to the next.
        // The 44100 floats go in as 21 buffers of 2048, and a last one of 1092 floats, or 546
        // frames.
        engine::MixLimiter limiter;
        // In the device's buffers of 1024 frames: the level carries over.
        for (std::size_t at = 0; at < out.size(); at += 2048)
            limiter.Process(out.data() + at, std::min<std::size_t>(1024, (out.size() - at) / 2), 2, 44100);
        // Compared sample by sample: below the threshold the limiter must not even round.
        if (c.maxPeak == 0) {
            EXPECT_EQ(out, in);
            continue;
        }
        EXPECT_GE(PeakOf(out), c.minPeak);
        EXPECT_LE(PeakOf(out), c.maxPeak + 1e-6f);
    }
}

TEST(MixLimiter, TheLevelComesBackAfterALoudBurstAndBothSidesMoveTogether) {
    auto mix = Sine(0.5, 1.0);
    // Only the even places, the left side, are raised: there the peak becomes 3.0, while the right
    // stays at 0.5 and would need no limiting by itself.
    for (std::size_t i = 0; i < 4410 * 2; i += 2) mix[i] *= 6;  // 0.1 s, loud on the left alone
    const auto in = mix;
    engine::MixLimiter limiter;
    limiter.Process(mix.data(), mix.size() / 2, 2, 44100);
    // While the left is loud the right is turned down as much.
    for (std::size_t i = 0; i < 4410 * 2; i += 2)
        if (std::fabs(in[i + 1]) > 0.05f)
            ASSERT_NEAR(mix[i] / in[i], mix[i + 1] / in[i + 1], 1e-4f) << "frame " << i / 2;
    // Frame 2000 lies inside the burst. Bringing 3.0 below 1 takes a factor of about a third, so
    // the right must be at less than half of what went in.
    EXPECT_LT(std::fabs(mix[2 * 2000 + 1]), 0.5f * std::fabs(in[2 * 2000 + 1]));
    // Half a second later the right is back at its level.
    const std::size_t late = 2 * (4410 + 22050);
    // From frame 4410 + 22050 = 26460 on, the samples must be equal and not just near: the level
    // is back at exactly 1.
    EXPECT_EQ(std::vector<float>(mix.begin() + late, mix.end()), std::vector<float>(in.begin() + late, in.end()));
}

}  // namespace

namespace {

TEST(AudioClips, EveryShippedSoundsLengthAloneIsItsDecodedLength) {
    // A silent device is given the lengths alone: its voices must end when
    // the mixer's would.
    int sounds = 0;
    // Goes through the whole data tree, not just the sounds folder, so a sound kept elsewhere is
    // held to the same rule.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GRUMBOLD_DATA)) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        auto decoded = engine::DecodeWav(bytes);
        auto length = engine::ReadWavLength(bytes);
        // Both readers must take or refuse the same files. One that both refuse is passed over and
        // not counted.
        ASSERT_EQ(decoded.has_value(), length.has_value());
        if (!decoded) continue;
        ++sounds;
        // The length comes without the samples; reading them is what this way saves.
        EXPECT_TRUE(length->samples.empty());
        EXPECT_EQ(length->frames(), decoded->frames());
        EXPECT_EQ(length->sampleRate, decoded->sampleRate);
        EXPECT_EQ(length->channels, decoded->channels);
        // Read from the file in place, the same answer.
        engine::FileText why;
        std::size_t size = 0;
        // The caller gets an open descriptor and closes it itself once the length is read.
        const int fd = engine::OpenRegularFile(entry.path(), engine::FileCaps::kData, size, why);
        ASSERT_GE(fd, 0) << why.why;
        auto inPlace = engine::ReadWavLengthOfFile(fd, size);
        ::close(fd);
        ASSERT_TRUE(inPlace);
        EXPECT_EQ(inPlace->frames(), decoded->frames());
        EXPECT_EQ(inPlace->sampleRate, decoded->sampleRate);
        EXPECT_EQ(inPlace->channels, decoded->channels);
    }
    // Without a lower bound an empty data folder would pass.
    EXPECT_GT(sounds, 20);
}

TEST(AudioClips, ALengthReadInPlaceIsTheLengthOfTheBytes) {
    // Sounds whose header says more or less than the file holds, or that
    // carry chunks after their samples, and files that are no sound.
    const std::vector<unsigned char> good = engine::EncodeWav(*Tone("x", 0.1));
    // A whole sound with a further chunk behind its samples.
    auto withTail = good;
    // The size 0x0c is 12: INFO, ICMT and four zero bytes. The insert below leaves out the
    // terminating zero that the literal adds, which would be one byte too many.
    const char list[] = "LIST\x0c\0\0\0INFOICMT\0\0\0\0";
    withTail.insert(withTail.end(), list, list + sizeof list - 1);
    auto cut = good;
    // Half the file: the header still promises all of the samples.
    cut.resize(good.size() / 2);
    auto header = good;
    // Too short for a complete header, which takes at least 44 bytes with the data chunk's own.
    header.resize(30);
    auto longer = good;
    // 301 bytes after the end that form no proper chunk.
    longer.resize(good.size() + 301, 7);
    const std::vector<unsigned char> text{'R', 'I', 'F', 'F', ' ', 'n', 'o'};
    // The empty list at the end is a file of no bytes at all.
    const std::vector<std::vector<unsigned char>> cases{good, withTail, cut, header, longer, text, {}};
    const auto dir = testing_support::TempDir("wav-length");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto file = dir / ("s" + std::to_string(i) + ".wav");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(cases[i].data()), cases[i].size());
        engine::FileText why;
        std::size_t size = 0;
        const int fd = engine::OpenRegularFile(file, engine::FileCaps::kData, size, why);
        ASSERT_GE(fd, 0) << why.why;
        // The size handed back is the file's real one; the reader gets it along with the
        // descriptor.
        EXPECT_EQ(size, cases[i].size());
        auto inPlace = engine::ReadWavLengthOfFile(fd, size);
        ::close(fd);
        // The reading from memory is the measure here: the one in place must agree on every case,
        // be it a length or a refusal.
        auto fromBytes = engine::ReadWavLength(cases[i]);
        ASSERT_EQ(inPlace.has_value(), fromBytes.has_value());
        if (!fromBytes) continue;
        EXPECT_EQ(inPlace->frames(), fromBytes->frames());
        EXPECT_EQ(inPlace->sampleRate, fromBytes->sampleRate);
        EXPECT_EQ(inPlace->channels, fromBytes->channels);
    }
    // At least the whole sound must be read, or two readers that refuse everything would agree as
    // well.
    EXPECT_TRUE(engine::ReadWavLength(good).has_value());
    engine::FileText why;
    std::size_t size = 0;
    // A folder gives a negative descriptor, so there is nothing to close, and the reason is left
    // in the last argument.
    EXPECT_LT(engine::OpenRegularFile(dir, engine::FileCaps::kData, size, why), 0);
    EXPECT_EQ(why.why, "is a folder, not a regular file");
    // The limit of 10 bytes is below the size of the first case's file, so it is refused by its
    // size before any reading.
    EXPECT_LT(engine::OpenRegularFile(dir / "s0.wav", 10, size, why), 0);
    EXPECT_EQ(why.why, "is larger than 10 bytes");
    std::filesystem::remove_all(dir);
}

}  // namespace
