// The wheel's data file: the shipped sectors are usable and fair, and a
// damaged file is mended or replaced with a log line, never leaving a wheel
// that cannot pay.
#include "core/config/Config.h"
#include "menus/rewards/fortune/FortuneSettings.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

using SectorType = FortuneSector::SectorType;

// Weights act as chances here: a sector's share is its weight over the sum of the weights, and the
// worth of a spin adds up share times value in coins. The empty log checked first shows that these
// figures come from the data as read, not from values mended while loading.
TEST(FortuneSettings, TheShippedWheelReadsCleanlyAndPaysAboutItsPrice) {
    testing_support::LogCapture log;
    const auto s = FortuneSettings::Load();
    EXPECT_TRUE(log.lines.empty()) << log.All();
    ASSERT_EQ(s.sectors.size(), 10u);
    EXPECT_EQ(s.sectors[7].sectorType, SectorType::Discount) << "the discount sector a profile with car 3 gets as coins";
    EXPECT_EQ(s.sectors[7].amount, 20);
    // A spin is worth between two thirds of its price and the price, counting
    // a unit of fuel as the 15 coins the smallest fuel pack asks.
    double total = 0, worth = 0;
    // A pass of its own, because even the first sector's share needs the complete sum. The sum is
    // a double, so weight / total keeps its fraction instead of being cut to 0.
    for (const auto& sector : s.sectors) total += sector.weight;
    for (const auto& sector : s.sectors) {
        // A fuel sector of 5 units would count as 5 * 15 = 75 coins. The discount, recognised by
        // its amount of 20, counts as the 1500 coins an owner of car 3 gets in its place; anything
        // else adds 0.
        const double coins = sector.sectorType == SectorType::Coins      ? sector.amount
                             : sector.sectorType == SectorType::Fuel     ? sector.amount * 15.0
                             : sector.amount == 20                       ? 1500
                                                                         : 0;
        worth += sector.weight / total * coins;
    }
    // At the shipped price of 350 the worth has to lie between 233.33 and 350.
    EXPECT_GT(worth, s.pTicketPrice * 2.0 / 3) << worth;
    EXPECT_LT(worth, s.pTicketPrice) << worth;
}

TEST(FortuneSettings, DamagedDataIsMendedWithALogLine) {
    auto sector = [](const char* kind, int amount, int weight) {
        return std::string("<Sector><sectorType>") + kind + "</sectorType><amount>" + std::to_string(amount) +
               "</amount><weight>" + std::to_string(weight) + "</weight></Sector>";
    };
    auto file = [](int price, const std::string& sectors) {
        return "<FortuneSettings><pTicketPrice>" + std::to_string(price) + "</pTicketPrice><sectors>" + sectors +
               "</sectors></FortuneSettings>";
    };
    // Four sound sectors follow the damaged one, so the list is long enough and has weight to draw
    // from; the damaged field is then the one thing left to mend.
    std::string four;
    for (int i = 0; i < 4; ++i) four += sector("Coins", 100, 1);
    struct Case {
        const char* name;
        std::string text;
        std::string logged;
        bool defaultSectors;
    };
    // Serves both as the fallback handed to Parse and as the source of the expected numbers, so a
    // change to the shipped first sector needs no edit in the cases.
    const FortuneSettings& shipped = *Config::BuiltInRecord<FortuneSettings>(FortuneSettings::kAssetName);
    const auto& first = shipped.sectors[0];
    // The damaged sector stands at index 0, so its replacement comes from the shipped sector 0. A
    // bad field costs that field; too few sectors or no weight at all costs the whole list.
    const Case cases[] = {
        {"a negative amount is the shipped sector's", file(300, sector("Coins", -50, 1) + four),
         "sectors/0/amount -50 is outside 0..100000; the shipped " + std::to_string(first.amount) + " is used", false},
        {"an amount no purse holds is the shipped sector's", file(300, sector("Coins", 2000000000, 1) + four),
         "sectors/0/amount 2000000000 is outside 0..100000; the shipped " + std::to_string(first.amount) + " is used",
         false},
        {"a weight past 255 is the shipped sector's", file(300, sector("Fuel", 5, 900) + four),
         "sectors/0/weight 900 is outside 0..255; the shipped " + std::to_string(first.weight) + " is used", false},
        {"a negative price is the shipped price", file(-1, four),
         "pTicketPrice -1 is outside 1..100000; the shipped 350 is used", false},
        {"a price of 0 gives no spin away", file(0, four), "pTicketPrice 0 is outside", false},
        {"too few sectors for the art", file(300, sector("Coins", 5, 1)), "the shipped sectors are used", true},
        {"no sector with a weight", file(300, sector("Coins", 5, 0) + sector("Coins", 5, 0) +
                                                  sector("Coins", 5, 0) + sector("Coins", 5, 0)),
         "no sector has a weight", true},
        {"an unknown kind is the shipped sector's", file(300, sector("Gems", 5, 1) + four), "Gems", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SerializableClasses::LoadReport report;
        auto s = Config::Parse<FortuneSettings>(c.text, report, &shipped);
        ASSERT_TRUE(s.has_value());
        std::string all;
        for (const auto& r : report) all += r + "\n";
        EXPECT_NE(all.find(c.logged), std::string::npos) << all;
        EXPECT_GT(s->pTicketPrice, 0);
        for (const auto& sector : s->sectors) {
            EXPECT_GE(sector.amount, 0);
            EXPECT_LE(sector.weight, FortuneSettings::kMaxWeight);
        }
        // Checked in both directions: a single bad field must not throw away the file's other
        // sectors.
        EXPECT_EQ(s->sectors == shipped.sectors, c.defaultSectors);
    }
    SerializableClasses::LoadReport report;
    // The loop saw the unknown kind in the log; here the mended sector itself must carry the
    // shipped kind.
    EXPECT_EQ(Config::Parse<FortuneSettings>(file(300, sector("Gems", 5, 1) + four), report, &shipped)->sectors[0].sectorType,
              first.sectorType);
}

TEST(FortuneSettings, AMissingFileGivesTheShippedWheel) {
    // Has to exist before Load runs, so that the read meets the empty folder.
    testing_support::DataSandbox sandbox;  // an empty data folder
    testing_support::LogCapture log;
    const auto s = FortuneSettings::Load();
    EXPECT_TRUE(s == *Config::BuiltInRecord<FortuneSettings>(FortuneSettings::kAssetName));
    EXPECT_EQ(s.pTicketPrice, 350);
    EXPECT_TRUE(log.Has("the game's built-in copy is used")) << log.All();
}

}  // namespace
