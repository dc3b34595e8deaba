// The game binary plays a named clip and a music loop, and a language switch
// changes what a label says and is remembered for the next run.
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// "trace FRAME KIND DETAILS" lines without their frame number, in order.
std::vector<std::string> Events(const std::string& out) {
    std::vector<std::string> events;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("trace ", 0) != 0) continue;
        auto afterFrame = line.find(' ', 6);
        std::string event = line.substr(afterFrame + 1);
        if (event.rfind("label ", 0) == 0 || event.rfind("sound ", 0) == 0 || event.rfind("music ", 0) == 0)
            events.push_back(event);
    }
    return events;
}

TEST(AudioCheck, PlaysItsSoundsAndSwitchesTheLabelsLanguage) {
    auto prefs = TempDir("audiocheck");
    auto args = std::vector<std::string>{"--headless", "--trace", "--scene", "AudioCheck", "--seconds", "2",
                                         "--prefs", prefs.string()};
    auto first = RunGame(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Events(first.out), (std::vector<std::string>{
                                     "label title RESUME", "label go GO!", "label next NEXT", "music music_interface",
                                     "sound btn_push", "label title FORTSETZEN", "label go LOS!", "label next WEITER",
                                     "sound bns_money",
                                     "music music_gameplay"}))
        << first.out;
    EXPECT_EQ(first.err.find("warning"), std::string::npos) << first.err;

    auto second = RunGame(args);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    auto events = Events(second.out);
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(events[0], "label title FORTSETZEN") << "the chosen language is kept for the next run";
    EXPECT_EQ(events[5], "label title REPRENDRE");
}

}  // namespace
