// The tap screen of a build that lacks the screen its tap leads to: after
// the fade it shows itself again, rather than black for good, and a later
// tap tries again.
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "core/startup/MainPreloaderScript.h"
#include "core/startup/StartupScenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

namespace {

TEST(MainPreloaderScript, ATapTowardsAScreenNotInTheBuildGivesTheTapScreenBack) {
    engine::PrefsStore store;
    // The store has to be in place before anything reads the progress, and it is uninstalled at
    // the end because it is a local of this test.
    engine::Prefs::Install(&store);
    std::vector<std::string> warnings;
    engine::Log::SetConsoleEnabled(false);
    const int logId = engine::Log::AddListener([&](engine::LogLevel l, std::string_view t) {
        if (l == engine::LogLevel::Warning) warnings.emplace_back(t);
    });
    {
        // The inner scope destroys the world while the store is still installed and the listener's
        // vector still exists.
        engine::World world;
        world.AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
        RegisterStartupScenes(world);  // no comic in this build
        GameManager::instance();
        world.scenes().LoadScene("MainPreloader");
        // A few frames let the scene load, so that its script can be found.
        for (int i = 0; i < 3; ++i) world.RunFrame(1.0 / 60);
        auto* script = world.FindObjectOfType<MainPreloaderScript>();
        ASSERT_NE(script, nullptr);
        // The tap is expected to lead to "Comix" for a profile whose tutorRace is still 0.
        ASSERT_EQ(ProgressManager::instance().tutorial().tutorRace(), 0);
        // Taken before the tap, as the value the image must return to.
        const float shownAlpha = script->image.Get()->color.a;

        script->LoadComix();
        // Fifty frames are about 0.83 seconds, when the fade is still under way. The sixty after
        // them bring the total to about 1.83 seconds, by which time it must have ended and been
        // undone.
        for (int i = 0; i < 50; ++i) world.RunFrame(1.0 / 60);
        EXPECT_GT(script->image.Get()->color.a, shownAlpha) << "fading";
        for (int i = 0; i < 60; ++i) world.RunFrame(1.0 / 60);
        EXPECT_EQ(world.scenes().GetActiveScene()->name, "MainPreloader");
        EXPECT_FLOAT_EQ(script->image.Get()->color.a, shownAlpha);
        EXPECT_FALSE(script->fading()) << "a later tap may try again";
        EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                            "the tap leads to \"Comix\", which is not in this build: the tap screen stays"),
                  warnings.end());
    }
    // The listener holds a reference to the local warnings list, so it must be removed before the
    // test returns.
    engine::Log::RemoveListener(logId);
    engine::Log::SetConsoleEnabled(true);
    engine::Prefs::Install(nullptr);
}

}  // namespace
