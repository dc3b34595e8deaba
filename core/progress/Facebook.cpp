/*
 * Lists the record's fields and serves them through getters that first take over a matching plain
 * prefs entry. Each getter handles its own key, so reading one value leaves the other two entries
 * where they are.
 */
#include "core/progress/Facebook.h"

#include "core/progress/PrefKeys.h"
#include "engine/prefs/PrefsStore.h"

namespace progress {

const XML::Record<Facebook>& Facebook::Fields() {
    static const XML::Record<Facebook> table{"ProgressManager+Facebook", {
        {"p_fb_id", &Facebook::p_fb_id},
        {"p_fb_freeSpin", &Facebook::p_fb_freeSpin},
        {"p_fb_newWindow", &Facebook::p_fb_newWindow},
    }};
    return table;
}

// Returns a reference to the field, so a later change to p_fb_id shows through it.
const std::string& Facebook::fb_id() {
    auto& store = engine::Prefs::Current();
    if (store.HasKey(PrefKeys::kLegacyFbId)) {
        // The plain entry replaces whatever the field held. It is read before the delete, and once
        // it is gone later calls return the field as it stands.
        p_fb_id = store.GetString(PrefKeys::kLegacyFbId);
        store.DeleteKey(PrefKeys::kLegacyFbId);
    }
    return p_fb_id;
}

int Facebook::fb_freeSpin() {
    auto& store = engine::Prefs::Current();
    if (store.HasKey(PrefKeys::kLegacyFbFreeSpin)) {
        p_fb_freeSpin = store.GetInt(PrefKeys::kLegacyFbFreeSpin, 0);
        store.DeleteKey(PrefKeys::kLegacyFbFreeSpin);
    }
    return p_fb_freeSpin;
}

int Facebook::fb_newWindow() {
    auto& store = engine::Prefs::Current();
    if (store.HasKey(PrefKeys::kLegacyFbNewWindow)) {
        p_fb_newWindow = store.GetInt(PrefKeys::kLegacyFbNewWindow, 0);
        store.DeleteKey(PrefKeys::kLegacyFbNewWindow);
    }
    return p_fb_newWindow;
}

}  // namespace progress
