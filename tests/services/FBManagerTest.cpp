// Social log-in over the stand-in: the first LogIn only initialises, the
// answer raises OnLogged once and never inside the request, a cancelled
// log-in is false, and the log-in is kept between runs.
#include "services/social/FBManager.h"

#include "ServicesFixture.h"

namespace services_test {
namespace {

class SocialTest : public ServicesTest {
protected:
    sdk::SocialStandIn& Sdk() { return Sdks().social(); }
    int Answer() { return Sdk().settings().answerFrames; }
    // Records each answer in order. The handler is added without an owner, unlike the one in the
    // test of the destroyed owner, so no object's lifetime decides when it stops.
    void Listen() {
        FBManager::DelOnFbLoggedIn onLogged = [this](bool logged) { logins.push_back(logged); };
        FBManager::OnLogged().Add(std::move(onLogged));
    }
    std::vector<bool> logins;
};

TEST_F(SocialTest, TheFirstLogInInitialisesTheSecondLogsIn) {
    StartGame();
    Listen();
    FBManager::LogIn();
    RunFrames(Answer() + 1);
    EXPECT_TRUE(FBManager::isInited());
    EXPECT_FALSE(FBManager::isLogged());
    EXPECT_TRUE(logins.empty());

    // The SDK is ready now, so this same call goes on to the real log-in. The list is still empty
    // right after it because the answer comes in a later frame.
    FBManager::LogIn();
    EXPECT_TRUE(logins.empty()) << "answered inside the request";
    RunFrames(Answer() + 1);
    EXPECT_EQ(logins, std::vector<bool>{true});
    EXPECT_EQ(FBManager::UserId(), Sdk().settings().userId);
    // The log-in goes on to submit the progress score and load the game's rows.
    EXPECT_EQ(Sdk().calls(), (std::vector<std::string>{"Init", "LogIn publish_actions,email,user_friends",
                                                        "POST /100000000000001/scores?score=101",
                                                        "GET /200000000000002/scores"}));
}

TEST_F(SocialTest, ALogInDuringTheInitialisationOnlyInitialisesAgain) {
    StartGame();
    Listen();
    FBManager::LogIn();
    // The first initialisation has not been answered yet, so this call finds the SDK not ready and
    // asks for another one. Neither call is kept as a pending log-in, so no answer follows.
    FBManager::LogIn();
    RunFrames(Answer() + 1);
    EXPECT_EQ(Sdk().CountCalls("Init"), 2);
    EXPECT_TRUE(logins.empty());
}

TEST_F(SocialTest, ACancelledLogInIsReportedFalse) {
    StartGame();
    Sdk().settings().loginSucceeds = false;
    Listen();
    // Initialising explicitly lets the single LogIn below reach the log-in itself.
    FBManager::Init();
    RunFrames(Answer());
    FBManager::LogIn();
    RunFrames(Answer());
    EXPECT_EQ(logins, std::vector<bool>{false});
    EXPECT_EQ(FBManager::UserId(), "");
}

TEST_F(SocialTest, LogOutReportsFalseEvenBeforeTheSdkIsReady) {
    StartGame();
    Listen();
    FBManager::LogOut();
    // No frame has run, so the false answer was raised inside LogOut.
    EXPECT_EQ(logins, std::vector<bool>{false});
}

TEST_F(SocialTest, TheLogInIsKeptBetweenRunsUntilTheLogOut) {
    StartGame(true);
    FBManager::Init();
    RunFrames(Answer());
    FBManager::LogIn();
    RunFrames(Answer());
    ASSERT_TRUE(FBManager::isLogged());

    StartGame(true);
    EXPECT_FALSE(FBManager::isLogged()) << "not before the SDK is initialised";
    FBManager::Init();
    RunFrames(Answer());
    EXPECT_TRUE(FBManager::isLogged());
    // No frame runs between the log-out and the next start, so the kept log-in must already be
    // cleared when this call returns.
    FBManager::LogOut();

    StartGame(true);
    FBManager::Init();
    RunFrames(Answer());
    EXPECT_FALSE(FBManager::isLogged());
}

TEST_F(SocialTest, AHandlerOfADestroyedOwnerIsNotCalled) {
    StartGame();
    auto* owner = world->CreateObject("gallery");
    int calls = 0;
    FBManager::OnLogged().Add(owner, [&](bool) { ++calls; });
    world->Destroy(owner);
    RunFrames(1);
    // LogOut raises the event with false even without initialisation, so a handler that was still
    // attached would bring calls to 1.
    FBManager::LogOut();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace services_test
