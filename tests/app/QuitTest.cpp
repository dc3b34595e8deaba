// Quitting while the network's workers are busy. After a log-in from the
// gallery the map asks for the player's and two friends' pictures from a
// host that holds one answer for a minute and answers the others with a
// picture that some decoders take most of a minute to refuse. However the
// run ends (its limit headless, the window's close), the process is gone
// within a second, the next start on the same store is not refused, and
// the store holds the first log-in's gift, saved during the run.
#include "tests/support/BoundedChild.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/GameProcess.h"
#include "tests/support/LogInTaps.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>

// Last: it brings Xlib, whose macros would clash with the headers above.
#include "tests/support/VirtualDisplay.h"

namespace {

using namespace testing_support;

constexpr const char* kHeldFriend = "300000000000003";
constexpr int kPictures = 3;  // the player's and the two friends'

class PictureHost {
public:
    PictureHost() {
        const std::string stall = ReadFile(std::string(GRUMBOLD_FIXTURES) + "/pictures/profile-picture-stall.png");
        server_.server().Get(R"(/(\d+)/picture)", [this, stall](const httplib::Request& req, httplib::Response& res) {
            ++asked_;
            if (req.matches[1] == kHeldFriend) {
                std::unique_lock<std::mutex> lock(mutex_);
                released_.wait_for(lock, std::chrono::seconds(60), [this] { return stopping_; });
                res.status = 503;
                return;
            }
            res.set_content(stall, "image/png");
        });
        server_.Start();
    }
    ~PictureHost() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
    }
    std::string Url() const { return server_.Url(); }
    int asked() const { return asked_; }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::atomic<int> asked_{0};
    LoopbackServer server_;  // last: stopped, its handlers done, before the rest goes
};

void WriteFriends(const std::filesystem::path& prefs) {
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs / "social_standin.json") << R"({"friends": [
        {"id": "300000000000003", "name": "Ann", "score": 102},
        {"id": "300000000000004", "name": "Bob", "score": 105}]})";
}

// Every service at the host (the others answer 404 at once), 100 coins
// before the first log-in's 500.
std::vector<std::string> GalleryFlags(const std::filesystem::path& prefs, const std::string& host) {
    std::vector<std::string> flags = {"--prefs", prefs.string(), "--trace", "--timing", "--pref-int", "tutorRace=1",
                                      "--pref-int", "tutorShop=1", "--pref-string",
                                      "ProgressManager+Game+p_game=<Game><currency>100</currency></Game>", "--scene",
                                      "Levels", "--network", "on"};
    for (const char* service : {"pictures", "geoip", "time", "rates"})
        flags.insert(flags.end(), {"--net-address", std::string(service) + "=" + host});
    return flags;
}

double Seconds(GameProcess::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A second; under AddressSanitizer, which makes the window's and the
// world's own teardown some three times slower, three.
const double kSecondsToExit = kAddressSanitizer ? 3.0 : 1.0;

void ExpectTheStoreFreeWithTheGift(const std::filesystem::path& prefs) {
    const auto next = RunGame({"--headless", "--prefs", prefs.string(), "--frames", "1"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err.find("in use by another instance"), std::string::npos) << next.err;
    const auto printed = RunGame({"--prefs", prefs.string(), "--print-prefs"}).out;
    EXPECT_EQ(IntField(PrintedEntry(printed, "ProgressManager+Game+p_game"), "currency"), 600);
    EXPECT_NE(PrintedEntry(printed, "ProgressManager+Facebook+p_facebook").find("<p_fb_id>100000000000001</p_fb_id>"),
              std::string::npos)
        << printed;
}

// Headless, the frame after the pictures were asked for waits for them up
// to their timeout and then goes on without them: at the run's end the
// held transfer and the decodes may still be under way.
TEST(Quit, AHeadlessRunEndsAtItsLimitWithoutWaitingForTheNetwork) {
    PictureHost host;
    const auto dir = TempDir("quit-headless");
    const auto prefs = dir / "prefs";
    WriteFriends(prefs);
    std::ofstream(dir / "script.txt") << LogInTaps();
    auto flags = GalleryFlags(prefs, host.Url());
    flags.insert(flags.end(), {"--headless", "--script", (dir / "script.txt").string(), "--seconds", "5"});
    GameProcess game(dir / "run", flags, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(game.started());
    const auto end = game.WaitForErr("timing run frames", 300);
    ASSERT_TRUE(end) << game.Err();
    const auto exit = game.WaitForExit(60);
    ASSERT_TRUE(exit.ended);
    EXPECT_EQ(exit.code, 0) << game.Err();
    EXPECT_LE(Seconds(exit.at - *end), kSecondsToExit) << "from the end of the frames to the end of the process";
    RecordProperty("MillisecondsToExit", static_cast<int>(Seconds(exit.at - *end) * 1000));
    const auto ev = Events(game.Out());
    EXPECT_GT(FrameOf(ev, "social LoadAppScores true"), 0) << game.Out();
    EXPECT_GE(host.asked(), kPictures) << "the pictures were asked for";
    ExpectTheStoreFreeWithTheGift(prefs);
    std::filesystem::remove_all(dir);
}

TEST(Quit, AWindowClosedWhileThePicturesComeEndsAtOnce) {
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    PictureHost host;
    VirtualDisplay display("quit-window");
    ASSERT_TRUE(display.started());
    const auto prefs = display.dir() / "prefs";
    WriteFriends(prefs);
    auto flags = GalleryFlags(prefs, host.Url());
    flags.insert(flags.end(), {"--seconds", "300"});
    // Leak checks stay with the headless runs: display libraries leave
    // reports no suppression names.
    const char* asan = std::getenv("ASAN_OPTIONS");
    GameProcess game(display.dir(), flags,
                     {"-SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy", "DISPLAY=" + display.name(),
                      "ASAN_OPTIONS=" + std::string(asan ? std::string(asan) + ":" : "") + "detect_leaks=0"});
    ASSERT_TRUE(game.started());
    const Window w = display.GameWindow();
    ASSERT_NE(w, 0ul) << game.Err();
    const auto box = display.Placed(w);
    ASSERT_GT(box.width, 0);
    // The log-in as LogInTaps makes it, each tap once the game has shown
    // what the last one did; the first again while the gallery was not yet
    // taking taps. Taps half a second apart: quicker, the second is a double tap.
    auto tap = [&](double x, double y, const std::string& shows) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            if (!display.Click(w, static_cast<int>(x * box.width), static_cast<int>(y * box.height))) continue;
            if (game.WaitForOut(shows, 10)) return true;
        }
        return false;
    };
    ASSERT_TRUE(game.WaitForOut("scene LevelsViewCanvasWindows additive", 60)) << game.Err();
    ASSERT_TRUE(tap(0.71875, 0.178, "window fb_LoginPanel open")) << game.Out();
    ASSERT_TRUE(tap(0.5, 0.694, "social Init true")) << game.Out();
    ASSERT_TRUE(tap(0.5, 0.694, "social LogIn true")) << game.Out();
    ASSERT_TRUE(game.WaitForOut("social LoadAppScores true", 60)) << game.Out();
    // The held answer is then waited for, the others decoded.
    for (int i = 0; i < 3000 && host.asked() < kPictures; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(host.asked(), kPictures) << "the pictures were asked for";

    const auto closed = GameProcess::Clock::now();
    display.Close(w);
    const auto exit = game.WaitForExit(60);
    ASSERT_TRUE(exit.ended);
    EXPECT_EQ(exit.code, 0) << game.Err();
    EXPECT_LE(Seconds(exit.at - closed), kSecondsToExit) << "from the close to the end of the process";
    RecordProperty("MillisecondsToExit", static_cast<int>(Seconds(exit.at - closed) * 1000));
    EXPECT_NE(game.Err().find("timing run frames"), std::string::npos) << "the frames ended at the close";
    ExpectTheStoreFreeWithTheGift(prefs);
}

}  // namespace
