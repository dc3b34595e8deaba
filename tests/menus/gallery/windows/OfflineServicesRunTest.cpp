// The gallery visited again and again while its services fail (the network
// said to be there, no service answering), played by the real binary
// headless: each visit asks again, and each failing service is warned of
// once a run, the later failures left to the information lines.
#include "tests/support/BuildPaths.h"
#include "tests/support/LogInTaps.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace testing_support;

// 1280x720: the first location's card.
constexpr const char* kLocation1 = "0.11 0.5";
// Nothing listens there.
constexpr const char* kNobody = "http://127.0.0.1:9";

int Mentions(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(OfflineServicesRun, EachFailingServiceIsWarnedOfOnceARunHoweverOftenTheGalleryAsks) {
    const auto dir = TempDir("offline_services");
    const auto prefs = dir / "prefs";
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs / "social_standin.json")
        << R"({"friends": [{"id": "300000000000003", "name": "Ann", "score": 102}]})";
    // Logged in on the first visit, then to the locations and back twice.
    const std::string script =
        LogInTaps() + "at 5 back\nat 8 tap " + kLocation1 + "\nat 11 back\nat 14 tap " + kLocation1 + "\n";
    std::ofstream(dir / "script.txt") << script;
    const std::string fixtures = std::string(GRUMBOLD_FIXTURES) + "/gallery/";
    std::vector<std::string> args = {"--headless", "--prefs", prefs.string(), "--clock", "2027-01-15T08:00:00",
                                     "--trace", "--verbose", "--script", (dir / "script.txt").string(), "--pref-int",
                                     "tutorRace=1", "--pref-int", "tutorShop=1", "--scene", "Levels", "--seconds", "17",
                                     "--network", "on", "--pref-string",
                                     "ProgressManager+Levels+p_levels=" + ReadFile(fixtures + "p_levels.xml")};
    for (const char* service : {"geoip", "pictures", "time", "rates"})
        for (const std::string& a : {std::string("--net-address"), std::string(service) + "=" + kNobody}) args.push_back(a);
    const auto run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    ASSERT_EQ(Count(ev, "scene Levels single"), 3) << run.out;
    ASSERT_GT(FrameOf(ev, "social LogIn true"), 0) << "logged in, the friends' pictures are asked for";

    struct Service {
        const char* name;
        const char* warning;
        int timesAsked;  // at least
    } kServices[] = {
        {"geoip", "region check failed", 3},
        {"pictures", "profile picture not loaded", 2},
    };
    for (const auto& s : kServices) {
        SCOPED_TRACE(s.name);
        EXPECT_GE(Mentions(run.err, s.warning), s.timesAsked) << "asked on each visit\n" << run.err;
        EXPECT_EQ(Count(ev, std::string("log warning settings: ") + s.warning) +
                      Count(ev, std::string("log warning ") + s.warning),
                  1)
            << run.out;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
