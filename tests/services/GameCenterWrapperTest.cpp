// The games service: sign-in once per game unless the player turned it off,
// achievements unlocked at their thresholds, best leaderboard scores kept
// across restarts, and the cloud snapshot only for a player logged in.
#include "services/games/GameCenterWrapper.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include "ServicesFixture.h"

#include <algorithm>
#include <set>

namespace services_test {
namespace {

using Type = GameCenterWrapper::AchievementType;

// Runs GameCenterWrapper against GamesStandIn. Service() looks up the object of the current game,
// so after another StartGame(true) it shows what was read back from the prefs folder and not what
// the earlier run held in memory.
class GamesTest : public ServicesTest {
protected:
    sdk::GamesStandIn& Service() { return Sdks().games(); }
    /// The game started on the prefs folder with the player signed in.
    void StartSignedIn() {
        StartGame(true);
        GameCenterWrapper::Init();
        // The sign-in is answered only after this many frames, and reports made before then are
        // refused.
        RunFrames(Service().settings().answerFrames);
        ASSERT_TRUE(Service().authenticated());
    }
};

struct AchievementCase {
    const char* name;
    Type type;
    int value;
    // Taking an address does not need the string to be constructed yet, so the table below does
    // not depend on the order in which static objects of different files are initialised.
    const std::string* unlockedId;  // none: nothing reported
};

// The threshold itself counts: for FLIPPER 4 reports nothing, 5 and 6 both unlock. Type 40 lies
// past the 18 rows of the table and must report nothing, however large the value.
const AchievementCase kAchievementCases[] = {
    {"four flips are not enough", Type::FLIPPER, 4, nullptr},
    {"the fifth flip unlocks FLIPPER", Type::FLIPPER, 5, &GameCenterWrapper::ACH_FLIPPER},
    {"past the threshold still unlocks", Type::FLIPPER, 6, &GameCenterWrapper::ACH_FLIPPER},
    {"999 rocket kills are not HUNTER", Type::HUNTER, 999, nullptr},
    {"1000 rocket kills are", Type::HUNTER, 1000, &GameCenterWrapper::ACH_HUNTER},
    {"one boss of location 1", Type::STRONGMAN, 1, &GameCenterWrapper::ACH_STRONGMAN},
    {"72 upgrades make a senior mechanic", Type::SENIOR_MECHANIC, 72, &GameCenterWrapper::ACH_SENIOR_MECHANIC},
    {"a type outside the table", static_cast<Type>(40), 1000000, nullptr},
};

TEST_F(GamesTest, AchievementsAreUnlockedOnceTheirThresholdIsMet) {
    for (const auto& c : kAchievementCases) {
        SCOPED_TRACE(c.name);
        // Achievements are kept in this file across starts, so without removing it an unlock from
        // one case would show up in the next.
        std::filesystem::remove(Folder() / sdk::GamesStandIn::kFileName);
        StartSignedIn();
        GameCenterWrapper::AchievementUpdate(c.type, c.value);
        if (!c.unlockedId) {
            EXPECT_TRUE(Service().achievements().empty());
            continue;
        }
        EXPECT_EQ(Service().achievements().size(), 1u);
        EXPECT_TRUE(Service().IsUnlocked(*c.unlockedId));
        // The second start is not signed in again, so the unlock can only come from the kept file.
        StartGame(true);
        EXPECT_TRUE(Service().IsUnlocked(*c.unlockedId)) << "kept across a restart";
    }
}

TEST_F(GamesTest, TheTableHasOneAchievementPerTypeWithItsOwnId) {
    const auto& table = GameCenterWrapper::achievements();
    ASSERT_EQ(table.size(), 18u);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A row's position equals the value of its type, so the table can be indexed by type, as
        // the MAGNAT check below does. Inserting a type in the middle means inserting its row at
        // the same place.
        EXPECT_EQ(static_cast<std::size_t>(table[i].Type), i);
        // The length of an id, which happens to equal the number of rows.
        EXPECT_EQ(table[i].Id.size(), 18u);
        ids.insert(table[i].Id);
    }
    // A set drops duplicates, so two rows sharing an id would leave fewer than 18.
    EXPECT_EQ(ids.size(), 18u);
    EXPECT_EQ(table[static_cast<int>(Type::MAGNAT)].Value, 10000);
}

TEST_F(GamesTest, EveryReportAtTheThresholdIsSentAgain) {
    StartSignedIn();
    for (int flips : {4, 5, 6}) GameCenterWrapper::AchievementUpdate(Type::FLIPPER, flips);
    // The 4 is below the threshold of 5 and is not sent; 5 and 6 both are. The wrapper does not
    // remember what it has already unlocked.
    EXPECT_EQ(Service().CountCalls("ReportProgress " + GameCenterWrapper::ACH_FLIPPER + " 100"), 2);
}

TEST_F(GamesTest, ReportsBeforeSignInAreRefusedAndNotKept) {
    StartGame(true);
    GameCenterWrapper::Init();
    // No frame has run since Init(), so the sign-in is still unanswered and both reports are
    // refused.
    GameCenterWrapper::AchievementUpdate(Type::ACE, 50);
    GameCenterWrapper::LeaderboardKillsSubmit(12);
    RunFrames(Service().settings().answerFrames);
    EXPECT_TRUE(Service().achievements().empty());
    EXPECT_TRUE(Service().bestScores().empty());
    // The same report goes through now. The earlier one was not queued, so a caller has to report
    // again after the sign-in.
    GameCenterWrapper::AchievementUpdate(Type::ACE, 50);
    EXPECT_TRUE(Service().IsUnlocked(GameCenterWrapper::ACH_ACE));
}

struct InitCase {
    const char* name;
    bool setPref;
    int gpConnected;
    int authentications;
};

// A missing preference counts as consent. Where it is set, 1 signs in, while 0 and -1 do not;
// gpConnected is not used when setPref is false.
const InitCase kInitCases[] = {
    {"no preference: signs in", false, 0, 1},
    {"GP_CONNENTED 1: signs in", true, 1, 1},
    {"GP_CONNENTED 0: stays signed out", true, 0, 0},
    {"GP_CONNENTED -1: stays signed out", true, -1, 0},
};

TEST_F(GamesTest, InitActivatesOnceAndSignsInUnlessTurnedOff) {
    for (const auto& c : kInitCases) {
        SCOPED_TRACE(c.name);
        StartGame();
        // Set before Init(), which decides there whether to sign in.
        if (c.setPref) prefs->SetInt("GP_CONNENTED", c.gpConnected);
        // Three calls, yet one activation and at most one sign-in are expected. Each case starts a
        // new game and expects the count from the beginning, so the once-only rule holds per game.
        for (int i = 0; i < 3; ++i) GameCenterWrapper::Init();
        RunFrames(10);
        EXPECT_EQ(Service().CountCalls("Activate"), 1);
        EXPECT_EQ(Service().CountCalls("Authenticate"), c.authentications);
        EXPECT_EQ(Service().authenticated(), c.authentications > 0);
    }
}

TEST_F(GamesTest, LeaderboardsKeepTheBestScoreAcrossRestarts) {
    StartSignedIn();
    // The better score comes first here and last for the kills, so keeping the latest or the first
    // score would fail on one of the two boards.
    GameCenterWrapper::LeaderboardHighscoreSubmit(1200);
    GameCenterWrapper::LeaderboardHighscoreSubmit(800);
    GameCenterWrapper::LeaderboardKillsSubmit(3);
    GameCenterWrapper::LeaderboardKillsSubmit(4);
    StartGame(true);
    const std::map<std::string, std::int64_t> expected = {{GameCenterWrapper::LEADERBOARD_HIGHSCORE, 1200},
                                                          {GameCenterWrapper::LEADERBOARD_KILLS, 4}};
    EXPECT_EQ(Service().bestScores(), expected);

    GameCenterWrapper::LeaderboardsReset();
    // Started again to show that the reset reached the kept file and not just the scores in
    // memory.
    StartGame(true);
    EXPECT_TRUE(Service().bestScores().empty());
}

TEST_F(GamesTest, AnUnreadableFileStartsWithNothingKept) {
    // Well-formed JSON with text where a score belongs; this too counts as unreadable and costs
    // one warning.
    WriteText(Folder() / sdk::GamesStandIn::kFileName, "{\"scores\": {\"x\": \"many\"}}");
    StartGame(true);
    EXPECT_TRUE(Service().bestScores().empty());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(GamesTest, TheCloudSnapshotIsKeptOnlyForAPlayerLoggedIn) {
    StartSignedIn();
    bool loginToGp = false;
    // The hook reads the local variable at each call, so the test can log the player in later by
    // changing it.
    GameCenterWrapper::hooks().loginToGp = [&] { return loginToGp; };
    GameCenterWrapper::hooks().cloudSnapshotXml = [] { return std::string("<CloudProgress/>"); };
    GameCenterWrapper::SaveGameSave();
    // The service is signed in at this point, but that is not enough: the hook must agree as well,
    // or nothing is logged or saved.
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "SaveGameSave"), 0);
    EXPECT_FALSE(Service().SavedGame(GameCenterWrapper::kSavedGameName));

    loginToGp = true;
    GameCenterWrapper::SaveGameSave();
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "SaveGameSave"), 1);
    StartGame(true);
    EXPECT_EQ(Service().SavedGame(GameCenterWrapper::kSavedGameName), "<CloudProgress/>");
}

// The wait is a routine that advances with the frames and needs a component to run on.
struct Waiter : engine::Component {
    void Start() override { StartRoutine(GameCenterWrapper::WaitForGameCenter()); }
};

TEST_F(GamesTest, TheStartUpWaitEndsOnTheFrameTheLogInIsSet) {
    StartGame();
    bool loginToGp = false;
    GameCenterWrapper::hooks().loginToGp = [&] { return loginToGp; };
    world->CreateObject("waiter")->AddComponent<Waiter>();
    RunFrames(30);
    // Thirty frames of waiting log the line once, not once per frame.
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "WAITING FOR GAME_CENTER"), 1);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "WAITING FOR GAME_CENTER_COMPLETED"), 0);
    loginToGp = true;
    RunFrames(1);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "WAITING FOR GAME_CENTER_COMPLETED"), 1);
    // Opening the saved game is the last thing logged, after the wait has completed.
    EXPECT_EQ(logLines.back(), ">>>>>> OpenSavedGame");
}

TEST_F(GamesTest, NothingLoadedFromTheCloudMeansNothingToShowOrApply) {
    StartGame();
    int applied = 0;
    // Starts at -1 so that the 0, 0 expected below proves the hook was called with zeros and not
    // skipped. The hook for replacing the save, in contrast, must not be called.
    std::pair<int, int> shown{-1, -1};
    GameCenterWrapper::hooks().replaceLocalSave = [&](const std::string&) { ++applied; };
    GameCenterWrapper::hooks().showCloudProgress = [&](int level, int coins) { shown = {level, coins}; };
    GameCenterWrapper::ReplaceLocalSaveFromCloud();
    GameCenterWrapper::ShowCloudProgress();
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(shown, (std::pair<int, int>{0, 0}));
}

TEST_F(ServicesTest, TheScreenshotIsTheDrawnScreensBottomLeft1024By700) {
    StartGame();
    // Smaller than the 1024 x 700 picture both ways: pixel (639, 359) is the last one drawn, and x
    // 640 or y 360 onwards stays clear.
    world->screen() = {640, 360};
    auto* render = world->AddSubsystem<engine::RenderSystem>();
    auto* camera = world->CreateObject("camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Bytes(30, 160, 90);
    render->RequestFrame();
    RunFrames(1);
    const engine::Picture shot = GameCenterWrapper::getScreenshot();
    ASSERT_EQ(shot.width(), 1024);
    ASSERT_EQ(shot.height(), 700);
    EXPECT_EQ(shot.GetPixel(10, 10), (engine::Color32{30, 160, 90, 255}));
    EXPECT_EQ(shot.GetPixel(639, 359), (engine::Color32{30, 160, 90, 255}));
    EXPECT_EQ(shot.GetPixel(640, 10).a, 0) << "past the screen: clear";
    EXPECT_EQ(shot.GetPixel(10, 360).a, 0);
}

TEST_F(ServicesTest, OnALargerScreenTheScreenshotIsItsBottomLeftCorner) {
    StartGame();
    world->screen() = {1280, 800};
    auto* render = world->AddSubsystem<engine::RenderSystem>();
    const engine::Color32 green{30, 160, 90, 255}, red{200, 40, 40, 255}, blue{40, 60, 210, 255};
    // A view's rect counts y from the top as a fraction of the screen, while the picture's pixels
    // count it from the bottom. Thus y 0.75 with height 0.25 is the lowest 200 of 800 rows. The
    // greater depths put the two small views over the full one.
    auto view = [&](const char* name, float depth, engine::Camera::ViewRect rect, engine::Color32 c) {
        auto* camera = world->CreateObject(name)->AddComponent<engine::Camera>();
        camera->depth = depth;
        camera->rect = rect;
        camera->backgroundColor = engine::Color::Bytes(c.r, c.g, c.b);
    };
    view("screen", 0, {0, 0, 1, 1}, green);
    view("bottom left", 1, {0, 0.75f, 0.25f, 0.25f}, red);  // 320 x 200 pixels
    view("top right", 2, {0.75f, 0, 0.25f, 0.25f}, blue);  // from x 960 and 600 up
    render->RequestFrame();
    RunFrames(1);
    const engine::Picture shot = GameCenterWrapper::getScreenshot();
    ASSERT_EQ(shot.width(), 1024);
    ASSERT_EQ(shot.height(), 700);
    // Points on both sides of every edge: x 300 and 330 around 320, y 190 and 210 around 200, x
    // 950 and 970 around 960, y 590 and 610 around 600. The picture ends at (1023, 699), so it
    // holds only 64 x 100 pixels of the blue view.
    struct Case {
        int x, y;
        engine::Color32 colour;
    } cases[] = {
        {10, 10, red},    {300, 10, red},     {10, 190, red},    {330, 10, green},   {10, 210, green},
        {1000, 650, blue}, {970, 610, blue},  {950, 650, green}, {1000, 590, green}, {1023, 699, blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(shot.GetPixel(c.x, c.y), c.colour);
    }
}

}  // namespace
}  // namespace services_test
