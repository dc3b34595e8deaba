/*
 * Copies the text of a progress entry that failed to load, wholly or in part, to the first free of
 * 99 side keys and logs the outcome. The load step of PersistedField calls it, then carries on
 * with defaults or with the values it could read.
 */
#include "core/progress/ProgressBase.h"

namespace progress_detail {

void KeepUnreadable(const std::string& key, const std::string& text, const std::string& reason, bool partly) {
    const std::string then = partly ? " and the values it could read are used" : " and the defaults are used";
    auto& store = engine::Prefs::Current();
    std::string aside;
    for (int n = 1; n <= 99; ++n) {
        // n = 1 gives "<key>.unreadable", n = 2 gives "<key>.unreadable-2", and so on up to "-99".
        std::string candidate = key + ".unreadable" + (n == 1 ? "" : "-" + std::to_string(n));
        if (!store.HasKey(candidate)) {
            aside = candidate;
            break;
        }
        // An entry not yet saved anew fails again on the next start; stopping here avoids using up
        // another key for the same text.
        if (store.GetString(candidate) == text) {  // kept already, on an earlier start
            engine::Log::Error("progress entry \"" + key + "\" cannot be read (" + reason + "); its text is kept as \"" +
                               candidate + "\"" + then);
            return;
        }
    }
    if (aside.empty()) {
        engine::Log::Error("progress entry \"" + key + "\" cannot be read (" + reason +
                           ") and no key is free to keep it aside");
        return;
    }
    store.SetString(aside, text);
    engine::Log::Error("progress entry \"" + key + "\" cannot be read (" + reason + "); its text is kept as \"" +
                       aside + "\"" + then);
}

}  // namespace progress_detail
