// The record XML of the progress entries: the input is put in the store as
// each of the eight entries in turn; the progress loads from it, is used
// (the level steps of a won race), saved, and loaded again, and a second
// save of what was reloaded writes the very same entries.
#include "core/progress/ProgressManager.h"
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kEntries[] = {
    "ProgressManager+Game+p_game",
    "ProgressManager+CarUpgrades[]+p_cars",
    "ProgressManager+Levels+p_levels",
    "ProgressManager+Review+p_review",
    "ProgressManager+Settings+p_settings",
    "ProgressManager+Notifications+p_notifications",
    "ProgressManager+Facebook+p_facebook",
    "ProgressManager+Tutorial+p_tutorial",
};

// The progress entries a store holds after the progress was loaded from it
// and saved.
std::map<std::string, engine::PrefsStore::Value> SavedBy(engine::PrefsStore store) {
    engine::Prefs::Install(&store);
    ProgressManager::instance();
    ProgressManager::SaveAll();
    engine::Prefs::Install(nullptr);
    std::map<std::string, engine::PrefsStore::Value> entries;
    for (const char* key : kEntries)
        if (auto it = store.Entries().find(key); it != store.Entries().end()) entries.insert(*it);
    return entries;
}

engine::PrefsStore StoreOf(const std::map<std::string, engine::PrefsStore::Value>& entries) {
    engine::PrefsStore store;
    for (const auto& [key, value] : entries)
        if (auto s = std::get_if<std::string>(&value)) store.SetString(key, *s);
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::Text(data, size);
    for (const char* key : kEntries) {
        engine::PrefsStore first;
        first.SetString(key, text);
        engine::Prefs::Install(&first);
        ProgressManager::instance();
        ProgressManager::OpenNextLevel();
        ProgressManager::SetNextLevelAsCurrent();
        engine::Prefs::Install(nullptr);

        const auto once = SavedBy(first);
        const auto twice = SavedBy(StoreOf(once));
        fuzz_support::Expect(once.size() == std::size(kEntries), "every progress entry is saved");
        fuzz_support::Expect(once == twice, "a reloaded progress saves the same entries");
    }
    return 0;
}
