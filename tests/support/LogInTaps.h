#pragma once
// The script lines of a log-in from the gallery on a 1280x720 screen: the
// top bar's log-in button at 1.5 s, the log-in window's button at 2.5 s and
// 3.2 s (the first LogIn only initialises; a second tap within half a second
// of the first would be taken as a double tap) and the first log-in's OK at 4 s.
#include <string>

namespace testing_support {

inline std::string LogInTaps() {
    return "at 1.5 tap 0.71875 0.178\nat 2.5 tap 0.5 0.694\nat 3.2 tap 0.5 0.694\nat 4.0 tap 0.5 0.681\n";
}

}  // namespace testing_support
