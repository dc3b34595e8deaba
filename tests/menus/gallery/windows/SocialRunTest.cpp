// The social network played by the real binary headless: a log-in from the
// gallery through the stand-in (the first LogIn only initialises), the
// progress score submitted, the fixture friends' rows loaded and their
// pictures fetched from a loopback picture host (one friend's failing, the
// others shown); then a race won past a friend, the beat-a-friend window
// and its post paying 5 fuel once.
#include "tests/support/BuildPaths.h"
#include "tests/support/LogInTaps.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using namespace testing_support;

// 1280x720: level 1-2 on the map, the briefing's start, the result's
// "next" and the beat window's share.
constexpr const char* kLevel1_2 = "0.303 0.688";
constexpr const char* kStart = "0.68 0.84";
constexpr const char* kNext = "0.609 0.769";
constexpr const char* kShare = "0.5 0.736";

TEST(SocialRun, LogInFriendsPicturesAndAPostPaidOnceForAFriendJustPassed) {
    LoopbackServer pictures;
    const char* withPictures[] = {"100000000000001", "300000000000003", "300000000000004", "300000000000005"};
    for (int i = 0; i < 4; ++i) {
        const std::string png = PngBytes(Plain(120, 120, {static_cast<std::uint8_t>(60 * i), 90, 200, 255}));
        pictures.server().Get(std::string("/") + withPictures[i] + "/picture",
                              [png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    }
    pictures.server().Get("/300000000000006/picture", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
    });
    pictures.Start();

    const auto dir = TempDir("social_run");
    const auto prefs = dir / "prefs";
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs / "social_standin.json") << R"({"friends": [
        {"id": "300000000000003", "name": "Ann", "score": 102},
        {"id": "300000000000004", "name": "Bob", "score": 105},
        {"id": "300000000000005", "name": "Cid", "score": 103},
        {"id": "300000000000006", "name": "Dan", "score": 104}]})";
    const std::string script = LogInTaps() + "at 5.0 tap " + kLevel1_2 + "\nat 6.5 tap " +
                               kStart + "\nat 101.5 tap " + kNext + "\nat 108 tap " + kShare + "\nat 108.3 tap " + kShare +
                               "\n";
    std::ofstream(dir / "script.txt") << script;
    const std::string fixtures = std::string(GRUMBOLD_FIXTURES) + "/gallery/";
    const auto run = RunGame({"--headless", "--prefs", prefs.string(), "--clock", "2027-01-15T08:00:00", "--trace",
                              "--script", (dir / "script.txt").string(), "--pref-int", "tutorRace=1", "--pref-int",
                              "tutorShop=1", "--scene", "Levels", "--autopilot", "--seconds", "111", "--network", "on",
                              "--net-address", "pictures=" + pictures.Url(), "--pref-string",
                              "ProgressManager+Game+p_game=" + ReadFile(fixtures + "p_game.xml"), "--pref-string",
                              "ProgressManager+Levels+p_levels=" + ReadFile(fixtures + "p_levels.xml")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);

    const long init = FrameOf(ev, "social Init true");
    const long login = FrameOf(ev, "social LogIn true", init);
    ASSERT_GT(init, 0) << "the first LogIn initialises";
    ASSERT_GT(login, init) << "the second logs in";
    EXPECT_GT(FrameOf(ev, "social SubmitScore true", login), login);
    EXPECT_GT(FrameOf(ev, "social LoadAppScores true", login), login);
    EXPECT_GT(FrameOf(ev, "window fbNewObjConnected open", login - 1), 0);
    // Counted over the whole run: a failed picture is asked for again on each visit.
    EXPECT_EQ(Count(ev, "social Picture true"), 4) << "the player's and three friends' pictures, each once";
    EXPECT_GE(Count(ev, "social Picture error"), 1) << "Dan's picture is not on the host (asked again each visit)";

    const long won = FrameOf(ev, "result win");
    ASSERT_GT(won, login);
    const long beat = FrameOf(ev, "window fb_beatFriend open", won);
    ASSERT_GT(beat, won) << "the race opened 1-3: Ann, at 1-2, is just passed";
    const long post = FrameOf(ev, "social Post true", beat);
    EXPECT_GT(post, beat);
    EXPECT_EQ(Count(ev, "social Post "), 1) << "the second tap sends nothing";
    EXPECT_GT(FrameStarting(ev, "analytics facebook posted ", beat), beat);

    const auto rows = nlohmann::json::parse(ReadFile(prefs / "social_scores.json"));
    int mine = -1;
    for (const auto& r : rows["scores"])
        if (r["id"] == "100000000000001") mine = r["score"];
    EXPECT_EQ(mine, 103) << "the risen score is submitted";
    const auto store = RunGame({"--prefs", prefs.string(), "--print-prefs"}).out;
    const auto game = PrintedEntry(store, "ProgressManager+Game+p_game");
    EXPECT_EQ(IntField(game, "energy"), 12 - 5 + 5) << "the race took its fuel, the post paid 5 once";
    std::filesystem::remove_all(dir);
}

// The first log-in's gift, the run ended in the gallery by its limit right
// after the log-in window's OK: the next start finds the gift with the id that
// marks it paid, and pays nothing again.
TEST(SocialRun, TheFirstLogInsGiftIsKeptWhenTheRunEndsInTheGallery) {
    const auto dir = TempDir("social_gift");
    const auto prefs = dir / "prefs";
    std::ofstream(dir / "script.txt") << LogInTaps();
    const std::vector<std::string> gallery = {
        "--headless", "--prefs", prefs.string(), "--trace", "--pref-int", "tutorRace=1", "--pref-int", "tutorShop=1",
        "--scene", "Levels"};
    auto with = [&gallery](std::vector<std::string> more) {
        more.insert(more.begin(), gallery.begin(), gallery.end());
        return more;
    };
    const auto run = RunGame(with({"--pref-string", "ProgressManager+Game+p_game=<Game><currency>100</currency></Game>",
                                   "--script", (dir / "script.txt").string(), "--seconds", "5"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    const long login = FrameOf(ev, "social LogIn true");
    ASSERT_GT(login, 0);
    EXPECT_GT(FrameOf(ev, "window fbNewObjConnected close", login), login) << "the run ends in the gallery";

    auto stored = [&prefs] {
        const auto printed = RunGame({"--prefs", prefs.string(), "--print-prefs"}).out;
        return std::pair{IntField(PrintedEntry(printed, "ProgressManager+Game+p_game"), "currency"),
                         PrintedEntry(printed, "ProgressManager+Facebook+p_facebook")};
    };
    const auto [coins, facebook] = stored();
    EXPECT_EQ(coins, 100 + 500) << "the first log-in pays 500 coins";
    EXPECT_NE(facebook.find("<p_fb_id>100000000000001</p_fb_id>"), std::string::npos) << facebook;
    EXPECT_EQ(IntField(facebook, "p_fb_freeSpin"), 1) << "and a free coin spin";

    // The next start: the top bar's log-in button finds the log-in the social
    // network kept, and nothing more is paid.
    // The log-in taps' first line: the top bar's button.
    const std::string taps = LogInTaps();
    std::ofstream(dir / "again.txt") << taps.substr(0, taps.find('\n') + 1);
    const auto next = RunGame(with({"--script", (dir / "again.txt").string(), "--seconds", "3"}));
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const auto nextEvents = Events(next.out);
    const long init = FrameOf(nextEvents, "social Init true");
    EXPECT_GT(init, 0);
    EXPECT_GT(FrameOf(nextEvents, "social SubmitScore true", init), init) << "logged in at once";
    EXPECT_EQ(stored().first, 600);
    std::filesystem::remove_all(dir);
}

}  // namespace
