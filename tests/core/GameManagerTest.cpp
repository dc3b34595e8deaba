// The application state switch: music, banner, time scale, the save after
// every switch and the cloud snapshot after Finish or Shop; the touch guard;
// the first social log-in reward; the small persisted values.
#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/imgui/Gui.h"
#include "engine/imgui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/UISystem.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "services/games/GameCenterWrapper.h"
#include "services/sdk/PlatformSdks.h"
#include "services/social/FBManager.h"

#include <gtest/gtest.h>

namespace {

// Puts the game manager through its states inside a small engine world and reads the effects from
// trace lines, log lines and the world's time scale. StateSwitch collects those lines; most of its
// tests clear the trace, make one switch with OnStateChange and look at what that switch alone
// left behind. TouchGuard is a second fixture with input, UI and debug GUI, where simulated taps
// go to real controls. Both install the store before they call GameManager::instance(), and time
// passes only when a test runs frames.
struct StateSwitch : ::testing::Test {
    engine::PrefsStore store;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> trace;
    GameManager* gm = nullptr;

    void SetUp() override {
        engine::Prefs::Install(&store);
        // A profile that sees banners: the new-profile "noads" = 1 is lifted.
        ProgressManager::instance();
        // Written after ProgressManager::instance() has set up the new profile, so that this value
        // is the one that stays.
        store.SetInt("noads", 0);
        world = std::make_unique<engine::World>();
        world->AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
        logId_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view t) { logged.emplace_back(t); });
        engine::Trace::SetEnabled(true);
        // Drops the head of each line so that tests compare the message alone. The search starts
        // at index 6, so "frame 12 save" would become "save". With no space from there on, npos +
        // 1 wraps to 0 and the whole line is kept.
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(line.substr(line.find(' ', 6) + 1)); });
        gm = GameManager::instance();
        world->RunFrame(1.0 / 60);
        for (int i = 0; i < 10; ++i) world->RunFrame(1.0 / 60);  // the ads stand-in loads its banner
        // Tests start with an empty trace and see only what they cause themselves. The logged list
        // is not emptied here, so a test that counts log lines has to clear it first.
        trace.clear();
    }
    void TearDown() override {
        // The listener and the sink both hold a pointer to this fixture, so they are taken off
        // before it goes. The world is destroyed while the store is still installed, so that
        // anything written on the way down has a store to go to.
        engine::Log::RemoveListener(logId_);
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
        world.reset();
        engine::Prefs::Install(nullptr);
    }
    std::vector<std::string> logged;
    int logId_ = 0;
    // Compares whole lines, not parts: "save" is not found in a longer line that merely contains
    // it. Count works the same way.
    bool Saw(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(trace.begin(), trace.end(), line)); }
};

TEST_F(StateSwitch, MenuStartsInterfaceMusicShowsTheBannerAndSaves) {
    gm->OnStateChange(gameState::Menu);
    EXPECT_TRUE(Saw("state None -> Menu"));
    EXPECT_TRUE(Saw("music music_interface"));
    EXPECT_TRUE(Saw("ads ShowBanner shown"));
    EXPECT_TRUE(Saw("save"));
    EXPECT_TRUE(Saw("flush"));
    // The first switch left a music line behind; without this the check below would find that old
    // line and fail.
    trace.clear();
    gm->OnStateChange(gameState::Levels);
    EXPECT_FALSE(Saw("music music_interface")) << "music already playing is kept";
    EXPECT_EQ(gm->previousState(), gameState::Menu);
}

// Race can be entered in two ways. From the countdown it starts the gameplay track and asks for no
// banner; from Pause it sets time going again, resumes the paused track and does ask for the
// banner.
TEST_F(StateSwitch, RaceFromPauseResumesRaceFromCountdownStartsGameplayMusic) {
    gm->OnStateChange(gameState::StartCounting);
    EXPECT_EQ(world->time().timeScale, 1);
    trace.clear();
    gm->OnStateChange(gameState::Race);
    EXPECT_TRUE(Saw("music music_gameplay"));
    EXPECT_FALSE(Saw("ads ShowBanner shown"));
    gm->OnStateChange(gameState::Pause);
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(Audio::pausedBackground());
    // Clears the first start of the gameplay music as well as the banner request made by Pause, so
    // the lines checked below can only come from the return to Race.
    trace.clear();
    gm->OnStateChange(gameState::Race);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(Saw("music music_gameplay")) << "the paused track resumes, it does not restart";
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
    EXPECT_TRUE(Saw("ads ShowBanner shown"));
}

TEST_F(StateSwitch, FinishStopsMusicPlaysTheIntroAndTakesTheBannerOff) {
    auto& ads = sdk::PlatformSdks::Current()->ads();
    gm->OnStateChange(gameState::Menu);
    gm->OnStateChange(gameState::Race);
    for (int i = 0; i < 10; ++i) world->RunFrame(1.0 / 60);
    // Asserted first, because the banner's absence at the end proves nothing unless it was up
    // before. The ten frames give it time to appear.
    ASSERT_TRUE(ads.BannerOnScreen()) << "the menu's banner stays up through the race";
    trace.clear();
    gm->OnStateChange(gameState::Finish);
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
    EXPECT_TRUE(Saw("sound game_finish_intro"));
    // The banner's removal is looked at after some frames too, not in the same call as the switch.
    for (int i = 0; i < 10; ++i) world->RunFrame(1.0 / 60);
    EXPECT_FALSE(ads.BannerOnScreen());
}

// What counts is the state being left: the two rows that leave Finish or Shop take one snapshot,
// and the row that leaves Levels takes none.
TEST_F(StateSwitch, LeavingFinishOrShopTakesTheCloudSnapshot) {
    struct Case { gameState from, to; bool snapshot; };
    const Case cases[] = {
        {gameState::Finish, gameState::Levels, true},
        {gameState::Shop, gameState::CarSelect, true},
        {gameState::Levels, gameState::Race, false},
    };
    int snapshots = 0;
    // Both hooks replace the platform's side: log-in reports success, and each request for the
    // snapshot text is counted.
    GameCenterWrapper::hooks().loginToGp = [] { return true; };
    GameCenterWrapper::hooks().cloudSnapshotXml = [&snapshots] {
        ++snapshots;
        return std::string("<CloudProgress/>");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameStateName(c.from) + " -> " + GameStateName(c.to));
        gm->OnStateChange(c.from);
        // Read after the switch into the starting state, so a snapshot taken on the way there is
        // not counted. Only the second switch is measured.
        int before = snapshots;
        gm->OnStateChange(c.to);
        EXPECT_EQ(snapshots - before, c.snapshot ? 1 : 0);
    }
}

// What entering one state must do when interface music is playing and the time scale stands at
// 0.5.
struct RowCase {
    gameState state;
    bool banner;        // the banner is asked for
    bool musicPlaying;  // background music plays afterwards (it played before)
    // 0.5 means the state leaves the scale alone; Pause sets 0 and StartCounting sets 1.
    double timeScale;
};

TEST_F(StateSwitch, EachRowOfTheStateTable) {
    const RowCase rows[] = {
        {gameState::Menu, true, true, 0.5},      {gameState::Levels, true, true, 0.5},
        {gameState::Shop, true, true, 0.5},      {gameState::CarSelect, true, true, 0.5},
        {gameState::ToDoList, true, false, 0.5}, {gameState::Pause, true, false, 0},
        {gameState::StartCounting, false, true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(GameStateName(row.state));
        Audio::PlayBackgroundMusic("music_interface");
        // An earlier row may have left the background paused, so it is resumed to give each row
        // the same start with music playing.
        Audio::ResumeBackgroundMusic();
        // No row sets 0.5 itself, so finding it afterwards shows the scale was not touched.
        // Starting from 1 would hide a state that sets 1.
        world->time().timeScale = 0.5;
        trace.clear();
        gm->OnStateChange(row.state);
        EXPECT_EQ(Saw("ads ShowBanner shown"), row.banner);
        EXPECT_EQ(Audio::isBackgroundMusicPlaying(), row.musicPlaying);
        EXPECT_EQ(world->time().timeScale, row.timeScale);
        // Exactly one, so both a missing save and a doubled one fail the row.
        EXPECT_EQ(Count("save"), 1);
        EXPECT_EQ(gm->currentState, row.state);
    }
}

TEST_F(StateSwitch, QuietStatesSayNothingAndUnknownOnesSayWhatIsWrong) {
    for (gameState quiet : {gameState::None, gameState::MainPreloader}) {
        SCOPED_TRACE(GameStateName(quiet));
        logged.clear();
        trace.clear();
        gm->OnStateChange(quiet);
        EXPECT_EQ(gm->currentState, quiet);
        // The message is only built when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(logged.empty()) << logged.front();
        EXPECT_TRUE(Saw("save"));
    }
    logged.clear();
    trace.clear();
    // An unknown value is still taken as the current state and still saved; the one difference is
    // the single log line that names its number.
    gm->OnStateChange(static_cast<gameState>(42));
    EXPECT_EQ(gm->currentState, static_cast<gameState>(42));
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "GameManager: state 42 is not one the game knows; only the save is done");
    EXPECT_TRUE(Saw("save"));
}

// PrevState is handled as a switch of its own, followed by a second switch back to the state that
// was current. That is why previousState() ends as PrevState and why two saves are traced, one for
// each switch.
TEST_F(StateSwitch, PrevStateReappliesTheCurrentStateAndSavesTwice) {
    gm->OnStateChange(gameState::Pause);
    trace.clear();
    gm->OnStateChange(gameState::PrevState);
    EXPECT_EQ(gm->currentState, gameState::Pause);
    EXPECT_EQ(gm->previousState(), gameState::PrevState);
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_EQ(Count("save"), 2);
    EXPECT_TRUE(Saw("ads ShowBanner shown"));
}

// The guard counts frames, not seconds: it is still up after four and falls in the fifth.
TEST_F(StateSwitch, TouchGuardHoldsForFiveFramesAfterFocusReturns) {
    world->SendApplicationFocus(true);
    EXPECT_TRUE(gm->isResumed);
    for (int i = 0; i < 4; ++i) world->RunFrame(1.0 / 60);
    EXPECT_TRUE(gm->isResumed);
    world->RunFrame(1.0 / 60);
    EXPECT_FALSE(gm->isResumed);
}

TEST_F(StateSwitch, AFoundCloudSaveIsOfferedOnceTheLevelGalleryIsUp) {
    for (const bool foundProgress : {true, false}) {
        SCOPED_TRACE(foundProgress ? "progress found" : "no progress found");
        int prompts = 0;
        GameCenterWrapper::hooks().showCloudProgress = [&prompts](int, int) { ++prompts; };
        ProgressManager::instance().game().foundProgress = foundProgress;
        // The routine is given two frames to get under way before the event is raised.
        gm->StartRoutine(gm->WaitAnConnetToGamecenter());
        world->RunFrame(1.0 / 60);
        world->RunFrame(1.0 / 60);
        GameCenterWrapper::OnAvailableSaveFound().Raise();
        gm->OnStateChange(gameState::Menu);
        for (int i = 0; i < 5; ++i) world->RunFrame(1.0 / 60);
        // The save has been found and Menu is up, but the prompt has to wait for Levels.
        EXPECT_EQ(prompts, 0) << "not before the gallery";
        gm->OnStateChange(gameState::Levels);
        for (int i = 0; i < 5; ++i) world->RunFrame(1.0 / 60);
        EXPECT_EQ(prompts, foundProgress ? 1 : 0);
        // Leaves the gallery before the second save is announced, so that offer has to wait for
        // Levels again. With foundProgress set the count then goes from 1 to 2; without it, it
        // stays at 0.
        gm->OnStateChange(gameState::Menu);
        GameCenterWrapper::OnAvailableSaveFound().Raise();
        for (int i = 0; i < 5; ++i) world->RunFrame(1.0 / 60);
        gm->OnStateChange(gameState::Levels);
        for (int i = 0; i < 5; ++i) world->RunFrame(1.0 / 60);
        EXPECT_EQ(prompts, foundProgress ? 2 : 0) << "each save found is offered once";
        // The hook refers to prompts, a local of this pass, so it must be gone before the pass
        // ends.
        GameCenterWrapper::hooks().showCloudProgress = nullptr;
        GameCenterWrapper::OnAvailableSaveFound().Clear();
    }
}

// The wait for a video's answer: two seconds of silence tell the player no
// video came; any answer of the video before then ends the wait quietly,
// and an answer that no video is there tells the player at once.
TEST_F(StateSwitch, TheVideoWaitEndsWithTheFirstAnswerOrTellsOfNoVideo) {
    // The test supplies a bare window under the template name, with nothing but the component, so
    // the window can be made without the real menu's contents.
    world->templates().Register(NoVideoAvailable::kTemplateName, [](engine::World& w) {
        auto* o = w.CreateObject(NoVideoAvailable::kTemplateName);
        o->AddComponent<NoVideoAvailable>();
        return o;
    });
    struct Case {
        const char* name;
        std::function<void(GameManager&)> answer;  // given after 1 s; none: silence
        // Told means both things at once: the window is open and the no-video action has run
        // exactly once.
        bool told;
    };
    const Case cases[] = {
        {"no answer", nullptr, true},
        {"the video opened", [](GameManager& m) { m.Vantor_OnAdOpened(); }, false},
        {"the reward", [](GameManager& m) { m.Vantor_OnVideoReward("coins", "1", 50); }, false},
        {"closed", [](GameManager& m) { m.Vantor_OnFyberClosed(); }, false},
        {"dismissed", [](GameManager& m) { m.Vantor_OnFyberDissmissed(); }, false},
        {"no video there", [](GameManager& m) { m.Vantor_OnNoVideo(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int actions = 0;
        gm->pShowNoVideoWindow = true;
        gm->pOnNoVideoAction = [&actions] { ++actions; };
        // The wait is started by hand and its handle kept in iCheckVideo. Each case must leave
        // that at 0, whether the answer or the silence ended the wait.
        gm->iCheckVideo = gm->StartRoutine(gm->checkNoVideo());
        world->time().timeScale = 0;  // the wait runs in real time, also in a pause
        // 60 frames are 1 s, inside the two-second wait. After the answer 90 more bring the total
        // to 2.5 s, so a wait that was not ended would have told the player by then.
        for (int i = 0; i < 60; ++i) world->RunFrame(1.0 / 60);
        EXPECT_EQ(NoVideoAvailable::window(), nullptr) << "nothing within the first two seconds";
        if (c.answer) c.answer(*gm);
        for (int i = 0; i < 90; ++i) world->RunFrame(1.0 / 60);
        EXPECT_EQ(NoVideoAvailable::window() != nullptr, c.told);
        EXPECT_EQ(actions, c.told ? 1 : 0);
        EXPECT_EQ(gm->iCheckVideo, 0u);
        // Closed and given a frame, so the next case does not find this one's window still open.
        NoVideoAvailable::Close();
        world->RunFrame(1.0 / 60);
    }
    // A no-video answer with nothing asked for shows nothing and runs nothing.
    gm->Vantor_OnNoVideo();
    world->RunFrame(1.0 / 60);
    EXPECT_EQ(NoVideoAvailable::window(), nullptr);
}

// The debug tools' controls: a button on the screen and one in a window.
struct DebugTool : engine::Component {
    int buttonPresses = 0, windowPresses = 0;
    void OnGUI() override {
        // The GUI is drawn anew on each call, and Button returns true in the call where a click on
        // it completes, so each full tap adds one.
        if (engine::GUI::Button({10, 10, 80, 50}, "tool")) ++buttonPresses;
        engine::GUI::Window(7, {200, 200, 300, 200}, [this](int) {
            if (engine::GUI::Button({10, 30, 100, 40}, "in window")) ++windowPresses;
        }, "tools");
    }
};

// Every tap in the frames after focus returns is taken by the guard: the
// widgets' and the debug tools' alike, whichever was made first.
struct TouchGuard : ::testing::Test {
    engine::PrefsStore store;
    engine::World world;
    engine::Input* input = nullptr;
    DebugTool* tool = nullptr;
    int widgetClicks = 0;
    engine::Object* widget = nullptr;

    void SetUp() override {
        engine::Prefs::Install(&store);
        world.AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
        input = world.AddSubsystem<engine::Input>();
        world.AddSubsystem<engine::UISystem>();
        world.AddSubsystem<engine::GuiSystem>();
        // Made before the game manager, which is what puts this button's drawing ahead of the
        // guard.
        tool = world.CreateObject("tools")->AddComponent<DebugTool>();
        auto* canvas = world.CreateObject("CanvasShop");
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
        widget = world.CreateObject("close", canvas);
        widget->AddComponent<engine::RectTransform>()->SetAnchor({0.5f, 0.5f}, {120, 120});
        widget->AddComponent<engine::Image>();
        widget->AddComponent<engine::Button>()->onClick.AddListener([this] { ++widgetClicks; });
        GameManager::instance();
        // Lets the new objects start and the canvas lay out its children before a position is read
        // or a tap is sent.
        Frames(2);
    }
    void TearDown() override { engine::Prefs::Install(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0 / 60);
    }
    // Press and release fall in separate frames, so a tap costs two frames. The timing in the
    // guard test counts on that.
    void Tap(engine::Vec2 at) {
        input->PushDown(0, at);
        Frames(1);
        input->PushUp(0);
        Frames(1);
    }
    struct Control {
        const char* name;
        engine::Vec2 at;
        std::function<int()> acted;
    };
    // The debug positions are the centres of the rectangles in DebugTool::OnGUI. The first is 10 +
    // 80/2 = 50 and 10 + 50/2 = 35. The second lies inside the window, so the window's corner is
    // added: 200 + 10 + 50 = 260 and 200 + 30 + 20 = 250. The widget's centre is asked from the
    // layout.
    std::vector<Control> Controls() {
        return {
            {"the shop's close button", engine::UILayout::ScreenBounds(*widget).center(), [this] { return widgetClicks; }},
            {"a debug button drawn before the guard", {50, 35}, [this] { return tool->buttonPresses; }},
            {"a button in a debug window", {260, 250}, [this] { return tool->windowPresses; }},
        };
    }
};

TEST_F(TouchGuard, TakesEveryTapInTheFramesAfterFocusReturns) {
    for (const auto& control : Controls()) {
        SCOPED_TRACE(control.name);
        world.SendApplicationFocus(true);
        // Two frames here and two in Tap make four, one short of the five the guard lasts, so the
        // whole tap falls inside it. The five frames further down then let it drop.
        Frames(2);
        Tap(control.at);
        ASSERT_TRUE(GameManager::instance()->isResumed) << "the tap fell inside the guard";
        // The counters are not reset between controls, but each control has its own, so 0 and then
        // 1 holds for each of them.
        EXPECT_EQ(control.acted(), 0);
        Frames(5);
        ASSERT_FALSE(GameManager::instance()->isResumed);
        Tap(control.at);
        EXPECT_EQ(control.acted(), 1) << "once the guard is down the same tap acts";
    }
}

TEST_F(StateSwitch, FirstSocialLogInPaysOnceInOneSave) {
    const int coins = ProgressManager::instance().game().currency;
    FBManager::LogIn();  // the first call only initialises the social SDK
    for (int i = 0; i < 10; ++i) world->RunFrame(1.0 / 60);
    FBManager::LogIn();
    // Waits for the log-in to finish, ten frames at the most, so a log-in that never comes fails
    // the assertion below instead of hanging.
    for (int i = 0; i < 10 && !FBManager::isLogged(); ++i) world->RunFrame(1.0 / 60);
    ASSERT_TRUE(FBManager::isLogged());
    EXPECT_EQ(Count("save"), 1) << "the id and the gift go to the store together";
    // What the store holds, read again as a next start reads it.
    engine::Prefs::Install(&store);
    auto& stored = ProgressManager::instance();
    EXPECT_EQ(stored.facebook().fb_id(), FBManager::UserId());
    EXPECT_EQ(stored.facebook().fb_freeSpin(), 1);
    // Only the difference is kept, so the test does not depend on the size of the gift or on the
    // coins a new profile starts with.
    const int paid = stored.game().currency - coins;
    EXPECT_GT(paid, 0);
    FBManager::LogIn();
    for (int i = 0; i < 10; ++i) world->RunFrame(1.0 / 60);
    EXPECT_EQ(ProgressManager::instance().game().currency - coins, paid) << "a stored id is never paid again";
    // Still the one save from the first log-in: the repeated one neither pays nor writes.
    EXPECT_EQ(Count("save"), 1);
}

// The rocket count reads 0 while nothing is stored, and setting it writes to the store at once.
// The first-play date is fixed by the first call and comes back unchanged after 120 more frames.
TEST_F(StateSwitch, RocketCountAndFirstPlayDate) {
    EXPECT_EQ(gm->GetNumRocket(), 0);
    gm->SetNumRocket(3);
    EXPECT_EQ(store.GetInt("numRocket"), 3);
    std::string first = gm->GetTimeFistPlay();
    EXPECT_FALSE(first.empty());
    for (int i = 0; i < 120; ++i) world->RunFrame(1.0 / 60);
    EXPECT_EQ(gm->GetTimeFistPlay(), first);
}

}  // namespace
