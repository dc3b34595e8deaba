// The two sound panels: the play button becomes a stop button only for a
// play the service took, "Stop all sounds" forgets it, and with sound off
// the pause button does nothing.
#include "core/audio/AudioManager.h"
#include "devtools/samples/examples/AudioManagerExample.h"
#include "devtools/samples/testkit/AudioTest.h"
#include "tests/devtools/samples/SampleFixture.h"

namespace samples_test {
namespace {

// Points inside the buttons the panels draw, in the coordinates Press uses. They are tied to the
// panels' layout: move a button and its point must move too. Both panels are pressed at kPlay, so
// their play buttons have to stay at the same place.
const engine::Vec2 kPlay{85, 47}, kStopAll{85, 137}, kPauseAll{85, 237}, kMusic{425, 47};

TEST_F(SampleWorldTest, APlayTheServiceTookTurnsThePlayButtonIntoItsStopButton) {
    Load("AudioManagerExample");
    auto* panel = world.FindObjectOfType<AudioManagerExample>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->fileNames.size(), PLDR::AudioManager::instance().fileNames().size())
        << "every clip of the catalogue";
    Press(kPlay);
    ASSERT_TRUE(panel->id.has_value());
    EXPECT_TRUE(PLDR::AudioManager::instance().fileNames().count(*panel->id));
    Press(kStopAll);
    EXPECT_FALSE(panel->id.has_value()) << "stopping every sound forgets the kept id";

    PLDR::AudioManager::instance().soundEnabled(false);
    Press(kPlay);
    // The id was already empty after "Stop all sounds", so this shows that the refused play did
    // not set one.
    EXPECT_FALSE(panel->id.has_value()) << "a refused play gives no id";
    Press(kPauseAll);
    EXPECT_FALSE(AudioManagerExample::paused()) << "with sound off, pausing does nothing";
}

TEST_F(SampleWorldTest, TheFacadePanelPlaysTheProjectsOwnClipsAndMusic) {
    Load("AudioTest");
    auto* panel = world.FindObjectOfType<AudioTest>();
    ASSERT_NE(panel, nullptr);
    // The play button below uses a name from this list, so each name has to be known to the
    // service, or the play would give no id.
    for (const auto& name : panel->fileNames)
        EXPECT_TRUE(PLDR::AudioManager::instance().fileNames().count(name)) << name << " is in the catalogue";
    Press(kMusic);
    EXPECT_EQ(Traced("music music_interface"), 1);
    Press(kPlay);
    ASSERT_TRUE(panel->id.has_value());
    EXPECT_EQ(Logged("was not found"), 0);
}

TEST_F(SampleWorldTest, WithoutACatalogueThePanelSaysSoAndDrawsNothingElse) {
    Load("AudioManagerExample");
    auto* panel = world.FindObjectOfType<AudioManagerExample>();
    // Emptied after loading, to stand for a project without clips. The press then falls where the
    // play button would be, and neither an id nor a sound trace may come of it.
    panel->fileNames.clear();
    Press(kPlay);
    EXPECT_FALSE(panel->id.has_value());
    EXPECT_EQ(Traced("sound"), 0);
}

}  // namespace
}  // namespace samples_test
