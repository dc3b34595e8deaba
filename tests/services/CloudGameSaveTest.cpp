// The cloud progress prompt: asked for in a race, it waits unseen across the
// scene loads for the level gallery, then shows the save's level and coins;
// either answer closes it and marks the cloud save as looked at. A second
// request makes no second prompt; without its template there is none.
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "services/games/CloudGameSave.h"
#include "services/games/GameCenterWrapper.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using race_test::RaceWorld;

// The handle gives null once its object is gone, so that is tested first. A destroyed panel
// therefore counts as not shown.
bool Shown(const engine::Handle<engine::Object>& o) { return o.Get() && o->activeInHierarchy(); }
int Prompts(engine::World& w) { return static_cast<int>(w.FindObjectsOfType<CloudGameSave>(true).size()); }

TEST(CloudProgressPrompt, AskedInARaceItWaitsForTheGalleryAndEitherAnswerClosesIt) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        RaceWorld r;
        r.Frames(20);
        GameCenterWrapper::ShowCloudProgress();
        r.Frames(10);
        auto* prompt = CloudGameSave::instance();
        ASSERT_NE(prompt, nullptr);
        EXPECT_FALSE(Shown(prompt->goPanel1)) << "not over the race";
        EXPECT_FALSE(ProgressManager::instance().game().gameCenterCheckedCloudSave);

        GameManager::instance()->LoadLevel("Levels", true);
        ASSERT_TRUE(r.RunUntilState(gameState::Levels));
        r.Frames(3);
        // Fetched again instead of reusing the earlier pointer, so a prompt that was lost with the
        // race scene would show up as null here.
        prompt = CloudGameSave::instance();
        ASSERT_NE(prompt, nullptr) << "it lives through the scene loads";
        EXPECT_TRUE(Shown(prompt->goPanel1));
        // No cloud save has been loaded in this test, so the level and the coins are both shown as
        // zero.
        EXPECT_EQ(prompt->txtLevel->text, "0");
        EXPECT_EQ(prompt->txtCoins->text, "0");
        EXPECT_EQ(r.Lines("window").back(), "CloudProgress open");
        EXPECT_EQ(Prompts(r.world), 1);

        // Remembered before the button is pressed, because with no save loaded even the yes answer
        // must leave the coins as they are.
        const int coins = ProgressManager::instance().game().currency;
        (yes ? prompt->yes : prompt->no)->onClick.Invoke();
        r.Frames(2);
        EXPECT_EQ(CloudGameSave::instance(), nullptr);
        EXPECT_EQ(Prompts(r.world), 0);
        EXPECT_EQ(r.Lines("window").back(), "CloudProgress close");
        EXPECT_TRUE(ProgressManager::instance().game().gameCenterCheckedCloudSave);
        EXPECT_EQ(ProgressManager::instance().game().currency, coins) << "no save loaded: nothing replaced";
        // Looks into the stored text itself, which proves that the mark was written out and not
        // only set in the record in memory.
        EXPECT_NE(r.store.GetString("ProgressManager+Game+p_game").find(
                      "<gameCenterCheckedCloudSave>true</gameCenterCheckedCloudSave>"),
                  std::string::npos)
            << "saved";
    }
}

TEST(CloudProgressPrompt, ASecondRequestGivesTheWaitingPromptItsValues) {
    RaceWorld r;
    CloudGameSave::ShowWithText(3, 40);
    // Comes while the first prompt is still waiting. The values 12 and 900 replace 3 and 40 in
    // that prompt, and the count stays at one.
    CloudGameSave::ShowWithText(12, 900);
    r.Frames(2);
    EXPECT_EQ(Prompts(r.world), 1);
    // Reports the gallery state directly, without loading its scene, which is enough to make the
    // waiting prompt open.
    GameManager::instance()->OnStateChange(gameState::Levels);
    r.Frames(3);
    auto* prompt = CloudGameSave::instance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->txtLevel->text, "12");
    EXPECT_EQ(prompt->txtCoins->text, "900");
    // No frame runs between this call and the check, so a prompt that is already open must change
    // its text within the call. It must not open again either, which the count of trace lines
    // below confirms.
    CloudGameSave::ShowWithText(5, 7);
    EXPECT_EQ(prompt->txtLevel->text, "5") << "a prompt on the screen takes new values too";
    EXPECT_EQ(Prompts(r.world), 1);
    const auto windows = r.Lines("window");
    EXPECT_EQ(std::count(windows.begin(), windows.end(), "CloudProgress open"), 1) << "opened once";
}

TEST(CloudProgressPrompt, WithoutItsTemplateThereIsNoPrompt) {
    engine::PrefsStore store;
    engine::Prefs::Install(&store);
    engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> log;
    // The listener writes into a local vector, so it has to be removed before this test ends. The
    // text arrives as a view and is copied into a string.
    const int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
    {
        // A bare world in which the template was never registered. The inner block ends its life
        // while the store and the listener are still in place.
        engine::World world;
        CloudGameSave::ShowWithText(1, 2);
        world.RunFrame(1.0 / 60);
        EXPECT_EQ(CloudGameSave::instance(), nullptr);
        EXPECT_EQ(Prompts(world), 0);
    }
    engine::Log::RemoveListener(id);
    engine::Log::SetConsoleEnabled(true);
    engine::Prefs::Install(nullptr);
    // Fatal, because back() on an empty vector is undefined. The missing template has to be the
    // last thing logged, even after the world is gone.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("no template \"CanvasCloudProgress\""), std::string::npos) << log.back();
}

}  // namespace
