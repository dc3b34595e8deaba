// The sound service: effects once per name or overlapping, the music track,
// the switches, and a catalogue or clip that is not there.
#include "core/audio/Audio.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using PLDR::AudioManager;
using testing_support::DataSandbox;
using testing_support::LogCapture;

constexpr double kFrame = 1.0 / 60;

// Builds a real WAV file in memory, so clips go through the same loading as files on disk. The
// length is seconds times 22050 samples, and the tests' timings rest on it.
std::string Wav(double seconds) {
    engine::AudioClip clip;
    clip.sampleRate = 22050;
    clip.samples.resize(static_cast<std::size_t>(seconds * clip.sampleRate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.1));
    auto bytes = engine::EncodeWav(clip);
    return std::string(bytes.begin(), bytes.end());
}

// A world with a silent sound device and a catalogue of clips in fx/.
struct SoundWorld {
    // Writes the clips and the catalogue before any sound is asked for. Without the catalogue the
    // sandbox stays empty, which is the missing-file case.
    explicit SoundWorld(bool withCatalogue = true) {
        if (withCatalogue) {
            std::string xml = "<AudioSerialization><files>";
            for (auto [name, seconds] : {std::pair{"hit", 1.0}, {"coin", 0.5}, {"theme", 3.0}, {"race", 2.0}}) {
                box.Write(std::string("fx/") + name + ".wav", Wav(seconds));
                xml += std::string("<AudioFile><fileName>") + name + "</fileName><fullPath>fx/</fullPath></AudioFile>";
            }
            // Listed in the catalogue but not decodable, so finding the entry works and loading
            // the clip fails.
            xml += "<AudioFile><fileName>broken</fileName><fullPath>fx/</fullPath></AudioFile>";
            box.Write("fx/broken.wav", "not a sound");
            box.Write("audio.xml", xml + "</files></AudioSerialization>");
        }
        engine::Trace::SetEnabled(true);
        // "trace FRAME KIND DETAILS": the frame number is another test's business.
        engine::Trace::SetSink([this](const std::string& line) {
            // Finds the second space and keeps what follows it: "trace 12 sound hit" becomes
            // "sound hit".
            auto afterFrame = line.find(' ', line.find(' ') + 1);
            trace += line.substr(afterFrame + 1) + "\n";
        });
    }
    // The sink writes to this object's trace, which is destroyed before the world, so it must be
    // taken off before the members go.
    ~SoundWorld() {
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
    }
    void Seconds(double s) {
        // Rounds to whole frames, so Seconds(kFrame) runs exactly one and Seconds(1.1) runs 66.
        for (int i = 0; i < static_cast<int>(std::lround(s / kFrame)); ++i) world.RunFrame(kFrame);
    }
    AudioManager& manager() { return AudioManager::instance(); }

    // Member order matters: the sandbox and the log capture are built before the world and outlive
    // it, and the device needs the world to exist.
    DataSandbox box;
    LogCapture log;
    engine::World world;
    engine::AudioDevice* device = world.AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
    std::string trace;
};

TEST(AudioService, PlayIsOncePerNamePlayAsyncOverlaps) {
    SoundWorld w;
    EXPECT_EQ(Audio::Play("hit"), "hit");
    // A refused Play returns an empty name and adds no source, which the count of 1 below
    // confirms.
    EXPECT_EQ(Audio::Play("hit"), "") << "still sounding: not started again";
    EXPECT_EQ(w.manager().effectSources(), 1u);
    EXPECT_EQ(Audio::PlayAsync("coin"), "coin");
    EXPECT_EQ(Audio::PlayAsync("coin"), "coin");
    EXPECT_EQ(w.manager().effectSources(), 3u);
    EXPECT_EQ(w.device->activeSources(), 3u);
    // Longer than the one-second hit and the half-second coins, so all three sources have ended.
    w.Seconds(1.1);
    EXPECT_EQ(w.manager().effectSources(), 0u) << "finished sources are let go";
    EXPECT_EQ(Audio::Play("hit"), "hit") << "once it has ended it plays again";
}

// The folder and the ending are cut off before the lookup, and the bare name is what Play returns
// and IsSoundPlaying knows.
TEST(AudioService, ANameWithAFolderAndAnEndingPlaysTheBareEntry) {
    SoundWorld w;
    EXPECT_EQ(Audio::Play("Sounds/sfx/hit.wav"), "hit");
    EXPECT_TRUE(Audio::IsSoundPlaying("hit"));
}

TEST(AudioService, TheEndOfAnOverlappingCopyFreesTheNameForAnotherPlay) {
    SoundWorld w;
    // A copy started this way doesn't block a later Play of the name: half a second on it still
    // sounds, yet Play starts a second one.
    Audio::PlayAsync("hit");
    w.Seconds(0.5);
    EXPECT_EQ(Audio::Play("hit"), "hit");
    EXPECT_EQ(Audio::Play("hit"), "");
    // At 1.1 seconds the first copy, one second long, is over; the second began at 0.5 and sounds
    // until 1.5.
    w.Seconds(0.6);  // the first copy has ended; the second still sounds
    ASSERT_TRUE(Audio::IsSoundPlaying("hit"));
    EXPECT_EQ(Audio::Play("hit"), "hit") << "the ended copy took the name's entry with it";
    // The second copy and the one just started; the ended one is no longer counted.
    EXPECT_EQ(w.manager().effectSources(), 2u);
}

TEST(AudioService, StopWithoutANameStopsEverythingAndWithAnEmptyNameNothing) {
    SoundWorld w;
    Audio::PlayAsync("hit");
    Audio::Play("coin");
    Audio::Pause();
    EXPECT_TRUE(Audio::paused());
    // An empty name is a name that matches nothing, not a request to stop everything, so both
    // effects remain.
    Audio::Stop("");
    // A frame is run before each count, so a stopped source has had the chance to be let go.
    w.Seconds(kFrame);
    EXPECT_EQ(w.manager().effectSources(), 2u);
    Audio::Stop("coin");
    w.Seconds(kFrame);
    EXPECT_EQ(w.manager().effectSources(), 1u);
    // Stopping one effect by name leaves the pause in force; the Stop without a name below lifts
    // it.
    EXPECT_TRUE(Audio::paused());
    Audio::Stop();
    EXPECT_FALSE(Audio::paused());
    w.Seconds(kFrame);
    EXPECT_EQ(w.manager().effectSources(), 0u);
}

// The clip lasts 1 second. It sounds for 0.25, is held for 2, then sounds for 0.5, which makes
// 0.75 and still playing; another 0.3 takes it past the end.
TEST(AudioService, PausedEffectsKeepTheirPlaceAndResume) {
    SoundWorld w;
    Audio::Play("hit");
    w.Seconds(0.25);
    Audio::Pause();
    w.Seconds(2);
    EXPECT_TRUE(Audio::IsSoundPlaying("hit")) << "a paused effect is not finished";
    Audio::Resume();
    w.Seconds(0.5);
    EXPECT_TRUE(Audio::IsSoundPlaying("hit"));
    w.Seconds(0.3);
    EXPECT_FALSE(Audio::IsSoundPlaying("hit"));
}

TEST(AudioService, WithEffectsOffNothingPlaysAndPauseIsIgnored) {
    SoundWorld w;
    Audio::PlayAsync("hit");
    Audio::soundEnabled(false);
    w.Seconds(kFrame);
    EXPECT_EQ(w.manager().effectSources(), 0u) << "switching off stops every effect";
    EXPECT_EQ(Audio::Play("hit"), "");
    // With effects off this must leave no pause behind, or effects would still be held once they
    // are switched on again.
    Audio::Pause();
    EXPECT_FALSE(Audio::paused());
    Audio::Resume();
    EXPECT_FALSE(Audio::paused());
    Audio::soundEnabled(true);
    EXPECT_EQ(w.manager().effectSources(), 0u) << "switching on starts nothing";
}

// The theme lasts 3 seconds. It is switched off after 1 and stays off for 5, so a position near
// 1.0 shows that it was held and neither restarted nor left running.
TEST(AudioService, MusicOffAndOnResumesWhereItWas) {
    SoundWorld w;
    Audio::PlayBackgroundMusic("theme");
    w.Seconds(1);
    Audio::musicEnabled(false);
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
    EXPECT_TRUE(Audio::pausedBackground());
    w.Seconds(5);
    Audio::musicEnabled(true);
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
    // The playing track is an object named after it under the service's music node, which lets a
    // test find its source by path.
    auto* music = w.world.Find("_audio controller/_music/theme");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->GetComponent<engine::AudioSource>()->time(), 1.0, 0.05);
    // Ten more seconds are well past the 3-second clip, so a track that didn't loop would have
    // ended.
    w.Seconds(10);
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying()) << "the track loops";
}

TEST(AudioService, MusicStartedWhileOffWaitsSilentlyForTheSwitch) {
    SoundWorld w;
    Audio::musicEnabled(false);
    Audio::PlayBackgroundMusic("theme");
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
    // The trace line is written when the music really starts, not when it is asked for, so it
    // appears after the switch below.
    EXPECT_EQ(w.trace.find("music theme"), std::string::npos);
    Audio::musicEnabled(true);
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
    EXPECT_NE(w.trace.find("music theme"), std::string::npos);
}

TEST(AudioService, AnUnknownMusicNameKeepsThePreviousTrack) {
    SoundWorld w;
    Audio::PlayBackgroundMusic("theme");
    // The name is looked up before the old track is touched, so a wrong name costs a log line and
    // not the music.
    Audio::PlayBackgroundMusic("no_such_track");
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
    EXPECT_NE(w.world.Find("_audio controller/_music/theme"), nullptr);
    EXPECT_TRUE(w.log.Has("no_such_track was not found"));
    Audio::PlayBackgroundMusic("race");
    // No frame is run after the call, so the old track's object must be gone by the time it
    // returns.
    EXPECT_EQ(w.world.Find("_audio controller/_music/theme"), nullptr) << "one track at a time";
    EXPECT_NE(w.world.Find("_audio controller/_music/race"), nullptr);
}

TEST(AudioService, TraceLinesNameWhatStarts) {
    SoundWorld w;
    Audio::Play("hit");
    Audio::Play("hit");
    Audio::PlayBackgroundMusic("theme");
    Audio::Play("nothing_of_that_name");
    // The comparison is exact: the refused second hit and the unknown name must leave no line at
    // all.
    EXPECT_EQ(w.trace, "sound hit\nmusic theme\n");
}

TEST(AudioService, WhatIsNotThereIsLoggedAndPlaysNothing) {
    {
        SoundWorld w;
        EXPECT_EQ(Audio::Play("ghost"), "");
        EXPECT_TRUE(w.log.Has("ghost was not found"));
        EXPECT_EQ(Audio::Play("broken"), "") << "a clip that does not load is dropped";
        EXPECT_EQ(w.manager().effectSources(), 0u);
        EXPECT_EQ(Audio::PlayRandom({}), "");
        EXPECT_EQ(Audio::PlayAsyncRandom({}), "");
        Audio::PlayBackgroundMusicRandom({});
        EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
    }
    SoundWorld w(/*withCatalogue=*/false);
    EXPECT_EQ(Audio::Play("hit"), "");
    EXPECT_EQ(Audio::PlayAsync("coin"), "");
    Audio::PlayBackgroundMusic("theme");
    EXPECT_EQ(w.log.Count("audio catalogue \"audio\" is missing"), 1) << w.log.All();
    EXPECT_EQ(w.log.Count("was not found"), 0) << "one line for the catalogue, not one per sound";
}

TEST(AudioService, AListPicksOneOfItsNames) {
    SoundWorld w;
    std::string got = Audio::PlayAsyncRandom({"hit", "coin"});
    EXPECT_TRUE(got == "hit" || got == "coin") << got;
}

TEST(AudioService, TheServiceOutlivesSceneLoads) {
    SoundWorld w;
    w.world.scenes().Register("Other", [](engine::World&) {});
    Audio::PlayBackgroundMusic("theme");
    AudioManager* before = &w.manager();
    w.world.scenes().LoadScene("Other");
    w.Seconds(kFrame * 2);
    EXPECT_EQ(&w.manager(), before);
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
}

}  // namespace
