// The price tuning record: loaded once, and usable even when the asset is
// missing or gives numbers that would make races free or divide by zero.
#include "core/config/PriceConfig.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

using testing_support::DataSandbox;
using testing_support::LogCapture;

TEST(PriceConfig, AMissingAssetIsAnErrorAndTheFuelRuleStillWorks) {
    DataSandbox box;
    LogCapture log;
    const PriceConfig& c = PriceConfig::instance();
    EXPECT_TRUE(log.Has("error: data file \"PriceConfigSettings\" is missing")) << log.All();
    EXPECT_EQ(c.timers.resultBonusPercents, 20);
    EXPECT_EQ(c.energy.eachStart, PriceConfig::kFallbackEachStart);
    EXPECT_EQ(c.energy.restoreTime, PriceConfig::kFallbackRestoreTime);
    EXPECT_EQ(c.energy.maxValue, PriceConfig::kFallbackMaxValue);
    EXPECT_EQ(c.dailyBonus.day1, 0);
    EXPECT_EQ(c.facebook.FirstLoginReward, 0);
    EXPECT_EQ(c.timers.resultBonusSeconds, 0);
}

TEST(PriceConfig, UnusableFuelNumbersGetFallbacks) {
    struct Case {
        const char* energy;
        int eachStart, restoreTime, maxValue;
    };
    const Case cases[] = {
        {"<eachStart>2</eachStart><restoreTime>7</restoreTime><maxValue>20</maxValue>", 2, 7, 20},
        {"<eachStart>0</eachStart><restoreTime>7</restoreTime><maxValue>20</maxValue>", 5, 7, 20},
        {"<eachStart>2</eachStart><restoreTime>0</restoreTime><maxValue>20</maxValue>", 2, 3, 20},
        {"<eachStart>2</eachStart><restoreTime>-4</restoreTime><maxValue>0</maxValue>", 2, 3, 50},
        {"<eachStart>30</eachStart><restoreTime>7</restoreTime><maxValue>20</maxValue>", 30, 7, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        DataSandbox box;
        LogCapture log;
        box.Write("PriceConfigSettings.xml", std::string("<PriceConfig><energy>") + c.energy +
                                                 "<fuelPack1Price>-10</fuelPack1Price></energy></PriceConfig>");
        const auto& e = PriceConfig::instance().energy;
        EXPECT_EQ(e.eachStart, c.eachStart);
        EXPECT_EQ(e.restoreTime, c.restoreTime);
        EXPECT_EQ(e.maxValue, c.maxValue);
        EXPECT_EQ(e.fuelPack1Price, 0) << "a negative price would pay the player";
        EXPECT_EQ(PriceConfig::instance().timers.resultBonusPercents, 20) << "an element left out keeps its default";
    }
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
