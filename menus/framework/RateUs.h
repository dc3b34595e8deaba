#pragma once
#include <string>

/// The rate-us prompt's static side that other screens use.
class RateUs {
public:
    /// Set after the first win; the level gallery shows the prompt next time.
    static inline bool previousSuccessLevelAndFirstWin = false;
    /// Has no effect on this platform.
    static void ShowToastNotification(const std::string&) {}
};
