// A race lost by a first death, played by the real binary headless: the
// revive offer opens, runs out into a loss or revives the car through a
// watched video; the lost level is kept, and its next launch offers the
// booster before the countdown when the network is up.
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

using Line = testing_support::TraceLine;

// Plays whole races in the real binary and judges them by the trace it prints. The fixture first
// searches for a race that ends in a first death and keeps its trace, its prefs folder and the
// frame of the offer. The first test reads that run, the second plays the same race again with a
// tap timed from that frame, and the third launches the level again from copies of the prefs that
// hold the loss. Race runs the game and returns the parsed trace, which Of, Find and Details then
// pick apart.
std::vector<Line> Trace(const std::string& out) { return testing_support::TraceLines(out); }

std::vector<Line> Of(const std::vector<Line>& lines, const std::string& kind) {
    std::vector<Line> out;
    for (const auto& l : lines)
        if (l.kind == kind) out.push_back(l);
    return out;
}

std::vector<std::string> Details(const std::vector<Line>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.details);
    return out;
}

// Matches kind and details exactly and returns the first hit, or null. The pointer goes into the
// caller's vector, so that vector has to outlive it; a trace passed as a temporary would leave it
// dangling.
const Line* Find(const std::vector<Line>& lines, const std::string& kind, const std::string& details) {
    for (const auto& l : lines)
        if (l.kind == kind && l.details == details) return &l;
    return nullptr;
}

// On the 1280x720 reference: the revive window's video button, and the
// booster offer's video and close buttons.
constexpr const char* kReviveVideo = "0.5 0.68";
constexpr const char* kBoosterVideo = "0.5 0.664";
constexpr const char* kBoosterClose = "0.7125 0.275";

// Each call overwrites the same script.txt, so a folder holds one script at a time and a run must
// be over before the next script is written. The temporary stream is closed at the end of its
// statement, so the file is complete when the path is returned.
std::filesystem::path Script(const std::filesystem::path& folder, double at, const char* where) {
    auto file = folder / "script.txt";
    std::ofstream(file) << "at " << at << " tap " << where << "\n";
    return file;
}

/// A level and the seed of its race, "P:L" or "P:L@SEED".
std::vector<Line> Race(const std::filesystem::path& prefs, const std::string& level, double seconds,
                       std::vector<std::string> extra = {}) {
    // "5:12@2" becomes level 5:12 with seed 2. Without an '@' the position is npos, the whole text
    // is the level and no seed is passed.
    const auto at = level.find('@');
    std::vector<std::string> args = {"--headless", "--prefs", prefs.string(), "--pref-int", "tutorRace=1", "--level",
                                     level.substr(0, at), "--autopilot", "--trace", "--seconds", std::to_string(seconds)};
    if (at != std::string::npos) args.insert(args.end(), {"--seed", level.substr(at + 1)});
    args.insert(args.end(), extra.begin(), extra.end());
    return Trace(RunGame(args).out);
}

std::string StoredLosses(const std::filesystem::path& prefs) {
    const std::string printed = RunGame({"--prefs", prefs.string(), "--print-prefs"}).out;
    const auto at = printed.find("LEVEL_LOSE = ");
    if (at == std::string::npos) return "<none>";
    // 13 is the length of "LEVEL_LOSE = ", so what is returned is the rest of that line.
    return printed.substr(at + 13, printed.find('\n', at) - at - 13);
}

// SetUp runs for each test, so each one repeats the search for a losing race in a folder of its
// own. A test can count on level, offeredAt, timeout and the lost prefs all coming from the same
// run.
class ReviveRun : public ::testing::Test {
protected:
    std::filesystem::path folder = TempDir("revive-run");
    std::filesystem::path lost = folder / "lost";
    std::string level;
    long offeredAt = 0;

    void SetUp() override {
        // A level whose autopilot dies on the way; the first that does.
        for (const char* candidate : {"5:11", "1:8", "4:11", "5:12", "1:4", "3:7", "5:12@2", "5:12@4"}) {
            // Prefs of an earlier candidate would carry over into this race, so every candidate
            // starts without any.
            std::filesystem::remove_all(lost);
            const auto lines = Race(lost, candidate, 120);
            if (const auto* offered = Find(lines, "revive", "offered")) {
                level = candidate;
                offeredAt = offered->frame;
                timeout = lines;
                return;
            }
        }
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with an
        // empty level; TearDown still removes the folder.
        FAIL() << "no race of the candidates ends in a first death";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The trace of the run in which nobody answered the offer and it ran out.
    std::vector<Line> timeout;
};

TEST_F(ReviveRun, TheOfferRunsOutIntoALossAndTheLevelIsKeptAsLost) {
    const auto* first = Find(timeout, "death", "first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame, offeredAt) << "the first death opens the offer at once";
    const auto deaths = Of(timeout, "death");
    ASSERT_EQ(Details(deaths), (std::vector<std::string>{"first", "final"}));
    // The trace counts 60 frames to the second, so 5 x 60 = 300.
    EXPECT_EQ(deaths[1].frame - offeredAt, 300) << "five seconds of racing time";
    EXPECT_EQ(Details(Of(timeout, "revive")), (std::vector<std::string>{"offered", "declined"}));
    const auto results = Of(timeout, "result");
    ASSERT_EQ(Details(results), std::vector<std::string>{"lose"});
    EXPECT_GT(results[0].frame, deaths[1].frame);
    const auto outcome = Of(timeout, "outcome");
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_NE(outcome[0].details.find("alive=0"), std::string::npos);

    // The seed is no part of the stored entry: "5:12@2" is cut to "5:12" and stored as "5_12". The
    // comparison is with the whole value, so no other level may be listed.
    const std::string address = level.substr(0, level.find('@'));
    const std::string entry = address.substr(0, address.find(':')) + "_" + address.substr(address.find(':') + 1);
    EXPECT_EQ(StoredLosses(lost), entry);
}

TEST_F(ReviveRun, AWatchedVideoRevivesTheCarAndTheRaceGoesOn) {
    // One second into the five of the offer: an offer at frame 1200 gives a tap at 21 seconds.
    // This relies on the race repeating itself up to the death, hence the same level and seed and
    // again a fresh prefs folder.
    const auto script = Script(folder, (offeredAt + 60) / 60.0, kReviveVideo);
    const auto lines = Race(folder / "revived", level, 300, {"--script", script.string()});
    EXPECT_NE(Find(lines, "ads", "ShowVideoRewared true"), nullptr);
    const auto* taken = Find(lines, "revive", "taken");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(Details(Of(lines, "revive")), (std::vector<std::string>{"offered", "taken"}));
    for (const auto& d : Of(lines, "death")) {
        // The revived car may die again, but not within a second of the revive. A race without a
        // second death passes as well.
        if (d.details == "final") {
            EXPECT_GT(d.frame, taken->frame + 60) << "the revived car drove on first";
        }
    }
    // The race went on after the revive and came to its end.
    long later = 0;
    // Takes the last frame at which the race still reported a place, a pickup or the finish. It
    // has to lie more than a second after the revive, which a race that stopped there could not
    // reach.
    for (const auto& l : lines)
        if (l.kind == "place" || l.kind == "pickup" || l.kind == "finish") later = std::max(later, l.frame);
    EXPECT_GT(later, taken->frame + 60);
    EXPECT_EQ(Of(lines, "result").size(), 1u);
}

TEST_F(ReviveRun, TheLostLevelsNextLaunchOffersTheBoosterWhenOnline) {
    auto launch = [&](const char* name, std::vector<std::string> extra) {
        const auto prefs = folder / name;
        // Each launch gets its own copy of the prefs, so what one launch stores cannot change what
        // the next one is offered.
        std::filesystem::copy(lost, prefs, std::filesystem::copy_options::recursive);
        return Race(prefs, level, 8, std::move(extra));
    };
    // The control run: the same loss without the network option brings no booster line, and the
    // countdown still takes place.
    const auto offline = launch("offline", {});
    EXPECT_TRUE(Of(offline, "booster").empty());
    ASSERT_FALSE(Of(offline, "countdown").empty());

    const auto closed = launch("closed", {"--network", "on", "--script", Script(folder, 2, kBoosterClose).string()});
    const auto* offered = Find(closed, "booster", "offered");
    const auto* declined = Find(closed, "booster", "declined");
    const auto* three = Find(closed, "countdown", "3");
    ASSERT_NE(offered, nullptr);
    ASSERT_NE(declined, nullptr);
    ASSERT_NE(three, nullptr);
    // The offer is up within the first second, while the scripted tap comes at 2 seconds, frame
    // 120. A decline before that frame would mean the offer had closed by itself.
    EXPECT_LT(offered->frame, 60);
    EXPECT_GE(declined->frame, 120) << "the offer waits for the player";
    EXPECT_GE(three->frame, declined->frame) << "the countdown starts when the offer has closed";
    // Find only gives the first "3"; this check shows that no other countdown line came before it,
    // behind the open offer.
    EXPECT_EQ(Of(closed, "countdown").front().details, "3");

    const auto watched = launch("watched", {"--network", "on", "--script", Script(folder, 2, kBoosterVideo).string()});
    EXPECT_EQ(Details(Of(watched, "booster")), (std::vector<std::string>{"offered", "taken"}));
    EXPECT_NE(Find(watched, "ads", "ShowVideoRewared true"), nullptr);
    // The run lasts 8 seconds, which has to cover the tap at 2 seconds, the video and the whole
    // countdown.
    ASSERT_NE(Find(watched, "countdown", "go"), nullptr);
}

}  // namespace
