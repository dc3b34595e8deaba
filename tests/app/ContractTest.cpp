// The executable's contract: flags, the trace format, determinism, the
// script's refusal of a bad line, and the store seeds and printout.
#include "tests/support/LogInTaps.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// Runs the game as a separate process and holds it to what its flags promise, judging by exit
// code, stdout, stderr and the saved prefs.json. The determinism tests play the same flags twice,
// each time into a fresh prefs folder, and compare trace and store; one of them adds a local HTTP
// server that answers the second run later. The remaining tests cover the help text, a short run,
// refused flags and scripts, and the printed form of seeded entries.
TEST(Contract, HelpListsEveryFlag) {
    auto run = RunGame({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--seconds", "--size", "--prefs", "--data", "--seed", "--clock",
                             "--scene", "--script", "--trace", "--pref-int", "--pref-float", "--pref-string",
                             "--print-prefs", "--network", "--net-address", "--screenshot", "--timing"})
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
}

TEST(Contract, HeadlessTenFramesExitsZero) {
    auto prefs = TempDir("prefs");
    auto run = RunGame({"--headless", "--frames", "10", "--prefs", prefs.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(Contract, SameFlagsGiveTheSameTraceAndStore) {
    auto dir = TempDir("determinism");
    // Mixes a tap, a key and a loss of focus, so that several kinds of input take part in the
    // comparison. All of them fall well inside the 2.5 seconds of the run.
    std::ofstream(dir / "s.txt") << "at 0.1 tap 0.5 0.5\nat 0.5 key down Left\nat 0.6 focus lost\nat 0.7 focus back\n";
    std::string traces[2], stores[2];
    for (int i = 0; i < 2; ++i) {
        // Each run gets a folder of its own; with a shared one the second would start from what
        // the first had saved.
        auto prefs = dir / ("prefs" + std::to_string(i));
        auto run = RunGame({"--headless", "--trace", "--scene", "EngineCheck", "--seconds", "2.5", "--seed", "7",
                            "--clock", "2026-03-01T10:00:00", "--prefs", prefs.string(), "--script",
                            (dir / "s.txt").string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        traces[i] = run.out;
        stores[i] = testing_support::ReadFile(prefs / "prefs.json");
    }
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_EQ(stores[0], stores[1]);
    // Two missing or empty stores would compare equal, so the comparison above needs this to mean
    // anything.
    EXPECT_FALSE(stores[0].empty());
    EXPECT_NE(traces[0].find("trace 0 scene EngineCheck single\n"), std::string::npos) << traces[0];
    EXPECT_NE(traces[0].find(" input tap 0.5 0.5\n"), std::string::npos);
    EXPECT_NE(traces[0].find(" flush\n"), std::string::npos);
    // Every line has the documented shape.
    std::istringstream lines(traces[0]);
    // Position 0 makes rfind a "starts with" test on each line.
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("trace ", 0), 0u) << line;
}

// With the network on, headless frames wait for the answers: two runs of
// the same flags give the same trace and store however slowly the services
// answer, the second run's a tenth of a second later each.
TEST(Contract, WithTheNetworkSameFlagsGiveTheSameTraceHoweverSlowTheAnswers) {
    // Atomic because the server's handlers read it while the test sets it. It is declared before
    // the server and so destroyed after it, which keeps the handlers' reference valid.
    std::atomic<int> delayMs{0};
    testing_support::LoopbackServer services;
    // Builds a handler for a fixed reply. Body and type are copied into the inner lambda, as the
    // parameters are gone once this returns; the delay is held by reference so that a change
    // between runs takes effect.
    auto answer = [&delayMs](std::string body, const char* type) {
        return [&delayMs, body, type](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
            res.set_content(body, type);
        };
    };
    services.server().Get("/json", answer(R"({"countryCode":"GB"})", "application/json"));
    // The pattern takes any numeric id, such as the 300000000000003 of the friend written below.
    services.server().Get(R"(/\d+/picture)",
                          answer(testing_support::PngBytes(testing_support::Pattern(120, 120)), "image/png"));
    services.Start();
    auto dir = TempDir("determinism-network");
    std::ofstream(dir / "s.txt") << testing_support::LogInTaps();
    std::string traces[2], stores[2];
    for (int i = 0; i < 2; ++i) {
        // 0 ms for the first run and 100 ms for the second, set before the game starts.
        delayMs = 100 * i;
        auto prefs = dir / ("prefs" + std::to_string(i));
        // The folder has to exist already, because an ofstream does not create the folders on its
        // path.
        std::filesystem::create_directories(prefs);
        std::ofstream(prefs / "social_standin.json")
            << R"({"friends": [{"id": "300000000000003", "name": "Ann", "score": 102}]})";
        std::vector<std::string> args = {"--headless", "--trace", "--scene", "Levels", "--seconds", "6", "--seed", "7",
                                         "--clock", "2026-03-01T10:00:00", "--prefs", prefs.string(), "--script",
                                         (dir / "s.txt").string(), "--pref-int", "tutorRace=1", "--pref-int",
                                         "tutorShop=1", "--network", "on"};
        // Points all the services at the local server, so that the answers and their delay are
        // under the test's control.
        for (const char* service : {"geoip", "time", "pictures", "rates"})
            args.insert(args.end(), {"--net-address", std::string(service) + "=" + services.Url()});
        auto run = RunGame(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        traces[i] = run.out;
        stores[i] = testing_support::ReadFile(prefs / "prefs.json");
    }
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_EQ(stores[0], stores[1]);
    // Shows that answers did arrive; two runs that both got none would also have matching traces.
    for (const char* answered : {" http geoip 200\n", " social Picture true\n"})
        EXPECT_NE(traces[0].find(answered), std::string::npos) << answered << traces[0];
}

TEST(Contract, BadNetworkFlagsAreRefused) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--network", "maybe"},
                                          std::vector<std::string>{"--net-address", "no-equals-sign"}}) {
        // Goes in front, so args[1] in the failure text is the flag under test. The loop variable
        // is a copy, which makes the insertion harmless to the list.
        args.insert(args.begin(), "--headless");
        auto run = RunGame(args);
        EXPECT_NE(run.exitCode, 0) << args[1];
    }
}

TEST(Contract, BadScriptLineIsRefusedWithItsNumber) {
    auto dir = TempDir("script");
    std::ofstream(dir / "bad.txt") << "at 0 tap 0.5 0.5\n\nat 1 wiggle\n";
    auto run = RunGame({"--headless", "--frames", "10", "--prefs", dir.string(), "--script", (dir / "bad.txt").string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
}

TEST(Contract, SeededEntriesPrintSortedAndEscaped) {
    auto dir = TempDir("print");
    // The flags come in the order b, a, c to show that the printout is sorted by key. The value of
    // b holds a real newline and a single backslash.
    auto run = RunGame({"--prefs", dir.string(), "--pref-string", "b=two\nlines\\x", "--pref-int", "a=5",
                        "--pref-float", "c=0.1", "--print-prefs"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Each entry keeps to one line: the newline in b is printed as a backslash and an n, and its
    // backslash is doubled.
    EXPECT_EQ(run.out, "a = 5\nb = two\\nlines\\\\x\nc = 0.1\n");
}

TEST(Contract, BadFlagValuesAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "12by7"}, {"--clock", "2026-13-01T00:00:00"}, {"--pref-int", "novalue"},
        {"--pref-int", "k=notanumber"}, {"--frames", "-3"},
    };
    auto dir = TempDir("badflags");
    for (auto args : cases) {
        // Appended after the bad pair, so args[0] and args[1] still name the case in the failure
        // text.
        args.insert(args.end(), {"--headless", "--frames", "1", "--prefs", dir.string()});
        auto run = RunGame(args);
        EXPECT_NE(run.exitCode, 0) << args[0] << " " << args[1];
    }
}

}  // namespace
