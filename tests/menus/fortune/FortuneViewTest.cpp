// The wheel's window as a player meets it: which spins are due on a new
// profile and after each kind, the stored free spins, the coin spin's price
// and the first social log-in's free coin spin, the prize paid once even
// when the win animation never ends, the close button and the back key
// during a spin, dates from a clock set back or unreadable, the discount
// sector, fuel prizes with unlimited fuel, the counting labels and
// countdowns, and the window torn down in the middle of a spin.
#include "core/config/PriceConfig.h"
#include "core/game/GameManager.h"
#include "engine/ui/layout/UILayout.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/fortune/FortuneSettings.h"
#include "menus/rewards/fortune/FortuneUnpaidPrize.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/menus/fortune/FortuneFixture.h"

#include <algorithm>
#include <cmath>

namespace menus_test {
namespace {

using SpinType = FortuneView::SpinType;

// Spins() empties what it returns, so a second call in a test sees just the spins traced in
// between. The tests lean on this: an empty or one-entry result speaks for the last step, not for
// the whole window.
struct FortuneWindow : FortuneTest {
    const PriceConfig::TimerSettings& timers() { return PriceConfig::instance().timers; }
    std::string FreeTimer() { return view->txtFreeTimer->text; }
    /// The spin traces since the last call.
    std::vector<std::string> Spins() { return Take("spin"); }
    // Makes videos available with the given outcome. The AdsManager instance is fetched for its
    // side effect alone, and the frames run at the end outlast answerFrames by two, so the answer
    // has arrived before the caller opens the window.
    void VideosReady(sdk::ShowOutcome outcome) {
        Ornis::src::AdsManager::Instance();
        auto& ads = sdk::PlatformSdks::Current()->ads();
        ads.settings().videoFill = true;
        ads.settings().videoOutcome = outcome;
        Frames(2 + ads.settings().answerFrames);
    }
    /// The sector a landed spin traced.
    static int SectorOf(const std::string& spin) { return std::stoi(spin.substr(spin.find(' ') + 1)); }
};

TEST_F(FortuneWindow, ANewProfileHasTheFreeAndTheVideoSpinDue) {
    // -1 means a spin can be taken now. The call is static and comes before Open, so the answer
    // needs no window.
    EXPECT_EQ(FortuneView::minTimeToFreeOrVideoSpin(), -1);
    Open();
    EXPECT_EQ(Take("window"), std::vector<std::string>{"Fortune open"});
    EXPECT_TRUE(view->btnFree->interactable);
    EXPECT_TRUE(view->txtFreeText->gameObject().activeSelf());
    EXPECT_FALSE(view->txtFreeTimer->gameObject().activeSelf());
    EXPECT_EQ(view->Freespins->text, "1");
    EXPECT_TRUE(view->btnVideo->interactable);
    EXPECT_FALSE(view->btnBuy->interactable) << "no coins for a paid spin";
    EXPECT_EQ(view->txtCoins->text, "0");
    EXPECT_TRUE(view->inf->activeSelf()) << "a new profile has unlimited fuel";
    EXPECT_EQ(view->txtFuel->text, "");
    // Opening the window must not start the wait; a time is stored when a spin is taken.
    EXPECT_EQ(Stored(FortuneSpinDates::kLastFreeSpin), "(absent)");
}

// Follows one free spin from the trace through the purse and the store to the timer, then moves
// the clock to both sides of the moment the next spin falls due.
TEST_F(FortuneWindow, AFreeSpinPaysItsSectorAndThenWaitsTheFreeTimer) {
    Open();
    SpinFree();
    const auto spins = Spins();
    ASSERT_EQ(spins.size(), 1u) << log.All();
    // rfind with position 0 can match at the very start only, so this is a starts-with check.
    EXPECT_EQ(spins[0].rfind("free ", 0), 0u) << spins[0];
    const int sector = SectorOf(spins[0]);
    for (int k : Fortune::kFirstSpinLeftOut) EXPECT_NE(sector, k) << "a profile's first spin";
    const auto& won = *wheel->sectors[static_cast<std::size_t>(sector)];
    // The sector is drawn at random, so the purse can be checked just when coins came up. The
    // profile began with 0 coins, hence the balance equals the amount won.
    if (won.sectorType == FortuneSector::SectorType::Coins) {
        EXPECT_EQ(pm().game().currency, won.amount);
        EXPECT_EQ(StoredGame().currency, won.amount) << "the prize is saved when paid";
    }
    const std::string stamp = Stored(FortuneSpinDates::kLastFreeSpin);
    ASSERT_NE(stamp, "(absent)");
    const double takenAt = FortuneSpinDates::Parse(stamp)->ToUnixSeconds();

    Frames(1);
    EXPECT_FALSE(view->btnFree->interactable);
    EXPECT_TRUE(view->txtFreeTimer->gameObject().activeSelf());
    EXPECT_EQ(view->Freespins->text, "0");
    EXPECT_EQ(FortuneView::minTimeToFreeOrVideoSpin(), -1) << "the video spin is still due";

    // A second before the wait is over, and at its end.
    Later(takenAt + timers().freeFortune - 1 - Now());
    Frames(1);
    EXPECT_FALSE(view->btnFree->interactable);
    EXPECT_EQ(FreeTimer(), "00:00:00") << "less than a second left";
    Later(1);
    Frames(1);
    EXPECT_TRUE(view->btnFree->interactable);
    EXPECT_EQ(view->Freespins->text, "1");
}

// The result is the smaller of the two remaining waits, and -1 as soon as either is over. The last
// moment of a wait still gives 0, so 0 and -1 tell "just ending" from "past".
TEST_F(FortuneWindow, TheTimeToTheNextSpinCountsWholeSecondsAndIsZeroAtTheEndOfTheWait) {
    const double t0 = 1710072000;
    const int free = timers().freeFortune, video = timers().videoFortune;
    // Copies as double, because a brace initialiser rejects a narrowing conversion from a
    // non-constant int to the double members of Case.
    const double freeWait = free, videoWait = video;
    struct Case {
        const char* name;
        double sinceFree, sinceVideo;
        int expected;
    };
    // Elapsed time is what gets cut: 100.75 seconds since the free spin count as 100 and leave
    // free - 100, not free - 101. In the last two cases the other spin was taken just now, so its
    // long wait must not hide the one that is over.
    const Case cases[] = {
        {"both just taken", 0, 0, video},
        {"the video's wait is the shorter", 100, 100, video - 100},
        {"fractions cut to whole seconds", 100.75, 10, std::min(free - 100, video - 10)},
        {"exactly at the end of the free wait", freeWait, 0, 0},
        {"a second past the free wait", freeWait + 1, 0, -1},
        {"past the video wait", 0, videoWait + 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.SetString(FortuneSpinDates::kLastFreeSpin, FortuneSpinDates::Format(t0));
        // The clock of the call is t0 + sinceFree, so going back sinceVideo from there gives the
        // video's time. With 100 and 100 both dates are t0.
        prefs.SetString(FortuneSpinDates::kLastVideoSpin, FortuneSpinDates::Format(t0 + c.sinceFree - c.sinceVideo));
        EXPECT_EQ(FortuneView::minTimeToFreeOrVideoSpinAt(t0 + c.sinceFree), c.expected);
    }
}

// The timed spin is due as well on this profile, yet the label reads 2 and two spins are all there
// are. A stored spin is used first, and the time it writes restarts the wait, so the timed one
// does not follow as a third.
TEST_F(FortuneWindow, StoredFreeSpinsAreTakenOneAfterAnotherEachRestartingTheTimer) {
    pm().game().freespins = 2;
    Open();
    Frames(1);
    EXPECT_EQ(view->Freespins->text, "2");
    SpinFree();
    EXPECT_EQ(pm().game().freespins, 1);
    EXPECT_EQ(StoredGame().freespins, 1) << "the stored spin taken is saved with its time";
    EXPECT_TRUE(view->btnFree->interactable) << "one stored spin left";
    EXPECT_EQ(view->Freespins->text, "1");
    SpinFree();
    SpinFree();
    EXPECT_EQ(pm().game().freespins, 0);
    EXPECT_EQ(Spins().size(), 2u) << "the third tap found no free spin";
    EXPECT_FALSE(view->btnFree->interactable);
}

// The stored spins go 3, 2, 1 over two spins, stay at 1 through the refused tap and reach 0 with
// the last. A kind of spin left set by the refused tap would get in the way of that last one.
TEST_F(FortuneWindow, ASpinButtonTappedDuringTheWinAnimationLeavesTheNextSpinFree) {
    pm().game().freespins = 3;
    Open();
    SpinWith(view->btnFree.Get(), view->btnFreeStop.Get());
    ASSERT_EQ(Spins().size(), 1u);
    Tap(&view->btnFree->gameObject());
    Seconds(0.6);
    Tap(&view->btnFreeStop->gameObject());
    // The dragging flag is what marks the gap between landing and payment: it is set when the
    // wheel has come to rest and cleared once the prize is paid. The bound of 600 frames keeps a
    // wheel that does not land from hanging the test.
    for (int i = 0; i < 600 && !wheel->isDraging(); ++i) Frames(1);
    ASSERT_TRUE(wheel->isDraging()) << "landed; the prize waits for the win animation";
    Tap(&view->btnFree->gameObject());
    EXPECT_EQ(view->spinType, SpinType::Default) << "refused, and no kind of spin is left behind";
    EXPECT_EQ(pm().game().freespins, 1);
    Seconds(3);
    // One trace for the second spin, so the tap during the animation neither paid twice nor began
    // another spin.
    EXPECT_EQ(Spins().size(), 1u);
    SpinFree();
    EXPECT_EQ(Spins().size(), 1u) << "the next spin turns and pays";
    EXPECT_EQ(pm().game().freespins, 0);
}

// Both sides of the price limit are tried, and the charge is read from the store before the stop
// button is touched. A game that ends in the middle of the spin has then already paid for it.
TEST_F(FortuneWindow, ACoinSpinCostsTheTicketPriceAndIsSavedAtOnce) {
    const int price = FortuneSettings::Load().pTicketPrice;
    struct Case {
        const char* name;
        int coins;
        bool spins;
    };
    const Case cases[] = {
        {"exactly the price: the spin leaves 0", price, true},
        {"a coin short: refused, nothing changes", price - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWorld();
        pm().game().currency = c.coins;
        // Puts the starting purse into the store, so that the refused case has a stored amount to
        // compare with and the accepted one shows a real change from the price to 0.
        ProgressManager::SaveAll();
        Open();
        Frames(1);
        EXPECT_EQ(view->btnBuy->interactable, c.spins);
        // Tapped in both cases, although the button is greyed out when a coin is missing: the tap
        // itself must lead to nothing.
        Tap(&view->btnBuy->gameObject());
        EXPECT_EQ(view->spinType, c.spins ? SpinType::Coins : SpinType::Default);
        EXPECT_EQ(pm().game().currency, c.spins ? 0 : c.coins);
        EXPECT_EQ(StoredGame().currency, c.spins ? 0 : c.coins) << "the charge reaches the store before the wheel turns";
        EXPECT_EQ(view->txtCoins->text, std::to_string(c.spins ? 0 : c.coins));
        if (!c.spins) continue;
        Seconds(0.6);
        Tap(&view->btnBuyStop->gameObject());
        // Time for the wheel to stop, the win animation to run and the prize to be traced.
        Seconds(8);
        const auto spins = Spins();
        ASSERT_EQ(spins.size(), 1u);
        EXPECT_EQ(spins[0].rfind("coins ", 0), 0u) << spins[0];
        EXPECT_EQ(Stored(FortuneSpinDates::kLastFreeSpin), "(absent)") << "a coin spin stores no time";
        wheel->gameObject().world().Destroy(&wheel->gameObject());
        Frames(1);
    }
}

// The flag goes from 1 to -1 when the spin is taken, and the price and its label return to the
// normal ticket in the same spin. The purse is empty at the start, so a spin that did charge could
// not have begun.
TEST_F(FortuneWindow, TheFirstSocialLogInMakesTheNextCoinSpinFree) {
    pm().facebook().p_fb_freeSpin = 1;
    Open();
    Frames(1);
    EXPECT_EQ(view->ticketPrice(), 0);
    EXPECT_EQ(view->txtCoinsText->displayedText(), "FREE");
    EXPECT_TRUE(view->btnBuy->interactable) << "free with no coins";
    SpinCoins();
    // -1 rather than 0, which sets a used gift apart from one not yet given.
    EXPECT_EQ(pm().facebook().fb_freeSpin(), -1);
    EXPECT_EQ(view->ticketPrice(), view->pTicketPrice);
    EXPECT_EQ(view->txtCoinsText->displayedText(), std::to_string(view->pTicketPrice));
    EXPECT_EQ(Spins().size(), 1u);
}

// The wheel may turn only on a complete view. Otherwise the kind of spin falls back to Default, no
// time is stored and no watched event is sent, so the player can try the video again.
TEST_F(FortuneWindow, AVideoSpinNeedsTheVideoWatchedToTheEnd) {
    struct Case {
        const char* name;
        sdk::ShowOutcome outcome;
        bool spins;
    };
    const Case cases[] = {
        {"watched", sdk::ShowOutcome::Complete, true},
        {"closed early", sdk::ShowOutcome::EarlyClose, false},
        {"failed to show", sdk::ShowOutcome::FailToShow, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWorld();
        // Each case needs the video spin due, whatever time an earlier case left behind.
        prefs.DeleteKey(FortuneSpinDates::kLastVideoSpin);
        GameManager::instance();
        VideosReady(c.outcome);
        Open();
        Tap(&view->btnVideo->gameObject());
        Seconds(1.5);  // the video shows and answers
        EXPECT_EQ(view->spinType, c.spins ? SpinType::Video : SpinType::Default);
        if (c.spins) {
            Tap(&view->btnVideoStop->gameObject());
            Seconds(8);
        }
        const auto spins = Spins();
        EXPECT_EQ(spins.size(), c.spins ? 1u : 0u);
        if (c.spins && !spins.empty()) {
            EXPECT_EQ(spins[0].rfind("video ", 0), 0u) << spins[0];
        }
        // One comparison for both outcomes: a time must be there after a spin and must be missing
        // without one.
        EXPECT_EQ(Stored(FortuneSpinDates::kLastVideoSpin) != "(absent)", c.spins);
        const auto analytics = Take("analytics");
        EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "video watched spin"), c.spins ? 1 : 0);
        // Removes the window at the end of the case, so the next Open starts from a new one
        // instead of the one kept in memory.
        wheel->gameObject().world().Destroy(&wheel->gameObject());
        Frames(1);
    }
}

// Normally the end of the win animation triggers the payment. Here it does not come, and a
// fallback timer has to pay instead; when the animation's event arrives after that, it must find
// nothing left to pay.
TEST_F(FortuneWindow, APrizeIsPaidOnceEvenIfTheWinAnimationNeverEnds) {
    Open();
    // A win animation that never reaches its end.
    auto stuck = std::make_shared<engine::AnimatorController>();
    // A 60 second clip lasts far beyond the moments checked below, so the animation cannot end by
    // itself during the test.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Forever";
    clip->length = 60;
    stuck->AddState("Forever", clip);
    view->winAnimator->controller = stuck;
    pm().game().isInfinite = false;
    GameEnergyLogic::Reset();
    Tap(&view->btnFree->gameObject());
    Seconds(0.6);
    Tap(&view->btnFreeStop->gameObject());
    // Landed: the prize waits for the animation.
    for (int i = 0; i < 600 && !wheel->isDraging(); ++i) Frames(1);
    ASSERT_TRUE(wheel->isDraging()) << "the spin came to rest";
    // Both balances are noted after landing and before payment, because the sector is random and
    // may pay either coins or fuel.
    const int coins = pm().game().currency;
    const int fuel = GameEnergyLogic::instance()->Energy();
    // The fallback has to run on real time. Counted in game time it would stand still at a scale
    // of 0, and the window would stay locked.
    world->time().timeScale = 0;  // even with the game's time stopped
    // The two waits bracket the limit: half a second before it nothing is paid, half a second
    // after it the prize is there.
    Seconds(FortuneView::kPrizeFallbackSeconds - 0.5);
    EXPECT_TRUE(Spins().empty());
    Seconds(1);
    const auto spins = Spins();
    ASSERT_EQ(spins.size(), 1u) << "paid after a few seconds of real time";
    EXPECT_TRUE(log.Has("did not end")) << log.All();
    EXPECT_FALSE(wheel->isDraging()) << "the window is free again";
    const int coinsPaid = pm().game().currency, fuelPaid = GameEnergyLogic::instance()->Energy();
    EXPECT_TRUE(coinsPaid > coins || fuelPaid > fuel);

    // The animation's event, late, pays nothing more.
    view->prizeEvent();
    Frames(1);
    EXPECT_EQ(pm().game().currency, coinsPaid);
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), fuelPaid);
    EXPECT_TRUE(Spins().empty());
}

// Closing is tried in three states: while the wheel turns, after the stop but before the prize,
// and idle. Only the last may succeed. The window trace at the end holds a single close, so the
// refused attempts left no half-done closing behind.
TEST_F(FortuneWindow, TheCloseButtonAndTheBackKeyWaitForTheSpinsPrize) {
    GameManager::instance()->currentState = gameState::Shop;
    Open();
    Tap(&view->btnFree->gameObject());
    Seconds(0.6);
    Tap(&wheel->btnClose->gameObject());
    Back();
    EXPECT_TRUE(wheel->gameObject().activeSelf()) << "refused while the wheel turns";
    EXPECT_TRUE(log.Has("False True True")) << "the flags dragging, spinning and can-spin: " << log.All();
    Tap(&view->btnFreeStop->gameObject());
    Seconds(2);
    Tap(&wheel->btnClose->gameObject());
    Seconds(0.5);
    EXPECT_TRUE(wheel->gameObject().activeSelf()) << "refused until the prize is paid";
    Seconds(5);
    EXPECT_EQ(Spins().size(), 1u);
    // The callback runs once for the spin and once more for the close, so the count goes from 1 to
    // 2.
    EXPECT_EQ(callbacks, 1) << "the spin's end";
    Back();
    Seconds(0.5);
    EXPECT_FALSE(wheel->gameObject().activeSelf()) << "the back key closes an idle wheel";
    EXPECT_EQ(callbacks, 2) << "and the window's close";
    EXPECT_EQ(Take("window"), (std::vector<std::string>{"Fortune open", "Fortune close"}));
    // Closing hides the window and keeps the object. Show must therefore bring back the same one
    // and connect its close button again, which the last taps check.
    EXPECT_EQ(Fortune::instance(), wheel) << "kept for the next opening";
    Fortune::Show();
    EXPECT_TRUE(wheel->gameObject().activeSelf());
    Seconds(0.5);
    Tap(&wheel->btnClose->gameObject());
    Seconds(0.5);
    EXPECT_FALSE(wheel->gameObject().activeSelf()) << "the close button is bound again";
}

// The stop button appears at once but is locked for half a second. Its colour has to change
// together with interactable, so both are checked at each stage: locked, open, and locked again
// after the stop.
TEST_F(FortuneWindow, AStopTapInTheFirstHalfSecondIsNotTakenAndTheStopLooksItUntilThen) {
    Open();
    // Looks the picture up on every call and returns its colour as a copy, so each check sees the
    // state of that moment.
    auto backdrop = [&] {
        return view->btnFreeStop->gameObject().FindChild("Art/backdrop")->GetComponent<engine::Image>()->color;
    };
    // With two equal colours the comparisons below would hold whatever the button did.
    ASSERT_NE(view->btnStopEnabled, view->btnStopDisabled);
    Tap(&view->btnFree->gameObject());
    EXPECT_FALSE(view->btnFree->gameObject().activeSelf());
    ASSERT_TRUE(view->btnFreeStop->gameObject().activeSelf());
    EXPECT_EQ(backdrop(), view->btnStopDisabled) << "drawn as not yet pressable";
    // The spin started in the tap's first frame; a tap that ends at 0.45 s
    // is still in the lockout.
    Frames(25);
    EXPECT_FALSE(view->btnFreeStop->interactable);
    EXPECT_EQ(backdrop(), view->btnStopDisabled);
    QuickTap(&view->btnFreeStop->gameObject());
    EXPECT_FALSE(view->btnFreeStop->interactable);
    EXPECT_TRUE(wheel->isFakeSpining()) << "the early tap did nothing";
    // 0.45 seconds are 27 frames at 60 a second; three more make the 30 frames of the lockout.
    Frames(3);
    EXPECT_TRUE(wheel->isFakeSpining());
    EXPECT_TRUE(view->btnFreeStop->interactable);
    EXPECT_EQ(backdrop(), view->btnStopEnabled) << "pressable, and drawn so";
    QuickTap(&view->btnFreeStop->gameObject());
    EXPECT_FALSE(wheel->isFakeSpining());
    EXPECT_FALSE(view->btnFreeStop->interactable);
    EXPECT_EQ(backdrop(), view->btnStopDisabled) << "stopped";
}

// A time in the future would keep the free spin away far longer than the normal wait, so it is
// replaced by now and the full wait runs. Text that gives no date is deleted, which makes the spin
// due.
TEST_F(FortuneWindow, SpinTimesFromAClockSetBackOrUnreadableAreMended) {
    struct Case {
        const char* name;
        // A function rather than a text, because the date depends on the clock of the world that
        // the loop starts for each case.
        std::function<std::string(double now)> stored;
        bool due;
        const char* logged;
    };
    // In "2024.31.02" no order of day and month helps: there is no month 31 and no 31 February.
    const Case cases[] = {
        {"a day ahead of the clock: the wait starts now",
         [](double now) { return FortuneSpinDates::Format(now + 86400); }, false, "ahead of the clock"},
        {"unreadable: as never taken", [](double) { return std::string("2024.31.02 10:00:00"); }, true,
         "cannot be read"},
        {"another format: as never taken", [](double) { return std::string("03/10/2024 12:00:00"); }, true,
         "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWorld();
        // The count below must cover this case alone. Exactly one line is expected although the
        // display is refreshed per frame, so the mending has to change the stored value and not
        // just report it.
        log.lines.clear();
        prefs.SetString(FortuneSpinDates::kLastFreeSpin, c.stored(Now()));
        Open();
        Frames(1);
        EXPECT_EQ(view->btnFree->interactable, c.due);
        EXPECT_EQ(log.Count(c.logged), 1) << log.All();
        if (c.due) {
            EXPECT_EQ(Stored(FortuneSpinDates::kLastFreeSpin), "(absent)");
        } else {
            const double at = FortuneSpinDates::Parse(Stored(FortuneSpinDates::kLastFreeSpin))->ToUnixSeconds();
            EXPECT_NEAR(at, Now(), 2) << "restarted from now";
            // The seconds depend on how many frames have run since the restart, so just the hours
            // and minutes are compared.
            EXPECT_EQ(FreeTimer().substr(0, 5), "03:59");
        }
        wheel->gameObject().world().Destroy(&wheel->gameObject());
        Frames(1);
    }
}

// The limit belongs to the open side: a spin taken exactly one full wait ago is due again, while
// one second less is not.
TEST_F(FortuneWindow, TheFreeButtonOpensAtExactlyTheEndOfTheWait) {
    Open();
    // A wall clock on a whole second, the last free spin exactly the wait before it.
    const double at = std::floor(Now()) + 100;
    Later(at - Now());
    ASSERT_EQ(Now(), at);
    struct Case {
        const char* name;
        double since;
        bool open;
    } cases[] = {
        {"a second short of the wait", timers().freeFortune - 1.0, false},
        {"exactly the wait", double(timers().freeFortune), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.SetString(FortuneSpinDates::kLastFreeSpin, FortuneSpinDates::Format(at - c.since));
        // Called directly because running a frame would move the clock on and miss the exact
        // limit.
        view->Update();  // the per-frame display at this very time
        EXPECT_EQ(view->btnFree->interactable, c.open);
        EXPECT_EQ(view->txtFreeText->gameObject().activeSelf(), c.open);
        EXPECT_EQ(view->Freespins->text, c.open ? "1" : "0");
    }
}

// The same number must appear in five places: on the wedge, in the win animation, in the trace, in
// the purse and in the store. A purse of 40 at the start shows that the prize is added, not
// written over it: 40 + 1000 = 1040.
TEST_F(FortuneWindow, TheBigCoinPrizesArePaidAsTheWheelShowsThem) {
    struct Case {
        int sector, coins;
    } cases[] = {{0, 1000}, {7, 1500}, {8, 2500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sector);
        StartWorld();
        pm().game().currency = 40;
        // Marks the first spin as done, so the sectors left out of a profile's first spin can be
        // drawn.
        prefs.SetInt(Fortune::kFirstSpinKey, 1);
        prefs.DeleteKey(FortuneSpinDates::kLastFreeSpin);  // the free spin due again
        Open();
        // Throws away traces made so far, so that the final check sees this spin alone.
        Spins();
        auto& sector = *wheel->sectors[static_cast<std::size_t>(c.sector)];
        // The amount the player reads on the wedge.
        std::string shown;
        for (auto* t : sector.gameObject().GetComponentsInChildren<engine::Text>(false))
            if (t->gameObject().name() == "amount") shown = t->text;
        EXPECT_EQ(shown, std::to_string(c.coins));
        // With one weight left above zero, the random draw has a single possible result.
        wheel->weight.assign(wheel->weight.size(), 0);
        wheel->weight[static_cast<std::size_t>(c.sector)] = 1;

        Tap(&view->btnFree->gameObject());
        Seconds(0.6);
        Tap(&view->btnFreeStop->gameObject());
        // Landed, the win animation shows what the sector pays.
        auto* art = view->winAnimator->gameObject().FindChild("Art");
        ASSERT_NE(art, nullptr);
        for (int frame = 0; frame < 900 && !art->activeInHierarchy(); ++frame) Frames(1);
        ASSERT_TRUE(art->activeInHierarchy());
        EXPECT_EQ(art->FindChild("amount")->GetComponent<engine::Text>()->text, "+" + std::to_string(c.coins));
        Seconds(5);
        // The trace reads: kind of spin, sector, kind of prize, amount; for sector 7 it is "free 7
        // coins 1500".
        const std::string paid = "free " + std::to_string(c.sector) + " coins " + std::to_string(c.coins);
        EXPECT_EQ(Spins(), std::vector<std::string>{paid});
        EXPECT_EQ(pm().game().currency, 40 + c.coins);
        EXPECT_EQ(StoredGame().currency, 40 + c.coins);
        EXPECT_EQ(view->txtCoins->text, std::to_string(40 + c.coins));
    }
}

// The data hold a discount of 20 percent at sector 7, and the window turns it into 1500 coins when
// it opens for an owner of car 3. That covers the amount, the art and the highlight, and it must
// happen once per window.
TEST_F(FortuneWindow, TheDiscountSectorPaysCoinsToAProfileThatOwnsCarThree) {
    // Searches from the current wheel at each call, because the window is destroyed and built
    // again halfway through.
    auto discountSector = [&]() -> FortuneSector* {
        auto& o = *wheel->wheelTransform->FindChild("sector 7");
        return o.GetComponent<FortuneSector>();
    };
    Open();
    FortuneSector* s = discountSector();
    EXPECT_EQ(s->sectorType, FortuneSector::SectorType::Coins);
    EXPECT_EQ(s->amount, 1500);
    EXPECT_FALSE(s->gameObject().FindChild("1")->activeSelf());
    EXPECT_TRUE(s->gameObject().FindChild("2")->activeSelf());
    ASSERT_EQ(s->imageToActivate.size(), 1u);
    EXPECT_EQ(s->imageToActivate[0]->name(), "highlight coins");
    // A second opening of the same window finds it converted already.
    wheel->Hide();
    Seconds(0.5);
    Fortune::Show();
    EXPECT_EQ(discountSector()->amount, 1500);
    // Still one highlight: repeating the conversion on a reopened window must not add or lose
    // entries.
    EXPECT_EQ(discountSector()->imageToActivate.size(), 1u);

    // Without car 3 the sector stays a discount, which pays nothing.
    wheel->gameObject().world().Destroy(&wheel->gameObject());
    Frames(1);
    pm().game().boughtCars[3] = false;
    Open();
    s = discountSector();
    EXPECT_EQ(s->sectorType, FortuneSector::SectorType::Discount);
    EXPECT_EQ(s->amount, 20) << "the discount's percent";
    prefs.SetInt(Fortune::kFirstSpinKey, 1);
    wheel->weight.assign(wheel->weight.size(), 0);
    wheel->weight[7] = 1;
    SpinFree();
    EXPECT_EQ(Spins(), std::vector<std::string>{"free 7 none 0"});
    EXPECT_EQ(pm().game().currency, 0);
}

// Unlimited fuel does not cancel the prize: Energy() grows by the amount in both cases. The
// difference is on the screen, where the number gives way to the unlimited sign.
TEST_F(FortuneWindow, AFuelPrizeIsAddedAndCountedOnlyWithoutUnlimitedFuel) {
    for (bool infinite : {true, false}) {
        SCOPED_TRACE(infinite ? "unlimited fuel" : "a fuel tank");
        StartWorld();
        pm().game().isInfinite = infinite;
        pm().game().energy = 20;
        pm().game().lastAddedDate = FortuneSpinDates::Format(Now());
        GameEnergyLogic::Reset();
        prefs.DeleteKey(FortuneSpinDates::kLastFreeSpin);
        prefs.SetInt(Fortune::kFirstSpinKey, 1);
        Open();
        // Found by its kind, so the test holds if the fuel sectors move to other places on the
        // wheel. The distance from begin() gives the index used for the weight and the trace.
        const auto fuelSector = std::find_if(wheel->sectors.begin(), wheel->sectors.end(), [](auto& h) {
            return h->sectorType == FortuneSector::SectorType::Fuel;
        });
        ASSERT_NE(fuelSector, wheel->sectors.end());
        const int k = static_cast<int>(fuelSector - wheel->sectors.begin());
        const int amount = (*fuelSector)->amount;
        wheel->weight.assign(wheel->weight.size(), 0);
        wheel->weight[static_cast<std::size_t>(k)] = 1;
        // Read from the logic just before the spin, so the check compares the change and not a
        // fixed level.
        const int before = GameEnergyLogic::instance()->Energy();
        SpinFree();
        EXPECT_EQ(Spins(), std::vector<std::string>{"free " + std::to_string(k) + " fuel " + std::to_string(amount)});
        EXPECT_EQ(GameEnergyLogic::instance()->Energy(), before + amount) << "added either way";
        EXPECT_EQ(view->txtFuel->text, infinite ? "" : std::to_string(20 + amount));
        EXPECT_EQ(view->inf->activeSelf(), infinite);
        wheel->gameObject().world().Destroy(&wheel->gameObject());
        Frames(1);
    }
}

// 95 divided by ten steps is 9 in whole numbers, so the label climbs by 9 up to 1081. A tenth step
// of 9 would end at 1090, so the last one goes straight to the target of 1095.
TEST_F(FortuneWindow, LabelsCountUpInTenStepsAndCountdownsWrapWithinADay) {
    Open();
    auto* label = view->txtCoins.Get();
    view->AnimateTextFromTo(label, 1000, 1095);
    std::vector<std::string> shown;
    for (int i = 0; i < 44; ++i) {
        // A step lasts four frames; sampling at frames 0, 4, up to 40 gives the start and the ten
        // steps.
        if (i % 4 == 0) shown.push_back(label->text);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1000", "1009", "1018", "1027", "1036", "1045", "1054", "1063", "1072",
                                               "1081", "1095"}));
    EXPECT_EQ(FortuneView::CountdownText(90), "00:01:30");
    // The fraction is cut, not rounded: 14399 seconds are 3 hours, 59 minutes and 59 seconds. In
    // the next check 25 hours show as 01, since full days are dropped.
    EXPECT_EQ(FortuneView::CountdownText(14399.6), "03:59:59");
    EXPECT_EQ(FortuneView::CountdownText(25 * 3600), "01:00:00");
}

// Destruction waits for what is still open: a spin until it has paid, a video until it has
// answered. An idle window goes by the next frame.
TEST_F(FortuneWindow, AWindowClosedAndDestroyedDuringASpinPaysItFirst) {
    Open();
    Tap(&view->btnFree->gameObject());
    Seconds(0.6);
    Tap(&view->btnFreeStop->gameObject());
    Seconds(1);
    Fortune::CloseAndDestroy();
    Frames(1);
    // instance() lets go of the window at once, while the object lives on in the world, so the
    // search by type is the way to see it finishing.
    EXPECT_EQ(Fortune::instance(), nullptr) << "the next opening builds a new window";
    ASSERT_NE(world->FindObjectOfType<Fortune>(true), nullptr) << "this one finishes its spin";
    Seconds(6);
    EXPECT_EQ(Spins().size(), 1u);
    EXPECT_EQ(world->FindObjectOfType<Fortune>(true), nullptr);
    EXPECT_EQ(Take("window"), (std::vector<std::string>{"Fortune open", "Fortune close"}));

    Open();
    Fortune::CloseAndDestroy();
    Frames(1);
    EXPECT_EQ(world->FindObjectOfType<Fortune>(true), nullptr) << "an idle window goes at once";

    // One waiting for a video goes once the video has answered.
    GameManager::instance();
    // A video that fails starts no spin, so the answer alone is enough to release the window.
    VideosReady(sdk::ShowOutcome::FailToShow);
    Open();
    Tap(&view->btnVideo->gameObject());
    Fortune::CloseAndDestroy();
    Frames(1);
    ASSERT_NE(world->FindObjectOfType<Fortune>(true), nullptr) << "the video has not answered yet";
    Seconds(1);
    EXPECT_EQ(world->FindObjectOfType<Fortune>(true), nullptr);
}

// A back (or the close button) shrinks the wheel away over a fifth of a
// second; a spin button tapped meanwhile, or pressed before and lifted
// then, starts nothing: no price taken, no prize owed.
TEST_F(FortuneWindow, ASpinButtonTappedWhileTheWheelClosesStartsNothing) {
    struct Case {
        const char* name;
        bool pressedBeforeTheBack;
    };
    for (const Case c : {Case{"tapped after the back", false}, Case{"pressed before the back, lifted after", true}}) {
        SCOPED_TRACE(c.name);
        StartWorld();
        prefs.DeleteKey(FortuneUnpaidPrize::kKey);
        GameManager::instance()->currentState = gameState::Shop;
        // Far more than a ticket costs, so a refusal cannot come from an empty purse.
        pm().game().currency = 5000;
        Open();
        Frames(1);
        ASSERT_TRUE(view->btnBuy->interactable);
        // Measured before the back key, because the button shrinks and moves with the closing
        // wheel.
        const auto at = engine::UILayout::ScreenBounds(view->btnBuy->gameObject()).center();
        if (c.pressedBeforeTheBack) {
            input->PushDown(0, at);
            Frames(1);
        }
        input->PushKey("Escape", true);
        Frames(1);
        input->PushKey("Escape", false);
        ASSERT_TRUE(view->hiding()) << "the back key closes the idle wheel";
        // The pointer goes down one frame into the closing. In both cases it is lifted below
        // within a few frames, well inside the fifth of a second, which is 12 frames.
        if (!c.pressedBeforeTheBack) {
            Frames(1);
            input->PushDown(0, at);
        }
        Frames(1);
        input->PushUp(0);
        // Long enough for the closing to finish and for a spin wrongly begun to show itself.
        Seconds(1);
        EXPECT_EQ(view->spinType, SpinType::Default);
        EXPECT_EQ(pm().game().currency, 5000) << "no price taken";
        EXPECT_EQ(Stored(FortuneUnpaidPrize::kKey), "(absent)") << "no prize owed";
        EXPECT_FALSE(wheel->gameObject().activeSelf()) << "closed";
    }
}

// A spin whose window went before it paid (the screen left with it) leaves
// its prize owed; the next wheel to open pays it before anything else, and a
// spin never writes its own prize over one still owed.
TEST_F(FortuneWindow, APrizeOwedIsPaidByTheNextWheelAndNeverWrittenOver) {
    const int price = FortuneSettings::Load().pTicketPrice;
    struct Case {
        const char* name;
        const char* owed;
        int coins, fuel;  ///< what it pays
    };
    // The stored text has the form of the spin trace, so the same string can be expected back from
    // Spins().
    const Case cases[] = {
        {"coins", "coins 3 coins 150", 150, 0},
        {"fuel", "free 4 fuel 15", 0, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWorld();
        pm().game().currency = 1000;
        Fuel(5);
        prefs.SetString(FortuneUnpaidPrize::kKey, c.owed);
        ProgressManager::SaveAll();
        Open();
        EXPECT_EQ(Spins(), std::vector<std::string>{c.owed}) << "paid as the window opens";
        EXPECT_EQ(pm().game().currency, 1000 + c.coins);
        EXPECT_EQ(view->txtCoins->text, std::to_string(1000 + c.coins)) << "and shown";
        EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 5 + c.fuel);
        EXPECT_EQ(StoredGame().currency, 1000 + c.coins) << "saved";
        EXPECT_EQ(Stored(FortuneUnpaidPrize::kKey), "(absent)");

        // Owed again while this window is open: its next spin pays it first.
        prefs.SetString(FortuneUnpaidPrize::kKey, c.owed);
        Tap(&view->btnBuy->gameObject());
        ASSERT_EQ(view->spinType, SpinType::Coins);
        EXPECT_EQ(Spins(), std::vector<std::string>{c.owed});
        // With the shipped price of 350 the coin case stores 1000 + 150 + 150 - 350 = 950, and the
        // fuel case 650.
        EXPECT_EQ(StoredGame().currency, 1000 + 2 * c.coins - price) << "the charge and the owed prize in one save";
        const std::string owedNow = Stored(FortuneUnpaidPrize::kKey);
        EXPECT_EQ(owedNow.rfind("coins ", 0), 0u) << "the new spin's own prize: " << owedNow;
        Seconds(0.6);
        Tap(&view->btnBuyStop->gameObject());
        Seconds(8);
        // The sector is settled when the spin starts: what lands and is traced must match the
        // stored text word for word.
        ASSERT_EQ(Spins(), std::vector<std::string>{owedNow}) << "it pays what it stored";
        EXPECT_EQ(Stored(FortuneUnpaidPrize::kKey), "(absent)");
        wheel->gameObject().world().Destroy(&wheel->gameObject());
        Frames(1);
    }
}

// The turning disc, its highlights and the win animation stay on the
// screen at any angle, on both screen shapes.
TEST_F(FortuneWindow, TheTurningWheelStaysOnTheScreenInLandscapeAndPortrait) {
    for (auto size : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        StartWorld();
        // Set before Open, so the window is built for this shape from the start.
        world->screen().width = size.first;
        world->screen().height = size.second;
        Open();
        for (auto& s : wheel->sectors) s->imageToActivate[0]->SetActive(true);
        auto* win = &view->winAnimator->gameObject();
        win->FindChild("backglow")->SetActive(true);
        win->FindChild("Art")->SetActive(true);
        // A square's box is widest at 45 degrees, about 1.41 times its side, so that angle is the
        // hardest for the pictures that turn.
        for (float angle : {0.0f, 22.5f, 45.0f, 137.0f}) {
            wheel->CurrentAngle(angle);
            win->FindChild("backglow")->SetLocalRotation(angle);
            Frames(1);
            for (auto* image : wheel->gameObject().GetComponentsInChildren<engine::Image>()) {
                // The disc is round, and its picture's corners clear: turned,
                // what it shows stays within the square it fills upright.
                if (&image->gameObject() == wheel->wheelTransform.Get() && angle != 0) continue;
                const auto box = engine::UILayout::ScreenBounds(image->gameObject());
                // One pixel of play on each side allows for rounding in the layout.
                EXPECT_GE(box.x, -1) << image->gameObject().name() << " at " << angle;
                EXPECT_GE(box.y, -1) << image->gameObject().name() << " at " << angle;
                EXPECT_LE(box.xMax(), size.first + 1) << image->gameObject().name() << " at " << angle;
                EXPECT_LE(box.yMax(), size.second + 1) << image->gameObject().name() << " at " << angle;
            }
        }
        wheel->gameObject().world().Destroy(&wheel->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace menus_test
