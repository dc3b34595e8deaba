// Car select: which cars are owned and what a card offers, car 1 bought for
// coins once its level is won, the locked-car window, the chosen car made
// the active one, the cards' bars, marks and costs, and car 1's cup count.
#include "core/data/CarData.h"
#include "core/data/CarsValues.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "menus/rewards/ShopWindowView.h"
#include "devtools/debug/DebugFacade.h"
#include "devtools/debug/DebugModuleSetup.h"
#include "devtools/debug/windows/DialogTemplates.h"
#include "devtools/debug/windows/ModalWindow.h"
#include "tests/menus/garage/GarageFixture.h"
#include "tests/support/DataSandbox.h"
#include "vehicles/Car2DController.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"

namespace menus_test {
namespace {

struct CarSelect : GarageTest {
    CarSelectView* view = nullptr;
    void Open() {
        view = OpenCarSelect();
        ASSERT_NE(view, nullptr);
    }
    int PredatorPrice() const { return view->PriceData[1].CarPrice; }
    static std::string Text(const engine::Handle<engine::Text>& t) { return t.Get() ? t->text : ""; }
    void TapCard(int car) { Press(view->CarsViews[car].CarSellectBtn); }
};

TEST_F(CarSelect, EnteringBuysCarOneOnceItsLevelIsWonAndTheCoinsCoverIt) {
    struct Case {
        const char* name;
        bool owned, cup, star;
        int coinsOverPrice;
        bool bought;
    };
    const Case cases[] = {
        {"level 9 won by first place only, coins exactly the price", false, true, false, 0, true},
        {"level 9's mission won only", false, false, true, 100, true},
        {"one coin short", false, true, true, -1, false},
        {"already owned, plenty of coins", true, true, true, 5000, false},
        {"level 9 not won", false, false, false, 5000, false},
    };
    const int price = 4000;  // "ShopPricesCar1"
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressManager::Reset();
        pm().game().boughtCars[1] = c.owned;
        pm().game().activeCar = 2;
        Won(2, 9, c.cup, c.star);
        Coins(price + c.coinsOverPrice);
        Take("buy");
        Open();
        ASSERT_EQ(PredatorPrice(), price);
        EXPECT_EQ(pm().game().boughtCars[1], c.owned || c.bought);
        EXPECT_EQ(pm().game().currency, price + c.coinsOverPrice - (c.bought ? price : 0));
        EXPECT_EQ(Take("buy"), c.bought ? std::vector<std::string>{"car 1 4000"} : std::vector<std::string>{});
        EXPECT_EQ(pm().game().activeCar, 2) << "buying on entry does not choose the car";
        Frames(10);
        EXPECT_TRUE(Take("buy").empty()) << "bought once";
    }
}

TEST_F(CarSelect, ATapOnCarOneWithTooFewCoinsOpensTheCoinsPanel) {
    Won(2, 9, true, false);
    Open();
    Coins(PredatorPrice() - 1);
    TapCard(1);
    Frames(3);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"ShopCoins open"});
    EXPECT_FALSE(pm().game().boughtCars[1]);
    Press(view->AddCoinsButton);
    Frames(2);
    EXPECT_TRUE(world->FindObjectOfType<ShopWindowView>()->isCoins);
    Coins(PredatorPrice());
    world->FindObjectOfType<ShopWindowView>()->HideMainPanel();
    Frames(30);
    TapCard(1);
    EXPECT_TRUE(pm().game().boughtCars[1]);
    EXPECT_EQ(pm().game().activeCar, 1) << "a car bought by a tap is the one chosen";
    EXPECT_EQ(pm().game().currency, 0);
}

// Testers get car 1 without winning its level or paying: with the debug
// bar open a tap on it asks in a debug dialog, whose "Buy" grants it.
TEST_F(CarSelect, WithTheDebugBarOpenCarOneIsOfferedForNothingInADebugDialog) {
    using Plonkar::DebugModule::DebugFacade;
    using Plonkar::DebugModule::DebugWindows::ModalWindow;
    Plonkar::DebugModule::RegisterDebugModule(*world);
    if (!DebugFacade::Init()) GTEST_SKIP() << "a build without the debug tools";
    Open();
    Coins(7);
    Take("window");
    TapCard(1);
    Frames(2);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"LockedWindow open"}) << "the bar is closed: the usual road";
    view->CloseLockedWindow();
    DebugFacade::isDebug(true);
    Take("window");
    TapCard(1);
    Frames(2);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"DebugDialog_1 open"});
    auto* modal = ModalWindow::instance();
    auto* dialog = modal->dialogMap.at(1).Object.Get();
    auto* question = Plonkar::DebugModule::DebugWindows::FindDescendant(dialog, "QuestionText");
    EXPECT_EQ(question->GetComponent<engine::Text>()->text, "Debug buy car 1");
    EXPECT_FALSE(pm().game().boughtCars[1]) << "nothing happens on the tap itself";
    Tap(Plonkar::DebugModule::DebugWindows::FindDescendant(dialog, "Buy"));
    EXPECT_TRUE(pm().game().boughtCars[1]);
    EXPECT_EQ(pm().game().activeCar, 1);
    EXPECT_EQ(pm().game().currency, 7) << "no coins taken";
    EXPECT_EQ(Take("buy"), std::vector<std::string>{"car 1 0"});
    EXPECT_FALSE(Take("save").empty());
    world->Destroy(&DebugFacade::instance()->gameObject());
    Frames(1);
}

TEST_F(CarSelect, CarOnesMarkLooksAtLevelEightAndItsLockAtLevelNine) {
    Won(2, 8, true, false);
    Coins(100000);
    Open();
    auto& card = view->CarsViews[1];
    EXPECT_TRUE(view->CarsInfo[1].isPurchaseAvalible);
    EXPECT_TRUE(Shown(card.CarHail));
    EXPECT_FALSE(pm().game().boughtCars[1]) << "level 8 is not enough to buy it";
    TapCard(1);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"LockedWindow open"});
    EXPECT_TRUE(Shown(view->LockedWindow.NoEnoughtCups));
    EXPECT_FALSE(Shown(view->LockedWindow.CompleteNemesis));
    EXPECT_EQ(pm().game().currency, 100000);
    Press(view->LockedWindow.close);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"LockedWindow close"});
    EXPECT_FALSE(view->LockedWindowOpen());
}

TEST_F(CarSelect, TheLockedWindowCountsTheUnbrokenRunOfWonLevels) {
    struct Case {
        const char* name;
        int pack1, pack2;  // levels 1..N won
        const char* shown;
    };
    const Case cases[] = {
        {"nothing won", 0, 0, "0/17"},
        {"pack 1 levels 1 to 5", 5, 0, "5/17"},
        {"pack 1 and pack 2 levels 1 to 4", 9, 4, "13/17"},
        {"a gap in pack 1 stops the run", 3, 4, "3/17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressManager::Reset();
        for (int l = 1; l <= c.pack1; ++l) Won(1, l, l % 2 == 0, l % 2 == 1);
        for (int l = 1; l <= c.pack2; ++l) Won(2, l, true, false);
        if (c.pack1 < 9) Won(2, 1, true, true);
        Open();
        view->BuyCar(1);
        EXPECT_EQ(Text(view->LockedWindow.txtLevel), c.shown);
    }
}

TEST_F(CarSelect, TheTournamentCarsWindowShowsTheTournamentLevelsWon) {
    for (int l = 1; l <= 4; ++l) pm().levels().Pack(5).Level(l).isComplete = true;
    pm().levels().Pack(5).Level(11).isComplete = true;  // a bonus level does not grant the car
    Open();
    TapCard(4);
    EXPECT_TRUE(Shown(view->LockedWindow.CompleteNemesis));
    EXPECT_FALSE(Shown(view->LockedWindow.NoEnoughtCups));
    EXPECT_EQ(Text(view->LockedWindow.NemesisProgress), "4/9");
    view->OnBuyCar(3);  // an owned car that is not for sale: nothing
    EXPECT_EQ(Take("window"), std::vector<std::string>{"LockedWindow open"});
}

TEST_F(CarSelect, ChoosingAnOwnedCarMakesItTheActiveOneAndOpensTheGarage) {
    Open();
    EXPECT_TRUE(Shown(view->CarsViews[2].CarUnlocked)) << "never chosen here: newly owned";
    TapCard(2);
    EXPECT_EQ(pm().game().activeCar, 2);
    EXPECT_EQ(pm().game().realActiveCar, 2);
    EXPECT_EQ(prefs.GetInt("CarSelectUnlockedClicked_2"), 1);
    EXPECT_EQ(Take("car"), std::vector<std::string>{"select 2"});
    Frames(3);
    EXPECT_EQ(ActiveScene(), "ShopNew 2");
    Open();
    EXPECT_FALSE(Shown(view->CarsViews[2].CarUnlocked)) << "for good";
    EXPECT_TRUE(Shown(view->CarsViews[3].CarUnlocked));
}

// "NEW CAR" marks an owned car the player has not raced: never the truck
// raced since the first race, neither before nor after another is chosen.
TEST_F(CarSelect, TheTruckRacedSinceTheFirstRaceIsNoNewCar) {
    Open();
    EXPECT_FALSE(Shown(view->CarsViews[0].CarUnlocked)) << "a new profile's own truck";
    EXPECT_TRUE(Shown(view->CarsViews[2].CarUnlocked));
    EXPECT_TRUE(Shown(view->CarsViews[3].CarUnlocked));
    TapCard(3);
    Frames(3);
    Open();
    for (int car : {0, 3}) EXPECT_FALSE(Shown(view->CarsViews[car].CarUnlocked)) << car;
    EXPECT_TRUE(Shown(view->CarsViews[2].CarUnlocked));
}

TEST_F(CarSelect, OwnedCardsShowMarksAndLockedOnesTheirCosts) {
    Coins(100000);
    Fuel(3);
    Open();
    for (int car = 0; car < 5; ++car) {
        SCOPED_TRACE(car);
        const auto& card = view->CarsViews[car];
        const bool owned = pm().game().boughtCars[car];
        EXPECT_EQ(Shown(card.CoinsCostPanel), !owned);
        EXPECT_EQ(Shown(card.StarsCostPanel), !owned);
        EXPECT_EQ(Shown(card.CupsCostPanel), !owned);
        EXPECT_EQ(Shown(card.glowAnimation), owned);
        EXPECT_EQ(card.Back->color, owned ? view->Buyed : view->Closed);
        if (!owned) {
            EXPECT_FALSE(Shown(card.ItemHail));
        }
        EXPECT_EQ(card.controller->SuspensionModule->isShake, owned) << "owned cars bob on their springs";
    }
    EXPECT_EQ(Text(view->CarsViews[4].CoinsTxt), "10000");
    EXPECT_EQ(Text(view->CarsViews[4].StarsCostTxt), "45");
    EXPECT_TRUE(Shown(view->CarsViews[0].ItemHail));
    EXPECT_TRUE(Shown(view->CarsViews[0].UpgradeAvailable));
    EXPECT_EQ(Text(view->CarsViews[0].EngineText), "15") << "car 0 starts at 1550";
    EXPECT_EQ(Text(view->FueLabel), "3");
    EXPECT_FALSE(Shown(view->infinityFuel));
}

TEST_F(CarSelect, EveryShowcaseCarWearsTheTopPartsWhateverThePlayerBought) {
    // What each card's car draws: its sprites, and whether each is on.
    auto drawn = [&] {
        Open();
        std::vector<std::string> out;
        for (int car = 0; car < 5; ++car) {
            auto* controller = view->CarsViews[car].controller.Get();
            if (!controller) {
                ADD_FAILURE() << "card " << car << " has no car on show";
                continue;
            }
            for (auto* r : controller->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
                out.push_back(std::to_string(car) + " " + r->gameObject().name() + " " + r->sprite() +
                              (r->enabled() ? " on" : " off"));
            int rams = 0;
            for (auto& ram : controller->SkinerModule().TuningSkin.TuningSprites) rams += ram.Get() && ram->enabled();
            EXPECT_EQ(rams, 4) << "car " << car << " shows all four rams";
        }
        return out;
    };
    const auto fresh = drawn();
    for (auto& car : pm().cars()) {
        car.ramSkiner = {-1, 1, -1, -1};
        car.armorActLev = std::max(car.armorActLev, 2);
        car.activeWeapon = 1;
        car.activeAbsorber = 1;
    }
    world->scenes().LoadScene("Levels");
    Frames(2);
    EXPECT_EQ(drawn(), fresh);
}

TEST_F(CarSelect, EveryRefreshGivesTheCarsTheirMinimums) {
    Open();
    const auto& cars = pm().cars();
    EXPECT_EQ(cars[1].boughtWheels, 2);
    EXPECT_EQ(cars[2].engineActLev, 5);
    EXPECT_EQ(cars[4].activeWheel, 4);
    pm().cars()[1].activeDecal = 0;
    TapCard(4);  // any tap redraws
    EXPECT_EQ(pm().cars()[1].activeDecal, 3);
}

TEST_F(CarSelect, StarsAndCupsAreCountedApart) {
    Open();
    Won(1, 2, true, true);
    Won(3, 12, true, false);
    Won(5, 5, false, true);
    EXPECT_EQ(view->TotalStars(), 2);
    EXPECT_EQ(view->TotalCups(), 2);
}

TEST_F(CarSelect, TheCupCountStartsWhereItWasLastShown) {
    pm().levels().animatedCups = 1;
    Won(1, 1, true, false);
    Won(1, 2, true, false);
    Won(1, 3, true, false);
    Open();
    auto& label = view->CarsViews[1].CupsCostTxt;
    EXPECT_EQ(Text(label), "1/6");
    label->text = "5/6";  // whatever the label says, the count goes on from the last one shown
    std::vector<std::string> shown;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5/6", "1/6", "2/6", "3/6"}));
    EXPECT_EQ(pm().levels().animatedCups, 3);
}

TEST_F(CarSelect, ACountingLabelHoldsEachValueForFourFrames) {
    Open();
    auto* label = world->CreateObject("label")->AddComponent<engine::Text>();
    view->StartRoutine(CarSelectModel::AnimateText(label, 3, 5, 9));
    std::vector<std::string> frames{label->text};
    for (int i = 0; i < 14; ++i) {
        Frames(1);
        frames.push_back(label->text);
    }
    const std::vector<std::string> expected{"3/9", "3/9", "3/9", "3/9", "4/9", "4/9", "4/9", "4/9",
                                            "5/9", "5/9", "5/9", "5/9", "5/9", "5/9", "5/9"};
    EXPECT_EQ(frames, expected);
}

// The bars from a car's start values and upgrade table.
TEST(CarSelectBars, TheFourBarsComeFromTheStartValuesOrTheUpgradeTable) {
    testing_support::DataSandbox box(true);
    testing_support::LogCapture log;  // the short tables are reported
    box.Write("CarStartValue_0.xml",
              "<StartData><_health><BaseValue>150</BaseValue></_health><_turbo><MaxValue>100</MaxValue></_turbo>"
              "<_engine><MaxSpeed>1550</MaxSpeed></_engine><_rockets><_Rocket><number>2.5</number><dmg>30</dmg>"
              "</_Rocket></_rockets></StartData>");
    box.Write("CarSettings0.xml",
              "<CarData><Health><float>199</float></Health><Turbo><float>130</float></Turbo>"
              "<Engine><float>2099</float></Engine><Rockets><Rocket><spriteName>r</spriteName><number>3</number>"
              "<dmg>45.9</dmg></Rocket></Rockets></CarData>");
    CarSelectModel model;
    CarSelectModel::CarInfoPanel bars;
    model.GetCarChar(bars, 0);
    EXPECT_EQ(bars.EngineChar, 15);
    EXPECT_EQ(bars.HealthChar, 7);
    EXPECT_EQ(bars.TurboChar, 10);
    EXPECT_EQ(bars.RocketChar, 6) << "2 rockets of 30, each truncated first";
    auto& car = ProgressManager::instance().GetCar(0);
    car.engineActLev = car.armorActLev = car.nitroActLev = car.activeWeapon = 1;
    model.GetCarChar(bars, 0);
    EXPECT_EQ(bars.EngineChar, 20);
    EXPECT_EQ(bars.HealthChar, 9);
    EXPECT_EQ(bars.TurboChar, 40);
    EXPECT_EQ(bars.RocketChar, 13);
    car.engineActLev = car.activeWeapon = 9;  // past the tables: their last entries
    model.GetCarChar(bars, 0);
    EXPECT_EQ(bars.EngineChar, 20);
    EXPECT_EQ(bars.RocketChar, 13);
}

}  // namespace
}  // namespace menus_test
