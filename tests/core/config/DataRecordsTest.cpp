// The data file records as the loader gives them: what a file leaves out,
// and what is refused or mended so nothing reads past an array.
#include "core/config/Config.h"
#include "core/data/CarData.h"
#include "core/data/CarsValues.h"
#include "core/data/GameData.h"
#include "core/data/ShopData.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace SerializableClasses;
using testing_support::LogCapture;
using Mission = LevelData::Mission;

template <class T>
std::optional<T> ParseLogged(const std::string& text, LoadReport& report) {
    return Config::Parse<T>(text, report);
}

TEST(DataRecords, ALevelReadsWhatItHoldsAndDefaultsTheRest) {
    LoadReport report;
    auto g = ParseLogged<GameData>(R"(<GameData><packs><PackData><levels>
        <LevelData><baseLevel>2</baseLevel><mission>Time</mission><target>75</target><reward>99.9</reward></LevelData>
      </levels></PackData></packs></GameData>)", report);
    ASSERT_TRUE(g);
    const LevelData* l = g->Find(1, 1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->mission, Mission::Time);
    EXPECT_EQ(static_cast<int>(l->mission), 3);
    EXPECT_EQ(l->enemies_delta, 0.0f) << "missing enemies_delta";
    EXPECT_TRUE(l->Enemies().empty()) << "missing enemies: no rivals";
    EXPECT_FLOAT_EQ(l->reward, 99.9f);
}

TEST(DataRecords, RivalListsKeepWellFormedEntriesOnly) {
    struct Case {
        const char* text;
        std::vector<LevelData::Enemy> rivals;
        bool reported;
    };
    const Case cases[] = {
        {"", {}, false},
        {"a:1,b-2,c 3", {{'a', 1}, {'b', 2}, {'c', 3}}, false},
        {" a:1 , B:3", {{'a', 1}, {'B', 3}}, false},
        {"a:1,,b:2", {{'a', 1}, {'b', 2}}, true},
        {"a:1,b", {{'a', 1}}, true},
        {"a:x,b:2", {{'b', 2}}, true},
        {"?:1", {}, true},
        {"a:0,b:9", {{'a', 1}, {'b', 3}}, true},
        {"a:1,", {{'a', 1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LoadReport problems;
        EXPECT_EQ(ParseEnemies(c.text, &problems), c.rivals);
        EXPECT_EQ(!problems.empty(), c.reported);
    }
}

TEST(DataRecords, TheLoaderMendsALevelAndSaysSo) {
    LevelData spaced(1, 1, Mission::Kills, 1, 1, " a:1 , b-2", 10);
    LoadReport quiet;
    LevelData::CheckLoaded(spaced, quiet, "spaced");
    EXPECT_EQ(spaced.enemies, "a:1,b:2") << "kind and digit at characters 0 and 2 of each entry";
    EXPECT_TRUE(quiet.empty());

    LevelData l(0, 1, Mission::Kills, -2, -50, "a:1,zz,b:7", 10);
    LoadReport report;
    LevelData::CheckLoaded(l, report, "pack 1 level 1");
    EXPECT_EQ(l.enemies, "a:1,b:3");
    EXPECT_EQ(l.baseLevel, 1);
    EXPECT_EQ(l.reward, 0.0f);
    EXPECT_EQ(l.target, 0.0f);
    EXPECT_EQ(report.size(), 5u);
}

TEST(DataRecords, LevelsOutsideTheTableAreNotThere) {
    GameData g;
    g.packs.resize(1);
    g.packs[0].levels.resize(12);
    LogCapture log;
    for (auto [pack, level] : {std::pair{0, 1}, {1, 0}, {1, 13}, {2, 1}, {-1, -1}}) EXPECT_EQ(g.Find(pack, level), nullptr);
    EXPECT_NE(g.Find(1, 12), nullptr);
    EXPECT_EQ(log.Count("error: LevelData has no level"), 5);
}

TEST(DataRecords, AShortUpgradeTableIsFilledSoEveryLevelHasAValue) {
    LoadReport report;
    auto car = ParseLogged<CarData>(R"(<CarData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
        <Health><float>10</float><float>20</float><float>30</float><float>40</float></Health>
        <Rockets><Rocket><spriteName>r1</spriteName><number>1</number><dmg>5</dmg></Rocket><Rocket xsi:nil="true"/></Rockets>
        <Ram/></CarData>)", report);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->Health, (std::vector<float>{10, 20, 30, 40, 40, 40}));
    EXPECT_EQ(car->Ram, (std::vector<float>{0, 0, 0, 0}));
    ASSERT_EQ(car->Rockets.size(), 6u);
    for (const auto& r : car->Rockets) EXPECT_EQ(r, (CarData::Rocket{"r1", 1, 5}));
    EXPECT_FALSE(report.empty());
    EXPECT_EQ(car->Engine, std::vector<float>(6, 0.0f)) << "an element the file leaves out keeps the constructor's";
}

TEST(DataRecords, AnUpgradeLevelPicksItsEntryAndNeverReadsPastTheTable) {
    const std::vector<float> table{10, 20, 30};
    struct Case {
        int level;
        float value;
    };
    LogCapture log;
    for (auto c : {Case{-1, 5}, Case{0, 5}, Case{1, 10}, Case{3, 30}, Case{4, 30}, Case{99, 30}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(CarData::ValueAt(table, c.level, 5), c.value);
    }
    EXPECT_EQ(CarData::ValueAt({}, 3, 5), 5.0f);
    EXPECT_EQ(log.Count("past the car's table"), 2);
    CarData car;
    car.Rockets = {CarData::Rocket{"a", 1, 1}, CarData::Rocket{"b", 2, 2}};
    EXPECT_FALSE(car.RocketAt(0));
    EXPECT_EQ(car.RocketAt(2)->spriteName, "b");
    EXPECT_EQ(car.RocketAt(7)->spriteName, "b");
}

TEST(DataRecords, ShopPricesAreCompletedAndNeverNegative) {
    LoadReport report;
    auto shop = ParseLogged<ShopData>(
        "<ShopData><CarPrice>-5</CarPrice><Armor><int>0</int><int>100</int><int>-3</int></Armor></ShopData>", report);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->Armor, (std::vector<int>{0, 100, 0, 0, 0, 0}));
    EXPECT_EQ(shop->CarPrice, 0);
    EXPECT_EQ(ShopData::PriceAt(shop->Armor, 6), std::nullopt);
    EXPECT_EQ(ShopData::PriceAt(shop->Armor, 1), 100);
    EXPECT_EQ(ShopData::PriceAt(shop->Armor, -1), std::nullopt);
}

TEST(DataRecords, APriceFileWithoutAFamilySellsNothingOfItAndSaysSoOnce) {
    const char* text = "<ShopData><CarName>GAPS</CarName><Armor><int>0</int><int>100</int></Armor><Engine/>"
                       "<Decals/></ShopData>";
    LoadReport first, again;
    auto shop = ParseLogged<ShopData>(text, first);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->Armor, (std::vector<int>{0, 100, 100, 100, 100, 100}));
    for (const auto* prices : {&shop->Engine, &shop->Nitro, &shop->Wheels, &shop->Absorbers, &shop->Weapons,
                               &shop->Decals, &shop->Ram1}) {
        EXPECT_TRUE(prices->empty()) << "an empty or missing array is not a table of free levels";
        EXPECT_EQ(ShopData::PriceAt(*prices, 1), std::nullopt);
    }
    auto said = [](const LoadReport& r, const std::string& part) {
        return std::count_if(r.begin(), r.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    for (const char* name : {"Engine", "Nitro", "Wheels", "Absorbers", "Weapons", "Decals", "Ram1"})
        EXPECT_EQ(said(first, std::string(name) + " holds no prices"), 1) << name;
    ASSERT_TRUE(ParseLogged<ShopData>(text, again));
    EXPECT_EQ(said(again, "holds no prices"), 0) << "the same file read again does not repeat it";
    EXPECT_TRUE(ShopData{}.Engine.empty()) << "a missing file sells nothing either";
}

TEST(DataRecords, StartValuesWithoutRamDamageTakeOne) {
    LoadReport report;
    auto start = ParseLogged<CarsValues::StartData>(
        "<StartData><_health><BaseValue>80</BaseValue></_health><_engine><MaxSpeed>1500</MaxSpeed></_engine></StartData>",
        report);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->ramDefaultDamage, 1.0f);
    EXPECT_EQ(start->_health.BaseValue, 80.0f);
    EXPECT_EQ(start->_engine.MaxSpeed, 1500.0f);
    EXPECT_FALSE(report.empty()) << "masses of 0 are reported";
}

}  // namespace
