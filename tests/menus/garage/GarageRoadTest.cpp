// The road from car select and the garage into a race, in a world set up as
// a headless run of the game is: the car chosen and the engine level bought
// are the ones the race's car drives with.
#include "core/config/Config.h"
#include "core/data/CarData.h"
#include "menus/garage/CarSelectView.h"
#include "menus/garage/UIShopView.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car2DController.h"

#include <gtest/gtest.h>

namespace {

using race_test::RaceWorld;

grumbold::Car2DController* RaceCar() {
    auto* race = grumbold::RaceManager::instance();
    auto* car = race ? race->car() : nullptr;
    return car ? car->GetComponent<grumbold::Car2DController>() : nullptr;
}

// Runs until the race scene is up and its car is built.
grumbold::Car2DController* UntilRace(RaceWorld& r) {
    for (int i = 0; i < 300 && !RaceCar(); ++i) r.Frames(1);
    return RaceCar();
}

TEST(GarageRoad, TheEngineLevelBoughtInTheGarageIsTheRaceCarsTopSpeed) {
    RaceWorld r("1:1", UIShopModel::kSceneName);
    auto& game = ProgressManager::instance().game();
    game.currency = 500;
    game.activeLevelSelected = true;  // as after a briefing
    r.world.scenes().LoadScene(UIShopModel::kSceneName);
    r.Frames(3);
    auto* garage = r.world.FindObjectOfType<UIShopView>();
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(garage->EngineUpgrade());
    garage->OnRace();
    r.Seconds(UIShopModel::kStartRaceWait + 0.1);
    EXPECT_EQ(r.Lines("launch"), std::vector<std::string>{"1_1 fuel=0"}) << "unlimited fuel";
    auto* car = UntilRace(r);
    ASSERT_NE(car, nullptr);
    const auto table = Config::Load<SerializableClasses::CarData>("CarSettings0");
    EXPECT_FLOAT_EQ(car->EngineModule->MaxSpeed, table.Engine[0]);
}

TEST(GarageRoad, TheCarChosenInCarSelectIsTheOneRaced) {
    RaceWorld r("1:1", CarSelectModel::kSceneName);
    r.Frames(3);
    auto* cars = r.world.FindObjectOfType<CarSelectView>();
    ASSERT_NE(cars, nullptr);
    ProgressManager::instance().game().activeLevelSelected = true;
    cars->OnSellectCar(3);
    r.Frames(3);
    auto* garage = r.world.FindObjectOfType<UIShopView>();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->Controller->gameObject().name(), "Car_Player_3");
    ASSERT_TRUE(garage->Race.Get() && garage->Race->gameObject().activeInHierarchy());
    garage->Race->onClick.Invoke();
    auto* car = UntilRace(r);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name(), "Car_Player_3");
}

}  // namespace
