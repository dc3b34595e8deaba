// The scenes no screen opens, each run headless by the real binary on a new
// profile with a short script: what each one does shows in its trace or in
// the information lines of --verbose.
#include "tests/support/BuildPaths.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// One row of the table: how to run a scene and what its output must hold. The trace lists are
// checked against standard output, the information lines against standard error. The count lists
// have defaults, so a row may leave them out.
struct SceneRun {
    // Names the test and, through RunScene, its temporary directory, so it must be unique in the
    // table and made of characters GoogleTest allows in a test name.
    const char* name;
    const char* scene;
    // One command a line, each with its time in seconds; when empty, the game is started without
    // --script.
    const char* script;
    double seconds;
    /// Trace lines (their beginnings), in this order; "a|b" is either.
    std::vector<std::string> traced;
    /// Information lines (any part), in this order; "a|b" is either.
    std::vector<std::string> logged;
    /// Trace lines starting so, and how many of them there are.
    std::vector<std::pair<std::string, int>> counts = {};
    /// ... at least this many of them.
    std::vector<std::pair<std::string, int>> atLeast = {};
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name for a parameter,
// where it would otherwise dump the struct's bytes.
void PrintTo(const SceneRun& r, std::ostream* os) { *os << r.name; }

// Line ends are dropped and blank lines kept. A last line without a newline still counts, and
// empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits the wanted text at each '|' and accepts a line that holds one of the pieces anywhere. An
// empty wanted text yields no pieces and matches nothing, but an empty piece, as in "a||b", would
// match every line.
bool Matches(const std::string& line, const std::string& wanted) {
    std::istringstream alternatives(wanted);
    for (std::string one; std::getline(alternatives, one, '|');)
        if (line.find(one) != std::string::npos) return true;
    return false;
}

// Like Matches, but anchored: rfind from position 0 can only find the piece at the very start.
// Each alternative must therefore repeat the whole beginning, as in "sound btn_push|sound
// car_gas", and "scene Level single" does not accept "scene Levels single".
bool StartsWithOneOf(const std::string& text, const std::string& wanted) {
    std::istringstream alternatives(wanted);
    for (std::string one; std::getline(alternatives, one, '|');)
        if (text.rfind(one, 0) == 0) return true;
    return false;
}

// What a run leaves behind. The prefs path is the temporary directory itself, while the profile is
// the "prefs" directory inside it; whoever called RunScene removes the whole directory when done
// with the files.
struct Outcome {
    testing_support::GameRun run;
    std::filesystem::path prefs;
};

// Runs the game once on a fresh temporary profile and waits for its result. It checks nothing
// itself, so each caller has to look at the exit code before reading the output.
Outcome RunScene(const std::string& tag, const std::string& scene, const std::string& script, double seconds,
            std::vector<std::string> extra = {}) {
    Outcome o;
    o.prefs = TempDir("samples-" + tag);
    std::vector<std::string> args{"--headless", "--trace", "--verbose", "--scene", scene, "--seconds",
                                  std::to_string(seconds), "--prefs", (o.prefs / "prefs").string()};
    if (!script.empty()) {
        const auto file = o.prefs / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the game starts and reads it.
        std::ofstream(file) << script;
        args.insert(args.end(), {"--script", file.string()});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    o.run = RunGame(args);
    return o;
}

class SampleScene : public testing::TestWithParam<SceneRun> {};

// Runs one row and looks for its lines in order, with other lines allowed between them. The exit
// code comes first because the output of a failed run says little about the scene.
TEST_P(SampleScene, ShowsWhatItDoes) {
    const SceneRun& c = GetParam();
    auto o = RunScene(c.name, c.scene, c.script, c.seconds);
    ASSERT_EQ(o.run.exitCode, 0) << o.run.err;
    const auto events = testing_support::Events(o.run.out);
    // This position is kept from one wanted line to the next, which is what enforces the order.
    // The example shell's row asks for "scene Preloader single" four times, and each one has to be
    // found after the line matched before it.
    std::size_t at = 0;
    for (const auto& wanted : c.traced) {
        while (at < events.size() && !StartsWithOneOf(events[at].text, wanted)) ++at;
        EXPECT_LT(at, events.size()) << "no \"" << wanted << "\" (in order) in\n" << o.run.out;
        // Stepping past the match keeps one event from serving two wanted lines. After a miss the
        // position stays at the end, so every later wanted line fails too, and the first failure
        // is the one that tells where the order broke.
        if (at < events.size()) ++at;
    }
    // The same search in order, now over standard error and with Matches, since the wanted text
    // may stand anywhere in an information line.
    const auto err = Lines(o.run.err);
    std::size_t line = 0;
    for (const auto& wanted : c.logged) {
        while (line < err.size() && !Matches(err[line], wanted)) ++line;
        EXPECT_LT(line, err.size()) << "no \"" << wanted << "\" (in order) in\n" << o.run.err;
        if (line < err.size()) ++line;
    }
    // Counts are exact, so a count of 0 demands that no such line was traced: the self-driving
    // car's row uses it to show that no ghost was saved.
    for (const auto& [prefix, n] : c.counts) EXPECT_EQ(testing_support::Count(events, prefix), n) << prefix;
    for (const auto& [prefix, n] : c.atLeast) EXPECT_GE(testing_support::Count(events, prefix), n) << prefix;
    // Reached after failed EXPECTs as well, but not after the ASSERT above, which leaves the run's
    // directory in place.
    std::filesystem::remove_all(o.prefs);
}

// Taps are screen fractions of the 1280x720 default screen; the debug
// interface's buttons are fixed pixel boxes from the top left.
const SceneRun kRuns[] = {
    {"KeyboardDemoCarReachesTheFinishAndSavesItsGhostOnce", "Car2DControllerExample", "at 0.5 key down Up\n", 14,
     {"input key down Up", "ghost saved 1_0_0"}, {"speed test: finished in"}, {{"ghost saved", 1}}},
    {"SelfDrivingDemoCarReachesTheFinish", "AIControllerExample", "", 12, {}, {"speed test: finished in"},
     {{"ghost saved", 0}}},
    {"ConfigCacheWithoutNetworkListsNothing", "DebugSceneView", "", 1, {}, {"Network is not reachable"},
     {{"cache", 0}}},
    {"CarMoverCarriesTheRaceCarToTheFinish", "MovingCarPlayer", "at 5 key down Right\n", 16,
     {"race start", "input key down Right", "finish 1/"}, {}},
    {"ExampleShellGoesToEachSceneThroughTheTransitScene", "GameManagerExample",
     "at 1 tap 0.047 0.065\nat 3.5 tap 0.281 0.065\nat 6 tap 0.156 0.065\nat 8.5 tap 0.5 0.583\n", 11,
     {"scene Preloader single", "scene Shop single", "scene Preloader single", "scene Level single",
      "scene Preloader single", "scene Menu single", "state None -> Menu", "scene Preloader single",
      "scene Levels single"},
     {"create _gameManager", "scene loaded: Shop", "scene loaded: Level", "scene loaded: Menu"}},
    {"OldMenuPlayLeadsToTheGallery", "Menu", "at 1 tap 0.5 0.583\n", 3,
     {"state None -> Menu", "analytics Scene Levels 1", "scene Preloader single", "scene Levels single",
      "state Menu -> Levels"},
     {}},
    {"OldMenuShopLeadsToCarSelect", "Menu", "at 1 tap 0.5 0.75\n", 3,
     {"state None -> Menu", "analytics Scene CarSelect 1", "scene Preloader single", "scene CarSelect single"},
     {}},
    {"SoundServicePanelPlaysMusicAndARandomClip", "AudioManagerExample", "at 1 tap 0.332 0.065\nat 1.5 tap 0.066 0.065\n",
     2, {"input tap 0.332 0.065", "music ", "input tap 0.066 0.065", "sound "}, {}},
    {"AudioFacadePanelPlaysItsMusicAndAClip", "AudioTest", "at 1 tap 0.332 0.065\nat 1.5 tap 0.066 0.065\n", 2,
     {"music music_interface", "input tap 0.066 0.065", "sound btn_push|sound car_gas"}, {}},
    {"PictureWipesStartFromACorner", "testImages", "", 2, {}, {"BottomLeft|BottomRight|TopLeft|TopRight"}},
    {"RankingTestCountsTheCarPastTheRivalsToTheFinish", "RaceManagerExample",
     "at 1 tap 0.047 0.065\nat 1.2 key down Up\n", 16, {},
     {"4/4/4", "3/4/4", "2/4/4", "1/4/4", "OnFinish"}},
    {"EffectPoolShowsAnExplosionAndThrowsAFan", "test_pool", "at 1 tap 0.037 0.1\nat 1.5 tap 0.1035 0.351\n", 2, {},
     {"test_pool: exp1", "test_pool: CarExplodion shown", "test_pool: w2_box1", "test_pool: 8 of 8 thrown"}},
    {"ExamplePoolBurstsAndThrows", "ParticlePoolExample", "at 1 tap 0.039 0.051\nat 1.5 tap 0.039 0.19\n", 2, {},
     {"ParticlePoolExample: burst ParticlePoolExampleParticle",
      "ParticlePoolExample: thrown ParticlePoolExampleParticle"}},
    {"FreeCameraTakesALocationsBackground", "CameraController",
     "at 0.5 key down Right\nat 1.5 key up Right\nat 2 tap 0.047 0.069\n", 2.5, {},
     {"CameraController: the background of location 1"}},
    {"LookAheadAndZoomAreBoundToTheCar", "CameraExample", "", 1, {},
     {"CameraExample: look-ahead and zoom bound to AIControllerExample"}},
    {"FollowCameraFollowsTheCar", "CameraFollowExample", "", 1, {}, {"CameraFollowExample: following AIControllerExample"}},
    {"ActivatorSwitchesOnOnlyWhatIsNearTheCamera", "ObjectsActivatorExample", "", 1, {},
     {"on around the camera"}},
    {"AMouseClickLaunchesOneRocketHoweverLongItIsHeld", "CreateRocket", "at 1 down 0.3 0.3 0\nat 1.5 up 0\n", 2, {}, {},
     {{"sound car_rocket", 1}}},
    {"AHeldFingerLaunchesARocketEveryPhysicsStep", "CreateRocket", "at 1 down 0.3 0.3 1\nat 1.5 up 1\n", 2, {}, {},
     {}, {{"sound car_rocket", 20}}},
};

// Without this function the tests would be numbered; with it a single scene can be picked by name
// in a test filter.
INSTANTIATE_TEST_SUITE_P(Runs, SampleScene, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<SceneRun>& p) { return std::string(p.param.name); });

TEST(SampleScenes, TheCarMoverRunsTheSameRaceOnAPortraitScreen) {
    // The landscape run of the table wins; the same keys on a portrait
    // screen see the same stretch of road, so the rival is met the same way.
    auto o = RunScene("mover-portrait", "MovingCarPlayer", "at 5 key down Right\n", 16, {"--size", "720x1280"});
    ASSERT_EQ(o.run.exitCode, 0) << o.run.err;
    const auto events = testing_support::Events(o.run.out);
    // The prefix stops at the slash, so the number of cars after it does not matter; exactly one
    // finish in first place is wanted.
    EXPECT_EQ(testing_support::Count(events, "finish 1/"), 1) << o.run.out;
    EXPECT_EQ(testing_support::Count(events, "place 2/"), 0) << "never passed by the rival";
    std::filesystem::remove_all(o.prefs);
}

// Space is held from 1 to 1.1 seconds, which is about six frames of 1/60 s. The bounds of five and
// seven leave one frame either way for the edges of the press.
TEST(SampleScenes, TheScreenshotRecorderKeepsOnePicturePerFrameWhileSpaceIsHeld) {
    auto o = RunScene("chupscreen", "chupscreen", "at 1 key down Space\nat 1.1 key up Space\n", 2);
    ASSERT_EQ(o.run.exitCode, 0) << o.run.err;
    std::vector<std::string> shots;
    // The prefix "screenshot " is 11 characters long, so what is kept is the picture's path
    // relative to the data folder.
    for (const auto& e : testing_support::Events(o.run.out))
        if (e.text.rfind("screenshot ", 0) == 0) shots.push_back(e.text.substr(11));
    // Stops here when there are too few pictures: the loop below would pass without checking
    // anything on an empty list.
    ASSERT_GE(shots.size(), 5u) << o.run.out;
    EXPECT_LE(shots.size(), 7u);
    for (const auto& name : shots) {
        EXPECT_EQ(name.rfind("ScreenshotFolder/00", 0), 0u) << name;
        // The last nine characters are compared, the space before "shot.png" included.
        EXPECT_EQ(name.substr(name.size() - 9), " shot.png");
        EXPECT_TRUE(std::filesystem::exists(o.prefs / "prefs" / "data" / name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(o.prefs / "prefs" / "ScreenshotFolder"))
        << "the recorder writes in the application's data folder, not the working one";
    std::filesystem::remove_all(o.prefs);
}

// The config-cache screen against a server on this machine: the account and
// address in the profile's "upload_settings.xml", the network on.
TEST(SampleScenes, TheConfigCacheStoresANewerFileRefusesAnErrorPageAndClearsOnlyItsCopies) {
    testing_support::LoopbackServer server;
    // The pattern captures everything after /cfg/, the file's name. The account is checked before
    // the name, so even the list is refused without it, and a stored file shows that the screen
    // sent the account from its settings file.
    server.server().Get(R"(/cfg/(.+))", [](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Authorization") != "Basic dGVzdGVyOnMzY3JldA==") {
            res.status = 401;
            return;
        }
        const std::string name = req.matches[1];
        // The list offers three files whose times lie far in the future, so they count as newer
        // than what the game has. One is served, one answers with an error page, and the third has
        // a name that leads out of the data folder.
        if (name == "DebugVersions.txt")
            return res.set_content(
                "<AllConfigs><allConfigs>"
                "<Config><fileName>LevelData.xml</fileName><lastModified>2099-01-01T00:00:00Z</lastModified></Config>"
                "<Config><fileName>CarSettings0.xml</fileName><lastModified>2099-01-01T00:00:00Z</lastModified></Config>"
                "<Config><fileName>../x.xml</fileName><lastModified>2099-01-01T00:00:00Z</lastModified></Config>"
                "</allConfigs></AllConfigs>",
                "text/plain");
        if (name == "LevelData.xml")
            return res.set_content(testing_support::ReadFile(std::filesystem::path(GRUMBOLD_DATA) / "LevelData.xml"),
                                   "text/xml");
        // The error comes with a page as its body, so a client that stored whatever arrived would
        // leave a CarSettings0.xml behind; the check after the first run looks for that file.
        res.status = 404;
        res.set_content("<html>404 Not Found</html>", "text/html");
    });
    server.Start();
    auto dir = TempDir("configcache");
    // Opening an output stream creates the file but not its directories, so the profile's data
    // folder has to exist before the two files are written.
    std::filesystem::create_directories(dir / "prefs" / "data");
    std::ofstream(dir / "prefs" / "data" / "upload_settings.xml")
        << "<ConfigSettings><httpAddress>" << server.Url()
        << "/cfg/</httpAddress><username>tester</username><password>s3cret</password></ConfigSettings>";
    // A file the server's list does not name, there to show that clearing the cache leaves it
    // alone.
    std::ofstream(dir / "prefs" / "data" / "notes.xml") << "kept";
    // Both runs share this directory, so the second starts with the files the first one stored.
    // Opening the script again truncates it, and the second run sees its own commands only.
    auto run = [&](const std::string& script, double seconds, const char* network) {
        std::ofstream(dir / "script.txt") << script;
        return RunGame({"--headless", "--trace", "--scene", "DebugSceneView", "--network", network, "--seconds",
                        std::to_string(seconds), "--prefs", (dir / "prefs").string(), "--script",
                        (dir / "script.txt").string()});
    };
    // The rows' load buttons, pressed again and again: a row's button is grey
    // once its file is stored (a refused one can be pressed again, and asks
    // again). Headless frames wait for the network's answers: the server's
    // list is there a frame after the screen asked, each file a frame after
    // its press.
    std::string taps;
    // Four rounds, half a second apart, each pressing the first row and a quarter of a second
    // later the second: 1 and 1.25 in the first round, 2.5 and 2.75 in the last, well within the
    // run's 4 seconds.
    for (int i = 0; i < 4; ++i) {
        const double t = 1 + 0.5 * i;
        taps += "at " + std::to_string(t) + " tap 0.8516 0.3382\nat " + std::to_string(t + 0.25) +
                " tap 0.8516 0.4035\n";
    }
    auto first = run(taps, 4, "on");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto events = testing_support::Events(first.out);
    // Exactly one, although the row is pressed four times: the presses after the file is stored
    // must not fetch it again.
    EXPECT_EQ(testing_support::Count(events, "cache LevelData.xml stored"), 1) << first.out << first.err;
    EXPECT_GE(testing_support::Count(events, "cache CarSettings0.xml refused"), 1) << "an error page";
    // Comparing inside EXPECT_TRUE keeps two whole files out of the failure message, which
    // EXPECT_EQ would print.
    EXPECT_TRUE(testing_support::ReadFile(dir / "prefs" / "data" / "LevelData.xml") ==
                testing_support::ReadFile(std::filesystem::path(GRUMBOLD_DATA) / "LevelData.xml"))
        << "the server's copy, stored as it came";
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs" / "data" / "CarSettings0.xml"));
    // From the data folder, "../x.xml" would land here, one level up in the profile.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs" / "x.xml"));
    EXPECT_EQ(first.err.find("s3cret"), std::string::npos) << "the account is never logged";

    // CLEAR CACHE: the listed copy goes, the scene is built again; the rest
    // stays. Clearing needs no server: offline, the screen is ready at once.
    auto second = run("at 4 tap 0.828 0.183\n", 5, "off");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto cleared = testing_support::Events(second.out);
    EXPECT_EQ(testing_support::Count(cleared, "cache LevelData.xml cleared"), 1) << second.out;
    // The first load traces this line once, and the rebuild after the clearing traces it a second
    // time.
    EXPECT_EQ(testing_support::Count(cleared, "scene DebugSceneView single"), 2) << "built again";
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs" / "data" / "LevelData.xml"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs" / "data" / "notes.xml"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs" / "data" / "upload_settings.xml"));
    std::filesystem::remove_all(dir);
}

}  // namespace
