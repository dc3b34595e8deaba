// The stored text of a fully filled profile, record by record, against the
// golden files in tests/fixtures/progress/ (p_game.xml, p_cars.xml, ...).
// GRUMBOLD_WRITE_GOLDEN=1 rewrites them; review the difference before
// committing it.
#include "tests/core/progress/FullProfile.h"
#include "tests/core/progress/ProgressFixture.h"
#include "tests/support/BuildPaths.h"

#include <cstdlib>
#include <fstream>

namespace {

using progress_test::ProgressTest;

std::filesystem::path GoldenFile(const std::string& field) {
    return std::filesystem::path(GRUMBOLD_FIXTURES) / "progress" / (field + ".xml");
}

TEST_F(ProgressTest, FullProfileIsStoredAsTheGoldenTexts) {
    progress_test::FillProfile(pm());
    ProgressManager::SaveAll();
    const bool rewrite = std::getenv("GRUMBOLD_WRITE_GOLDEN") != nullptr;
    for (const auto& field : ProgressManager::PersistedFields()) {
        SCOPED_TRACE(field.name());
        const std::string text = store->GetString(field.key());
        if (rewrite) std::ofstream(GoldenFile(field.name()), std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(text, testing_support::ReadFile(GoldenFile(field.name())));
    }
}

TEST_F(ProgressTest, GoldenTextsLoadAsTheFullProfile) {
    for (const auto& field : ProgressManager::PersistedFields())
        store->SetString(field.key(), testing_support::ReadFile(GoldenFile(field.name())));
    Restart();
    ProgressManager& loaded = pm();
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    // Same values as filling a profile in memory: compare field by field.
    const auto stored = store->Entries();
    store->DeleteAll();
    for (const auto& field : ProgressManager::PersistedFields()) field.Save(loaded);
    for (const auto& field : ProgressManager::PersistedFields()) {
        SCOPED_TRACE(field.name());
        EXPECT_EQ(store->GetString(field.key()), std::get<std::string>(stored.at(field.key())));
    }
    EXPECT_EQ(loaded.game().currency, 1001);
    EXPECT_EQ(loaded.levels().activePack, 3);
    EXPECT_TRUE(loaded.levels().Pack(2).Level(12).isComplete);
    EXPECT_EQ(loaded.settings().dailyChal[1].MT, ChallengesItem::MissionType::Cubki);
    EXPECT_EQ(loaded.facebook().fb_id(), "1234567890");
}

}  // namespace
