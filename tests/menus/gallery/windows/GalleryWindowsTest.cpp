// The gallery's windows beside the briefing: the top bar's counters, the
// tournament's level panel and its free starts, the car-won window, the
// social log-in and its stages, the games buttons, the beat-a-friend window
// for a friend just passed, and the feed post that pays its fuel once per
// answer.
#include "core/config/Config.h"
#include "core/data/GameData.h"
#include "core/progress/ProgressDates.h"
#include "core/time/DeviceClock.h"
#include "engine/net/Http.h"
#include "engine/ui/widgets/Text.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "services/sdk/PlatformSdks.h"
#include "services/social/FBManager.h"
#include "core/time/WorldTimeAPI.h"
#include "tests/support/LoopbackServer.h"
#include "tests/menus/gallery/GalleryFixture.h"
#include "tests/support/SocialLogIn.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace menus_test {
namespace {

struct GalleryWindows : GalleryTest {
    GalleryCanvasViewWindows& W() { return *world->FindObjectOfType<GalleryCanvasViewWindows>(true); }
    sdk::SocialStandIn& Social() { return sdk::PlatformSdks::Current()->social(); }
    void Answer() { Frames(Social().settings().answerFrames + 1); }
    // Switches unlimited fuel off and stamps the last addition with the present time, so no
    // waiting time has built up that could add fuel. The reset comes last, so that GameEnergyLogic
    // starts from the values just written.
    void LimitedFuel(int amount) {
        auto& game = pm().game();
        game.isInfinite = false;
        game.energy = amount;
        game.lastAddedDate = ProgressDates::Format(grumbold::DeviceNow(), GameEnergyLogic::dddateFormat);
        GameEnergyLogic::Reset();
    }
    /// Logged in through the stand-in, the first log-in only initialising.
    void LogIn() {
        testing_support::LogInThroughStandIn([this] { Answer(); });
        // A fatal assertion in a helper leaves the helper only; the calling test goes on after it.
        ASSERT_TRUE(FBManager::isLogged());
    }
    // Opens every level up to the given one and completes all but that last one, counting 12
    // levels in each earlier pack. OpenLevels(2, 3) completes 1-1 to 1-12, 2-1 and 2-2, and leaves
    // 2-3 open, which is the score 203.
    void OpenLevels(int pack, int upTo) {
        for (int p = 1; p <= pack; ++p)
            for (int l = 1; l <= (p < pack ? 12 : upTo); ++l) Set(p, l, true, !(p == pack && l == upTo));
    }
};

TEST_F(GalleryWindows, TheTopBarShowsThePurseAndTheInfinityMarkForUnlimitedFuel) {
    pm().game().currency = 1234;
    // A value this small would print with an exponent in a default number format; the bar must
    // write it out as 0.000015.
    pm().game().bitcoins = 1.5e-05;
    prefs.SetInt("numRocket", 7);
    OpenGallery();
    auto& w = W();
    EXPECT_TRUE(w.fuelInfinity->activeSelf());
    EXPECT_FALSE(w.txtFuel->gameObject().activeSelf()) << "no number with unlimited fuel";
    EXPECT_EQ(w.txtCoins->text, "1234");
    EXPECT_EQ(w.txtRocket->text, "7");
    EXPECT_EQ(w.txtBitCoins->text, "0.000015");
    // Changes the profile while the gallery is open, so the checks after the next frame show that
    // the bar follows the values and does not just read them on entry.
    LimitedFuel(12);
    pm().game().currency = 99;
    Frames(1);
    EXPECT_FALSE(w.fuelInfinity->activeSelf());
    EXPECT_TRUE(w.txtFuel->gameObject().activeSelf());
    EXPECT_EQ(w.txtFuel->text, "12");
    EXPECT_EQ(w.txtCoins->text, "99");
    EXPECT_EQ(w.pCurrency, 99) << "the badge is evaluated again on a change of coins";
}

// The panel says what it knows: the player's bitcoins always, their price
// only once the rates service has given one, and the time to the next
// update once.
TEST_F(GalleryWindows, TheBitcoinPanelShowsItsCountdownOnceAndNoPriceOffline) {
    // The prices are checked first without a network, then with a network but no rates address;
    // both must leave the no-price text.
    pm().game().bitcoins = 2.5;
    OpenGallery();
    auto& w = W();
    w.ShowBitCoinPanelInfo();
    Frames(1);
    EXPECT_EQ(w.txtYourCoinValueBit->text, "2.5");
    for (auto* price : {w.txtCoinValueDola.Get(), w.txtYourCoinValueDola.Get()})
        EXPECT_EQ(price->text, GalleryCanvasViewWindows::kNoPrice) << "offline";

    world->AddSubsystem<engine::Http>()->SetReachable(true);
    // The panel is already open when the network comes up, so it is asked to refresh.
    w.RefreshBitCoinPanel();
    Frames(1);
    for (auto* price : {w.txtCoinValueDola.Get(), w.txtYourCoinValueDola.Get()})
        EXPECT_EQ(price->text, GalleryCanvasViewWindows::kNoPrice) << "online, no rates service to ask";
    const std::string countdown = w.txtTimerBit->text;
    EXPECT_NE(countdown.find("h:"), std::string::npos) << countdown;
    // Counts the visible texts inside the panel that read the same as the countdown. Each text's
    // parents are climbed until the panel is met, so an equal text elsewhere in the scene is not
    // counted.
    int shown = 0;
    for (auto* text : world->FindObjectsOfType<engine::Text>())
        for (auto* o = &text->gameObject(); o; o = o->parent())
            if (o == w.BitCoinPanel.Get()) {
                shown += text->displayedText() == countdown && text->gameObject().activeInHierarchy();
                break;
            }
    EXPECT_EQ(shown, 1) << "the countdown " << countdown;
}

// The price of one bitcoin is the rates service's (it answers the bitcoins
// one dollar buys); the player's bitcoins are worth that many times it. An
// answer that fails, is garbled or never comes leaves no price shown.
TEST_F(GalleryWindows, TheBitcoinPanelShowsAPriceOnlyFromARatesAnswer) {
    // The service gives bitcoins per dollar, so the price is its inverse: 1 / 0.00002 is 50,000
    // dollars, and 2.5 bitcoins are worth 125,000. An answer of 1000 would make one bitcoin worth
    // 0.001 dollars, less than a cent, and shows no price.
    struct Case {
        const char* name;
        int status;
        const char* body;
        int delayMs;
        const char* one;
        const char* yours;
    };
    const char* none = GalleryCanvasViewWindows::kNoPrice;
    // The row keeps a bare pointer into this string, so it must live as long as the table. A
    // number of 5055 nines is far beyond the range of a double.
    const std::string longNumber(5055, '9');
    const Case cases[] = {
        {"a rate", 200, "0.00002", 0, "50,000.00$", "125,000.00$"},
        {"a rate and a line's end", 200, "0.00002\n", 0, "50,000.00$", "125,000.00$"},
        {"a failure", 503, "0.00002", 0, none, none},
        {"no number", 200, "<html>busy</html>", 0, none, none},
        {"a number and more", 200, "0.00002 BTC", 0, none, none},
        {"zero", 200, "0", 0, none, none},
        {"a price past what a bitcoin can cost", 200, "1e-308", 0, none, none},
        {"a price below a cent", 200, "1000", 0, none, none},
        {"a number of 5,055 digits", 200, longNumber.c_str(), 0, none, none},
        {"an answer too slow to wait for", 200, "0.00002", 1200, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row keeps a rate received in one from showing in the next.
        StartWorld();
        pm().game().bitcoins = 2.5;
        // Lives until the end of the row, so it is there for the whole wait below.
        testing_support::FixedAnswerServer rates("/tobtc", c.status, c.body, c.delayMs);
        auto* http = world->AddSubsystem<engine::Http>();
        http->SetReachable(true);
        http->SetAddress(WorldTimeAPI::kCurrencyServiceName, rates.Url());
        // At 0.3 seconds the request gives up well before the 1200 ms row answers, while the rows
        // without a delay have time to arrive.
        world->CreateObject("time")->AddComponent<WorldTimeAPI>()->requestTimeoutSeconds = 0.3;
        OpenGallery();
        // Drops requests logged while the gallery opened, so that the count below belongs to the
        // panel.
        Take("http");
        W().ShowBitCoinPanelInfo();
        // Frames until the request has its answer, well or not.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::vector<std::string> answers;
        // The server answers in real time while frames can run much faster than that, so the loop
        // sleeps a little between frames and is bounded by a clock, not by a number of frames.
        while (answers.empty() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            answers = Take("http");
        }
        ASSERT_EQ(answers.size(), 1u) << "the rates service was not asked once";
        // A result of 0 from rfind with start 0 means that the entry begins with this prefix.
        EXPECT_EQ(answers[0].rfind("rates ", 0), 0u) << answers[0];
        // One more frame lets the panel's texts take up the answer.
        Frames(1);
        EXPECT_EQ(W().txtCoinValueDola->text, c.one);
        EXPECT_EQ(W().txtYourCoinValueDola->text, c.yours);
        EXPECT_EQ(W().txtYourCoinValueBit->text, "2.5");
    }
}

TEST_F(GalleryWindows, TheLogInStageAndTheGamesButtonsFollowTheOpenLevels) {
    // The mark is expected exactly where the stage moves during the visit. With both levels open
    // at stage 0, one visit goes to stage 1 and not straight to 2.
    struct Case {
        const char* name;
        int stageBefore;
        bool pack1Level3, pack2Level3, pack1Level6;
        int stageAfter;
        bool newMark;
    } cases[] = {
        {"a new profile", 0, false, false, false, 0, false},
        {"pack 1 level 3 opened", 0, true, false, false, 1, true},
        {"one stage a visit", 0, true, true, false, 1, true},
        {"stage 1 waits for pack 2 level 3", 1, true, false, false, 1, false},
        {"pack 2 level 3 opened", 1, true, true, true, 2, true},
        {"the last stage", 2, true, true, true, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is carried from row to row, so each one writes all three levels and the
        // stage again before the gallery opens.
        Set(1, 3, c.pack1Level3, false);
        Set(1, 6, c.pack1Level6, false);
        Set(2, 3, c.pack2Level3, false);
        pm().facebook().p_fb_newWindow = c.stageBefore;
        OpenGallery();
        EXPECT_EQ(pm().facebook().fb_newWindow(), c.stageAfter);
        EXPECT_EQ(W().fbNewObj->activeSelf(), c.newMark);
        EXPECT_TRUE(W().fb_btnLoginReward->activeSelf()) << "no account linked yet";
        EXPECT_EQ(W().globalBtn->activeSelf(), c.pack1Level6) << "the leaderboard and achievements";
        EXPECT_EQ(W().btnLeaderboard->gameObject().activeInHierarchy(), c.pack1Level6);
    }
}

TEST_F(GalleryWindows, TheTournamentsOpeningShowsTheCarWonAfterItOnlyOnceTheCarIsGranted) {
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "car 4 granted" : "car 4 not granted");
        pm().game().bonusCarAdded = granted;
        // Whether the car was granted is the sole difference between the two passes; the car
        // window must wait behind the news in one and stay away in the other.
        OpenGallery();
        Take("window");
        W().ShowTurnireOpened();
        EXPECT_TRUE(W().TurnireOpenedWindow->activeSelf());
        EXPECT_FALSE(W().TurnireWinWindow->activeSelf()) << "not over the news";
        Tap(&W().TurnireOpenedClose->gameObject());
        Frames(2);
        EXPECT_EQ(W().TurnireWinWindow->activeSelf(), granted) << "once the news is closed";
        // Covers everything from the opening of the news to after its close, so a car window that
        // opened twice would show up in the count.
        const auto opened = Take("window");
        EXPECT_EQ(std::count(opened.begin(), opened.end(), "TurnireWinWindow open"), granted ? 1 : 0);
    }
}

TEST_F(GalleryWindows, AScoreShowsAsTheLevelNumberTheMapGives) {
    // A score is pack times 100 plus level, and the map counts nine levels per pack before it: 203
    // gives 1 * 9 + 3 = 12, and 409 gives 3 * 9 + 9 = 36. Pack 5 scores have no number on the map.
    struct Case {
        int score;
        std::optional<int> shown;
    } kCases[] = {{101, 1}, {109, 9}, {203, 12}, {312, 30}, {409, 36}, {501, std::nullopt}, {509, std::nullopt}};
    for (const auto& c : kCases) EXPECT_EQ(GalleryCanvasViewWindows::ShownLevel(c.score), c.shown) << c.score;
    OpenGallery();
    // The player's score comes before the friend's. A pair in which either has no map number is
    // refused, and the log check below confirms that no window opened.
    EXPECT_FALSE(W().ShowBeatFriend(nullptr, nullptr, 203, 501)) << "a friend in the tournament";
    EXPECT_FALSE(W().ShowBeatFriend(nullptr, nullptr, 203, 0)) << "a friend at no level";
    EXPECT_FALSE(W().ShowBeatFriend(nullptr, nullptr, 505, 203)) << "the player in the tournament";
    EXPECT_TRUE(Take("window").empty());
    // 204 is 9 + 4 = 13 for the player and 203 is 12 for the friend.
    EXPECT_TRUE(W().ShowBeatFriend(nullptr, nullptr, 204, 203));
    EXPECT_EQ(W().fb_beatFriend->FindChild("fit/board/level_me")->GetComponent<engine::Text>()->text, "13");
    EXPECT_EQ(W().fb_beatFriend->FindChild("fit/board/level_friend")->GetComponent<engine::Text>()->text, "12");
}

TEST_F(GalleryWindows, TheTournamentPanelStartsItsLevelsAtOnceForNothing) {
    // Levels 1 and 2 are complete and 3 is open but not won, so the third button is the next one
    // to play.
    for (int l = 1; l <= 3; ++l) Set(5, l, true, l < 3);
    pm().levels().Pack(5).isOpen = true;
    // Set on purpose, so that the check at the end proves the start clears it.
    pm().settings().chalengesStart = true;
    pm().game().activeCar = 2;
    // With no fuel at all, a start that cost anything could not go through.
    LimitedFuel(0);
    const auto data = Config::Load<SerializableClasses::GameData>("LevelData");
    // The data counts from zero: packs[4].levels[2] is pack 5, level 3. The scene is named after
    // the level's baseLevel, which need not be 3.
    const std::string scene = "5_" + std::to_string(data.packs[4].levels[2].baseLevel);
    // An empty builder is enough to make the scene known, and a level whose scene is unknown does
    // not start.
    world->scenes().Register(scene, [](engine::World&) {});
    OpenGallery();
    auto& w = W();
    ASSERT_TRUE(w.TurnireButton->gameObject().activeSelf());
    Tap(&w.TurnireButton->gameObject());
    EXPECT_EQ(Take("window"), std::vector<std::string>{"TurniresPanel open"});
    ASSERT_EQ(w.TurnireLVLButtons.size(), 12u);
    auto* third = w.TurnireLVLButtons[2].Get();
    // The object's name is the zero-based index, while its label shows the level as players count
    // it.
    EXPECT_EQ(third->gameObject().name(), "2");
    EXPECT_EQ(third->gameObject().FindChild("Text")->GetComponent<engine::Text>()->text, "3");
    for (const auto& b : w.TurnireLVLButtons) EXPECT_TRUE(b->interactable) << "reached or not, each starts its level";
    Tap(&third->gameObject());
    EXPECT_EQ(Take("launch"), std::vector<std::string>{scene + " fuel=0"});
    EXPECT_EQ(pm().game().activeCar, 4);
    // The lent car takes the place of activeCar, so the player's own choice has to be held in a
    // second field or it would be lost.
    EXPECT_EQ(pm().game().realActiveCar, 2) << "the player's car is kept";
    EXPECT_EQ(pm().levels().activeLevel, 3);
    EXPECT_EQ(pm().levels().activePack, 5);
    EXPECT_TRUE(pm().levels().isTurnire);
    EXPECT_FALSE(pm().settings().chalengesStart) << "a normal race";
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 0);
}

TEST_F(GalleryWindows, ATournamentLevelWithoutItsSceneChangesNothing) {
    // No race scene is in this test's build.
    pm().levels().Pack(5).isOpen = true;
    Set(5, 1, true, false);
    pm().settings().chalengesStart = true;
    OpenGallery();
    // Called directly, not through a button. The scene must be checked before anything is written,
    // or a refused start would leave the lent car, the tournament flag or the cleared challenge
    // flag behind.
    W().StartTurnireLevel(1);
    EXPECT_TRUE(Take("launch").empty());
    EXPECT_EQ(pm().game().activeCar, 0);
    EXPECT_FALSE(pm().levels().isTurnire);
    EXPECT_TRUE(pm().settings().chalengesStart);
}

TEST_F(GalleryWindows, TheFirstLogInFromTheGalleryPaysItsRewardAndSaysSo) {
    // Starts from an empty purse, so the final 500 is the reward alone.
    pm().game().currency = 0;
    OpenGallery();
    auto& w = W();
    ASSERT_TRUE(w.fb_btnLoginReward->activeSelf());
    EXPECT_EQ(w.fb_rewardText->text, "+500");
    Tap(w.fb_btnLoginReward.Get());
    EXPECT_EQ(Take("window"), std::vector<std::string>{"fb_LoginPanel open"});
    Tap(&w.fb_LoginPanelLogin->gameObject());
    Answer();
    EXPECT_FALSE(FBManager::isLogged()) << "the first LogIn only initialises";
    // The panel stays open after the first answer, so the same button is tapped again for the real
    // log-in.
    Tap(&w.fb_LoginPanelLogin->gameObject());
    Answer();
    EXPECT_TRUE(FBManager::isLogged());
    // Covers both taps since the panel opened: one close and one new window, with nothing logged
    // for the first attempt.
    EXPECT_EQ(Take("window"), (std::vector<std::string>{"fb_LoginPanel close", "fbNewObjConnected open"}));
    EXPECT_EQ(w.fbConnectedAmount->text, "+500") << "the window that hands the gift over names it";
    EXPECT_TRUE(w.fbConnectedAmount->gameObject().activeInHierarchy());
    EXPECT_FALSE(w.fb_btnLoginReward->activeSelf());
    EXPECT_EQ(pm().game().currency, 500);
    EXPECT_EQ(pm().facebook().fb_id(), FBManager::UserId());
}

TEST_F(GalleryWindows, AFriendJustPassedOpensTheBeatWindowOnce) {
    OpenLevels(2, 3);  // progress score 203
    // Ann stands level with the player at 203, so one more level is enough to pass her.
    Social().SetRow({"300000000000003", "Ann", 203});
    OpenGallery();
    LogIn();
    ASSERT_EQ(FBManager::users().size(), 2u);
    // The score rises after the log-in, when the friends' scores are already loaded, so the next
    // visit can see that Ann has been passed.
    Set(2, 3, true, true);
    Set(2, 4, true, false);  // now 204: Ann is passed
    world->scenes().LoadScene("Levels");
    Seconds(1.2);
    auto windows = Take("window");
    EXPECT_NE(std::find(windows.begin(), windows.end(), "fb_beatFriend open"), windows.end());
    auto& w = W();
    EXPECT_EQ(w.fb_beatFriend->FindChild("fit/board/level_me")->GetComponent<engine::Text>()->text, "13");
    EXPECT_EQ(w.fb_beatFriend->FindChild("fit/board/level_friend")->GetComponent<engine::Text>()->text, "12");
    // The list of friends to announce is emptied by showing the window, which keeps the next load
    // from opening it again.
    EXPECT_TRUE(FBManager::usersCanBeat().empty()) << "shown once";
    Answer();
    EXPECT_EQ(Social().rows().at(FBManager::UserId()).score, 204) << "the risen score is submitted";
    world->scenes().LoadScene("Levels");
    Seconds(1.2);
    windows = Take("window");
    EXPECT_EQ(std::find(windows.begin(), windows.end(), "fb_beatFriend open"), windows.end());
}

TEST_F(GalleryWindows, APostPaysFiveFuelOncePerAnswerEvenWhenItComesLate) {
    LimitedFuel(10);
    OpenGallery();
    LogIn();
    auto& w = W();
    w.ShowBeatFriend(nullptr, nullptr, 204, 203);
    Tap(&w.fb_beatFriendShare->gameObject());
    // A post already under way must absorb this second call: one FEED call is counted, and fuel
    // goes from 10 to 15, not to 20.
    w.FacebookShare();  // again while the post is on its way
    EXPECT_TRUE(w.loadingObj->activeSelf());
    Answer();
    EXPECT_EQ(Social().CountCalls("FEED"), 1);
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 15);
    EXPECT_FALSE(w.fb_beatFriend->activeSelf());
    Frames(2);
    EXPECT_FALSE(w.loadingObj->activeSelf());

    // A late answer: the wait gives up after 5 s, the answer still pays once.
    w.ShowBeatFriend(nullptr, nullptr, 204, 203);
    // The delay is counted in frames: 7 * 60 is seven seconds at 60 frames a second, longer than
    // the five-second wait.
    Social().ScriptAnswer("FEED", {"", R"({"id":"1_2"})"}, 7 * 60);
    Tap(&w.fb_beatFriendShare->gameObject());
    // After 5.5 seconds the wait is over but the answer is not in, so the windows are closed and
    // fuel is still 15. Two more seconds pass the seven-second mark and bring it to 20.
    Seconds(5.5);
    EXPECT_FALSE(w.loadingObj->activeSelf());
    EXPECT_FALSE(w.fb_beatFriend->activeSelf());
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 15);
    Seconds(2);
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 20);

    // An answer without an id, or an error, pays nothing.
    Social().ScriptAnswer("FEED", {"", "{}"});
    // Each share gets its own scripted answer first: an empty object, then an error. Both must end
    // with fuel still at 20.
    w.FacebookShare();
    Answer();
    Social().ScriptAnswer("FEED", {"(#368) blocked", ""});
    w.FacebookShare();
    Answer();
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 20);
}

}  // namespace
}  // namespace menus_test
