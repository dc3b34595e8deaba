// The fixed preference keys and the stored date texts.
#include "core/progress/PrefKeys.h"
#include "core/progress/ProgressDates.h"
#include "tests/core/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

TEST(PrefKeys, NumberedKeysAreDecimalWithoutLeadingZeros) {
    EXPECT_EQ(PrefKeys::Ghost(2, 5, 3), "2_5_3");
    EXPECT_EQ(PrefKeys::Ghost(1, 10, 0), "1_10_0");
    EXPECT_EQ(PrefKeys::CompleteWorld(4), "CompleteWorld4");
    EXPECT_EQ(PrefKeys::IsActiveGift(0), "_isActiveGift_0");
    EXPECT_EQ(PrefKeys::IsActivedGift(2), "key_isActivedGift_2");
    EXPECT_EQ(PrefKeys::LevelLoseEntry(3, 12), "3_12");
}

TEST_F(ProgressTest, AfterAResetOnlyNoAdsIsStoredUntilTheNextSave) {
    store->SetInt(PrefKeys::kNumRocket, 2);
    store->SetString(PrefKeys::kLevelLose, "1_2|3_4");
    ProgressManager::SaveAll();
    ProgressManager::Reset();
    Restart();
    std::vector<std::string> keys;
    for (const auto& [k, v] : store->Entries()) keys.push_back(k);
    EXPECT_EQ(keys, std::vector<std::string>{"noads"});
    EXPECT_EQ(store->GetInt(PrefKeys::kGpConnected, PrefKeys::kGpConnectedDefault), 1);
}

TEST(ProgressDates, WrittenAndReadInTheKeysFormat) {
    engine::DateTime d{2024, 3, 7, 9, 5, 4, 0};
    EXPECT_EQ(ProgressDates::Format(d), "03/07/2024 09:05:04");
    EXPECT_EQ(ProgressDates::Format(d, ProgressDates::kResultVideo), "2024.07.03 09:05:04");
    for (const char* format : {ProgressDates::kGeneral, ProgressDates::kResultVideo}) {
        SCOPED_TRACE(format);
        auto back = ProgressDates::Parse(ProgressDates::Format(d, format), format);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, d);
    }
}

TEST(ProgressDates, AnUnreadableDateIsAbsent) {
    const char* texts[] = {
        "",
        "3/7/2024 09:05:04",         // a locale's short form
        "2024-03-07T09:05:04",       // another format
        "02/30/2024 10:00:00",       // no such day
        "13/01/2024 10:00:00",       // no such month
        "03/07/2024 24:00:00",       // no such hour
        "03/07/2024 09:05:04 PM",    // trailing text
        "03/07/2024 09:05",          // cut short
        "0a/07/2024 09:05:04",
    };
    for (const char* t : texts) EXPECT_FALSE(ProgressDates::Parse(t)) << t;
    EXPECT_TRUE(ProgressDates::Parse("02/29/2024 23:59:59"));
}

}  // namespace
