// The booster offer played by the real binary headless, its video and its
// close tapped a few frames apart on either side: whichever comes first
// decides the offer, and the other changes nothing.
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;
using Line = testing_support::TraceLine;

// On the 1280x720 reference: the offer's video and close buttons.
constexpr const char* kVideo = "0.5 0.664";
constexpr const char* kClose = "0.7125 0.275";
// The video tap, well after the offer has finished opening.
constexpr double kVideoAt = 1.5;
// Every service at an address that refuses: nothing leaves the machine, and
// the network still counts as reachable, so the offer opens.
constexpr const char* kRefused = "http://127.0.0.1:1";

struct Outcome {
    int taken = 0, declined = 0, videosShown = 0, videosWatched = 0, countdowns = 0;
    long decidedAt = -1, countdownAt = -1;
};

Outcome Read(const std::vector<Line>& lines) {
    Outcome o;
    for (const auto& l : lines) {
        if (l.kind == "booster" && (l.details == "taken" || l.details == "declined")) {
            (l.details == "taken" ? o.taken : o.declined)++;
            if (o.decidedAt < 0) o.decidedAt = l.frame;
        }
        if (l.kind == "ads" && l.details == "ShowVideoRewared shown") ++o.videosShown;
        if (l.kind == "ads" && l.details == "ShowVideoRewared true") ++o.videosWatched;
        if (l.kind == "countdown" && l.details == "3") {
            ++o.countdowns;
            if (o.countdownAt < 0) o.countdownAt = l.frame;
        }
    }
    return o;
}

class BoosterRun : public ::testing::Test {
protected:
    std::filesystem::path folder = TempDir("booster-run");
    void TearDown() override { std::filesystem::remove_all(folder); }

    /// A launch of 5-12, lost last time, with the close tapped `frames`
    /// frames after the video (before it when negative).
    Outcome Launch(int frames) {
        const auto run = folder / std::to_string(frames + 100);
        std::filesystem::create_directories(run);
        const auto script = run / "script.txt";
        const double closeAt = kVideoAt + frames / 60.0;
        std::ofstream out(script);
        // A script lists its taps in time order; in one frame, in its order.
        if (frames < 0) out << "at " << closeAt << " tap " << kClose << "\nat " << kVideoAt << " tap " << kVideo << "\n";
        else out << "at " << kVideoAt << " tap " << kVideo << "\nat " << closeAt << " tap " << kClose << "\n";
        out.close();
        std::vector<std::string> args = {"--headless", "--prefs", (run / "prefs").string(), "--pref-int", "tutorRace=1",
                                         "--pref-string", "LEVEL_LOSE=5_12", "--level", "5:12", "--autopilot",
                                         "--trace", "--network", "on", "--script", script.string(), "--seconds", "4"};
        for (const char* service : {"time", "geoip", "rates", "pictures"})
            args.insert(args.end(), {"--net-address", std::string(service) + "=" + kRefused});
        const auto game = RunGame(args);
        EXPECT_EQ(game.exitCode, 0) << game.err;
        return Read(testing_support::TraceLines(game.out));
    }
};

TEST_F(BoosterRun, AVideoAndACloseTappedCloseTogetherGiveOneOutcome) {
    // From the close a few frames before the video, through the same frame,
    // to the close during the video and after its answer has closed the offer.
    for (int frames = -4; frames <= 40; frames += (frames < 6 ? 1 : 5)) {
        SCOPED_TRACE(testing::Message() << "the close " << frames << " frames after the video");
        const Outcome o = Launch(frames);
        ASSERT_EQ(o.taken + o.declined, 1) << o.taken << " taken, " << o.declined << " declined";
        if (frames < 0) {
            EXPECT_EQ(o.declined, 1) << "the close came first";
            EXPECT_EQ(o.videosShown, 0) << "an offer on its way out played its video";
        } else {
            EXPECT_EQ(o.taken, 1) << "the video came first: its answer decides";
            EXPECT_EQ(o.videosShown, 1);
            EXPECT_EQ(o.videosWatched, 1);
        }
        EXPECT_EQ(o.countdowns, 1);
        EXPECT_GE(o.countdownAt, o.decidedAt) << "the countdown starts once the offer has closed";
    }
}

}  // namespace
