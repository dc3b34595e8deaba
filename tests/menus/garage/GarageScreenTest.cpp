// The garage screen: what its rows and tiles show for the car's record and
// the coins, the car on its stand jolted by a purchase, the buttons each road
// into the garage offers, the shop window when coins are short, the shop
// tutorial's hint, and the car's size on narrow screens.
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/widgets/CarPreviewImage.h"
#include "menus/garage/FortuneButtonTimer.h"
#include "menus/rewards/ShopWindowView.h"
#include "tests/menus/garage/GarageFixture.h"

#include <algorithm>
#include <cmath>

namespace menus_test {
namespace {

// Drives the garage scene through its view object. A test writes the player's record (coins,
// active car, upgrades), opens the garage, then reads which objects are shown, their texts and
// their colours. Open() stores the newest view, so a test that reopens the garage must go on
// through `view` and not through references into the earlier one. When coins or price tables
// change under an open garage, the tests call RefreshStats() before reading again. Purchases and
// windows are checked through trace lines fetched with Take(). The countdown test at the end needs
// no scene.
struct GarageScreen : GarageTest {
    UIShopView* view = nullptr;
    void Open() {
        view = OpenGarage();
        // A fatal assertion needs a function returning void, so the view is handed on through the
        // member instead of being returned.
        ASSERT_NE(view, nullptr);
    }
    // Looked up at every call, so it follows a change of activeCar, and returned by reference, so
    // tests write straight into the record.
    ProgressManager::CarUpgrades& car() { return pm().GetCar(pm().game().activeCar); }
    static int Lit(const UIShopView::Upgrade& row) {
        int n = 0;
        for (const auto& lamp : row.Points) n += Shown(lamp);
        return n;
    }
    // An empty handle reads as "", so a missing label fails the text comparison instead of being
    // dereferenced.
    static std::string Text(const engine::Handle<engine::Text>& t) { return t.Get() ? t->text : ""; }
};

TEST_F(GarageScreen, ARowShowsItsLevelsItsNextPriceAndWhetherTheCoinsCoverIt) {
    car().engineActLev = 5;
    car().nitroActLev = 2;  // car 0's nitro level 3 costs 450
    // One coin below the nitro price: the row must still show 450, but with the inactive button.
    // The engine at level 5 is full and shows neither price nor button.
    Coins(449);
    Open();
    EXPECT_EQ(Lit(view->Engine), 5);
    EXPECT_TRUE(Shown(view->Engine.UpgradetPanel)) << "the fully-upgraded mark";
    EXPECT_FALSE(Shown(view->Engine.PricePanel));
    EXPECT_FALSE(Shown(view->Engine.ActiveBtn));
    EXPECT_EQ(Lit(view->Nitro), 2);
    EXPECT_TRUE(Shown(view->Nitro.PricePanel));
    EXPECT_FALSE(Shown(view->Nitro.UpgradetPanel));
    EXPECT_EQ(Text(view->Nitro.Price), "450");
    EXPECT_TRUE(Shown(view->Nitro.DisActiveBtn));
    EXPECT_FALSE(Shown(view->Nitro.ActiveBtn));
    // A sum equal to the price is enough. The garage stays open, so the row is redrawn by hand
    // after the coins change.
    Coins(450);
    view->RefreshStats();
    EXPECT_TRUE(Shown(view->Nitro.ActiveBtn));
    EXPECT_FALSE(Shown(view->Nitro.DisActiveBtn));
    EXPECT_EQ(Text(view->coinsLabel), "450");
}

TEST_F(GarageScreen, TilesShowWhatIsFittedWhatIsOwnedAndWhatTheCoinsBuy) {
    // The 1 makes ram 0 owned and fitted; the slots at -1 are still for sale, as the prices on
    // tiles 1 and 2 show.
    car().ramSkiner = {1, -1, -1, -1};
    // Owning and fitting are separate for decals: 0 and 1 are bought, and activeDecal picks 1.
    // That gives one tile in each state: fitted (1), owned but not fitted (0) and for sale (2).
    car().boughtDecals = {true, true, false, false};
    car().activeDecal = 1;
    // 350 lies between the prices: it covers ram 1 at 300, but not ram 2 at 500 or decal 2 at 400,
    // which keep their price and lose the offer.
    Coins(350);  // car 0: ram 1 costs 300, ram 2 500; decal 2 400
    Open();
    const auto& ram0 = view->Rams[0];
    EXPECT_TRUE(Shown(ram0.Activated));
    EXPECT_FALSE(Shown(ram0.Avalible)) << "an owned ram is never offered, whatever the coins";
    EXPECT_FALSE(Shown(ram0.PricePanel));
    EXPECT_TRUE(Shown(view->Rams[1].Avalible));
    EXPECT_EQ(Text(view->Rams[1].Price), "300");
    EXPECT_FALSE(Shown(view->Rams[2].Avalible));
    EXPECT_TRUE(Shown(view->Rams[2].PricePanel));

    EXPECT_TRUE(Shown(view->Decals[1].Activated)) << "the active decal";
    EXPECT_FALSE(Shown(view->Decals[1].Avalible));
    EXPECT_TRUE(Shown(view->Decals[0].Avalible)) << "owned, not fitted: offered for nothing";
    EXPECT_FALSE(Shown(view->Decals[0].PricePanel));
    EXPECT_FALSE(Shown(view->Decals[2].Avalible));
    EXPECT_EQ(Text(view->Decals[2].Price), "400");
    // Each tile pictures its part on the car in the garage only.
    for (const auto& tile : view->Rams) {
        EXPECT_TRUE(Shown(tile.Cars[0]));
        for (std::size_t k = 1; k < tile.Cars.size(); ++k) EXPECT_FALSE(Shown(tile.Cars[k]));
    }
    // The picture's tint repeats the tile's state. It is compared with the view's own colours, so
    // changing the palette does not break the test.
    EXPECT_EQ(view->Rams[1].Cars[0]->GetComponent<engine::Image>()->color, view->Avalible);
    EXPECT_EQ(view->Rams[0].Cars[0]->GetComponent<engine::Image>()->color, view->Active);
}

TEST_F(GarageScreen, TilesPastThePriceTablesAreNotShown) {
    Open();
    // A tile needs a price at its own index. Two ram prices cover tiles 0 and 1 and hide tile 2;
    // one decal price covers tile 0 and hides tile 1.
    view->CarInfo.PriceData.Ram1 = {150, 300};
    view->CarInfo.PriceData.Decals = {100};
    view->RefreshStats();
    EXPECT_TRUE(Shown(view->Rams[1].Buy));
    EXPECT_FALSE(Shown(view->Rams[2].Buy));
    EXPECT_TRUE(Shown(view->Decals[0].Buy));
    EXPECT_FALSE(Shown(view->Decals[1].Buy));
}

TEST_F(GarageScreen, ADecalTheCarDoesNotOfferIsGreyedAndItsTileBuysNothing) {
    pm().game().activeCar = 1;
    Coins(5000);
    // Loaded by hand instead of through Open(), because the picture must be taken away after the
    // view exists and before the frames below let the tile draw itself.
    world->scenes().LoadScene(UIShopModel::kSceneName);
    world->scenes().ProcessPendingLoads();
    view = world->FindObjectOfType<UIShopView>();
    ASSERT_NE(view, nullptr);
    view->Decals[2].Cars[1] = {};  // no picture of this decal on car 1
    Frames(3);
    const auto& tile = view->Decals[2];
    EXPECT_TRUE(tile.Blocked);
    // With no picture for car 1, the tile falls back on car 0's picture in the colour for
    // unavailable parts.
    EXPECT_TRUE(Shown(tile.Cars[0]));
    EXPECT_EQ(tile.Cars[0]->GetComponent<engine::Image>()->color, view->NotAvalible);
    EXPECT_FALSE(Shown(tile.PricePanel));
    EXPECT_FALSE(Shown(tile.Avalible));
    // Drops earlier purchases from the trace, so the next Take() reports this press alone.
    Take("buy");
    Press(tile.Buy);
    EXPECT_TRUE(Take("buy").empty());
    EXPECT_EQ(pm().game().currency, 5000);
    EXPECT_FALSE(car().boughtDecals[2]);
}

TEST_F(GarageScreen, APurchaseJoltsTheCarAndSetsOffTheSparklesTheFirstRedrawDoesNot) {
    // The jolt's direction comes from the shared random numbers: seeded as a
    // fresh run seeds them, whatever tests ran before (some draws give a push
    // the stand's joints take without a swing).
    engine::Random::Shared().Seed(0);
    Coins(500);
    Open();
    auto* car = view->Controller.Get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name(), "Car_Player_0");
    for (const auto& effect : view->UpgradeEffect) EXPECT_FALSE(Shown(effect));
    auto* body = car->GetComponent<engine::Rigidbody>();
    // The car settles first, so the swing measured later comes from the jolt and not from being
    // placed on the stand.
    Frames(30);
    EXPECT_LT(std::fabs(body->angularVelocity()), 1.0f) << "the car rests on its stand";
    Press(view->Engine.Upg);
    EXPECT_EQ(Take("buy"), std::vector<std::string>{"engine 1 120"});
    for (const auto& effect : view->UpgradeEffect) EXPECT_TRUE(effect->activeSelf());
    float swing = 0;
    // The peak over 20 frames is kept, without its sign: a swinging body changes direction, and a
    // single sample could catch it near zero.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        swing = std::max(swing, std::fabs(body->angularVelocity()));
    }
    EXPECT_GT(swing, 5.0f) << "jolted on its stand";
    EXPECT_NEAR(car->gameObject().position().x, view->CarSpawn->position().x, 0.05f) << "held by the stand's joint";
    Seconds(1.5);
    for (const auto& effect : view->UpgradeEffect) EXPECT_FALSE(effect->activeSelf()) << "the sparkles go out";
}

TEST_F(GarageScreen, EachRoadIntoTheGarageOffersItsOwnWayOn) {
    struct Case {
        const char* name;
        int pack;
        bool chosen;
        bool race, video, levels;
    };
    // Exactly one button is expected in every row. A chosen level gives Race, or the video button
    // when the pack is 5; without a chosen level, pack 1 and pack 5 alike give Levels.
    const Case cases[] = {
        {"a level chosen", 1, true, true, false, false},
        {"a tournament level chosen", 5, true, false, true, false},
        {"no level chosen (after a race's result)", 1, false, false, false, true},
        {"no tournament level chosen", 5, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pm().levels().activePack = static_cast<std::uint8_t>(c.pack);
        pm().game().activeLevelSelected = c.chosen;
        Open();
        EXPECT_EQ(Shown(view->Race), c.race);
        EXPECT_EQ(Shown(view->RACEAD), c.video);
        EXPECT_EQ(Shown(view->Levels), c.levels);
    }
    // Uses the view left by the last case, so that case must be one that shows the Levels button.
    Press(view->Levels);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Levels");
}

TEST_F(GarageScreen, ShortCoinsOpenTheShopWindowOnItsCoinsPanelAndBuyNothing) {
    Coins(10);
    Open();
    Press(view->Engine.Upg);
    Frames(3);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"ShopCoins open"});
    EXPECT_TRUE(Take("buy").empty());
    EXPECT_EQ(car().engineActLev, 0);
    auto* shop = world->FindObjectOfType<ShopWindowView>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->MainPanel()->activeSelf());
    EXPECT_TRUE(shop->isCoins);
    Press(shop->_closeBtn);
    // The closing is looked for after 30 frames, not straight after the press.
    Frames(30);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"ShopCoins close"});
}

TEST_F(GarageScreen, TheHintShowsWithAHundredCoinsUntilItIsTapped) {
    // Armor already bought: the guided tutorial is not for this player, the hint is.
    pm().tutorial().p_tutorShop = 0;
    pm().Car().armorActLev = 1;
    // The order matters: the 100-coin garage comes last and leaves the hint on screen for the tap
    // below.
    for (int coins : {99, 100}) {
        SCOPED_TRACE(coins);
        Coins(coins);
        Open();
        EXPECT_EQ(Shown(view->TutorialGO), coins >= 100);
    }
    auto* ok = view->TutorialGO->FindChild("ok")->GetComponent<engine::Button>();
    Tap(&ok->gameObject());
    EXPECT_FALSE(Shown(view->TutorialGO));
    EXPECT_EQ(pm().tutorial().tutorShop(), 1);
    // The coins are still 100, so it is the stored mark that keeps the hint away.
    Open();
    EXPECT_FALSE(Shown(view->TutorialGO)) << "once done, never again";
}

TEST_F(GarageScreen, UnlimitedFuelShowsItsSignAndLimitedFuelItsAmount) {
    // Relies on the fixture's player starting with unlimited fuel; Fuel(7) then gives a limited
    // tank, and the garage is opened again to show it.
    Open();
    EXPECT_TRUE(Shown(view->infinityFuel));
    EXPECT_FALSE(Shown(view->FueLabel));
    Fuel(7);
    Open();
    EXPECT_FALSE(Shown(view->infinityFuel));
    EXPECT_TRUE(Shown(view->FueLabel));
    EXPECT_EQ(Text(view->FueLabel), "7");
}

TEST_F(GarageScreen, TheStandsCarHasTheStandsMassesAndTheScaleItWasPlacedWith) {
    for (int carNum : {0, 4}) {
        SCOPED_TRACE(carNum);
        pm().game().activeCar = carNum;
        pm().game().boughtCars[static_cast<std::size_t>(carNum)] = true;
        Open();
        auto* car = view->Controller.Get();
        ASSERT_NE(car, nullptr);
        // Cars 0 and 4 are held to the same 175 and 125, so these masses belong to the stand and
        // not to the car model.
        EXPECT_FLOAT_EQ(car->GetComponent<engine::Rigidbody>()->mass(), 175);
        // With no wheels the loop below would pass without checking anything.
        ASSERT_FALSE(car->WheelsRigitbodies().empty());
        for (auto* wheel : car->WheelsRigitbodies()) EXPECT_FLOAT_EQ(wheel->mass(), 125);
    }
    // The garage's own car goes first, so that the one spawned next is alone on the stand.
    world->Destroy(&view->Controller->gameObject());
    view->SpawnCar(0, view->CarSpawn.Get(), 2);
    Frames(1);
    EXPECT_FLOAT_EQ(view->CarPreview->scale, view->previewScale * 2) << "drawn at the scale asked for";
    // CarScale() now gives the scale passed to SpawnCar, not the view's Scale.
    EXPECT_FLOAT_EQ(view->CarScale(), 2);
}

TEST_F(GarageScreen, TheCarIsSmallerOnAScreenNarrowerThanThreeToTwo) {
    Open();
    EXPECT_FLOAT_EQ(view->CarScale(), view->Scale);
    // 640/480 is 1.33 and 720/1280 is 0.56, both under 1.5, and both get the same 0.85: the shrink
    // is a single step, not proportional. CarScale() follows the screen without a redraw.
    world->screen() = {640, 480};
    EXPECT_FLOAT_EQ(view->CarScale(), view->Scale * 0.85f);
    world->screen() = {720, 1280};
    EXPECT_FLOAT_EQ(view->CarScale(), view->Scale * 0.85f);
}

TEST_F(GarageScreen, TheDrawnCarShrinksOnlyOnScreensNarrowerThanThreeToTwo) {
    Open();
    ASSERT_TRUE(view->CarStage.Get() && view->CarPreview.Get());
    // The drawn car's width against the panel around its stage, which the
    // screen's shape does not change.
    auto drawnShare = [&] {
        Frames(2);
        const engine::Object& car = *view->CarPreview->car.Get();
        // Starts inside out: if nothing of the car is drawn, the width comes out negative and the
        // check on `wide` fails.
        float lo = 1e9f, hi = -1e9f;
        for (const auto& c : ui->BuildDrawList(*world).commands) {
            bool ofCar = false;
            // Climbs the parents, so pieces nested at any depth under the car count as part of it.
            for (const engine::Object* o = c.source; o && !ofCar; o = o->parent()) ofCar = o == &car;
            if (!ofCar) continue;
            // Taking all corners keeps the width right for rotated pieces too.
            for (const auto& p : c.corners) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        }
        return (hi - lo) / engine::UILayout::ScreenBounds(*view->CarStage->parent()).size().x;
    };
    // The starting screen is the yardstick for the shares below, so it must itself be at least
    // 3:2.
    const float wide = drawnShare();
    ASSERT_GT(wide, 0.1f);
    struct Case {
        int width, height;
        float share;
    } cases[] = {{1200, 800, 1}, {1920, 1080, 1}, {1199, 800, 0.85f}, {640, 480, 0.85f}, {720, 1280, 0.85f}};
    // 1200x800 is exactly 1.5 and keeps the full size; 1199x800 is just under 1.499 and already
    // shrinks to 0.85.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        world->screen() = {c.width, c.height};
        EXPECT_NEAR(drawnShare() / wide, c.share, 0.01f);
    }
}

}  // namespace
}  // namespace menus_test

namespace menus_test {
namespace {

TEST(FortuneCountdown, TheWaitReadsAsATimeOfDay) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // Hours wrap at a full day: 25 hours read as 01:00:00, not 25:00:00.
    for (const Case c : {Case{0, "00:00:00"}, Case{90, "00:01:30"}, Case{3 * 3600 + 4 * 60 + 5, "03:04:05"},
                         Case{25 * 3600, "01:00:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(garage::CountdownText(c.seconds), c.shown);
    }
}

}  // namespace
}  // namespace menus_test
