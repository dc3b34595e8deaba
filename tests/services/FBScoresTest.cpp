// The social scores over the stand-in: the progress score, the log-in that
// submits it and loads the game's rows, the friends just passed, rows kept
// once per user, the deletion, the feed post, ids that never reach a path or
// a link unless they are plain ids, and malformed answers that leave the
// rows read so far.
#include "core/progress/ProgressManager.h"
#include "services/social/FBManager.h"

#include "ServicesFixture.h"
#include "tests/support/SocialLogIn.h"

namespace services_test {
namespace {

// Drives the static FBManager against SocialStandIn and checks the requests it sends, the rows it
// keeps and the events it raises. Replies arrive as frames run: a test queues a scripted reply if
// it needs one, makes the call, then runs Answer() before it looks at the results. LoggedIn()
// takes most tests past the initialise and log-in steps, so they begin with the player's own row
// in the list. Rows are shared pointers, so a test that changes a row changes the one FBManager
// works with.
class SocialScores : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The log-in submits a score computed from the progress, so levels opened by one test
        // would change the 101 that others expect.
        ProgressManager::Reset();
    }
    void TearDown() override {
        ProgressManager::Reset();
        ServicesTest::TearDown();
    }
    sdk::SocialStandIn& Sdk() { return Sdks().social(); }
    // Runs one frame more than the configured delay, so a reply due after that many frames is in.
    // A reply that sets off further requests needs another Answer().
    void Answer() { RunFrames(Sdk().settings().answerFrames + 1); }
    /// Started, initialised and logged in, with the stand-in's own answers.
    void LoggedIn(std::vector<sdk::SocialScoreRow> friends = {}) {
        // The friends' rows go in before the log-in because the log-in itself loads them. A fatal
        // assertion needs a function returning void, so this helper reports failure only through
        // gtest.
        StartGame();
        for (auto& f : friends) Sdk().SetRow(f);
        testing_support::LogInThroughStandIn([this] { Answer(); });
        ASSERT_TRUE(FBManager::isLogged());
    }
    // Returns the shared row itself, not a copy, so writing through it changes FBManager's list.
    // An unknown id gives nullptr.
    FBManager::UserScore Row(const std::string& id) {
        for (auto& u : FBManager::users())
            if (u->UserID == id) return u;
        return nullptr;
    }
    // Keeps the order of the rows, so comparing its result checks the order as well as the
    // membership.
    std::vector<std::string> Ids(const std::vector<FBManager::UserScore>& rows) {
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r->UserID);
        return out;
    }
    // The ids the log-in and the settings yield; the expected request paths are built from them.
    const std::string me = "100000000000001", app = "200000000000002";
};

// The score is pack * 100 + level for the highest-numbered open pack: pack 2 open to level 3 gives
// 203. The level part stops at 9, so twelve open levels in pack 4 give 409, and pack 5 adds
// nothing. A closed pack in between does not matter: pack 4 to level 2 gives 402 with pack 3 shut.
TEST_F(SocialScores, TheProgressScoreIsTheFurthestOpenLevelOfPacksOneToFour) {
    StartGame();
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> open;  // pack, levels 1..n open
        int score;
    } kCases[] = {
        {"fresh profile", {}, 101},
        {"pack 1 to level 5", {{1, 5}}, 105},
        {"pack 1 whole, pack 2 to level 3", {{1, 12}, {2, 3}}, 203},
        {"packs 1 to 4 whole, bonus levels and the tournament too", {{1, 12}, {2, 12}, {3, 12}, {4, 12}, {5, 12}}, 409},
        {"pack 3 closed, pack 4 to level 2", {{1, 9}, {2, 9}, {4, 2}}, 402},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ProgressManager::Reset();
        auto& levels = ProgressManager::instance().levels();
        // Closes everything first, so only the ranges in the case count, whatever Reset() leaves
        // open. With nothing open at all the score is still 101.
        for (int p = 1; p <= 5; ++p)
            for (int l = 1; l <= 12; ++l) levels.Pack(p).Level(l).isOpen = false;
        for (auto [p, n] : c.open)
            for (int l = 1; l <= n; ++l) levels.Pack(p).Level(l).isOpen = true;
        EXPECT_EQ(FBManager::GetLastAvailableScore(), c.score);
    }
}

TEST_F(SocialScores, TheLogInSubmitsTheProgressScoreThenLoadsTheGamesRows) {
    StartGame();
    Sdk().SetRow({"300000000000003", "Ann", 203});
    Sdk().SetRow({"300000000000004", "Bob", 105});
    int logged = 0, loaded = 0, submitted = 0;
    // A success adds 1 and a failure 100, so a total of exactly 1 means one event, and that one
    // true.
    FBManager::OnLogged().Add([&](bool ok) { logged += ok ? 1 : 100; });
    FBManager::OnAppScoresLoaded().Add([&](bool ok) { loaded += ok ? 1 : 100; });
    FBManager::OnUserScoreSubmited().Add([&](bool ok) { submitted += ok ? 1 : 100; });
    FBManager::LogIn();
    Answer();
    EXPECT_EQ(Sdk().calls(), std::vector<std::string>{"Init"}) << "the first LogIn only initialises";
    FBManager::LogIn();
    Answer();
    Answer();
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(loaded, 1);
    // The whole call list is compared, so an extra request or a load sent ahead of the submission
    // would fail here.
    EXPECT_EQ(Sdk().calls(), (std::vector<std::string>{"Init", "LogIn publish_actions,email,user_friends",
                                                        "POST /" + me + "/scores?score=101", "GET /" + app + "/scores"}));
    EXPECT_EQ(Traced("social"),
              (std::vector<std::string>{"Init true", "LogIn true", "SubmitScore true", "LoadAppScores true"}));
    // Best first, as the network answers; the player's row is the one submitted.
    EXPECT_EQ(Ids(FBManager::users()), (std::vector<std::string>{me, "300000000000003", "300000000000004"}));
    EXPECT_EQ(Row("300000000000003")->UserName, "Ann");
    EXPECT_EQ(Row(me)->Score, 101);
    EXPECT_TRUE(Row(me)->isMe());
    EXPECT_EQ(Row("300000000000003")->ToString(), "id:300000000000003 name:Ann score:203");
    EXPECT_EQ(Sdk().rows().at(me).score, 101) << "the network keeps the submitted score";
}

// Going from 203 to 205 passes Ann and Cid, who stand at 203. Bob at 205 is only drawn level with,
// and Dee at 101 was already behind.
TEST_F(SocialScores, ARiseAboveFriendsOfTheOldScorePutsExactlyThemInUsersCanBeat) {
    LoggedIn();
    const std::vector<sdk::SocialScoreRow> rows = {
        {"301", "Ann", 203}, {"302", "Bob", 205}, {"303", "Cid", 203}, {"304", "Dee", 101}};
    for (auto& r : rows) {
        // The rows are added straight to FBManager's list, without a round trip through the
        // network.
        auto row = std::make_shared<FBUserScore>();
        row->UserID = r.id;
        row->Score = r.score;
        FBManager::AddToUserScores(row);
    }
    // Sets the score the rise starts from; the log-in had left it at 101, which is Dee's score.
    Row(me)->Score = 203;
    FBManager::SubmitScore(205);
    // Checked before Answer(): the passed friends and the player's new score are in place as soon
    // as SubmitScore returns, without waiting for the reply.
    EXPECT_EQ(Ids(FBManager::usersCanBeat()), (std::vector<std::string>{"301", "303"}));
    EXPECT_EQ(Row(me)->Score, 205);
    // Emptied by hand, so anything found after the second submission could only come from that
    // submission.
    FBManager::usersCanBeat().clear();
    FBManager::SubmitScore(205);
    EXPECT_TRUE(FBManager::usersCanBeat().empty()) << "no rise, nobody passed";
    // Lets the replies to both submissions arrive before the test ends.
    Answer();
}

TEST_F(SocialScores, LoadingTwiceKeepsOneRowPerUserUpdatedInPlaceWithItsPicture) {
    LoggedIn({{"301", "Ann", 203}});
    const auto ann = Row("301");
    ASSERT_NE(ann, nullptr);
    // A picture is planted on the row to show that a later load updates the fields it brings and
    // leaves the rest alone.
    ann->image = std::make_shared<engine::Picture>(100, 100);
    Sdk().SetRow({"301", "Ann", 305});
    FBManager::LoadAppScores();
    Answer();
    // The player and Ann; a load that appended instead of updating would make it three.
    EXPECT_EQ(FBManager::users().size(), 2u);
    // Compares pointers, not contents, so code holding a row across a reload goes on seeing its
    // updates.
    EXPECT_EQ(Row("301"), ann) << "the same row";
    EXPECT_EQ(ann->Score, 305);
    EXPECT_NE(ann->image, nullptr) << "the picture stays";
}

TEST_F(SocialScores, ADeletionDropsThePlayersRowToZero) {
    LoggedIn();
    std::vector<bool> deleted, submitted;
    FBManager::OnUserScoreDeleted().Add([&](bool ok) { deleted.push_back(ok); });
    FBManager::OnUserScoreSubmited().Add([&](bool ok) { submitted.push_back(ok); });
    FBManager::DeletePlayerScores();
    Answer();
    EXPECT_EQ(deleted, std::vector<bool>{true});
    // A deletion raises its own event and does not pass for a submission of zero.
    EXPECT_TRUE(submitted.empty());
    // The local row stays in the list with score 0, while the network's row is removed altogether.
    EXPECT_EQ(Row(me)->Score, 0);
    EXPECT_EQ(FBManager::lastSubmitedScore(), 0);
    EXPECT_EQ(Sdk().rows().count(me), 0u);
}

TEST_F(SocialScores, APostIsTrueWithAnIdFalseWithoutOneAndSilentOnAnError) {
    LoggedIn();
    std::vector<bool> posts;
    FBManager::OnPostComplete().Add([&](bool ok) { posts.push_back(ok); });
    FBManager::Post("beat me");
    Answer();
    // A scripted answer is the error text followed by the body. Here there is no error, and the
    // body is a valid object that merely lacks an id. It has to be queued before the request it
    // answers.
    Sdk().ScriptAnswer("FEED", {"", R"({"post":"no id"})"});
    FBManager::Post("");
    Answer();
    Sdk().ScriptAnswer("FEED", {"(#506) Duplicate status message", ""});
    FBManager::Post("");
    Answer();
    // Three posts but two events: the one answered with an error shows only in the trace.
    EXPECT_EQ(posts, (std::vector<bool>{true, false}));
    EXPECT_EQ(Sdk().posts().front(), "beat me");
    const auto traced = Traced("social");
    // Only the last three lines are compared, since the log-in has traced its own before them.
    EXPECT_EQ(std::vector<std::string>(traced.end() - 3, traced.end()),
              (std::vector<std::string>{"Post true", "Post false", "Post error"}));
}

// A plain id is 1 to 32 ASCII digits: 32 nines pass and 33 ones do not. Digits of other scripts,
// signs, spaces and percent escapes are refused, and a refused id gives an empty profile link.
TEST_F(SocialScores, OnlyPlainIdsReachAPathOrALink) {
    struct Case {
        std::string id;
        bool safe;
    } kCases[] = {
        {"100000000000001", true}, {"7", true}, {"", false}, {"../1", false}, {"1/../2", false},
        {"12?fields=email", false}, {"12 34", false}, {"12%2F", false}, {"١٢٣", false},
        {std::string(33, '1'), false}, {std::string(32, '9'), true}, {"-5", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(FBManager::IsSafeId(c.id), c.safe);
        FBUserScore row;
        row.UserID = c.id;
        EXPECT_EQ(row.GetProfileUrl().empty(), !c.safe);
    }
}

TEST_F(SocialScores, HostileIdsFromTheNetworkAreLeftOutWithALogLine) {
    LoggedIn();
    // Nine rows, of which two survive. Four fall for their ids (a path, a query, a space, 5000
    // digits) and three for their scores: 4294967296 is 2^32 and does not fit 32 bits, "lots" is
    // no number and 2.5 is not whole. An id given as a number and a score given as text are both
    // read.
    const std::string body = R"({"data":[
        {"user":{"id":"301","name":"Ann"},"score":203},
        {"user":{"id":"../../me/feed","name":"Eve"},"score":409},
        {"user":{"id":"302?x=1","name":"Mal"},"score":300},
        {"user":{"id":"3 3","name":"Spa"},"score":300},
        {"user":{"id":")" + std::string(5000, '4') + R"(","name":"Lon"},"score":300},
        {"user":{"id":303,"name":"Num"},"score":"207"},
        {"user":{"id":"304","name":"Big"},"score":4294967296},
        {"user":{"id":"305","name":"Txt"},"score":"lots"},
        {"user":{"id":"306","name":"Frac"},"score":2.5}
    ]})";
    Sdk().ScriptAnswer("GET", {"", body});
    std::vector<bool> loaded;
    FBManager::OnAppScoresLoaded().Add([&](bool ok) { loaded.push_back(ok); });
    FBManager::LoadAppScores();
    Answer();
    // Bad values cost only their own row, so the load still counts as a success.
    EXPECT_EQ(loaded, std::vector<bool>{true});
    EXPECT_EQ(Ids(FBManager::users()), (std::vector<std::string>{me, "301", "303"}));
    EXPECT_EQ(Row("303")->Score, 207) << "a number in text reads";
    int dropped = 0;
    // Each comparison adds 0 or 1, so this counts the warnings, one for each row left out.
    for (auto& w : warnings) dropped += w.find("left out") != std::string::npos;
    EXPECT_EQ(dropped, 7);
}

TEST_F(SocialScores, AHostileApplicationIdSendsNothing) {
    StartGame();
    Sdk().settings().appId = "2/../../me";
    std::vector<bool> loaded;
    FBManager::OnAppScoresLoaded().Add([&](bool ok) { loaded.push_back(ok); });
    FBManager::LoadAppScores();
    // Checked without running a frame: the refusal raises false inside the call itself.
    EXPECT_EQ(loaded, std::vector<bool>{false});
    EXPECT_EQ(Sdk().CountCalls("GET /2/../../me/scores"), 0);
    EXPECT_EQ(Traced("social"), std::vector<std::string>{"LoadAppScores error"});
}

TEST_F(SocialScores, AMalformedAnswerKeepsTheRowsReadAndRaisesNothing) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> rowsAfter;  // besides the player's
    } kCases[] = {
        {"not JSON", "{\"data\":[", {}},
        {"a list", R"([{"user":{"id":"301"},"score":1}])", {}},
        {"no data", R"({"paging":{}})", {}},
        {"data not a list", R"({"data":{"user":{"id":"301"}}})", {}},
        {"a row without a user stops the reading", R"({"data":[{"user":{"id":"301"},"score":5},{"score":7},{"user":{"id":"302"},"score":9}]})", {"301"}},
        {"a user that is not an object", R"({"data":[{"user":"302","score":9}]})", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts the game afresh for each case; rows kept from the case before would otherwise
        // upset the expected list.
        LoggedIn();
        std::vector<bool> loaded;
        // Added after the log-in, so the load that belongs to the log-in is not counted.
        FBManager::OnAppScoresLoaded().Add([&](bool ok) { loaded.push_back(ok); });
        Sdk().ScriptAnswer("GET", {"", c.body});
        FBManager::LoadAppScores();
        Answer();
        // Neither true nor false is raised here, whereas a refused application id raises false. A
        // listener cannot count on hearing about every load.
        EXPECT_TRUE(loaded.empty());
        std::vector<std::string> expected{me};
        expected.insert(expected.end(), c.rowsAfter.begin(), c.rowsAfter.end());
        EXPECT_EQ(Ids(FBManager::users()), expected);
        EXPECT_EQ(Traced("social").back(), "LoadAppScores error");
    }
}

// For a submission an error does raise false, unlike for a post or a malformed list of rows. The
// trace still tells an error from a plain refusal, and the text "true" is accepted as success.
TEST_F(SocialScores, ErrorsAndUnsuccessfulAnswersAreFalse) {
    LoggedIn();
    struct Case {
        const char* name;
        sdk::GraphResult answer;
        const char* traced;
    } kCases[] = {
        {"an error", {"(#4) Application request limit reached", ""}, "SubmitScore error"},
        {"success false", {"", R"({"success":false})"}, "SubmitScore false"},
        {"no success", {"", R"({"ok":true})"}, "SubmitScore false"},
        {"not an object", {"", "true"}, "SubmitScore error"},
        {"success as text", {"", R"({"success":"true"})"}, "SubmitScore true"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> submitted;
        const int id = FBManager::OnUserScoreSubmited().Add([&](bool ok) { submitted.push_back(ok); });
        Sdk().ScriptAnswer("POST", c.answer);
        FBManager::SubmitScore(102);
        Answer();
        // The listener refers to a vector local to this pass of the loop, so it must be gone
        // before the vector is.
        FBManager::OnUserScoreSubmited().Remove(id);
        // The expected event is derived from the trace text: only a line ending in "true" goes
        // with a true event.
        EXPECT_EQ(submitted, std::vector<bool>{std::string(c.traced).ends_with("true")});
        EXPECT_EQ(Traced("social").back(), c.traced);
    }
}

TEST_F(SocialScores, TheNetworkKeepsTheRowsAndFriendsBetweenRuns) {
    StartGame(true);
    // Written between two starts so that the second one reads it. The friend without an id gets no
    // row.
    WriteText(Folder() / "social_standin.json",
              R"({"answerFrames":2,"friends":[{"id":"301","name":"Ann","score":203},{"name":"no id"}]})");
    StartGame(true);
    FBManager::LogIn();
    Answer();
    FBManager::LogIn();
    Answer();
    Answer();
    EXPECT_EQ(Ids(FBManager::users()), (std::vector<std::string>{me, "301"}));
    StartGame(true);
    EXPECT_EQ(Sdk().rows().at(me).score, 101);
    EXPECT_EQ(Sdk().rows().at("301").name, "Ann");
    // With the kept scores unreadable, the submitted score of the player is lost and Ann comes
    // back from the settings file.
    WriteText(Folder() / "social_scores.json", "{broken");
    StartGame(true);
    EXPECT_EQ(Sdk().rows().size(), 1u) << "only the friends of the settings";
    EXPECT_FALSE(warnings.empty());
}

}  // namespace
}  // namespace services_test
