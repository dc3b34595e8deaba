// The price tuning record: loaded once, the designer's numbers kept as
// written, negative amounts read as 0, numbers past what the game can use
// held to it, and the defaults without the asset.
#include "core/config/PriceConfig.h"
#include "core/xml/XML.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

using testing_support::DataSandbox;
using testing_support::LogCapture;

TEST(PriceConfig, AMissingAssetIsAnErrorAndTheRecordTakesItsDefaults) {
    DataSandbox box;
    LogCapture log;
    const PriceConfig& c = PriceConfig::instance();
    EXPECT_TRUE(log.Has("error: data file \"PriceConfigSettings\" is missing")) << log.All();
    EXPECT_EQ(c.timers.resultBonusPercents, 20);
    PriceConfig zeros;
    zeros.timers.resultBonusPercents = c.timers.resultBonusPercents;
    EXPECT_EQ(XML::Serialize(c), XML::Serialize(zeros)) << "every other number is 0";
}

TEST(PriceConfig, TheDesignersFuelNumbersAreKeptNegativeOnesReadAsZero) {
    struct Case {
        const char* energy;
        int eachStart, restoreTime, maxValue;
        bool reported;
    };
    const Case cases[] = {
        {"<eachStart>2</eachStart><restoreTime>7</restoreTime><maxValue>20</maxValue>", 2, 7, 20, false},
        {"<eachStart>0</eachStart><restoreTime>7</restoreTime><maxValue>20</maxValue>", 0, 7, 20, false},
        {"<eachStart>30</eachStart><restoreTime>7</restoreTime><maxValue>20</maxValue>", 30, 7, 20, false},
        {"<eachStart>2</eachStart><restoreTime>0</restoreTime><maxValue>0</maxValue>", 2, 0, 0, false},
        {"<eachStart>-2</eachStart><restoreTime>-4</restoreTime><maxValue>-1</maxValue>", 0, 0, 0, true},
        // A year of minutes at most for one unit, far more fuel than a race takes.
        {"<eachStart>2000000000</eachStart><restoreTime>2000000000</restoreTime><maxValue>2000000000</maxValue>", 100000,
         525600, 100000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        DataSandbox box;
        LogCapture log;
        box.Write("PriceConfigSettings.xml", std::string("<PriceConfig><energy>") + c.energy + "</energy></PriceConfig>");
        const auto& e = PriceConfig::instance().energy;
        EXPECT_EQ(e.eachStart, c.eachStart);
        EXPECT_EQ(e.restoreTime, c.restoreTime);
        EXPECT_EQ(e.maxValue, c.maxValue);
        EXPECT_EQ(log.Has("energy/eachStart " + std::to_string(c.eachStart == 0 ? -2 : 2000000000) + " is outside"),
                  c.reported)
            << log.All();
        EXPECT_LE(log.Count("PriceConfigSettings"), 1) << "one line for the file: " << log.All();
        EXPECT_EQ(PriceConfig::instance().timers.resultBonusPercents, 20) << "an element left out keeps its default";
    }
}

TEST(PriceConfig, ANegativePriceOrAmountReadsAsZero) {
    DataSandbox box;
    LogCapture log;
    box.Write("PriceConfigSettings.xml",
              "<PriceConfig><energy><fuelPack1Price>-10</fuelPack1Price></energy>"
              "<dailyBonus><day3>-5</day3></dailyBonus></PriceConfig>");
    const auto& c = PriceConfig::instance();
    EXPECT_EQ(c.energy.fuelPack1Price, 0) << "a negative price would pay the player";
    EXPECT_EQ(c.dailyBonus.day3, 0);
    EXPECT_TRUE(log.Has("energy/fuelPack1Price -10 is outside 0..10000000; 0 is used")) << log.All();
    EXPECT_TRUE(log.Has("dailyBonus/day3 -5 is outside 0..10000000; 0 is used")) << log.All();
}

TEST(PriceConfig, LoadedOnceAndKept) {
    DataSandbox box;
    box.Write("PriceConfigSettings.xml", "<PriceConfig><facebook><FirstLoginReward>300</FirstLoginReward></facebook></PriceConfig>");
    const PriceConfig* first = &PriceConfig::instance();
    box.Write("PriceConfigSettings.xml", "<PriceConfig><facebook><FirstLoginReward>1</FirstLoginReward></facebook></PriceConfig>");
    EXPECT_EQ(&PriceConfig::instance(), first);
    EXPECT_EQ(PriceConfig::instance().facebook.FirstLoginReward, 300) << "the asset is read once";
}

}  // namespace
