// The notice that progress cannot be saved: nothing while saves succeed; at
// the first failed save once, over any screen, in the player's language,
// and gone a few seconds later; never again in the same run.
#include "core/game/SaveFailedNotice.h"
#include "core/language/LanguageRuntime.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Text.h"
#include "tests/support/RunGame.h"

#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Runs the notice first over a store that saves and then over one that cannot, once for each of
// three languages. The trace sink gathers the window's "open" and "close" lines in windows, while
// Shown() reads the text from the canvas. Each pass makes a new holder with its own notice and
// destroys it at the end, so "once" is counted afresh for each language.
struct SaveFailed : ::testing::Test {
    fs::path dir = testing_support::TempDir("save-failed");
    std::vector<std::string> windows;
    engine::World world;

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Trace::SetEnabled(true);
        engine::Trace::SetSink([this](const std::string& line) {
            const std::string kind = " window SaveFailed ";
            // Keeps only what follows the window's name, so the list holds plain words such as
            // "open".
            if (auto at = line.find(kind); at != std::string::npos) windows.push_back(line.substr(at + kind.size()));
        });
    }
    void TearDown() override {
        engine::Prefs::Install(nullptr);
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
        engine::Log::SetConsoleEnabled(true);
        LanguageRuntime::Current().Reset();
        fs::remove_all(dir);
    }
    void Seconds(double s) {
        // The half rounds to the nearest frame: 0.1 s gives 6.5, cut to 6 frames.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.RunFrame(1.0 / 60);
    }
    // Gives an empty string when the window or its text is not there, which is how the test sees
    // that the notice has gone.
    std::string Shown() {
        auto* o = world.Find(std::string(SaveFailedNotice::kWindowName) + " canvas/" + SaveFailedNotice::kWindowName + "/text");
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "";
    }
};

TEST_F(SaveFailed, TheFirstFailedSaveIsToldOnceInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {{"en-US", "YOUR PROGRESS CANNOT BE SAVED"},
                          {"de-DE", "DEIN FORTSCHRITT KANN NICHT GESPEICHERT WERDEN"},
                          {"fr-FR", "TA PROGRESSION NE PEUT PAS ÊTRE ENREGISTRÉE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(LanguageRuntime::Current().LoadLanguage(c.language));
        windows.clear();
        // A folder the store cannot be made in: a regular file stands in its way.
        const fs::path blocker = dir / c.language;
        // The temporary stream closes at the end of this statement, so the file is in place before
        // the store tries to save.
        std::ofstream(blocker) << "not a folder";
        engine::PrefsStore good(dir / (std::string(c.language) + "-ok")), bad(blocker / "prefs");
        engine::Prefs::Install(&good);
        auto* holder = world.CreateObject("holder");
        holder->AddComponent<SaveFailedNotice>();
        ASSERT_TRUE(good.Save());
        Seconds(1);
        EXPECT_TRUE(windows.empty()) << "a store that saves says nothing";

        // The notice was made while the good store was installed; it must also hear of a failure
        // in a store that is installed later.
        engine::Prefs::Install(&bad);
        EXPECT_FALSE(bad.Save());
        Seconds(0.1);
        EXPECT_EQ(windows, std::vector<std::string>{"open"});
        EXPECT_EQ(Shown(), c.text);
        // The 0.1 s already run comes on top, so the closing moment is safely passed.
        Seconds(SaveFailedNotice::kShownSeconds);
        EXPECT_EQ(windows, (std::vector<std::string>{"open", "close"}));
        EXPECT_EQ(Shown(), "");
        EXPECT_FALSE(bad.Save());
        Seconds(1);
        EXPECT_EQ(windows.size(), 2u) << "told once a run";
        // Destroyed and given a few frames, so the old notice does not answer the next language's
        // failed save.
        world.Destroy(holder);
        Seconds(0.1);
    }
}

}  // namespace
