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
#include <climits>
#include <cmath>

namespace {

using namespace SerializableClasses;
using testing_support::LogCapture;
using Mission = LevelData::Mission;

template <class T>
std::optional<T> ParseLogged(const std::string& text, LoadReport& report) {
    // No shipped record is passed, so a bad number read through this helper is mended to an end of
    // its range and not to a shipped value.
    return Config::Parse<T>(text, report);
}

TEST(DataRecords, ALevelReadsWhatItHoldsAndDefaultsTheRest) {
    LoadReport report;
    auto g = ParseLogged<GameData>(R"(<GameData><packs><PackData><levels>
        <LevelData><baseLevel>2</baseLevel><mission>Time</mission><target>75</target><reward>99.9</reward></LevelData>
      </levels></PackData></packs></GameData>)", report);
    ASSERT_TRUE(g);
    // Find counts packs and levels from 1, so (1, 1) is packs[0].levels[0].
    const LevelData* l = g->Find(1, 1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->mission, Mission::Time);
    // The number behind the name is pinned as well: moving Time within the enum would break this
    // check even though the text still parses.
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
    // An entry is a letter, one of ':', '-' or a space, and a digit; blanks around it are dropped
    // and the letter keeps its case. A malformed entry is left out and its neighbours stay, while
    // a digit out of range is kept and moved to the nearer of 1 and 3, so "a:0,b:9" gives a 1 and
    // b 3. Wholly empty text means no rivals and is no fault, but an empty entry between or after
    // commas is reported.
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
    // The constructor takes base level, difficulty, mission, target, reward, rivals and rival
    // spacing, in that order.
    LevelData spaced(1, 1, Mission::Kills, 1, 1, " a:1 , b-2", 10);
    LoadReport quiet;
    LevelData::CheckLoaded(spaced, quiet, "spaced");
    // The list is rewritten in one fixed form, three characters to an entry with ':' in the
    // middle, so code that picks characters by position can rely on it. A mere change of spelling
    // is not reported.
    EXPECT_EQ(spaced.enemies, "a:1,b:2") << "kind and digit at characters 0 and 2 of each entry";
    EXPECT_TRUE(quiet.empty());

    // Base level, target and reward are all below their ranges, "zz" is no entry, and the 7 of
    // "b:7" is above 3. These are the five faults counted below, each with a line of its own.
    LevelData l(0, 1, Mission::Kills, -2, -50, "a:1,zz,b:7", 10);
    const LevelData shipped(3, 1, Mission::Kills, 4, 80, "a:1", 10);
    LoadReport report;
    LevelData::CheckLoaded(l, report, "pack 1 level 1", &shipped);
    EXPECT_EQ(l.enemies, "a:1,b:3");
    EXPECT_EQ(l.baseLevel, 3);
    EXPECT_EQ(l.reward, 80.0f) << "the shipped level's, not 0";
    EXPECT_EQ(l.target, 4.0f) << "a goal of 0 or below would be met at the start";
    EXPECT_EQ(report.size(), 5u);
    // Without a shipped record to take from, the range's end.
    LevelData alone(0, 1, Mission::Kills, -2, -50, "a:1", 10);
    // The same report is passed again and gains further lines, so its size can be checked only
    // before this call.
    LevelData::CheckLoaded(alone, report, "pack 1 level 1");
    EXPECT_EQ(alone.reward, 1.0f);
    EXPECT_EQ(alone.target, 1.0f);
}

// Numbers that make no sense take the shipped level's, with a line each;
// sane tuning passes untouched.
TEST(DataRecords, TheLoaderRangeChecksALevelsNumbers) {
    // The two steps are plain function pointers; the lambdas convert to them because they capture
    // nothing.
    struct Case {
        const char* name;
        void (*change)(LevelData&);
        void (*check)(const LevelData&);
        const char* line;  ///< "" when the level passes as it is
    };
    // Most rows spoil one number. The reward of 3e12 appears in its line as 3000000053248, the
    // nearest value a float can hold. A target of 0 is refused for a Place race but passes for
    // Demolisher, so the mission decides whether the target is checked at all.
    const Case cases[] = {
        {"difficulty -7", [](auto& l) { l.difficulty = -7; }, [](const auto& l) { EXPECT_EQ(l.difficulty, 2); },
         "difficulty -7 is outside 0..3; the shipped 2 is used"},
        {"difficulty 4", [](auto& l) { l.difficulty = 4; }, [](const auto& l) { EXPECT_EQ(l.difficulty, 2); },
         "difficulty 4 is outside 0..3; the shipped 2 is used"},
        {"rival spacing INT_MIN", [](auto& l) { l.enemies_delta = static_cast<float>(INT_MIN); },
         [](const auto& l) { EXPECT_EQ(l.enemies_delta, 9.0f); }, "enemies_delta -2147483648 is outside 0..100"},
        {"rival spacing not a number", [](auto& l) { l.enemies_delta = std::nanf(""); },
         [](const auto& l) { EXPECT_EQ(l.enemies_delta, 9.0f); }, "enemies_delta NaN is outside 0..100"},
        {"rival spacing past the track", [](auto& l) { l.enemies_delta = 1e9f; },
         [](const auto& l) { EXPECT_EQ(l.enemies_delta, 9.0f); }, "is outside 0..100; the shipped 9 is used"},
        {"an endless target", [](auto& l) { l.target = INFINITY; },
         [](const auto& l) { EXPECT_EQ(l.target, 30.0f); }, "target INF is outside 1..10000; the shipped 30 is used"},
        {"a target met at the start", [](auto& l) { l.target = 0; },
         [](const auto& l) { EXPECT_EQ(l.target, 30.0f); }, "target 0 is outside 1..10000"},
        {"a reward no purse holds", [](auto& l) { l.reward = 3e12f; },
         [](const auto& l) { EXPECT_EQ(l.reward, 150.0f); }, "reward 3000000053248 is outside 1..25000; the shipped 150"},
        {"a reward of nothing", [](auto& l) { l.reward = 0; },
         [](const auto& l) { EXPECT_EQ(l.reward, 150.0f); }, "reward 0 is outside 1..25000"},
        {"a base level no scene has", [](auto& l) { l.baseLevel = 100000; },
         [](const auto& l) { EXPECT_EQ(l.baseLevel, 5); }, "baseLevel 100000 is outside 1..99; the shipped 5 is used"},
        {"a place mission for place 0", [](auto& l) { l.mission = Mission::Place; l.target = 0; },
         [](const auto& l) { EXPECT_EQ(l.target, 30.0f); }, "target 0 is outside 1..10000"},
        {"sane tuning: hard, wide spacing, a long time limit",
         [](auto& l) { l.difficulty = 3; l.enemies_delta = 60; l.mission = Mission::Time; l.target = 600; l.reward = 5000; },
         [](const auto& l) {
             EXPECT_EQ(l.difficulty, 3);
             EXPECT_EQ(l.enemies_delta, 60.0f);
             EXPECT_EQ(l.target, 600.0f);
         },
         ""},
        {"sane tuning: no spacing, difficulty 0, base level 39",
         [](auto& l) { l.difficulty = 0; l.enemies_delta = 0; l.baseLevel = 39; },
         [](const auto& l) { EXPECT_EQ(l.baseLevel, 39); }, ""},
        {"sane tuning: a demolition race reads no target",
         [](auto& l) { l.mission = Mission::Demolisher; l.target = 0; },
         [](const auto& l) { EXPECT_EQ(l.target, 0.0f); }, ""},
    };
    // Each number here differs from the one in the level built inside the loop (5 against 2, 2
    // against 1, 30 against 20, 150 against 100, 9 against 12). A mended field that shows the
    // shipped value can therefore not be one that was left alone.
    const LevelData shipped(5, 2, Mission::Coins, 30, 150, "a:1", 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData l(2, 1, Mission::Coins, 20, 100, "a:1,b:2", 12);
        c.change(l);
        LoadReport report;
        LevelData::CheckLoaded(l, report, "pack 2 level 3", &shipped);
        c.check(l);
        if (*c.line) {
            // Exactly one line also shows that the untouched numbers passed; the ASSERT keeps
            // report[0] from being read when there is none.
            ASSERT_EQ(report.size(), 1u);
            // The label handed to CheckLoaded opens the line, so a reader of the log can find the
            // level.
            EXPECT_EQ(report[0].rfind("pack 2 level 3: ", 0), 0u) << report[0];
            EXPECT_NE(report[0].find(c.line), std::string::npos) << report[0];
        } else {
            EXPECT_TRUE(report.empty()) << report[0];
        }
    }
}

TEST(DataRecords, LevelsOutsideTheTableAreNotThere) {
    GameData g;
    g.packs.resize(1);
    g.packs[0].levels.resize(12);
    LogCapture log;
    // With one pack of 12 levels, these are one step below and one step past each index, and both
    // negative. Each miss gives null and one error line, hence the count of 5 below; the valid
    // lookup of level 12 in between must add none.
    for (auto [pack, level] : {std::pair{0, 1}, {1, 0}, {1, 13}, {2, 1}, {-1, -1}}) EXPECT_EQ(g.Find(pack, level), nullptr);
    EXPECT_NE(g.Find(1, 12), nullptr);
    EXPECT_EQ(log.Count("error: LevelData has no level"), 5);
}

TEST(DataRecords, AShortUpgradeTableIsFilledSoEveryLevelHasAValue) {
    LoadReport report;
    // The xsi namespace is declared on the root because the second rocket uses xsi:nil to mark an
    // empty slot.
    auto car = ParseLogged<CarData>(R"(<CarData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
        <Health><float>10</float><float>20</float><float>30</float><float>40</float></Health>
        <Rockets><Rocket><spriteName>r1</spriteName><number>1</number><dmg>5</dmg></Rocket><Rocket xsi:nil="true"/></Rockets>
        <Ram/></CarData>)", report);
    ASSERT_TRUE(car);
    // Four entries grow to six by repeating the last one, so 40 also serves the two highest
    // levels.
    EXPECT_EQ(car->Health, (std::vector<float>{10, 20, 30, 40, 40, 40}));
    // An empty Ram element has no last entry to repeat and is filled with zeros up to four.
    EXPECT_EQ(car->Ram, (std::vector<float>{0, 0, 0, 0}));
    ASSERT_EQ(car->Rockets.size(), 6u);
    // The empty second slot and the four absent ones all take the first rocket, so no slot is left
    // without a launcher.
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
    // Levels count from 1, and 0 or less means not upgraded: it gives the fallback, here 5. Level
    // 1 reads table[0] and level 3 reads table[2], while 4 and 99 stay on the last entry, 30.
    for (auto c : {Case{-1, 5}, Case{0, 5}, Case{1, 10}, Case{3, 30}, Case{4, 30}, Case{99, 30}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(CarData::ValueAt(table, c.level, 5), c.value);
    }
    // With no entry at all there is no last one to stay on, so the fallback serves every level.
    EXPECT_EQ(CarData::ValueAt({}, 3, 5), 5.0f);
    // The two lines belong to levels 4 and 99; the lookup in the empty table does not add one with
    // this text.
    EXPECT_EQ(log.Count("past the car's table"), 2);
    CarData car;
    car.Rockets = {CarData::Rocket{"a", 1, 1}, CarData::Rocket{"b", 2, 2}};
    // RocketAt counts in the same way: level 0 has no launcher, level 2 is the second entry, and
    // level 7 stays on the last.
    EXPECT_FALSE(car.RocketAt(0));
    EXPECT_EQ(car.RocketAt(2)->spriteName, "b");
    EXPECT_EQ(car.RocketAt(7)->spriteName, "b");
}

TEST(DataRecords, ShopPricesKeepTheFilesLengthsAndAreNeverNegative) {
    LoadReport report;
    const ShopData shipped = Config::LoadRelease<ShopData>("ShopPricesCar0");
    auto shop = Config::Parse<ShopData>(
        "<ShopData><CarPrice>-5</CarPrice><Armor><int>0</int><int>100</int><int>-3</int></Armor>"
        "<Engine><int>0</int><int>200</int><int>400</int><int>600</int></Engine>"
        "<Decals><int>50</int><int>60</int></Decals><Ram1><int>70</int></Ram1></ShopData>",
        report, &shipped);
    ASSERT_TRUE(shop);
    // Only the negative entry is replaced, by the shipped price at the same index. The 0 in front
    // stays, and the list is not stretched to the shipped length.
    EXPECT_EQ(shop->Armor, (std::vector<int>{0, 100, shipped.Armor[2]}));
    EXPECT_EQ(shop->Engine, (std::vector<int>{0, 200, 400, 600})) << "no level 4 or 5 the file does not price";
    EXPECT_EQ(shop->Decals, (std::vector<int>{50, 60}));
    EXPECT_EQ(shop->Ram1, (std::vector<int>{70}));
    EXPECT_EQ(shop->Ram2.size(), 4u) << "what is not sold is still brought up to its length";
    EXPECT_EQ(shop->CarPrice, shipped.CarPrice);
    // Unlike ValueAt, PriceAt uses the level as the index itself: level 1 reads Armor[1], which is
    // 100. Past the end it gives no price instead of repeating the last one, because a repeated
    // price would offer a level the file does not sell.
    EXPECT_EQ(ShopData::PriceAt(shop->Armor, 3), std::nullopt);
    EXPECT_EQ(ShopData::PriceAt(shop->Armor, 1), 100);
    EXPECT_EQ(ShopData::PriceAt(shop->Armor, -1), std::nullopt);
}

TEST(DataRecords, APriceFileWithoutAFamilySellsNothingOfItAndSaysSoOnce) {
    // Once a run: as if no file of this car had been read yet.
    ShopData::ForgetReportsForTests();
    const char* text = "<ShopData><CarName>GAPS</CarName><Armor><int>0</int><int>100</int></Armor><Engine/>"
                       "<Decals/></ShopData>";
    // Two separate reports tell the lines of the first reading from those of the second.
    LoadReport first, again;
    auto shop = ParseLogged<ShopData>(text, first);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->Armor, (std::vector<int>{0, 100}));
    // Engine and Decals stand in the text as empty elements and the other five are missing from
    // it; both must come out as an empty list.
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
    // A record built in code, with no file read, starts out with an empty price list as well.
    EXPECT_TRUE(ShopData{}.Engine.empty()) << "a missing file sells nothing either";
}

// Every number of a car's files is held to what a car can be built and raced
// with: a value past its range takes the nearer end, with a line naming the
// field, what the file said and what is used; shipped and sane values pass.
TEST(DataRecords, ACarsNumbersAreHeldToWhatACarCanUse) {
    struct Case {
        const char* name;
        const char* file;
        const char* line;  ///< "" when nothing is mended
        // Picks the one field a row is about, so that a single loop can check fields of different
        // parts of the record.
        float (*read)(const CarsValues::StartData&);
        float used;
    };
    const Case cases[] = {
        {"a million rockets, each made when the car is built",
         "<_rockets><MaxValue>1000000</MaxValue></_rockets>", "_rockets/MaxValue 1000000 is outside 0..500; 500 is used",
         [](const auto& d) { return d._rockets.MaxValue; }, 500},
        {"a spring far stiffer than the physics step",
         "<_suspansion><Frequency>1e24</Frequency></_suspansion>",
         "_suspansion/Frequency 1e+24 is outside 0.1..30; 30 is used",
         [](const auto& d) { return d._suspansion.Frequency; }, 30},
        {"a body of no mass", "<_suspansion><BodyMass>0</BodyMass></_suspansion>",
         "_suspansion/BodyMass 0 is outside 0.1..100; 0.1 is used", [](const auto& d) { return d._suspansion.BodyMass; },
         0.1f},
        {"damage that is not a number", "<_rockets><_Rocket><dmg>NaN</dmg></_Rocket></_rockets>",
         "_rockets/_Rocket/dmg NaN is outside 0..100000; 0 is used", [](const auto& d) { return d._rockets._Rocket.dmg; },
         0},
        {"a turbo that never refills", "<_turbo><RestoreTime>0</RestoreTime></_turbo>",
         "_turbo/RestoreTime 0 is outside 0.1..3600; 0.1 is used", [](const auto& d) { return d._turbo.RestoreTime; },
         0.1f},
        {"sane tuning: twice the shipped rockets", "<_rockets><MaxValue>50</MaxValue></_rockets>", "",
         [](const auto& d) { return d._rockets.MaxValue; }, 50},
    };
    // Around each case, the values of a shipped car.
    const std::string sane = "<_health><BaseValue>100</BaseValue></_health><_turbo><RestoreTime>14</RestoreTime></_turbo>"
                             "<_suspansion><BodyMass>4</BodyMass><WheelMass>0.6</WheelMass><SpringMass>0.3</SpringMass>"
                             "<Frequency>6.5</Frequency></_suspansion>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadReport report;
        // The row's element follows the sane ones, so a part such as _suspansion can appear twice.
        // The later one must change only the fields it names: if it replaced the whole part, the
        // masses given earlier would fall to 0 and bring lines of their own, and the count of 1
        // below would fail.
        auto start = ParseLogged<CarsValues::StartData>("<StartData>" + sane + c.file + "</StartData>", report);
        ASSERT_TRUE(start);
        EXPECT_EQ(c.read(*start), c.used);
        if (*c.line) {
            ASSERT_EQ(report.size(), 1u) << report.front();
            // The whole line is compared here, unlike the level checks above: Parse puts no label
            // in front of the field's path.
            EXPECT_EQ(report[0], c.line);
        } else {
            EXPECT_TRUE(report.empty()) << report.front();
        }
    }
    // The upgrade tables, entry by entry, within the same ranges.
    LoadReport report;
    // Each table holds one bad number among good ones, or, for the rockets, a single entry where
    // six are needed.
    auto table = ParseLogged<CarData>(
        "<CarData><Suspansion><float>7</float><float>1e24</float><float>6</float><float>5</float><float>4</float>"
        "<float>3</float></Suspansion><Rockets><Rocket><spriteName>r</spriteName><number>100000</number><dmg>50</dmg>"
        "</Rocket></Rockets><Health><float>-5</float><float>100</float><float>100</float><float>100</float>"
        "<float>100</float><float>100</float></Health></CarData>",
        report);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Suspansion[1], 30.0f);
    // The count of 100000 is brought down to 20, and the five slots filled from this rocket must
    // carry the mended number, not the one in the file.
    EXPECT_EQ(table->Rockets[0]->number, 20.0f);
    EXPECT_EQ(table->Rockets[5]->number, 20.0f) << "the slots filled from it too";
    EXPECT_EQ(table->Health[0], 1.0f);
    // The index in a line counts from 0, so Suspansion[1] is the second float of the file. The
    // lines are searched for one by one because the report may hold others, such as one for the
    // short rocket list.
    for (const char* line : {"Suspansion[1] 1e+24 is outside 0.1..30; 30 is used",
                             "Rockets[0]/number 100000 is outside 0..20; 20 is used",
                             "Health[0] -5 is outside 1..10000; 1 is used"})
        EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
}

TEST(DataRecords, StartValuesWithoutRamDamageTakeOne) {
    LoadReport report;
    // The text gives no ram damage and no suspension. The first takes its default of 1, while the
    // absent masses are read as 0, which is below their range, so the report cannot be empty.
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
