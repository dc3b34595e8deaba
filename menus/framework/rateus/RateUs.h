#pragma once
#include <string>

/// When to ask the player for a rating. The race result sets
/// `previousSuccessLevelAndFirstWin` on the first win of a pack's fifth
/// level; the level gallery's next opening calls RateApp, which opens the
/// rate window unless the player has already rated or declined ("Rated" > 0).
class RateUs {
public:
    static constexpr const char* kRatedKey = "Rated";

    /// Lives in memory only; cleared when the window is actually shown.
    static inline bool previousSuccessLevelAndFirstWin = false;

    /// Opens the rate window when due; the argument is not used.
    static void RateApp(int unused);
    /// Opens the rate window whatever the flag and the preference say.
    static void Init();

    static std::string r_title();
    static std::string r_message();
    static std::string r_rate();
    static std::string r_later();
    static std::string r_no();
    /// The store link of this platform (the iOS one only on an iPhone).
    static std::string r_url();

    /// Has no effect on this platform.
    static void ShowToastNotification(const std::string&) {}

    /// The current language's word for a key, or the key itself.
    static std::string getLocalizedText(const std::string& key);
};
