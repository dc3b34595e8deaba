// A double tap played by the real binary headless on the buttons that are
// replaced under the finger or change what they do when tapped: the
// settings' reset and its YES, the wheel's spin and its STOP, the garage's
// buy button. The second tap, 0.2 s after the first, does nothing; a tap
// after the pause a player makes does what the button says, also when the
// touches are held as a finger holds them.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::TraceLines;

std::string Tap(double at, const std::string& where) { return "at " + std::to_string(at) + " tap " + where + "\n"; }
std::string DoubleTap(double at, const std::string& where) { return Tap(at, where) + Tap(at + 0.2, where); }
/// Two touches of a finger held 0.12 s each, as a player's are, pressed
/// `gap` seconds apart.
std::string HeldTaps(double at, double gap, const std::string& where) {
    std::string out;
    for (double press : {at, at + gap})
        out += "at " + std::to_string(press) + " down " + where + " 1\nat " + std::to_string(press + 0.12) + " up 1\n";
    return out;
}

struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    const char* kind;  ///< the trace kind of what the taps do
    std::vector<std::string> expected;
};

// 1280x720 points (README): the gallery's gear and the reset tile's left
// half, where its YES comes; the wheel's free spin, where its STOP comes;
// the garage's engine buy button.
const std::string kGear = "0.956 0.067", kResetYes = "0.676 0.747";
const std::string kFreeSpin = "0.7578 0.4222";
const std::string kEngineBuy = "0.944 0.179";

std::vector<Case> Cases() {
    const std::vector<std::string> gallery = {"--scene", "Levels", "--pref-int", "tutorRace=1", "--pref-int",
                                              "tutorShop=1"};
    const std::vector<std::string> garage = {"--scene",        "ShopNew 2",    "--pref-int", "tutorRace=1",
                                             "--pref-int",     "tutorShop=1",  "--pref-string",
                                             "ProgressManager+Game+p_game=<Game><currency>100000</currency></Game>"};
    const std::vector<std::string> wheel = {"--scene", "FortuneCheck", "--clock", "2026-03-14T10:00:00"};
    return {
        {"the reset's double tap asks and waits; a later YES resets", gallery,
         Tap(1.5, kGear) + DoubleTap(2.5, kResetYes), "setting", {}},
        {"a YES tapped after the pause resets", gallery, Tap(1.5, kGear) + Tap(2.5, kResetYes) + Tap(3.3, kResetYes),
         "setting", {"reset"}},
        {"the spin's double tap spins and the wheel turns on", wheel, DoubleTap(1.0, kFreeSpin), "spin", {}},
        {"a STOP tapped later stops it once", wheel, DoubleTap(1.0, kFreeSpin) + Tap(2.5, kFreeSpin), "spin",
         {"free"}},
        {"the buy button's double tap buys one level", garage, DoubleTap(1.5, kEngineBuy), "buy", {"engine"}},
        {"a tap after the pause buys the next", garage, DoubleTap(1.5, kEngineBuy) + Tap(2.5, kEngineBuy), "buy",
         {"engine", "engine"}},
        {"held touches 0.6 s apart, press to press, buy two levels", garage, HeldTaps(1.5, 0.6, kEngineBuy), "buy",
         {"engine", "engine"}},
        {"held touches 0.3 s apart are a double tap and buy one", garage, HeldTaps(1.5, 0.3, kEngineBuy), "buy",
         {"engine"}},
    };
}

/// The first word of each trace line of `kind`.
std::vector<std::string> Done(const std::string& out, const std::string& kind) {
    std::vector<std::string> done;
    for (const auto& line : TraceLines(out))
        if (line.kind == kind) done.push_back(line.details.substr(0, line.details.find(' ')));
    return done;
}

TEST(DoubleTapRun, TheSecondTapOfADoubleTapOnAReplacedButtonDoesNothing) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto dir = TempDir("double_tap");
        std::ofstream(dir / "script.txt") << c.script;
        std::vector<std::string> args = {"--headless", "--trace", "--prefs", (dir / "prefs").string(),
                                         "--script", (dir / "script.txt").string(), "--seconds", "10"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = RunGame(args);
        std::filesystem::remove_all(dir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Done(run.out, c.kind), c.expected) << run.out.substr(0, 4000);
    }
}

}  // namespace
