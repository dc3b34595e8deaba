// The record XML of the progress entries: the input is put in the store as
// the progress entries; the progress loads from it, is used
// (the next level opened, as after a won race) and saved; what was saved,
// loaded again and saved, is the very same entries.
#include "core/progress/ProgressManager.h"
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::map<std::string, engine::PrefsStore::Value> ProgressEntries(const engine::PrefsStore& store) {
    std::map<std::string, engine::PrefsStore::Value> entries;
    for (const auto& field : ProgressManager::PersistedFields())
        if (auto it = store.Entries().find(field.key()); it != store.Entries().end()) entries.insert(*it);
    return entries;
}

// The progress entries a store holds after the progress was loaded from it
// and saved.
std::map<std::string, engine::PrefsStore::Value> SavedBy(engine::PrefsStore store) {
    engine::Prefs::Install(&store);
    ProgressManager::instance();
    ProgressManager::SaveAll();
    engine::Prefs::Install(nullptr);
    return ProgressEntries(store);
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
    // The text stands in every entry at once: each record's reader meets it
    // (the others refuse its root), at the cost of one load and save.
    engine::PrefsStore store;
    for (const auto& field : ProgressManager::PersistedFields()) store.SetString(field.key(), text);
    engine::Prefs::Install(&store);
    ProgressManager::instance();
    ProgressManager::OpenNextLevel();  // changes the levels record and saves everything
    engine::Prefs::Install(nullptr);

    const auto saved = ProgressEntries(store);
    fuzz_support::Expect(saved.size() == ProgressManager::PersistedFields().size(), "every progress entry is saved");
    fuzz_support::Expect(SavedBy(StoreOf(saved)) == saved, "a reloaded progress saves the same entries");
    return 0;
}
