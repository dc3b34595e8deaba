/*
 * Maps the tutorial flags to their stored names and serves them through getters that can write: a
 * read may first pull in a leftover entry and save all progress.
 */
#include "core/progress/Tutorial.h"

#include "core/progress/PrefKeys.h"
#include "core/progress/ProgressManager.h"

namespace progress {
namespace {

void Import(const char* key, int& field) {
    auto& store = engine::Prefs::Current();
    // Once the entry is deleted below, later reads stop here and cause no further save.
    if (!store.HasKey(key)) return;
    field = store.GetInt(key, 0);
    store.DeleteKey(key);
    ProgressManager::SaveAll();
}

}  // namespace

const XML::Record<Tutorial>& Tutorial::Fields() {
    static const XML::Record<Tutorial> table{"ProgressManager+Tutorial", {
        {"p_tutorRace", &Tutorial::p_tutorRace},
        {"p_tutorShop", &Tutorial::p_tutorShop},
    }};
    return table;
}

int Tutorial::tutorRace() {
    Import(PrefKeys::kLegacyTutorRace, p_tutorRace);
    return p_tutorRace;
}

int Tutorial::tutorShop() {
    Import(PrefKeys::kLegacyTutorShop, p_tutorShop);
    return p_tutorShop;
}

}  // namespace progress
