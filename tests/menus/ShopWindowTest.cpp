// The shop window as a player meets it: loaded by a host over the scene
// "ShopCanvasWindow", the refill countdown in pack 1's place, unlimited fuel,
// buying packs with and without enough coins, the rewarded videos' payout
// (the coin tier, the counters, the cool-downs shared with the map) and
// closing with and without the host's callback.
#include "core/progress/ProgressDates.h"
#include "core/time/DeviceClock.h"
#include "engine/ui/animation/Animator.h"
#include "menus/framework/dialogs/GalleryConnectionFailed.h"
#include "menus/gallery/ConfigFormap.h"
#include "menus/gallery/VideoRewards.h"
#include "engine/imgui/GuiSystem.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/mockLogicShop.h"
#include "menus/rewards/ShopWindowHost.h"
#include "menus/rewards/ShopWindowView.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

using VideoRewards::Kind;

// Stands in for a screen that opens the shop. Each callback notes the coins in the record it is
// given, so the length of the list tells how often the host was called and the values tell whether
// the purchase had already been booked by then.
struct Host : engine::Component {
    ShopWindowHost shop;
    std::vector<int> callbacks;  // the coins the record held at each callback
    void Open(bool isCoins) {
        shop.Show(*this, isCoins, [this](ProgressManager::Game& g) { callbacks.push_back(g.currency); });
    }
};

struct ShopWindow : MenusTest {
    Host* host = nullptr;
    ShopWindowView* view = nullptr;
    // A copy of the game's own tuning, so that the expected payouts and waits follow the
    // configuration instead of being typed in here.
    ConfigFormap::Currency tuning;

    void SetUp() override {
        MenusTest::SetUp();
        tuning = ConfigFormap::instance().currency;
    }

    /// A player with `coins`, `fuel` of the tank not unlimited, refilled just now.
    void Profile(int coins, int fuel, bool infinite = false) {
        auto& game = pm().game();
        game.currency = coins;
        game.energy = fuel;
        game.isInfinite = infinite;
        // Written in the format that the energy logic uses for this field. The Reset() after it
        // has to come last, so that the logic starts again from the record just filled in and not
        // from an earlier state.
        game.lastAddedDate = ProgressDates::Format(grumbold::DeviceNow(), GameEnergyLogic::dddateFormat);
        GameEnergyLogic::Reset();
    }
    void Open(bool isCoins) {
        // The host is made once and then reused, so opening the shop again goes through the same
        // ShopWindowHost. A test that starts a new world has to set this pointer to null first.
        if (!host) host = world->CreateObject("host")->AddComponent<Host>();
        host->Open(isCoins);
        Frames(2);
        view = world->FindObjectOfType<ShopWindowView>(true);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(host->shop.model(), nullptr) << log.All();
        Seconds(0.5);  // the panel has popped in
    }
    // The entry counts from 0: entry 0 is pack 1, entry 1 is the fuel video, and entries 2 and 3
    // are packs 3 and 4. Prices() and Values() use the same index.
    engine::Button* Pack(int entry) { return view->_buyFuelBtns[static_cast<std::size_t>(entry)].Get(); }
    std::string PriceOn(engine::Button* b) { return b->gameObject().GetComponentInChildren<engine::Text>(true)->text; }
    GameEnergyLogic& Fuel() { return *GameEnergyLogic::instance(); }
    /// The stored Game record, as the next start of the game would read it.
    ProgressManager::Game Stored() {
        // Reads the preferences and not the record in memory, so it shows only what was really
        // saved.
        return *XML::Deserialize<ProgressManager::Game>(prefs.GetString("ProgressManager+Game+p_game"));
    }
    /// The ads service on real ids with a video loaded.
    void VideosReady(bool fill = true, sdk::ShowOutcome outcome = sdk::ShowOutcome::Complete) {
        // Asking for the instance brings the service up. The outcome is set for the videos to
        // come, and the frames at the end cover the time the platform takes to answer, so a video
        // is loaded before the shop opens.
        Ornis::src::AdsManager::Instance();
        auto& ads = sdk::PlatformSdks::Current()->ads();
        ads.settings().videoFill = fill;
        ads.settings().videoOutcome = outcome;
        Frames(2 + ads.settings().answerFrames);
    }
    /// Long enough for a video to show, close, answer and the next to load.
    void WatchVideo() { Frames(60); }
};

TEST_F(ShopWindow, TheRefillCountdownStandsInForPackOneUntilTheTankIsFull) {
    Profile(500, 40);
    Open(false);
    EXPECT_FALSE(view->_getCoinsContent->activeSelf());
    EXPECT_TRUE(view->_getFuelContent->activeSelf());
    EXPECT_FALSE(Pack(0)->gameObject().activeSelf()) << "pack 1 is replaced";
    ASSERT_TRUE(view->_fuelTimerBtn->gameObject().activeSelf());
    // Reads the text afresh on each call, because the countdown changes as time passes.
    const auto countdown = [&] { return PriceOn(view->_fuelTimerBtn.Get()); };
    EXPECT_EQ(countdown(), "02:59");
    const float fillBefore = view->_jerrycanFill->fillAmount;
    Seconds(30);
    EXPECT_EQ(countdown(), "02:29");
    EXPECT_GT(view->_jerrycanFill->fillAmount, fillBefore);
    // The refill takes 180 s. Open() has already waited half a second, so 30.5 s are gone and
    // about 0.17 of the can is filled. For the same reason the countdown read 02:59 at first and
    // reads 02:29 now.
    EXPECT_NEAR(view->_jerrycanFill->fillAmount, 30.5 / 180, 0.01);
    EXPECT_EQ(view->_fuelText->text, "40");
    EXPECT_EQ(PriceOn(Pack(2)), std::to_string(Fuel().Prices()[2]));
    EXPECT_EQ(view->_fuelValues[3]->text, std::to_string(Fuel().Values()[3]));

    // 40 + 10 fills the tank of 50. The refill then has nothing left to count, so the timer gives
    // its place back to pack 1.
    Fuel().AddFuel(10);
    Frames(1);
    EXPECT_TRUE(Pack(0)->gameObject().activeSelf()) << "pack 1 comes back with a full tank";
    EXPECT_FALSE(view->_fuelTimerBtn->gameObject().activeSelf());
    EXPECT_EQ(PriceOn(Pack(0)), std::to_string(Fuel().Prices()[0]));
    EXPECT_EQ(view->_fuelText->text, "50");
}

TEST_F(ShopWindow, UnlimitedFuelReadsInfinityAndGreysThePacksButNotTheVideo) {
    // The tank holds 0 on purpose: the sign for infinity must come from the unlimited flag and not
    // from the amount.
    Profile(5000, 0, true);
    Open(false);
    EXPECT_EQ(view->_fuelText->text, "\u221E");
    // Entry 1 is left out because it is the video, which stays usable.
    for (int entry : {0, 2, 3}) {
        SCOPED_TRACE(entry);
        EXPECT_FALSE(Pack(entry)->interactable);
        for (auto* image : Pack(entry)->gameObject().GetComponentsInChildren<engine::Image>(true))
            EXPECT_EQ(image->color.WithAlpha(1), view->FuelInActiveBtnColor.WithAlpha(1)) << image->gameObject().name();
    }
    EXPECT_TRUE(Pack(1)->interactable) << "the fuel video is untouched";
    Tap(&Pack(3)->gameObject());
    EXPECT_EQ(pm().game().currency, 5000) << "a greyed pack sells nothing";
}

TEST_F(ShopWindow, BuyingAPackDebitsCoinsAndAddsFuelOrTurnsToTheCoinsTab) {
    // Packs 3 and 4 sit at indexes 2 and 3. Their prices come from the game, so the profile below
    // can be set exactly one coin short.
    const int price3 = GameEnergyLogic::instance()->Prices()[2];
    const int price4 = GameEnergyLogic::instance()->Prices()[3];
    const int amount4 = GameEnergyLogic::instance()->Values()[3];

    // Too few coins for pack 3: the coins tab, nothing debited or added.
    Profile(price3 - 1, 45);
    Open(false);
    // One coin below the price is the closest a refusal can get. It turns to the coins tab and
    // leaves the coins, the fuel and the host untouched.
    Tap(&Pack(2)->gameObject());
    EXPECT_TRUE(view->_getCoinsContent->activeSelf());
    EXPECT_FALSE(view->_getFuelContent->activeSelf());
    EXPECT_EQ(pm().game().currency, price3 - 1);
    EXPECT_EQ(Fuel().Energy(), 45);
    EXPECT_TRUE(host->callbacks.empty());

    // Enough for pack 4: beyond the maximum, the debit stored with the fuel.
    pm().game().currency = price4 + 7;
    // The refusal left the coins tab showing, so the player has to go back before pack 4 can be
    // tapped.
    Tap(&view->_showGetFuelBtn->gameObject());
    ASSERT_TRUE(view->_getFuelContent->activeSelf());
    // Empties the sound record, so that the search below finds only what the purchase played.
    Take("sound");
    Tap(&Pack(3)->gameObject());
    EXPECT_EQ(pm().game().currency, 7);
    // Bought fuel is not cut off at the maximum, unlike the timed refill, which stops at a full
    // tank.
    EXPECT_EQ(Fuel().Energy(), 45 + amount4);
    EXPECT_EQ(host->callbacks, std::vector<int>{7}) << "the host hears of it with the record";
    EXPECT_EQ(view->_coinsText->text, "7");
    // Coins and fuel are both read back from storage, so a restart right after the purchase cannot
    // find one changed without the other.
    EXPECT_EQ(Stored().currency, 7);
    EXPECT_EQ(Stored().energy, 45 + amount4);
    const auto sounds = Take("sound");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "fuel"), sounds.end());
    Frames(1);
    EXPECT_TRUE(Pack(0)->gameObject().activeSelf()) << "above the maximum pack 1 is on sale again";
}

TEST_F(ShopWindow, APackNameThatIsNoPackSellsNothing) {
    Profile(5000, 10);
    Open(false);
    // Numbers with no pack, text that is no number, and "3a", which begins like pack 3: the whole
    // name has to match, not just its first digit.
    for (const char* name : {"7", "0", "x", "", "3a"}) {
        SCOPED_TRACE(name);
        // The model is called directly, because no button in the window carries such a name.
        host->shop.model()->OnBuyFuelClick(name);
        EXPECT_EQ(pm().game().currency, 5000);
        EXPECT_EQ(Fuel().Energy(), 10);
    }
    EXPECT_TRUE(log.Has("the shop has no fuel pack \"7\""));
}

TEST(VideoRewardTier, TheCoinRewardGrowsWithTheLocationsOpen) {
    struct Case {
        const char* name;
        std::vector<int> open;
        int tier;
    };
    // Pack 5 counts only while packs 3 and 4 are closed, where it lifts tier 2 to 3. Once pack 3
    // is open the tier is 4 with or without it, and pack 4 gives 5.
    const Case cases[] = {
        {"no pack open", {}, 0},
        {"only pack 1", {1}, 1},
        {"packs 1 and 2", {1, 2}, 2},
        {"packs 1, 2 and 5 but not 3 or 4", {1, 2, 5}, 3},
        {"pack 3 open, pack 4 closed, whatever pack 5", {1, 2, 3, 5}, 4},
        {"pack 4", {1, 2, 3, 4}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        progress::Levels levels;
        // The entries are optional and are indexed by pack number. Packs that a case does not list
        // stay without a value, which has to count as closed.
        for (int p : c.open) levels.pack[static_cast<std::size_t>(p)].emplace().isOpen = true;
        EXPECT_EQ(VideoRewards::Tier(levels), c.tier);
    }
}

TEST_F(ShopWindow, ACoinVideoPaysByTheTierAndCountsTowardsTheCoolDown) {
    Profile(100, 50);
    // Packs 1 to 3 open make tier 4, so both the amount offered and the amount paid are four times
    // the base reward.
    for (int p : {1, 2, 3}) pm().levels().Pack(p).isOpen = true;
    VideosReady();
    Open(true);
    // The amount on the button and the payout below use the same formula, so the player gets what
    // was offered.
    EXPECT_EQ(view->_currencyPacksAmount[0]->text, std::to_string(tuning.CollCoinZaREclamu * 4));
    Tap(&view->_buyCoinsBtns[0]->gameObject());
    // The state is set by the tap and says which reward is due when the video ends. Once it has
    // been paid, the state goes back to Default.
    EXPECT_EQ(view->videoState, ShopWindowView::VideoState::Coins);
    WatchVideo();
    EXPECT_EQ(pm().game().currency, 100 + tuning.CollCoinZaREclamu * 4);
    // CollReclamForRuby is the counter of the coin videos; the fuel counter must not move with it.
    EXPECT_EQ(pm().settings().CollReclamForRuby, 1);
    EXPECT_EQ(pm().settings().CollReclamForFuel, 0);
    EXPECT_EQ(view->videoState, ShopWindowView::VideoState::Default);
    EXPECT_EQ(view->_coinsText->text, std::to_string(100 + tuning.CollCoinZaREclamu * 4));
    EXPECT_EQ(host->callbacks.size(), 1u);
    EXPECT_EQ(Stored().currency, 100 + tuning.CollCoinZaREclamu * 4) << "the whole progress is saved";
    const auto events = sdk::PlatformSdks::Current()->analytics().events();
    // Stops the test here when nothing was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().category + "/" + events.back().action + "/" + events.back().label, "video/watched/coins");
}

// Closing, the panel shrinks away for a fifth of a second: its video tapped
// meanwhile shows nothing and pays nothing.
TEST_F(ShopWindow, AVideoTappedAsThePanelClosesShowsNothing) {
    Profile(100, 50);
    VideosReady();
    Open(true);
    view->HideMainPanel();
    // Follows straight after HideMainPanel(), while the button is still on screen and can be hit.
    // The state staying at Default shows that no video was even asked for.
    QuickTap(&view->_buyCoinsBtns[0]->gameObject());
    EXPECT_EQ(view->videoState, ShopWindowView::VideoState::Default);
    WatchVideo();
    EXPECT_EQ(pm().game().currency, 100);
    EXPECT_EQ(pm().settings().CollReclamForRuby, 0);
    EXPECT_FALSE(view->MainPanel()->activeSelf()) << "closed";
}

// A game started on a screen that never asked the levels record for pack 1
// (the garage, headless): pack 1 is open all the same, the first tier.
TEST_F(ShopWindow, OnAProfileNoScreenHasReadYetACoinVideoOffersAndPaysTheFirstTier) {
    Profile(100, 50);
    // Looks at the array entry itself and makes sure that nothing has filled it, since that is the
    // condition this test is about.
    ASSERT_FALSE(pm().levels().pack[1].has_value());
    VideosReady();
    Open(true);
    // One times the base reward, the first tier, and not the zero that a levels record without any
    // open pack gives in Tier().
    EXPECT_EQ(view->_currencyPacksAmount[0]->text, std::to_string(tuning.CollCoinZaREclamu));
    Tap(&view->_buyCoinsBtns[0]->gameObject());
    WatchVideo();
    EXPECT_EQ(Stored().currency, 100 + tuning.CollCoinZaREclamu);
}

TEST_F(ShopWindow, AVideoClosedEarlyPaysNothingAndCountsNothing) {
    Profile(100, 20);
    // The video does show but is closed before its end, which is a different answer from having no
    // video to show.
    VideosReady(true, sdk::ShowOutcome::EarlyClose);
    Open(false);
    Tap(&Pack(1)->gameObject());
    WatchVideo();
    EXPECT_EQ(Fuel().Energy(), 20);
    EXPECT_EQ(pm().settings().CollReclamForFuel, 0);
    // The state only goes back to Default after a payout, so it still says Fuel here and the offer
    // can be tried again.
    EXPECT_EQ(view->videoState, ShopWindowView::VideoState::Fuel) << "the offer stays as it was";
    EXPECT_TRUE(host->callbacks.empty());
}

// The level gallery's windows as the shop meets them: their failure panel.
struct GalleryWindows : engine::Component, IGalleryConnectionFailed {
    engine::Handle<engine::Object> panel;
    engine::Object* ConnectionFailedPanel() override { return panel.Get(); }
};

TEST_F(ShopWindow, AFailedVideoShowsTheGallerysFailurePanelWhenTheGalleryIsThere) {
    for (const bool gallery : {true, false}) {
        SCOPED_TRACE(gallery ? "over the gallery" : "without the gallery");
        StartWorld();
        // The old host went away with the old world. Setting the pointer to null makes Open()
        // create a new one in this world.
        host = nullptr;
        engine::Object* panel = nullptr;
        if (gallery) {
            auto* windows = world->CreateObject("GalleryCanvasWindows")->AddComponent<GalleryWindows>();
            panel = world->CreateObject("fb_ConnectionFailed", &windows->gameObject());
            // Starts hidden, so that finding it active later can only come from the failed video.
            panel->SetActive(false);
            windows->panel = panel;
        }
        Profile(100, 20);
        VideosReady(true, sdk::ShowOutcome::EarlyClose);
        Open(false);
        // Forgets what was logged while the window opened, so the check at the end covers the
        // video alone.
        log.lines.clear();
        Tap(&Pack(1)->gameObject());
        WatchVideo();
        EXPECT_EQ(Fuel().Energy(), 20);
        EXPECT_EQ(view->videoState, ShopWindowView::VideoState::Fuel);
        if (gallery) {
            EXPECT_TRUE(panel->activeSelf());
        }
        // This matters most without the gallery: with no panel to show, the failure has to pass
        // without an error.
        EXPECT_FALSE(log.Has("error")) << log.All();
    }
}

TEST_F(ShopWindow, TheThirdCoinVideoStartsAWaitThatEndsAfterItsTime) {
    // The countdown texts and the stamps below are written for these two values, so a changed
    // configuration stops the test here with a clear reason.
    ASSERT_EQ(tuning.CollReclamToTimerCoin, 3);
    ASSERT_EQ(tuning.TimeCoinInSeconds, 600);
    Profile(0, 50);
    VideosReady();
    Open(true);
    auto* button = view->_buyCoinsBtns[0].Get();
    auto* countdown = view->CoinsVideoTimerObj->GetComponentInChildren<engine::Text>(true);
    // The button must be usable before each of the three videos; only the third brings the counter
    // to the limit and starts the wait.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(button->interactable) << "video " << i + 1;
        Tap(&button->gameObject());
        WatchVideo();
    }
    ASSERT_EQ(pm().settings().CollReclamForRuby, 3);
    // Within a second of the last video (the stamp keeps whole seconds).
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(view->CoinsVideoTextObj->activeSelf());
    EXPECT_TRUE(view->CoinsVideoTimerObj->activeSelf());
    EXPECT_EQ(countdown->text, "09:59");

    // Stamps hold whole seconds, so the time is rounded down first. A video 599 s ago leaves at
    // most one of the 600 seconds, shown as 00:00 with the button still off; 601 s ago is past the
    // end.
    const double now = grumbold::DeviceNowUnix();
    pm().settings().timerForRuby = VideoRewards::StampText(std::floor(now) - 599);
    Frames(1);
    EXPECT_EQ(countdown->text, "00:00") << "the last second";
    EXPECT_FALSE(button->interactable);
    pm().settings().timerForRuby = VideoRewards::StampText(std::floor(now) - 601);
    Frames(1);
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(view->CoinsVideoTextObj->activeSelf());
    EXPECT_FALSE(view->CoinsVideoTimerObj->activeSelf());
    // The end of the wait clears the counter, so the player gets three more videos before the next
    // one.
    EXPECT_EQ(pm().settings().CollReclamForRuby, 0);
}

TEST_F(ShopWindow, TheEndOfTheFuelWaitResetsOnlyTheFuelCounter) {
    Profile(0, 10);
    auto& s = pm().settings();
    // The fuel counter is put at its limit and the coin counter below its own. Only the fuel video
    // is waiting, and a reset that touched both counters would show.
    s.CollReclamForFuel = tuning.CollReclamToTimerFuel;
    s.CollReclamForRuby = 2;
    s.timerForFuel = VideoRewards::StampText(grumbold::DeviceNowUnix() - 30);
    Open(false);
    EXPECT_FALSE(Pack(1)->interactable) << "a wait started elsewhere shows here";
    // Asks the rule directly, with the same settings the window reads, to show that the button and
    // the rule agree.
    EXPECT_EQ(VideoRewards::Check(Kind::Fuel, grumbold::DeviceNowUnix()).state,
              VideoRewards::CoolDown::State::CoolingDown);
    // Two seconds more than the wait, so that the whole seconds of the stamp cannot leave it just
    // short of the end.
    s.timerForFuel = VideoRewards::StampText(grumbold::DeviceNowUnix() - tuning.TimeFuelInSeconds - 2);
    Frames(1);
    EXPECT_TRUE(Pack(1)->interactable);
    EXPECT_EQ(s.CollReclamForFuel, 0);
    EXPECT_EQ(s.CollReclamForRuby, 2);
}

TEST_F(ShopWindow, AStampNeverWrittenBecomesTheMinimumDateAndEndsAWaitAtOnce) {
    Profile(0, 50);
    auto& s = pm().settings();
    s.timerForRuby.clear();
    s.CollReclamForRuby = tuning.CollReclamToTimerCoin;
    // The first check finds no stamp, writes the minimum date and reports None. The second finds
    // that date, which is long past any wait, so it reports Ended and clears the counter. The
    // order of the two calls is what is being tested.
    EXPECT_EQ(VideoRewards::Check(Kind::Coins, grumbold::DeviceNowUnix()).state, VideoRewards::CoolDown::State::None);
    EXPECT_EQ(ProgressDates::Parse(s.timerForRuby), engine::DateTime{});
    EXPECT_EQ(VideoRewards::Check(Kind::Coins, grumbold::DeviceNowUnix()).state, VideoRewards::CoolDown::State::Ended);
    EXPECT_EQ(s.CollReclamForRuby, 0);

    // A clock turned back past the last video: the wait lasts its time from now.
    const double now = grumbold::DeviceNowUnix();
    // The end of the wait just above cleared the counter, so it has to be raised to the limit
    // again.
    s.CollReclamForRuby = tuning.CollReclamToTimerCoin;
    // A stamp one day ahead. Taken literally, the wait would last a day and ten minutes; instead
    // it is held to its full 600 s, shown as 10:00.
    s.timerForRuby = VideoRewards::StampText(now + 86400);
    const auto c = VideoRewards::Check(Kind::Coins, now);
    EXPECT_EQ(c.state, VideoRewards::CoolDown::State::CoolingDown);
    EXPECT_EQ(c.countdown, "10:00");
}

TEST_F(ShopWindow, TheCloseButtonRunsTheCallbackTheBackKeysCloseDoesNot) {
    Profile(300, 50);
    Open(true);
    Tap(&view->_closeBtn->gameObject());
    // The callback runs at the tap and does not wait for the panel to finish shrinking.
    EXPECT_EQ(host->callbacks, std::vector<int>{300});
    EXPECT_TRUE(view->MainPanel()->activeSelf()) << "it shrinks away first";
    Seconds(0.5);
    EXPECT_FALSE(view->MainPanel()->activeSelf());

    // What the back key does: the panel closes with its animation, the host hears nothing.
    host->Open(false);
    Seconds(0.5);
    ASSERT_TRUE(view->MainPanel()->activeSelf());
    view->HideMainPanel();
    Seconds(0.1);
    // Pressed again in the middle of the closing animation, it must neither start the animation
    // afresh nor bring the panel back.
    view->HideMainPanel();  // a second press while it is still going
    Seconds(0.5);
    EXPECT_FALSE(view->MainPanel()->activeSelf());
    // Still the one call from the close button.
    EXPECT_EQ(host->callbacks.size(), 1u);
}

TEST_F(ShopWindow, TheTabsAndTheSwitchShowTheOtherTab) {
    Profile(300, 50);
    Open(true);
    auto* coinsTab = &view->_showGetCoinsBtn->gameObject();
    auto* fuelTab = &view->_showGetFuelBtn->gameObject();
    // The open tab stands at its plain position and the other one at its "press" position. After
    // the switch the two have changed roles, so the checks below use the other pair of fields.
    EXPECT_EQ(coinsTab->localPosition().x, view->_coinsBtnPosX);
    EXPECT_EQ(fuelTab->localPosition().x, view->_pressFuelBtnPosX);
    auto* sw = &view->_showCoinsFuelNewButton->gameObject();
    EXPECT_TRUE(sw->FindChild("Art/fuel")->activeSelf()) << "the switch shows the other tab's icon";
    EXPECT_FALSE(sw->FindChild("Art/coins")->activeSelf());
    Tap(sw);
    EXPECT_TRUE(view->_getFuelContent->activeSelf());
    EXPECT_FALSE(view->isCoins);
    EXPECT_EQ(coinsTab->localPosition().x, view->_pressCoinsBtnPosX);
    EXPECT_EQ(fuelTab->localPosition().x, view->_fuelBtnPosX);
    EXPECT_TRUE(sw->FindChild("Art/coins")->activeSelf());
    // The tab button leads back as well, so the switch and the tabs have to keep the same isCoins
    // up to date.
    Tap(coinsTab);
    EXPECT_TRUE(view->_getCoinsContent->activeSelf());
    EXPECT_TRUE(view->isCoins);
}

TEST_F(ShopWindow, TheMockHostLoadsTheWindowHiddenAndItsButtonsTurnTabs) {
    Profile(300, 20);
    // The mock draws its buttons through this subsystem, so it has to be in the world before the
    // mock's first frame.
    world->AddSubsystem<engine::GuiSystem>();
    auto* mock = world->CreateObject("mock")->AddComponent<mockLogicShop>();
    Frames(3);
    ASSERT_NE(mock->model(), nullptr);
    view = world->FindObjectOfType<ShopWindowView>(true);
    EXPECT_FALSE(view->MainPanel()->activeSelf()) << "loaded, not shown";
    // The press and the release each get a frame of their own, because a button drawn anew every
    // frame has to see both to count a click.
    input->PushDown(0, {140, 35});  // "getFuel"
    Frames(1);
    input->PushUp(0);
    Frames(1);
    EXPECT_TRUE(view->MainPanel()->activeSelf());
    EXPECT_TRUE(view->_getFuelContent->activeSelf());
    // A pack bought before any host opened the window debits the store's own record.
    pm().game().currency = 1000;
    // The name is the pack number, counted from 1, while Prices() counts from 0: pack "1" costs
    // Prices()[0].
    mock->model()->OnBuyFuelClick("1");
    EXPECT_EQ(pm().game().currency, 1000 - Fuel().Prices()[0]);
}

TEST_F(ShopWindow, AHostReusesItsModelAndTheWindowsScene) {
    Profile(300, 50);
    Open(true);
    auto* model = host->shop.model();
    // Goes past the fixture's Open(), to ask the same host again while its window is already
    // there. The same model and a single view show that the scene was not loaded a second time.
    host->Open(false);
    Frames(2);
    EXPECT_EQ(host->shop.model(), model);
    EXPECT_EQ(world->FindObjectsOfType<ShopWindowView>(true).size(), 1u);
}

}  // namespace
}  // namespace menus_test

#include "core/game/GameManager.h"

namespace menus_test {
namespace {

TEST_F(ShopWindow, OnTheResultScreenTheBackKeyClosesTheShopBeforeLeaving) {
    world->scenes().Register("Levels", [](engine::World& w) { w.CreateObject("gallery"); });
    world->scenes().Register("Preloader", [](engine::World& w) { w.CreateObject("transit"); });
    auto* gm = GameManager::instance();
    // Gives the manager a frame to start before its state is changed.
    Frames(1);
    gm->OnStateChange(gameState::Finish);
    Profile(500, 20);
    Open(true);
    ASSERT_TRUE(view->MainPanel()->activeSelf());
    Take("scene");  // the window's own additive load
    Back();
    // The closing has to be over before the second press, which would otherwise still meet an open
    // shop.
    Seconds(1.0);
    EXPECT_FALSE(view->MainPanel()->activeSelf()) << "the first press closes the shop";
    EXPECT_TRUE(host->callbacks.empty()) << "closing by the back key does not call the host";
    // The first press is used up by the shop, so no scene may have been asked for yet.
    EXPECT_TRUE(Take("scene").empty());
    Back();
    Frames(2);
    EXPECT_EQ(gm->nextScene(), "Levels") << "with nothing open the press leaves for the gallery";
}

}  // namespace
}  // namespace menus_test
