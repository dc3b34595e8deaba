// The fixed preference keys and the stored date texts.
#include "core/progress/PrefKeys.h"
#include "core/progress/ProgressDates.h"
#include "core/time/RealTime.h"
#include "tests/core/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

// The play-time gift flags an earlier run stored are the ones the game
// reads, and each change reaches the disk at once.
TEST_F(ProgressTest, PlayTimeGiftFlagsComeFromTheProfileAndAreFlushedAtOnce) {
    store->SetInt("_isActiveGift_1", 1);
    store->SetInt("key_isActivedGift_2", 1);
    store->Save();
    Restart();
    EXPECT_EQ(RealTime::GetIsActiveGift(0), 0);
    EXPECT_EQ(RealTime::GetIsActiveGift(1), 1);
    EXPECT_EQ(RealTime::GetIsActivedGift(2), 1);
    RealTime::SetIsActiveGift(2, 1);
    RealTime::SetIsActivedGift(0, 1);
    engine::PrefsStore onDisk(dir);
    onDisk.Load();
    EXPECT_EQ(onDisk.GetInt("_isActiveGift_2"), 1);
    EXPECT_EQ(onDisk.GetInt("key_isActivedGift_0"), 1);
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
