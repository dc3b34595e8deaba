// The play-time gift bar on the gallery: its length from the tuning and the
// completed cycles, the gifts that wait for their share of it and pay once,
// each stored before it counts as claimed; the bar's stand-stills without
// network, once full, and with a base length of nothing.
#include "core/language/LanguageRuntime.h"
#include "core/language/LocalizationManagerQZT.h"
#include "core/progress/PrefKeys.h"
#include "core/time/RealTime.h"
#include "engine/net/Http.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/dialogs/GoldPanelCanvas.h"
#include "menus/gallery/windows/CanvasBit.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "tests/menus/gallery/GalleryFixture.h"
#include "tests/support/DataSandbox.h"
#include "tests/support/RunGame.h"

#include <fstream>
#include <regex>

namespace menus_test {
namespace {

struct GiftBar : GalleryTest {
    engine::Http* http = nullptr;
    void SetUp() override {
        GalleryTest::SetUp();
        http = world->AddSubsystem<engine::Http>();
        http->SetReachable(true);
    }
    /// The gallery on a profile that has played `seconds` before this run.
    CanvasBit& Open(double seconds) {
        prefs.SetString(PrefKeys::kPlaySeconds, std::to_string(seconds));
        OpenGallery();
        return *world->FindObjectOfType<CanvasBit>();
    }
    static bool Available(int n) { return RealTime::GetIsActiveGift(n) == 1; }
    static bool Claimed(int n) { return RealTime::GetIsActivedGift(n) == 1; }
    void TapGift(CanvasBit& bar, int n) { Tap(bar.mocs[static_cast<std::size_t>(n)].Get()); }
    bool Wobbling(CanvasBit& bar, int n) {
        auto* animator = bar.mocs[static_cast<std::size_t>(n)]->GetComponent<engine::Animator>();
        return animator && animator->enabled();
    }
    int Opened(const std::string& window) {
        int n = 0;
        for (const auto& line : Take("window")) n += line == window + " open";
        return n;
    }
    /// A shipped data folder whose tuning gives the bar another base length.
    std::unique_ptr<testing_support::DataSandbox> BaseLength(int seconds) {
        auto sandbox = std::make_unique<testing_support::DataSandbox>(true);
        const auto file = sandbox->data / "PriceConfigSettings.xml";
        const std::string text = testing_support::ReadFile(file);
        std::ofstream(file) << std::regex_replace(text, std::regex("<maxTimeRewaredGiftInGame>\\d+<"),
                                                  "<maxTimeRewaredGiftInGame>" + std::to_string(seconds) + "<");
        engine::Prefs::Install(&prefs);  // the sandbox brings a store of its own
        return sandbox;
    }
};

TEST_F(GiftBar, TheBarIsOnePercentLongerPerCycleUpToThreeHours) {
    struct Case {
        const char* name;
        int base, cycles;
        double length;
    } kCases[] = {
        {"no cycle yet", 3600, 0, 3600},
        {"five cycles", 3600, 5, 3780},
        {"three hundred cycles, capped", 3600, 300, 10800},
        {"a base above three hours, capped", 20000, 0, 10800},
        {"a damaged negative count", 3600, -4, 3600},
        {"no base length", 0, 7, 0},
    };
    for (const auto& c : kCases) EXPECT_DOUBLE_EQ(CanvasBit::BarLength(c.base, c.cycles), c.length) << c.name;
    EXPECT_EQ(CanvasBit::FillOf(120, 0), 0) << "no division by a length of nothing";
    EXPECT_EQ(CanvasBit::TimeText(90061), "01h:01m:01s") << "the hours within the day";
}

TEST_F(GiftBar, TheShippedBarFillsWithPlayTimeAndItsFirstGiftPaysThreeRocketsOnceAQuarterIsPlayed) {
    auto& bar = Open(148);  // 1.2 s of the gallery's entrance on top
    EXPECT_DOUBLE_EQ(bar.maxTimeGift, 600);
    EXPECT_NEAR(bar.imgFill->fillAmount, 149.2 / 600, 0.01);
    EXPECT_EQ(bar.txtValue->text, "00h:02m:29s");
    EXPECT_FALSE(Available(0));
    TapGift(bar, 0);
    EXPECT_EQ(prefs.GetInt(PrefKeys::kNumRocket), 0) << "not yet at a quarter";
    Seconds(1);
    EXPECT_TRUE(Available(0));
    EXPECT_TRUE(Wobbling(bar, 0));
    EXPECT_FALSE(Available(1));
    Take("window");
    TapGift(bar, 0);
    EXPECT_EQ(prefs.GetInt(PrefKeys::kNumRocket), 3);
    EXPECT_TRUE(Claimed(0));
    EXPECT_FALSE(Wobbling(bar, 0));
    EXPECT_EQ(world->FindObjectOfType<GalleryCanvasViewWindows>()->txtRocket->text, "3");
    Seconds(2);
    TapGift(bar, 0);
    EXPECT_EQ(prefs.GetInt(PrefKeys::kNumRocket), 3) << "paid once";
    EXPECT_FALSE(Wobbling(bar, 0)) << "a claimed gift stays still";
    EXPECT_EQ(Opened("GoldPanel"), 1) << "one reward pop-up";
}

TEST_F(GiftBar, EachGiftIsStoredBeforeItCountsAsClaimedAndPaysOnce) {
    auto& bar = Open(597);
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(Available(n)) << n;
    const double rate = pm().game().bitcoinsValue;
    const std::string kGame = "ProgressManager+Game+p_game";
    for (int tap = 0; tap < 2; ++tap) {
        for (int n : {1, 2}) {
            TapGift(bar, n);
            Seconds(3);  // the pop-up's animation ends
        }
    }
    EXPECT_EQ(pm().game().currency, 500);
    EXPECT_EQ(pm().game().numStateBitCoins, 2);
    EXPECT_DOUBLE_EQ(pm().game().bitcoins, rate * 2);
    EXPECT_TRUE(Claimed(1) && Claimed(2));
    // The store holds the gifts' Game record, the bitcoin step included.
    const std::string stored = prefs.GetString(kGame);
    EXPECT_NE(stored.find("<currency>500</currency>"), std::string::npos) << stored;
    EXPECT_NE(stored.find("<numStateBitCoins>2</numStateBitCoins>"), std::string::npos) << stored;
    EXPECT_EQ(world->FindObjectOfType<GalleryCanvasViewWindows>()->txtBitCoins->text, GoldPanelCanvas::ToLongString(rate * 2));
    bar.btn_Click(3);
    bar.btn_Click(-1);
    EXPECT_EQ(pm().game().currency, 500) << "no gift past the three";
}

TEST_F(GiftBar, WithoutNetworkItSaysSoAndStandsStill) {
    http->SetReachable(false);
    auto& bar = Open(400);
    EXPECT_EQ(bar.txtValue->text, CanvasBit::kNoInternet);
    EXPECT_FALSE(bar._inited);
    Seconds(2);
    EXPECT_EQ(bar.imgFill->fillAmount, 0);
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(Available(n)) << n;
    EXPECT_FALSE(bar.skeletonGraphic->enabled()) << "the clock stands still";
}

// The bar stands still and writes its words no more: they follow a change
// of language all the same, as every other label does.
TEST_F(GiftBar, ItsStandStillWordsFollowALanguageChange) {
    // The manager is the world's: asked for again in each new world.
    auto language = [](const char* code) { LocalizationManagerQZT::instance().SaveNextAvailableLanguage(code); };
    struct Case {
        const char* name;
        bool lostWhileOpen;
        const char* key;
    } kCases[] = {
        {"offline from the start", false, CanvasBit::kNoInternet},
        {"the network lost while the bar runs", true, CanvasBit::kLostInternet},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartWorld();
        world->AddSubsystem<engine::Physics>();
        grumbold::RegisterPlayerCarTemplates(world->templates());
        grumbold::RegisterCarEffectTemplates(world->templates());
        world->AddSubsystem<engine::Http>()->SetReachable(c.lostWhileOpen);
        ui->SetTextSource([](const std::string& key) { return LanguageRuntime::Current().Text(key); });
        language("en-US");
        auto& bar = Open(100);
        if (c.lostWhileOpen) {
            world->GetSubsystem<engine::Http>()->SetReachable(false);
            Frames(1);
        }
        EXPECT_EQ(bar.txtValue->displayedText(), c.key);
        language("fr-FR");
        const std::string french = LanguageRuntime::Current().Text(c.key).value_or("");
        ASSERT_FALSE(french.empty());
        ASSERT_NE(french, c.key);
        Frames(2);
        EXPECT_EQ(bar.txtValue->displayedText(), french);
    }
    language("en-US");
}

TEST_F(GiftBar, LosingTheNetworkStopsTheBarWhereItWas) {
    auto& bar = Open(100);
    const float filled = bar.imgFill->fillAmount;
    EXPECT_GT(filled, 0);
    http->SetReachable(false);
    Frames(1);
    EXPECT_EQ(bar.txtValue->text, CanvasBit::kLostInternet);
    Seconds(60);
    EXPECT_EQ(bar.imgFill->fillAmount, filled);
    EXPECT_FALSE(Available(0)) << "a quarter passed offline pays nothing";
}

TEST_F(GiftBar, AFullBarShowsMaxAndReadsTheClockNoMore) {
    auto& bar = Open(700);
    EXPECT_EQ(bar.txtValue->text, "MAX");
    EXPECT_EQ(bar.imgFill->fillAmount, 1);
    EXPECT_FALSE(bar._inited);
    EXPECT_FALSE(CanvasBit::GetSaveTime().empty()) << "the time the bar filled";
    const double read = bar._timeValue;
    Seconds(2);
    EXPECT_EQ(bar._timeValue, read);
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(Available(n)) << n;
}

// A gift at every visit is no gift: a base length of nothing is the shipped
// one (the data file's line says so).
TEST_F(GiftBar, ABaseLengthOfNothingIsTheShippedOneAndOneAboveThreeHoursIsCapped) {
    {
        auto sandbox = BaseLength(0);
        auto& bar = Open(5000);
        Seconds(1);
        EXPECT_EQ(bar.maxTimeGift, 600);
        EXPECT_TRUE(log.Has("timers/maxTimeRewaredGiftInGame 0 is outside 60..31536000; the shipped 600 is used"))
            << log.All();
    }
    engine::Prefs::Install(&prefs);
    StartWorld();
    world->AddSubsystem<engine::Physics>();
    grumbold::RegisterPlayerCarTemplates(world->templates());
    grumbold::RegisterCarEffectTemplates(world->templates());
    world->AddSubsystem<engine::Http>()->SetReachable(true);
    auto sandbox = BaseLength(20000);
    EXPECT_DOUBLE_EQ(Open(10).maxTimeGift, 10800);
}

// Base 3600 s: the gifts come strictly past 900, 2160 and 3564 s of play;
// with five cycles done the bar is 3780 s long.
TEST_F(GiftBar, AnHourLongBarsGiftsComeStrictlyPastTheirShares) {
    auto sandbox = BaseLength(3600);
    struct Case {
        double played;
        int cycles;
        bool gifts[3];
    } kCases[] = {
        // The gallery adds 1.2 s of play to each.
        {898, 0, {false, false, false}}, {900, 0, {true, false, false}},  {2157, 0, {true, false, false}},
        {2159, 0, {true, true, false}},  {3562, 0, {true, true, false}},  {3563, 0, {true, true, true}},
        {3563, 5, {true, true, false}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.played << " s, " << c.cycles << " cycles");
        StartWorld();
        world->AddSubsystem<engine::Physics>();
        grumbold::RegisterPlayerCarTemplates(world->templates());
        grumbold::RegisterCarEffectTemplates(world->templates());
        world->AddSubsystem<engine::Http>()->SetReachable(true);
        for (int n = 0; n < 3; ++n) RealTime::SetIsActiveGift(n, 0);
        RealTime::SetnumGetRewaredCanvasBit(c.cycles);
        auto& bar = Open(c.played);  // 1.2 s on top
        EXPECT_DOUBLE_EQ(bar.maxTimeGift, c.cycles ? 3780 : 3600);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(Available(n), c.gifts[n]) << "gift " << n << " at " << bar._timeValue;
    }
}

}  // namespace
}  // namespace menus_test
