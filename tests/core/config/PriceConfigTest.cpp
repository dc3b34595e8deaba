// The price tuning record: loaded once, the designer's numbers kept as
// written, numbers the game cannot use taking the shipped ones, and the
// built-in copy without the asset.
#include "core/config/Config.h"
#include "core/config/PriceConfig.h"
#include "core/xml/XML.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using testing_support::DataSandbox;

/// The shipped file with some of its elements holding other values.
std::string Shipped(std::vector<std::pair<std::string, std::string>> values) {
    // Each pair replaces the content of every element with that name: {"day3", "-5"} turns
    // <day3>150</day3> into <day3>-5</day3>. The pattern stops at the next tag, so only elements
    // holding plain text match, and a name that is not found changes nothing without a word. Names
    // go into the pattern unescaped, and a $ in a value would be read as a replacement code.
    std::string text(*Config::BuiltInText(PriceConfig::kAssetName));
    for (const auto& [name, value] : values)
        text = std::regex_replace(text, std::regex("<" + name + ">[^<]*</" + name + ">"),
                                  "<" + name + ">" + value + "</" + name + ">");
    return text;
}
using testing_support::LogCapture;

TEST(PriceConfig, AMissingAssetIsAnErrorAndTheRecordIsTheBuiltInCopy) {
    DataSandbox box;
    LogCapture log;
    const PriceConfig& c = PriceConfig::instance();
    EXPECT_TRUE(log.Has("error: data file \"PriceConfigSettings\" is missing; the game's built-in copy is used"))
        << log.All();
    // Comparing the whole serialized record covers every field that is written, not only the few a
    // test would name.
    EXPECT_EQ(XML::Serialize(c), std::string(*Config::BuiltInText(PriceConfig::kAssetName)));
    EXPECT_EQ(c.dailyBonus.day1, 50) << "the first day's bonus as shipped, not 0";
}

TEST(PriceConfig, TheDesignersFuelNumbersAreKeptNegativeOnesTakeTheShippedOnes) {
    // The first three are written into the file as text, the next three are what the record must
    // hold. Zero is allowed for all of them, and each number is checked by itself: 30 a race with
    // a tank of 20 is kept.
    struct Case {
        const char* eachStart;
        const char* restoreTime;
        const char* maxValue;
        int expectedEachStart, expectedRestoreTime, expectedMaxValue;
        bool reported;
    };
    // Shipped: 5 a race, 3 minutes a unit, a tank of 50.
    const Case cases[] = {
        {"2", "7", "20", 2, 7, 20, false},
        {"0", "7", "20", 0, 7, 20, false},
        {"30", "7", "20", 30, 7, 20, false},
        {"2", "0", "0", 2, 0, 0, false},
        {"-2", "-4", "-1", 5, 3, 50, true},
        // A year of minutes at most for one unit, far more fuel than a race takes.
        {"2000000000", "2000000000", "2000000000", 5, 3, 50, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.eachStart) + " " + c.restoreTime + " " + c.maxValue);
        // Every case needs a fresh sandbox, because instance() keeps the record it loaded first
        // and would otherwise give the first case's numbers to all the others.
        DataSandbox box;
        LogCapture log;
        box.Write("PriceConfigSettings.xml",
                  Shipped({{"eachStart", c.eachStart}, {"restoreTime", c.restoreTime}, {"maxValue", c.maxValue}}));
        const auto& e = PriceConfig::instance().energy;
        EXPECT_EQ(e.eachStart, c.expectedEachStart);
        EXPECT_EQ(e.restoreTime, c.expectedRestoreTime);
        EXPECT_EQ(e.maxValue, c.expectedMaxValue);
        EXPECT_EQ(log.Has("energy/eachStart " + std::string(c.eachStart) + " is outside"), c.reported) << log.All();
        // Three bad numbers in one file still make one log line, so this counts lines and not
        // problems.
        EXPECT_EQ(log.Count("PriceConfigSettings"), c.reported ? 1 : 0) << "one line for the file: " << log.All();
    }
}

TEST(PriceConfig, ANegativeOrZeroPriceOrAmountTakesTheShippedOne) {
    DataSandbox box;
    LogCapture log;
    // Prices start at 1, so 0 is refused here although the fuel numbers of the test above may be
    // 0.
    box.Write("PriceConfigSettings.xml", Shipped({{"fuelPack1Price", "-10"}, {"fuelPack2Price", "0"}, {"day3", "-5"}}));
    const auto& c = PriceConfig::instance();
    EXPECT_EQ(c.energy.fuelPack1Price, 150) << "a negative price would pay the player";
    EXPECT_EQ(c.energy.fuelPack2Price, 350) << "a price of 0 gives the fuel away";
    EXPECT_EQ(c.dailyBonus.day3, 150);
    EXPECT_TRUE(log.Has("energy/fuelPack1Price -10 is outside 1..1000000; the shipped 150 is used")) << log.All();
}

TEST(PriceConfig, LoadedOnceAndKept) {
    DataSandbox box;
    box.Write("PriceConfigSettings.xml", "<PriceConfig><facebook><FirstLoginReward>300</FirstLoginReward></facebook></PriceConfig>");
    const PriceConfig* first = &PriceConfig::instance();
    // The file now says 1, so a second read would show up as a changed reward below.
    box.Write("PriceConfigSettings.xml", "<PriceConfig><facebook><FirstLoginReward>1</FirstLoginReward></facebook></PriceConfig>");
    EXPECT_EQ(&PriceConfig::instance(), first);
    EXPECT_EQ(PriceConfig::instance().facebook.FirstLoginReward, 300) << "the asset is read once";
}

}  // namespace
