// Car select: which cars are owned and what a card offers, car 1 bought for
// coins once its level is won, the locked-car window, the chosen car made
// the active one, the cards' bars, marks and what a locked car asks (the
// same on its card as in its window), and car 1's cup count.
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

#include <map>

namespace menus_test {
namespace {

// Drives the car select screen in a test world and checks what the profile, the cards and the
// trace hold afterwards. A test shapes the profile first (levels won, coins, parts), then Open
// enters the screen, which can itself change the profile by buying car 1 and raising the cars'
// parts. Taps and frames follow, and Take hands over the events of one kind gathered since it was
// last called, so a test empties a kind before the step it wants to watch. The bars' test at the
// end needs no screen and feeds the model from data files in a sandbox.
struct CarSelect : GarageTest {
    CarSelectView* view = nullptr;
    // ASSERT_NE can only stand in a function that returns nothing, so the view is handed over
    // through the field. Each call sets the field again, so a card reference taken before a second
    // Open should be taken anew.
    void Open() {
        view = OpenCarSelect();
        ASSERT_NE(view, nullptr);
    }
    // Reads through the view, so it can only be called after Open.
    int PredatorPrice() const { return view->PriceData[1].CarPrice; }
    // A handle that points to nothing reads as an empty text, which lets a comparison fail with a
    // message instead of crashing the test.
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
    // The first two rows win level 9 with only the cup and only the star, so either one is enough
    // for the lock. With a price of 4000 the third row has 3999 coins.
    const Case cases[] = {
        {"level 9 won by first place only, coins exactly the price", false, true, false, 0, true},
        {"level 9's mission won only", false, false, true, 100, true},
        {"one coin short", false, true, true, -1, false},
        {"already owned, plenty of coins", true, true, true, 5000, false},
        {"level 9 not won", false, false, false, 5000, false},
    };
    // The view does not exist until Open, but the coins must be set before it, so the price is
    // written out here and compared with the screen's own once that is open.
    const int price = 4000;  // "ShopPricesCar1"
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressManager::Reset();
        pm().game().boughtCars[1] = c.owned;
        // With car 2 active beforehand, a purchase that also chose car 1 would show in the check
        // of activeCar below.
        pm().game().activeCar = 2;
        Won(2, 9, c.cup, c.star);
        Coins(price + c.coinsOverPrice);
        // Drops the purchase events of the case before, so that the next Take holds only what this
        // entry did.
        Take("buy");
        Open();
        ASSERT_EQ(PredatorPrice(), price);
        EXPECT_EQ(pm().game().boughtCars[1], c.owned || c.bought);
        // In the second case 4100 coins less 4000 leave 100; in the last one nothing is bought and
        // all 9000 stay.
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
    // The price comes from the view, so this has to follow Open. It leaves 3999 coins against
    // 4000, and the level is won, so only the coins stand in the way.
    Coins(PredatorPrice() - 1);
    TapCard(1);
    Frames(3);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"ShopCoins open"});
    EXPECT_FALSE(pm().game().boughtCars[1]);
    Press(view->AddCoinsButton);
    Frames(2);
    EXPECT_TRUE(world->FindObjectOfType<ShopWindowView>()->isCoins);
    // The coins now match the price exactly. A purchase on entry leaves the active car alone, so
    // car 1 being active further down shows that the tap made this one.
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
    Seconds(engine::UISystem::kQuickTapSeconds);  // a player's pause: no double tap
    TapCard(1);
    Frames(2);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"DebugDialog_1 open"});
    auto* modal = ModalWindow::instance();
    // The dialog is looked up under 1, the same number as in the window name traced above.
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

TEST_F(CarSelect, CarOnesMarkShowsOnlyOnceItsLockIsMet) {
    // Car 1 asks for level 9 of pack 2, so winning level 8 leaves it locked, and the tap brings up
    // the locked window instead of a purchase.
    Won(2, 8, true, false);
    Open();
    auto& card = view->CarsViews[1];
    EXPECT_FALSE(Shown(card.CarHail)) << "level 8 won: the card still asks for the boss";
    TapCard(1);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"LockedWindow open"});
    EXPECT_TRUE(Shown(view->LockedWindow.NoEnoughtCups));
    EXPECT_FALSE(Shown(view->LockedWindow.CompleteNemesis));
    Press(view->LockedWindow.close);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"LockedWindow close"});
    EXPECT_FALSE(view->LockedWindowOpen());
    Won(2, 9, true, false);
    // One coin short keeps the car unowned through the refresh, so the mark seen below stands for
    // the met lock and not for a purchase.
    Coins(PredatorPrice() - 1);
    // The level was won with the screen already open, so the cards have to be refreshed before
    // they can show it.
    view->TempRefresh();
    EXPECT_TRUE(Shown(card.CarHail)) << "the boss won: a tap buys it once the coins cover it";
}

// What a locked car asks, over the ways a player stands: the card's pills
// and the locked window's, one set of figures.
TEST_F(CarSelect, ALockedCarsCardAndItsWindowShowTheSameFigures) {
    struct Case {
        const char* name;
        int car;
        int pack1, pack2, tournament;  // levels 1..N won (completed in the tournament)
        const char* progress;
        const char* coins;  ///< "" when none are asked
    };
    // Car 1 counts an unbroken run through the nine levels of pack 1 and then the nine of pack 2:
    // 9 and 4 make 13/18, while 3 and 4 give 3/18 because the run ends at the gap after level 3.
    // Car 4 counts completed tournament levels only, so 13 wins in the other packs leave it at
    // 4/9.
    const Case cases[] = {
        {"car 1, nothing won", 1, 0, 0, 0, "0/18", "4000"},
        {"car 1, pack 1 levels 1 to 5", 1, 5, 0, 0, "5/18", "4000"},
        {"car 1, pack 1 and pack 2 levels 1 to 4", 1, 9, 4, 0, "13/18", "4000"},
        {"car 1, a gap in pack 1 stops the run", 1, 3, 4, 0, "3/18", "4000"},
        {"car 1, every level but the boss", 1, 9, 8, 0, "17/18", "4000"},
        {"car 4, nothing won", 4, 0, 0, 0, "0/9", ""},
        {"car 4, tournament levels 1 to 4", 4, 9, 4, 4, "4/9", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressManager::Reset();
        // Odd levels get only the star and even ones only the cup, so the run has to accept
        // either.
        for (int l = 1; l <= c.pack1; ++l) Won(1, l, l % 2 == 0, l % 2 == 1);
        for (int l = 1; l <= c.pack2; ++l) Won(2, l, true, false);
        // The tournament's progress goes by isComplete, so these levels are marked directly and
        // not through Won.
        for (int l = 1; l <= c.tournament; ++l) pm().levels().Pack(5).Level(l).isComplete = true;
        pm().levels().Pack(5).Level(11).isComplete = true;  // a bonus level does not count
        // More than car 1 costs, yet no case wins level 9 of pack 2, so entering the screen must
        // not buy it and the sum must still be whole at the end.
        Coins(100000);
        Open();
        const auto& card = view->CarsViews[c.car];
        // True for the car whose lock asks for a run of wins, false for the one that asks for the
        // tournament; it picks which panel and which label to expect on both the card and the
        // window.
        const bool run = c.car == 1;
        EXPECT_FALSE(Shown(card.CarHail));
        EXPECT_FALSE(Shown(card.StarsCostPanel)) << "no lock asks stars";
        EXPECT_FALSE(Shown(card.CupsCostPanel)) << "no lock asks cups";
        EXPECT_EQ(Shown(card.WonRunPanel), run);
        EXPECT_EQ(Shown(card.TournamentPanel), !run);
        EXPECT_EQ(Shown(card.CoinsCostPanel), *c.coins != '\0');
        EXPECT_EQ(Text(run ? card.WonRunTxt : card.TournamentTxt), c.progress);
        if (*c.coins) EXPECT_EQ(Text(card.CoinsTxt), c.coins);
        Seconds(engine::UISystem::kQuickTapSeconds);  // not the last case's tap doubled
        TapCard(c.car);
        EXPECT_EQ(Shown(view->LockedWindow.NoEnoughtCups), run);
        EXPECT_EQ(Shown(view->LockedWindow.CompleteNemesis), !run);
        EXPECT_EQ(Text(run ? view->LockedWindow.txtLevel : view->LockedWindow.NemesisProgress), c.progress);
        if (run) EXPECT_EQ(Text(view->LockedWindow.txtCoins), c.coins);
        EXPECT_EQ(pm().game().currency, 100000) << "a locked car takes nothing";
    }
}

TEST_F(CarSelect, ChoosingAnOwnedCarMakesItTheActiveOneAndOpensTheGarage) {
    Open();
    EXPECT_TRUE(Shown(view->CarsViews[2].CarUnlocked)) << "never chosen here: newly owned";
    TapCard(2);
    EXPECT_EQ(pm().game().activeCar, 2);
    EXPECT_EQ(pm().game().realActiveCar, 2);
    // The flag is kept in the prefs and carries the car's number. After the second Open car 2 has
    // lost its badge, while car 3, which was not tapped, still has one.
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
    // Car 3 is the active one by now, so car 0 must go without the mark even when it is no longer
    // the chosen car.
    for (int car : {0, 3}) EXPECT_FALSE(Shown(view->CarsViews[car].CarUnlocked)) << car;
    EXPECT_TRUE(Shown(view->CarsViews[2].CarUnlocked));
}

TEST_F(CarSelect, OwnedCardsShowMarksAndLockedOnesTheirCosts) {
    // Plenty of coins, so that an upgrade for car 0 is within reach and its two upgrade marks,
    // checked after the loop, can show.
    Coins(100000);
    Fuel(3);
    Open();
    for (int car = 0; car < 5; ++car) {
        SCOPED_TRACE(car);
        const auto& card = view->CarsViews[car];
        // Ownership is read from the profile after Open, so the loop compares each card with the
        // state the screen itself left behind.
        const bool owned = pm().game().boughtCars[car];
        EXPECT_EQ(Shown(card.LockedMarks), !owned);
        EXPECT_EQ(Shown(card.WonRunPanel) || Shown(card.TournamentPanel), !owned);
        if (owned) EXPECT_FALSE(Shown(card.CoinsCostPanel));
        EXPECT_EQ(Shown(card.glowAnimation), owned);
        EXPECT_EQ(card.Back->color, owned ? view->Buyed : view->Closed);
        // Only locked cards are held to a fixed answer here. For the owned ones the mark is
        // checked on car 0 alone, which comes with no upgrades and so has some left to buy.
        if (!owned) {
            EXPECT_FALSE(Shown(card.ItemHail));
        }
        EXPECT_EQ(card.controller->SuspensionModule->isShake, owned) << "owned cars bob on their springs";
    }
    EXPECT_FALSE(Shown(view->CarsViews[4].CoinsCostPanel)) << "the tournament's car is won, not bought";
    EXPECT_TRUE(Shown(view->CarsViews[0].ItemHail));
    EXPECT_TRUE(Shown(view->CarsViews[0].UpgradeAvailable));
    EXPECT_EQ(Text(view->CarsViews[0].EngineText), "15") << "car 0 starts at 1550";
    EXPECT_EQ(Text(view->FueLabel), "3");
    EXPECT_FALSE(Shown(view->infinityFuel));
}

// A locked car stands still on its stage once it has settled, drawn the same
// frame after frame (a window draws again whatever moved by a hair); an
// owned one rocks on, and a car bought on the screen starts rocking.
TEST_F(CarSelect, ALockedCarStandsStillAndAnOwnedOneRocks) {
    Open();
    // Position and rotation of each sprite, compared as exact floats, so the smallest movement
    // makes two poses differ.
    auto pose = [&](int car) {
        std::vector<float> out;
        for (auto* r : view->CarsViews[car].controller->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
            out.insert(out.end(), {r->gameObject().position().x, r->gameObject().position().y,
                                   r->gameObject().rotation()});
        return out;
    };
    Seconds(3);  // fallen onto the stage and settled
    const auto locked = pose(1), owned = pose(0);
    int lockedMoved = 0, ownedMoved = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        // Each frame is compared with the settled pose and not with the frame before, so a slow
        // drift counts as well as a tremble.
        lockedMoved += pose(1) != locked;
        ownedMoved += pose(0) != owned;
    }
    EXPECT_EQ(lockedMoved, 0) << "car 1, locked, trembles";
    // A rocking car may pass through its starting pose again, so more than half of the 60 frames
    // have to differ, not all of them.
    EXPECT_GT(ownedMoved, 30) << "car 0, owned, stands still";
    // Sets the flag directly instead of buying the car. The pose taken while it was locked remains
    // the reference for the frames below.
    view->CarsViews[1].controller->SuspensionModule->isShake = true;
    int bought = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        bought += pose(1) != locked;
    }
    EXPECT_GT(bought, 30) << "a car that shakes again stays asleep";
}

TEST_F(CarSelect, EveryShowcaseCarWearsTheTopPartsWhateverThePlayerBought) {
    // What each card's car draws: its sprites, and whether each is on.
    auto drawn = [&] {
        Open();
        std::vector<std::string> out;
        for (int car = 0; car < 5; ++car) {
            auto* controller = view->CarsViews[car].controller.Get();
            if (!controller) {
                // The lambda returns a value, so a fatal assertion cannot be used in it; the
                // failure is noted and the remaining cards are still listed.
                ADD_FAILURE() << "card " << car << " has no car on show";
                continue;
            }
            // Sprites that are switched off are listed too, so turning a part on or off changes
            // the list even when no sprite name does.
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
    // Gives each car a record unlike a new profile's, so that a showcase built from the player's
    // parts would no longer match the first list.
    for (auto& car : pm().cars()) {
        car.ramSkiner = {-1, 1, -1, -1};
        // Taking the larger value leaves cars that already come with higher armour as they are.
        car.armorActLev = std::max(car.armorActLev, 2);
        car.activeWeapon = 1;
        car.activeAbsorber = 1;
    }
    // Leaves car select for another scene first, so the second listing comes from entering the
    // screen again with the changed records.
    world->scenes().LoadScene("Levels");
    Frames(2);
    EXPECT_EQ(drawn(), fresh);
}

TEST_F(CarSelect, EachShowcaseCarShowsTheShowroomDressInThePaintItComesIn) {
    // A card's car wears the top body, wheels, turbo, engine and absorbers,
    // all four rams, decal 3 and launcher 3, whatever the player has (a new
    // profile has next to nothing). Its paint is the one stored for it, which
    // the screen's refresh sets back to the truck's own before the cars are
    // built: a paint chosen in the garage does not reach the showroom.
    const char* stems[] = {"monstro", "predator", "alien", "dragon", "defender"};
    // Finds the sprite by its object's name. Without one the test is marked as failed and a
    // default colour returned, since a fatal assertion cannot stand in a lambda that returns a
    // value.
    auto bodyColour = [](engine::Object* car) {
        for (auto* r : car->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (r->gameObject().name() == "Body0") return r->color;
        ADD_FAILURE() << car->name() << " has no body";
        return engine::Color{};
    };
    std::vector<engine::Color> ownPaint;
    for (int car = 0; car < 5; ++car) {
        // The truck is built straight from its template, outside the screen, which gives a paint
        // to compare with that the screen has not touched.
        auto* truck = world->templates().Instantiate("Car_Player_" + std::to_string(car));
        ASSERT_NE(truck, nullptr);
        ownPaint.push_back(bodyColour(truck));
        world->Destroy(truck);
        // Gives paints 1 to 5, none of them the -1 that the screen has to set back.
        pm().cars()[static_cast<std::size_t>(car)].activeColor = car + 1;  // a garage paint
    }
    Frames(1);
    Open();
    for (int car = 0; car < 5; ++car) {
        SCOPED_TRACE(car);
        auto* controller = view->CarsViews[static_cast<std::size_t>(car)].controller.Get();
        ASSERT_NE(controller, nullptr);
        const std::string stem = stems[car];
        const std::map<std::string, std::string> expected = {
            {"Body0", stem + "_body5.0"},        {"RearWheel", stem + "_wheel5.0"},
            {"FrontWheel", stem + "_wheel5.0"},  {"Turbo", stem + "_turbo5"},
            {"Engine5", stem + "_engine5.0"},    {"Absorbers", stem + "_absorber5"},
            {"Decal", stem + "_decal2.3.0"},     {"Weapon", stem + "_weapon3"},
            {"Ram0", stem + "_ram010"},          {"Ram1", stem + "_ram110"},
            {"Ram2", stem + "_ram210"},          {"Ram3", stem + "_ram310"},
            {"Player", "pilot_" + stem}};
        std::map<std::string, std::string> shown;
        // Only sprites that are on go into the map, keyed by object name. The whole map is
        // compared, so a second engine left on fails just as a missing ram does.
        for (auto* r : controller->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (r->enabled()) shown[r->gameObject().name()] = r->sprite();
        EXPECT_EQ(shown, expected) << "one engine of six on, the top one";
        EXPECT_EQ(pm().cars()[static_cast<std::size_t>(car)].activeColor, -1);
        EXPECT_EQ(bodyColour(&controller->gameObject()), ownPaint[static_cast<std::size_t>(car)]);
    }
}

TEST_F(CarSelect, EveryRefreshGivesTheCarsTheirMinimums) {
    Open();
    const auto& cars = pm().cars();
    EXPECT_EQ(cars[1].boughtWheels, 2);
    EXPECT_EQ(cars[2].engineActLev, 5);
    EXPECT_EQ(cars[4].activeWheel, 4);
    // A decal of 0 has to come back as 3 although the tap is on car 4: the refresh goes over the
    // other cars' records too.
    pm().cars()[1].activeDecal = 0;
    TapCard(4);  // any tap redraws
    EXPECT_EQ(pm().cars()[1].activeDecal, 3);
}

TEST_F(CarSelect, StarsAndCupsAreCountedApart) {
    Open();
    Won(1, 2, true, true);
    Won(3, 12, true, false);
    Won(5, 5, false, true);
    // Counted from the profile at the time of the call, since the levels were won after Open.
    // Level 2 of pack 1 gives one of each, level 12 of pack 3 a cup and level 5 of pack 5 a star,
    // which makes two and two.
    EXPECT_EQ(view->TotalStars(), 2);
    EXPECT_EQ(view->TotalCups(), 2);
}

TEST_F(CarSelect, OnlyTheCupAnimationWritesTheCupTextsAndItCountsOnFromTheLastShown) {
    // One cup counts as already shown, and three are won below, so the count has to run from 1 to
    // 3.
    pm().levels().animatedCups = 1;
    Won(1, 1, true, false);
    Won(1, 2, true, false);
    Won(1, 3, true, false);
    Open();
    Frames(150);
    for (int car = 0; car < 5; ++car) EXPECT_EQ(Text(view->CarsViews[car].CupsCostTxt), "0") << car;
    auto& label = view->CarsViews[1].CupsCostTxt;
    label->text = "5/6";  // whatever the label says, the count goes on from the last one shown
    view->StartRoutine(view->waitAndAnimateCups(false));
    std::vector<std::string> shown;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        // Keeps a text only when it differs from the last one, so the list holds the order of the
        // values and not how long each stayed.
        if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5/6", "1/6", "2/6", "3/6"}));
    // The last value shown is stored, so the next count starts from 3.
    EXPECT_EQ(pm().levels().animatedCups, 3);
    for (int car : {0, 2, 3, 4}) EXPECT_EQ(Text(view->CarsViews[car].CupsCostTxt), "0") << car;
}

TEST_F(CarSelect, ACountingLabelHoldsEachValueForFourFrames) {
    Open();
    auto* label = world->CreateObject("label")->AddComponent<engine::Text>();
    // Counts from 3 to 5 out of 9.
    view->StartRoutine(CarSelectModel::AnimateText(label, 3, 5, 9));
    // The text is read before a frame has run and is already "3/9", so the routine writes its
    // first value as it starts. With the 14 frames after it that makes 15 entries: four of 3, four
    // of 4 and seven of 5.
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
    // With the levels still at 0 the values come from the start file: a speed of 1550 gives 15 and
    // health of 150 gives 7, fractions dropped.
    model.GetCarChar(bars, 0);
    EXPECT_EQ(bars.EngineChar, 15);
    EXPECT_EQ(bars.HealthChar, 7);
    EXPECT_EQ(bars.TurboChar, 10);
    EXPECT_EQ(bars.RocketChar, 6) << "2 rockets of 30, each truncated first";
    auto& car = ProgressManager::instance().GetCar(0);
    // Level 1 reads the first entry of each upgrade table: speed 2099 gives 20, health 199 gives
    // 9, and 3 rockets of 45.9, cut to 45, make 135 and so 13.
    car.engineActLev = car.armorActLev = car.nitroActLev = car.activeWeapon = 1;
    model.GetCarChar(bars, 0);
    EXPECT_EQ(bars.EngineChar, 20);
    EXPECT_EQ(bars.HealthChar, 9);
    EXPECT_EQ(bars.TurboChar, 40);
    EXPECT_EQ(bars.RocketChar, 13);
    // Each table has a single entry, so level 9 must fall back to it and give the same bars as
    // level 1.
    car.engineActLev = car.activeWeapon = 9;  // past the tables: their last entries
    model.GetCarChar(bars, 0);
    EXPECT_EQ(bars.EngineChar, 20);
    EXPECT_EQ(bars.RocketChar, 13);
}

}  // namespace
}  // namespace menus_test
