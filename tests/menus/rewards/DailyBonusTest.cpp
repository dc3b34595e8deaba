// The daily bonus on a fake clock: the first read's entry, the streak's
// states around 24 and 48 hours, the collection's next day, the stored date
// in its invariant form, the reminder kept once; and its window over the
// gallery, which opens itself when a bonus is due, pays the day once and
// counts down to the next; and the older window with its own amounts.
#include "core/config/PriceConfig.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/ProgressDates.h"
#include "core/time/DeviceClock.h"
#include "engine/prefs/PrefsStore.h"
#include "menus/rewards/dailybonus/DailyBonus.h"
#include "menus/rewards/dailybonus/DailyBonusCanvasModel.h"
#include "menus/rewards/dailybonus/DailyBonusView.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/menus/gallery/GalleryFixture.h"
#include "tests/support/DrawnWords.h"

#include <memory>
#include <optional>

namespace menus_test {
namespace {

constexpr double kHour = 3600, kDay = 86400;

// Fixture for the streak logic and the base of both window fixtures. Its helpers place the last
// collection and the clock relative to each other, so a test states how long ago a bonus was taken
// without waiting for it. Tests start with a first-reward delay of 30 minutes.
struct DailyBonusTest : GalleryTest {
    testing_support::DataSandbox data{true};

    void SetUp() override {
        GalleryTest::SetUp();
        Tuning(30);
    }
    /// The shipped amounts (50, 100, 150, 250, 500) with a first-reward delay.
    void Tuning(int delayMinutes) {
        // The whole config is written back with one value changed, which keeps the shipped amounts
        // in the file. The reset must follow the write, so that the next instance() reads the
        // file.
        auto tuning = PriceConfig::instance();
        tuning.dailyBonus.firstRewardDelay = delayMinutes;
        data.Write("PriceConfigSettings.xml", XML::Serialize(tuning));
        PriceConfig::Reset();
    }
    double Now() const { return grumbold::DeviceNowUnix(); }
    // The world's run time is taken off because the clock adds it to its start. After 5 s of
    // frames, asking for 1000 sets the start to 995.
    void SetNow(double unix) { world->clock().SetStart(unix - world->time().realtimeSinceStartup); }
    // Moves the clock without running a frame, so an open window notices the new time only at its
    // next frame or call.
    void Later(double seconds) { SetNow(Now() + seconds); }
    /// The last collection `ago` seconds back, with `day` next.
    void Collected(double ago, int day) {
        DailyBonus::lastCollectedDB(engine::DateTime::FromUnixSeconds(Now() - ago));
        prefs.SetInt(DailyBonus::keyDaysRunning, day);
    }
    std::string Stored() const { return prefs.GetString(DailyBonus::keyLastCollected, ""); }
};

// The first read is not a plain query: it stores an entry dated so that the usual 24-hour rule
// gives the delay. With 30 minutes the entry is 23 h 30 min old at once, so the bonus is still
// waiting after 29 min 59 s and due one second later.
TEST_F(DailyBonusTest, TheFirstReadMakesTheBonusDueAfterTheDelay) {
    const double now = Now();
    EXPECT_FALSE(DailyBonus::isAvailable());
    const auto expected = engine::DateTime::FromUnixSeconds(now - kDay + 30 * 60);
    EXPECT_EQ(Stored(), ProgressDates::Format(expected, DailyBonus::dateTimeFormat));
    EXPECT_EQ(prefs.GetInt(DailyBonus::keyDaysRunning, 0), 1);
    Later(29 * 60 + 59);
    EXPECT_FALSE(DailyBonus::isAvailable());
    Later(1);
    EXPECT_TRUE(DailyBonus::isAvailable());
    EXPECT_EQ(DailyBonus::daysRunning(), 1);
}

// With no delay the entry made by the first read lies a whole day back, so that same read already
// finds the bonus due.
TEST_F(DailyBonusTest, WithoutADelayTheFirstBonusIsDueAtOnce) {
    Tuning(0);
    EXPECT_TRUE(DailyBonus::isAvailable());
    EXPECT_EQ(DailyBonus::daysRunning(), 1);
}

// The bonus is due from exactly 24 hours, and the streak is lost from exactly 48. The order of the
// two calls matters at 48 hours: isAvailable, asked first, still says yes, while daysRunning drops
// the stored entry and answers 1. Asked after that, isAvailable makes a new entry and the
// first-reward delay applies again.
TEST_F(DailyBonusTest, TheStreakAroundOneAndTwoDays) {
    struct Case {
        const char* name;
        double ago;
        bool available;
        int day;
        bool keptEntry;
    } kCases[] = {
        {"23 h 59 min: waiting for day 3", 23 * kHour + 59 * 60, false, 3, true},
        {"24 h: day 3 due", kDay, true, 3, true},
        {"47 h: still day 3", 47 * kHour, true, 3, true},
        {"48 h: the streak restarts at day 1", 2 * kDay, true, 1, false},
        {"the clock set back 2 h: not due", -2 * kHour, false, 3, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Collected(c.ago, 3);
        EXPECT_EQ(DailyBonus::isAvailable(), c.available);
        EXPECT_EQ(DailyBonus::daysRunning(), c.day);
        EXPECT_EQ(prefs.HasKey(DailyBonus::keyLastCollected), c.keptEntry);
    }
    // After the broken streak the next read makes day 1 due after the delay.
    Collected(2 * kDay, 4);
    EXPECT_EQ(DailyBonus::daysRunning(), 1);
    EXPECT_FALSE(DailyBonus::isAvailable());
    Later(30 * 60);
    EXPECT_TRUE(DailyBonus::isAvailable());
}

// The day moves on by one and goes back to 1 from day 5 or beyond. It does not wrap by remainder:
// a stored 9 gives 1, where 9 % 5 + 1 would give 5.
TEST_F(DailyBonusTest, ACollectionMovesTheStreakOnAndDayFiveStartsItAgain) {
    for (auto [before, after] : {std::pair{1, 2}, std::pair{4, 5}, std::pair{5, 1}, std::pair{9, 1}}) {
        SCOPED_TRACE(before);
        Collected(kDay, before);
        DailyBonus::Collect();
        EXPECT_EQ(prefs.GetInt(DailyBonus::keyDaysRunning, 0), after);
        EXPECT_FALSE(DailyBonus::isAvailable());
    }
    prefs.DeleteKey(DailyBonus::keyDaysRunning);
    DailyBonus::Collect();
    EXPECT_EQ(prefs.GetInt(DailyBonus::keyDaysRunning, 0), 2) << "none stored counts as day 1";
}

TEST_F(DailyBonusTest, TheStoredDateIsInvariantAndAnUnreadableOneStartsAgain) {
    // An afternoon time shows that the hour is kept on a 12-hour clock with its mark: 13:05:09 is
    // stored as 01:05:09 PM and must read back as 13. Losing the mark would shift the streak by
    // twelve hours.
    SetNow(engine::DateTime{2024, 3, 10, 13, 5, 9}.ToUnixSeconds());
    DailyBonus::Collect();
    EXPECT_EQ(Stored(), "2024.03.10 01:05:09 PM");
    EXPECT_EQ(DailyBonus::lastCollectedDB(), (engine::DateTime{2024, 3, 10, 13, 5, 9}));
    // The three texts fail in different ways: another order of the parts, the right form with a
    // month 13 and a day 40, and no date at all. Each must also take the stored day from 4 back to
    // 1.
    for (const char* bad : {"10/03/2024 13:05:09", "2024.13.40 01:05:09 PM", "garbage"}) {
        SCOPED_TRACE(bad);
        prefs.SetString(DailyBonus::keyLastCollected, bad);
        prefs.SetInt(DailyBonus::keyDaysRunning, 4);
        EXPECT_FALSE(DailyBonus::isAvailable()) << "counts as absent: made anew, due after the delay";
        EXPECT_EQ(prefs.GetInt(DailyBonus::keyDaysRunning, 0), 1);
        EXPECT_TRUE(log.Has("does not read"));
    }
}

// Two collections a day apart each add the reminder under the same name. The second must reuse the
// entry and its id 1; with a new id the device would hold two reminders. Once the reminders are
// reset, looking up the name gives -1.
TEST_F(DailyBonusTest, TheReminderIsReplacedNotAddedAtEveryCollection) {
    Collected(kDay, 1);
    DailyBonus::Collect();
    DailyBonus::AddNotifications();
    Later(kDay);
    DailyBonus::Collect();
    DailyBonus::AddNotifications();
    int entries = 0;
    for (const auto& n : pm().notifications().notifications) entries += n.name == DailyBonus::notificationName;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(pm().notifications().GetNotificationId(DailyBonus::notificationName), 1);
    const auto& scheduled = sdk::PlatformSdks::Current()->notifications().scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "the device keeps one per id";
    EXPECT_EQ(scheduled.front().id, 1);
    EXPECT_EQ(scheduled.front().message, "Your daily bonus is ready. Get it!");
    DailyBonus::ResetAllNofifications();
    EXPECT_EQ(pm().notifications().GetNotificationId(DailyBonus::notificationName), -1);
}

// The window over the gallery.
struct DailyBonusWindow : DailyBonusTest {
    // Gives null when no window is found, so a test checks that the window is there and open
    // before it relies on View().
    DailyBonusCanvasModel* Window() { return DailyBonusCanvasModel::Find(); }
    DailyBonusCanvasView& View() { return *Window()->view; }
    // Reads each day's state from which background is switched on, the active one before the
    // collected one, and takes a day with neither as locked. On the way it checks that the tick is
    // shown for collected days and no others.
    std::vector<DailyBonusCanvasView::State> States() {
        std::vector<DailyBonusCanvasView::State> out;
        for (int d = 1; d <= 5; ++d) {
            auto* cell = View().getDay(d);
            using S = DailyBonusCanvasView::State;
            out.push_back(cell->currencyBgImageActive->gameObject().activeSelf()      ? S::active
                          : cell->currencyBgImageCollected->gameObject().activeSelf() ? S::collected
                                                                                      : S::locked);
            EXPECT_EQ(cell->collectedCheckbox->activeSelf(), out.back() == S::collected) << d;
        }
        return out;
    }
    engine::Button& Collect() { return *View().buttonCollect; }
};

using S = DailyBonusCanvasView::State;

TEST_F(DailyBonusWindow, OpensHalfASecondAfterEntryOnlyWhenABonusIsDue) {
    OpenGallery();
    EXPECT_TRUE(Take("window").empty()) << "a new profile's first bonus waits for its delay";
    // A minute past the full day makes the bonus plainly due, with no rounding at the 24-hour
    // edge, while staying far from the 48 hours that end the streak.
    Collected(kDay + 60, 3);
    world->scenes().LoadScene("Levels");
    // The two frame counts close in on the moment of opening: nothing after 31 frames, the window
    // by the 33rd. A change to the wait or to the frame length moves both.
    Frames(31);
    EXPECT_TRUE(Take("window").empty());
    Frames(2);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"DailyBonus open"});
    Seconds(1);
    EXPECT_EQ(States(), (std::vector<S>{S::collected, S::collected, S::active, S::locked, S::locked}));
    EXPECT_TRUE(View().collectButtonCollectText->activeSelf());
    EXPECT_FALSE(View().collectButtonTimer->gameObject().activeSelf());
    EXPECT_EQ(View().day3.currencyAmountText->text, "+150");
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(View().getDay(d)->chekboxText->displayedText(), "DAY " + std::to_string(d)) << "the caption's * is the day";
}

// Two taps and a direct call must pay once, 40 + 150 = 190. The direct call goes past the button,
// so blocking the button alone would not be enough. Day 4 stays locked until the countdown ends,
// and the window then offers it by itself.
TEST_F(DailyBonusWindow, CollectPaysTheDayOnceThenCountsDownToTheNext) {
    Collected(kDay + 60, 3);
    pm().game().currency = 40;
    OpenGallery();
    ASSERT_TRUE(Window()->canvas->activeSelf());
    Tap(&Collect().gameObject());
    Tap(&Collect().gameObject());
    Window()->Collect();  // a late call, the button already blocked
    EXPECT_EQ(pm().game().currency, 190);
    EXPECT_EQ(Take("bonus"), std::vector<std::string>{"day 3 paid 150"});
    EXPECT_NE(prefs.GetString("ProgressManager+Game+p_game").find("<currency>190</currency>"), std::string::npos)
        << "the purse is stored at once";
    EXPECT_EQ(States(), (std::vector<S>{S::collected, S::collected, S::collected, S::locked, S::locked}));
    EXPECT_FALSE(Collect().interactable);
    Frames(1);
    EXPECT_EQ(View().collectButtonTimer->text, "23:59:59") << "whole seconds left: a day less a moment";
    // The countdown drops parts of a second. Jumping to about 3 s before the end, with a few
    // frames already gone, leaves a little under 3 s, which shows as 00:00:02.
    Later(kDay - 3);
    Frames(1);
    EXPECT_EQ(View().collectButtonTimer->text, "00:00:02") << "two seconds and a part left";
    Later(3);
    Frames(2);
    EXPECT_TRUE(Collect().interactable) << "the button enables itself without reopening";
    EXPECT_EQ(States()[3], S::active);
}

// The countdown on the collect button says what it counts to, in the
// player's language, and only while it counts.
TEST_F(DailyBonusWindow, TheCountdownSaysItCountsToTheNextBonus) {
    // Labels take their words from the language runtime here. The languages are then switched
    // while the window is open, so the caption must follow without a reopening, and the digits
    // must stay as they are.
    ui->SetTextSource([](const std::string& key) { return LanguageRuntime::Current().Text(key); });
    const std::pair<const char*, const char*> kWords[] = {
        {"en-US", "NEXT BONUS IN"}, {"de-DE", "NÄCHSTER BONUS IN"}, {"fr-FR", "PROCHAIN BONUS DANS"}};
    Collected(kDay + 60, 3);
    OpenGallery();
    ASSERT_TRUE(Window()->canvas->activeSelf());
    auto* caption = View().collectButtonTimerCaption.Get();
    ASSERT_NE(caption, nullptr);
    // Asked through the hierarchy, so the caption counts as hidden also when it is a parent that
    // is switched off.
    EXPECT_FALSE(caption->gameObject().activeInHierarchy()) << "no countdown while the bonus is due";
    Tap(&Collect().gameObject());
    Frames(1);
    for (const auto& [language, word] : kWords) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(LanguageRuntime::Current().LoadLanguage(language));
        EXPECT_TRUE(caption->gameObject().activeInHierarchy());
        EXPECT_EQ(caption->displayedText(), word);
        EXPECT_EQ(View().collectButtonTimer->text, "23:59:59");
    }
}

// Where a label's words are drawn, or an empty box when it draws none.
engine::Rect DrawnWordsOf(engine::UISystem& ui, engine::World& world, const engine::Object* label) {
    engine::Rect words{};
    for (const auto& cmd : ui.BuildDrawList(world).commands)
        if (cmd.kind == engine::DrawCommand::Kind::Text && cmd.source == label) {
            const engine::Rect line = testing_support::DrawnWords(cmd, ui.textMeasure());
            // A label may be drawn with several text commands, and their boxes are joined into
            // one. The first is taken as it is, because joining it with the empty start box would
            // stretch the result to the origin: words from x 100 to 200 would seem to begin at 0.
            words = words.width > 0 ? engine::Rect::MinMax(engine::Vec2{std::min(words.x, line.x), std::min(words.y, line.y)},
                                                           engine::Vec2{std::max(words.xMax(), line.xMax()),
                                                                        std::max(words.yMax(), line.yMax())})
                                    : line;
        }
    return words;
}

// The countdown's caption stands over its digits, clear of them, in every
// language and on both screen shapes, and inside the collect button.
TEST_F(DailyBonusWindow, TheCountdownsCaptionIsClearOfItsDigits) {
    ui->SetTextSource([](const std::string& key) { return LanguageRuntime::Current().Text(key); });
    Collected(kDay + 60, 3);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        // The screen takes its size before the gallery opens, so that the window is laid out for
        // that shape from the start, once wide and once tall.
        world->screen() = {w, h};
        OpenGallery();
        ASSERT_TRUE(Window()->canvas->activeSelf());
        Tap(&Collect().gameObject());
        Frames(1);
        for (const char* language : {"en-US", "de-DE", "fr-FR"}) {
            SCOPED_TRACE(testing::Message() << language << " " << w << "x" << h);
            ASSERT_TRUE(LanguageRuntime::Current().LoadLanguage(language));
            Frames(1);
            const engine::Rect caption = DrawnWordsOf(*ui, *world, &View().collectButtonTimerCaption->gameObject());
            const engine::Rect digits = DrawnWordsOf(*ui, *world, &View().collectButtonTimer->gameObject());
            const engine::Rect button = engine::UILayout::ScreenBounds(Collect().gameObject());
            // An empty box would overlap nothing and pass the check below, so both texts must have
            // been drawn first.
            ASSERT_GT(caption.width, 0) << "no caption drawn";
            ASSERT_GT(digits.width, 0) << "no digits drawn";
            EXPECT_FALSE(testing_support::Overlap(caption, digits))
                << "the caption's words " << caption.y << ".." << caption.yMax() << " cover the digits' "
                << digits.y << ".." << digits.yMax();
            // Here y grows downwards, so over means that the caption's lower edge is at or above
            // the digits' upper edge. With that order kept, the caption's top and the digits'
            // bottom are enough to hold both texts within the button's height.
            EXPECT_LE(caption.yMax(), digits.y) << "the caption is not over the digits";
            EXPECT_GE(caption.y, button.y) << "the caption leaves the button";
            EXPECT_LE(digits.yMax(), button.yMax()) << "the digits leave the button";
        }
        // The next size opens the window again.
        Collected(kDay + 60, 3);
    }
}

TEST_F(DailyBonusWindow, AWaitOfMoreThanADayShowsItsHoursPastTheWholeDays) {
    // Only a clock set back makes the wait longer than a day; the countdown
    // then shows the hours, minutes and seconds past the whole days, counts
    // on, and the button stays blocked until the wait is over.
    Collected(kDay + 60, 3);
    OpenGallery();
    ASSERT_TRUE(Window()->canvas->activeSelf());
    Tap(&Collect().gameObject());
    // The end of the wait is worked out from the stored collection, so the cases can be set as an
    // exact time left, whatever the frames before have used up.
    const double due = DailyBonus::lastCollectedDB().ToUnixSeconds() + kDay;
    struct Case {
        const char* name;
        double left;
        const char* shown;
    };
    // The parts of a second keep each case away from a whole second, because the frame run after
    // SetNow uses up a little of the time. Two days, 5 h and 61.25 s lose the days and the
    // fraction and show 05:01:01; a day less 0.75 s shows 23:59:59.
    const Case cases[] = {
        {"a day and two hours", kDay + 2 * kHour + 0.5, "02:00:00"},
        {"two days, five hours, a minute and a second", 2 * kDay + 5 * kHour + 61.25, "05:01:01"},
        {"exactly a day", kDay + 0.25, "00:00:00"},
        {"a day less a second", kDay - 0.75, "23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(due - c.left);
        Frames(1);
        EXPECT_EQ(View().collectButtonTimer->text, c.shown);
        EXPECT_FALSE(Collect().interactable);
        EXPECT_TRUE(View().collectButtonTimer->gameObject().activeSelf());
    }
    SetNow(due + 0.1);
    Frames(2);
    EXPECT_TRUE(Collect().interactable) << "the wait is over";
}

TEST_F(DailyBonusWindow, TheDayCaptionsShowTheirNumbersInTheWordsOfTheLanguage) {
    auto word = std::make_shared<std::string>("TAG *");  // the text source outlives the test's body
    ui->SetTextSource([word](const std::string& key) -> std::optional<std::string> {
        // Only the key with the star is known here. For the captions to change at the second
        // opening, the label has to go on asking for DAY * and put the number into the translated
        // words; a label that kept DAY 1 as its text would find no translation.
        if (key == "DAY *") return *word;
        return std::nullopt;
    });
    Collected(kDay + 60, 3);
    OpenGallery();
    Seconds(1);
    auto captions = [this] {
        std::vector<std::string> out;
        for (int d = 1; d <= 5; ++d) out.push_back(View().getDay(d)->chekboxText->displayedText());
        return out;
    };
    EXPECT_EQ(captions(), (std::vector<std::string>{"TAG 1", "TAG 2", "TAG 3", "TAG 4", "TAG 5"}));

    Window()->Close();
    Seconds(1);
    *word = "JOUR *";  // the player changes the language; the window opens again
    DailyBonusCanvasModel::Show();
    Frames(3);
    EXPECT_EQ(captions(), (std::vector<std::string>{"JOUR 1", "JOUR 2", "JOUR 3", "JOUR 4", "JOUR 5"}));
}

// The day shown and the day due can part while the window is open. Collect must compare them and,
// when they differ, pay nothing and redraw. The cases cover the tap noticing the lapse itself and
// a frame running before it, as well as a restart that has to wait and one that is due at once.
TEST_F(DailyBonusWindow, AWindowOpenJustBeforeTheStreakLapsesPaysOnlyWhatItShows) {
    struct Case {
        const char* name;
        int delayMinutes;
        bool frameBeforeTap;  ///< a frame runs between the lapse and the tap
        std::vector<S> after;
    };
    const Case cases[] = {
        {"tapped in the lapse's frame, delay 30", 30, false, {S::locked, S::locked, S::locked, S::locked, S::locked}},
        {"a frame first, delay 30", 30, true, {S::locked, S::locked, S::locked, S::locked, S::locked}},
        {"tapped in the lapse's frame, no delay", 0, false, {S::active, S::locked, S::locked, S::locked, S::locked}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tuning(c.delayMinutes);
        // About 5 s of the streak are left. The gallery's opening uses some of them and the jump
        // of 4 s below the rest, so the 48 hours pass while day 2 is on show.
        Collected(2 * kDay - 5, 2);  // opening the gallery takes a second or two of these
        pm().game().currency = 0;
        OpenGallery();
        ASSERT_TRUE(Window()->canvas->activeSelf());
        ASSERT_EQ(States(), (std::vector<S>{S::collected, S::active, S::locked, S::locked, S::locked}));
        Take("bonus");
        Later(4);  // 48 hours since the last collection: the streak starts again
        if (c.frameBeforeTap) Frames(1);
        Window()->Collect();
        EXPECT_EQ(pm().game().currency, 0) << "day 2 was shown, day 1 is what is due: nothing is paid";
        EXPECT_TRUE(Take("bonus").empty());
        EXPECT_EQ(States(), c.after) << "the window shows the streak as it now stands";
        EXPECT_EQ(Collect().interactable, c.delayMinutes == 0);
        if (c.delayMinutes == 0) {
            // The first call only brought the window up to date. Day 1 is now both shown and due,
            // so the same call pays its 50.
            Window()->Collect();  // now day 1 is shown due, and it is paid
            EXPECT_EQ(Take("bonus"), std::vector<std::string>{"day 1 paid 50"});
            EXPECT_EQ(pm().game().currency, 50);
        } else {
            Frames(1);
            EXPECT_EQ(View().collectButtonTimer->text, "00:29:59") << "day 1 waits for the first-reward delay";
        }
    }
}

// The purse starts at 7 and not at 0, so an amount that replaced the purse instead of adding to it
// would show: day 1 must give 57. The stored copy is read back too, since the payment has to be
// saved and not just held in memory.
TEST_F(DailyBonusWindow, EachDayOfTheStreakShowsAndPaysItsOwnAmount) {
    struct Case {
        int day, coins;
    } cases[] = {{1, 50}, {2, 100}, {3, 150}, {4, 250}, {5, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        Collected(kDay + 60, c.day);
        pm().game().currency = 7;
        OpenGallery();
        ASSERT_TRUE(Window() && Window()->canvas->activeSelf());
        EXPECT_EQ(View().getDay(c.day)->currencyAmountText->text, "+" + std::to_string(c.coins));
        Take("bonus");
        Tap(&Collect().gameObject());
        const std::string paid = "day " + std::to_string(c.day) + " paid " + std::to_string(c.coins);
        EXPECT_EQ(Take("bonus"), std::vector<std::string>{paid});
        EXPECT_EQ(pm().game().currency, 7 + c.coins);
        EXPECT_EQ(XML::Deserialize<ProgressManager::Game>(prefs.GetString("ProgressManager+Game+p_game"))->currency,
                  7 + c.coins)
            << "stored";
    }
}

// A stored day of 7 has no amount in the list of five. The collection still goes through, with 0
// coins and the streak back at day 1, so the odd value does not stay in the store.
TEST_F(DailyBonusWindow, CloseSlidesOutAndAnOddStreakDayPaysNothing) {
    Collected(kDay + 60, 7);
    pm().game().currency = 10;
    OpenGallery();
    Take("window");
    Window()->Collect();
    EXPECT_EQ(pm().game().currency, 10);
    EXPECT_EQ(Take("bonus"), std::vector<std::string>{"day 7 paid 0"});
    EXPECT_EQ(prefs.GetInt(DailyBonus::keyDaysRunning, 0), 1) << "the streak still moves on";
    Tap(View().buttonClose.Get());
    Seconds(1);
    EXPECT_FALSE(Window()->canvas->activeSelf());
    EXPECT_EQ(Take("window"), std::vector<std::string>{"DailyBonus close"});
}

// The older window, made from its template in a scene.
struct OldDailyBonusView : DailyBonusTest {
    DailyBonusView* view = nullptr;
    // Call it after Collected, because the view decides between opening and waiting when it starts
    // in the frame run here. It returns void because the ASSERT macros leave a function with a
    // bare return.
    void Make() {
        auto* o = world->templates().Instantiate(DailyBonusView::kTemplateName);
        ASSERT_NE(o, nullptr);
        view = o->GetComponentInChildren<DailyBonusView>(true);
        ASSERT_NE(view, nullptr);
        Frames(1);
    }
    // The black backdrop stands for the whole window; a missing one counts as closed.
    bool Open() const { return view->black.Get() && view->black->activeSelf(); }
    // Days count from 0 here, so day 3 is index 2, unlike getDay of the newer window, which the
    // tests above call with 1 to 5.
    engine::UISprite* Part(int day, const char* name) const {
        return view->buttons[static_cast<std::size_t>(day)]->FindChild(name)->GetComponent<engine::UISprite>();
    }
    std::vector<std::string> Backs() const {
        std::vector<std::string> out;
        for (int d = 0; d < 5; ++d) out.push_back(Part(d, "bg")->spriteName);
        return out;
    }
    std::vector<bool> Checks() const {
        std::vector<bool> out;
        for (int d = 0; d < 5; ++d) out.push_back(Part(d, "checkPoint")->enabled());
        return out;
    }
    std::string CollectText() const {
        return view->buttonCollect->gameObject().FindChild("label")->GetComponent<engine::UILabel>()->text;
    }
};

TEST_F(OldDailyBonusView, ADueBonusOpensAfterASecondAndAHalfAndPaysItsOwnAmountForTheDay) {
    Collected(kDay + 60, 3);
    pm().game().currency = 5;
    Make();
    std::vector<std::string> amounts;
    for (auto& l : view->labels) amounts.push_back(l->text);
    EXPECT_EQ(amounts, (std::vector<std::string>{"+50", "+100", "+200", "+500", "+1000"}));
    // The two waits close in on the opening: still shut after 1.4 s, open after 1.7 s.
    Seconds(1.4);
    EXPECT_FALSE(Open()) << "it waits 1.5 s of physics steps";
    EXPECT_TRUE(Take("window").empty());
    Seconds(0.3);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Take("window"), std::vector<std::string>{"DailyBonusView open"});
    // The colours tell the days apart: yellow for collected, green for the one due, violet for
    // later ones. After the payment below day 3 turns yellow, and day 4 stays violet because it is
    // not due yet.
    EXPECT_EQ(Backs(), (std::vector<std::string>{"db_yellow", "db_yellow", "db_green", "db_violet", "db_violet"}));
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(Part(3, "checkPoint")->alpha(), 0) << "later days' checkpoints are clear";
    EXPECT_EQ(view->days[2]->text, "DAY 3");
    // This window blocks its collect button through raycastTarget, where the newer one uses
    // interactable.
    EXPECT_TRUE(view->buttonCollect->raycastTarget);
    EXPECT_EQ(CollectText(), "COLLECT");

    // Two calls pay once, 5 + 200 = 205. The streak in the store is the same one the newer window
    // uses, so it moves on to day 4.
    view->CollectDB();
    view->CollectDB();  // no longer due
    EXPECT_EQ(Take("bonus"), std::vector<std::string>{"day 3 paid 200"}) << "its own list, not the tuning's 150";
    EXPECT_EQ(pm().game().currency, 205);
    EXPECT_EQ(XML::Deserialize<ProgressManager::Game>(prefs.GetString("ProgressManager+Game+p_game"))->currency, 205);
    EXPECT_EQ(prefs.GetInt(DailyBonus::keyDaysRunning, 0), 4);
    EXPECT_FALSE(view->buttonCollect->raycastTarget);
    EXPECT_EQ(Backs(), (std::vector<std::string>{"db_yellow", "db_yellow", "db_yellow", "db_violet", "db_violet"}));
    EXPECT_NE(CollectText(), "COLLECT") << "counting down to the next";

    Seconds(1);  // the opening animation over: a close during it is ignored
    view->CloseDB();
    Seconds(0.6);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Take("window"), std::vector<std::string>{"DailyBonusView close"});
}

// With one hour gone, 23 are left. The waiting view skips the delay of a due bonus and is open
// after the single frame that Make runs, with day 1 yellow and no green day.
TEST_F(OldDailyBonusView, ABonusNotDueShowsTheWaitingViewAtOnceAndCountsDown) {
    Collected(kHour, 2);
    Make();
    EXPECT_TRUE(Open()) << "the waiting view opens at once";
    EXPECT_EQ(Backs(), (std::vector<std::string>{"db_yellow", "db_violet", "db_violet", "db_violet", "db_violet"}));
    EXPECT_FALSE(view->buttonCollect->raycastTarget);
    Seconds(1.1);
    const std::string left = CollectText();
    // Either reading is accepted, since the text may have been renewed just before or just after a
    // whole second passed.
    EXPECT_TRUE(left == "23:00:00" || left == "22:59:59") << left;
    view->CollectDB();
    EXPECT_TRUE(Take("bonus").empty()) << "nothing is paid before it is due";
    // The jump runs no frames, so a little over a second follows for the view to notice that the
    // countdown is over. Day 2, index 1, must then turn green and the button work again, without
    // the view being made anew.
    Later(23 * kHour);
    Seconds(1.1);
    EXPECT_TRUE(view->buttonCollect->raycastTarget) << "the countdown's end offers the bonus";
    EXPECT_EQ(CollectText(), "COLLECT");
    EXPECT_EQ(Backs()[1], "db_green");
}

}  // namespace
}  // namespace menus_test
