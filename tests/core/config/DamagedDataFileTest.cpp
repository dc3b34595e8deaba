// A damaged data file gives what the shipped one would: the game builds its
// shipped data in, and a value that cannot be read or used takes the value
// of the same field there; a cached copy that fails its checks is refused
// whole.
#include "core/config/BuiltInData.h"
#include "core/config/Config.h"
#include "core/config/PriceConfig.h"
#include "core/data/CarData.h"
#include "core/data/CarsValues.h"
#include "core/data/GameData.h"
#include "core/data/ShopData.h"
#include "menus/rewards/challenges/ChallengesConfig.h"
#include "menus/rewards/fortune/FortuneSettings.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/DamagedText.h"
#include "tests/support/DataSandbox.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

namespace {

using namespace SerializableClasses;
using testing_support::DataSandbox;
using testing_support::LogCapture;

std::string Shipped(const std::string& name) {
    return testing_support::ReadFile(std::filesystem::path(GRUMBOLD_DATA) / (name + ".xml"));
}

using testing_support::Damage;
using testing_support::EveryNumber;
using testing_support::kHuge;
using testing_support::kNegated;
using testing_support::kNotANumber;
using testing_support::kWord;
using testing_support::kZero;

TEST(BuiltInData, IsTheShippedDataFolderByteForByte) {
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(GRUMBOLD_DATA)) {
        if (e.path().extension() != ".xml") continue;
        SCOPED_TRACE(e.path().filename().string());
        const auto text = Config::BuiltInText(e.path().stem().string());
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, testing_support::ReadFile(e.path()));
        ++files;
    }
    EXPECT_GT(files, 20);
    EXPECT_FALSE(Config::BuiltInText("NoSuchFile"));
    EXPECT_FALSE(Config::BuiltInText("lang/en")) << "only the data folder's own files";
}

// Each record of the economy and the cars, with each way a number can be
// damaged: the load gives the shipped record exactly, in one log line.
template <class T>
void ExpectLoadsAsShipped(const std::string& name, const std::vector<const Damage*>& damages) {
    const T* shipped = Config::BuiltInRecord<T>(name);
    ASSERT_TRUE(shipped) << name;
    for (const Damage* damage : damages) {
        SCOPED_TRACE(name + ", every number " + damage->name);
        DataSandbox box;
        const std::string damaged = EveryNumber(Shipped(name), damage->of);
        ASSERT_NE(damaged, Shipped(name));
        box.Write(name + ".xml", damaged);
        LogCapture log;
        const T loaded = Config::LoadRelease<T>(name);
        EXPECT_TRUE(loaded == *shipped) << XML::Serialize(loaded);
        EXPECT_EQ(log.Count("data file \"" + name + "\""), 1) << log.All();
    }
}

TEST(DamagedDataFile, EveryNumberThatCannotBeUsedTakesTheShippedValue) {
    const std::vector<const Damage*> all = {&kHuge, &kNegated, &kNotANumber, &kWord};
    for (int car = 0; car < 5; ++car) ExpectLoadsAsShipped<ShopData>("ShopPricesCar" + std::to_string(car), all);
    ExpectLoadsAsShipped<GameData>("LevelData", all);
    ExpectLoadsAsShipped<PriceConfig>("PriceConfigSettings", all);
    ExpectLoadsAsShipped<FortuneSettings>("FortuneSettings", all);
    ExpectLoadsAsShipped<ChallengesConfig>("ChallengesConfig", all);
    ExpectLoadsAsShipped<CarData>("CarSettings0", all);
    // A turbo's angle may lean either way: negated, it is still an angle.
    ExpectLoadsAsShipped<CarsValues::StartData>("CarStartValue_0", {&kHuge, &kNotANumber, &kWord});
}

// What the player pays for and is paid is above 0: a zero takes the
// shipped value where the shipped one is not 0 itself.
TEST(DamagedDataFile, AZeroPriceRewardOrGoalTakesTheShippedValue) {
    struct Case {
        const char* file;
        std::function<std::string(const std::string&)> load;  // the values in question, as text
    };
    auto shop = [](const std::string& n) {
        const auto s = Config::LoadRelease<ShopData>(n);
        std::string out = std::to_string(s.CarPrice);
        for (const auto* family : {&s.Armor, &s.Engine, &s.Nitro, &s.Wheels, &s.Absorbers, &s.Weapons})
            for (std::size_t i = 1; i < family->size(); ++i) out += " " + std::to_string((*family)[i]);
        for (int p : s.Decals) out += " " + std::to_string(p);
        for (int p : s.Ram1) out += " " + std::to_string(p);
        return out;
    };
    auto levels = [](const std::string& n) {
        std::string out;
        for (const auto& pack : Config::LoadRelease<GameData>(n).packs)
            for (const auto& l : pack.levels)
                out += std::to_string(l.reward) + (l.mission == LevelData::Mission::Demolisher
                                                       ? std::string()
                                                       : "/" + std::to_string(l.target)) + " ";
        return out;
    };
    auto prices = [](const std::string& n) {
        const auto c = Config::LoadRelease<PriceConfig>(n);
        const auto& e = c.energy;
        const auto& d = c.dailyBonus;
        return std::to_string(e.fuelPack1) + " " + std::to_string(e.fuelPack1Price) + " " +
               std::to_string(e.fuelPack4Price) + " " + std::to_string(d.day1) + " " + std::to_string(d.day5) + " " +
               std::to_string(c.facebook.FirstLoginReward) + " " + std::to_string(c.timers.freeFortune) + " " +
               std::to_string(c.timers.resultBonusPercents);
    };
    auto wheel = [](const std::string& n) { return std::to_string(Config::LoadRelease<FortuneSettings>(n).pTicketPrice); };
    auto challenges = [](const std::string& n) {
        const auto c = Config::LoadRelease<ChallengesConfig>(n);
        return std::to_string(c.Kilcist.SaltoColl) + " " + std::to_string(c.Kilcist.CoinsColl) + " " +
               std::to_string(c.Kilcist.CubkiColl) + " " + std::to_string(c.Kilcist.KilsColl) + " " +
               std::to_string(c.reward.Coins) + " " + std::to_string(c.reward.Spins) + " " +
               std::to_string(c.reward.CoinsM);
    };
    const Case cases[] = {
        {"ShopPricesCar0", shop}, {"ShopPricesCar4", shop}, {"LevelData", levels},
        {"PriceConfigSettings", prices}, {"FortuneSettings", wheel}, {"ChallengesConfig", challenges},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string asShipped;
        {
            DataSandbox box(true);
            asShipped = c.load(c.file);
        }
        DataSandbox box(true);
        box.Write(std::string(c.file) + ".xml", EveryNumber(Shipped(c.file), kZero.of));
        LogCapture log;
        EXPECT_EQ(c.load(c.file), asShipped);
    }
}

TEST(DamagedDataFile, AMissingOrCutShortFileIsTheBuiltInCopyWithOneLine) {
    const auto* shipped = Config::BuiltInRecord<PriceConfig>("PriceConfigSettings");
    ASSERT_TRUE(shipped);
    const std::string text = Shipped("PriceConfigSettings");
    for (const char* how : {"missing", "cut short"}) {
        SCOPED_TRACE(how);
        DataSandbox box;
        if (std::string(how) == "cut short") box.Write("PriceConfigSettings.xml", text.substr(0, text.size() / 2));
        LogCapture log;
        EXPECT_TRUE(PriceConfig::instance() == *shipped);
        EXPECT_GT(PriceConfig::instance().dailyBonus.day1, 0);
        EXPECT_EQ(log.Count("data file \"PriceConfigSettings\""), 1) << log.All();
        EXPECT_TRUE(log.Has("; the game's built-in copy is used")) << log.All();
    }
}

// A cached copy is what a server sent: taken whole, or, when a value of it
// fails its checks, refused whole for the shipped file.
TEST(DamagedDataFile, ACachedCopyThatFailsItsChecksIsRefusedWhole) {
    const std::string levels = Shipped("LevelData");
    const std::string shop = Shipped("ShopPricesCar0");
    // The copy differs from the shipped file in its first level's base level
    // (and in the damage), so that whose values were used shows.
    auto copy = [&](const std::string& damage) {
        std::string text = levels;
        text.replace(text.find("<baseLevel>1</baseLevel>"), 24, "<baseLevel>7</baseLevel>");
        if (!damage.empty()) text.replace(text.find("<reward>65</reward>"), 19, damage);
        return text;
    };
    struct Case {
        const char* name;
        std::string levelCopy;
        int baseLevel;
        bool refused;
    };
    const Case cases[] = {
        {"a sound copy is taken", copy(""), 7, false},
        {"a reward of 0", copy("<reward>0</reward>"), 1, true},
        {"a negative reward", copy("<reward>-65</reward>"), 1, true},
        {"a reward no level pays", copy("<reward>100000000</reward>"), 1, true},
        {"a reward that cannot be read", copy("<reward>lots</reward>"), 1, true},
        {"a pack short", levels.substr(0, levels.find("<PackData>", levels.find("<PackData>") + 1)) +
                             "</packs></GameData>", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSandbox box(true);
        box.Write("ConfigSettings.xml", "<ConfigSettings><useCache>true</useCache></ConfigSettings>");
        box.WriteAppData("LevelData.xml", c.levelCopy);
        LogCapture log;
        const auto data = Config::Load<GameData>("LevelData");
        ASSERT_EQ(data.packs.size(), 5u);
        EXPECT_EQ(data.packs[0].levels[0].baseLevel, c.baseLevel);
        EXPECT_EQ(data.packs[0].levels[1].reward, 65) << "the shipped file's, never the copy's mended value";
        EXPECT_EQ(log.Count("cached copy LevelData.xml is refused whole"), c.refused ? 1 : 0) << log.All();
        EXPECT_EQ(log.lines.size(), c.refused ? 1u : 0u) << log.All();
    }
    // A price list alike: an engine level given away is no price list.
    DataSandbox box(true);
    box.Write("ConfigSettings.xml", "<ConfigSettings><useCache>true</useCache></ConfigSettings>");
    std::string prices = shop;
    prices.replace(prices.find("<int>120</int>"), 14, "<int>0</int>");
    prices.replace(prices.find("<CarPrice>1000</CarPrice>"), 25, "<CarPrice>1</CarPrice>");
    box.WriteAppData("ShopPricesCar0.xml", prices);
    LogCapture log;
    const auto loaded = Config::Load<ShopData>("ShopPricesCar0");
    EXPECT_EQ(loaded.CarPrice, 1000);
    EXPECT_EQ(loaded.Engine[1], 120);
    EXPECT_EQ(log.Count("cached copy ShopPricesCar0.xml is refused whole"), 1) << log.All();
}

// An empty rocket slot is the shipped car's slot, not a launcher made up
// beside the data (car 4's first launcher hits harder than that one).
TEST(DamagedDataFile, AnEmptyRocketSlotIsTheShippedCarsSlot) {
    std::string text = Shipped("CarSettings4");
    const auto first = text.find("<Rocket>");
    text.replace(first, text.find("</Rocket>") + 9 - first, "<Rocket xsi:nil=\"true\"/>");
    DataSandbox box(true);
    box.Write("CarSettings4.xml", text);
    LogCapture log;
    const auto car = Config::LoadRelease<CarData>("CarSettings4");
    ASSERT_TRUE(car.Rockets[0]);
    EXPECT_EQ(*car.Rockets[0], *Config::BuiltInRecord<CarData>("CarSettings4")->Rockets[0]);
    EXPECT_EQ(car.Rockets[0]->dmg, 65);
    EXPECT_TRUE(log.Has("Rockets slot 0 is empty; it takes the shipped slot")) << log.All();
}

// A car is built with some health at every armour level and rams that do no
// harm to their own car, whatever its files say.
TEST(DamagedDataFile, ACarsHealthStaysAbove0AndItsRamTableAt0OrMore) {
    struct Case {
        const char* name;
        const char* health;  // every health value of the start values and the upgrade table
        const char* ram;     // every entry of the ram table
    };
    const Case cases[] = {
        {"zero", "0", "0"},
        {"negative", "-40", "-0.5"},
        {"not a number", "nan", "nan"},
        {"past any float", "1e99", "1e99"},
        {"words", "strong", "hard"},
    };
    auto replaceAll = [](std::string text, const std::string& element, const std::string& value) {
        const std::regex inner("(<" + element + ">)[\\s\\S]*?(</" + element + ">)");
        std::string out;
        auto at = text.cbegin();
        for (std::sregex_iterator m(text.begin(), text.end(), inner), end; m != end; ++m) {
            out.append(at, text.cbegin() + m->position(0));
            out += EveryNumber(m->str(), [&](const std::string&) { return value; });
            at = text.cbegin() + m->position(0) + m->length(0);
        }
        return out.append(at, text.cend());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool withBuiltIn : {true, false}) {
            SCOPED_TRACE(withBuiltIn ? "as loaded" : "checked without a shipped record");
            const std::string start = replaceAll(Shipped("CarStartValue_0"), "_health", c.health);
            const std::string table = replaceAll(replaceAll(Shipped("CarSettings0"), "Health", c.health), "Ram", c.ram);
            LoadReport report;
            const auto* shippedStart = withBuiltIn ? Config::BuiltInRecord<CarsValues::StartData>("CarStartValue_0") : nullptr;
            const auto* shippedTable = withBuiltIn ? Config::BuiltInRecord<CarData>("CarSettings0") : nullptr;
            const auto s = Config::Parse<CarsValues::StartData>(start, report, shippedStart);
            const auto t = Config::Parse<CarData>(table, report, shippedTable);
            ASSERT_TRUE(s && t);
            EXPECT_GT(s->_health.BaseValue, 0);
            ASSERT_EQ(t->Health.size(), CarData::kLevels);
            for (float h : t->Health) EXPECT_GT(h, 0);
            ASSERT_EQ(t->Ram.size(), CarData::kRams);
            for (float r : t->Ram) EXPECT_GE(r, 0);
            EXPECT_FALSE(report.empty());
        }
    }
}

}  // namespace
