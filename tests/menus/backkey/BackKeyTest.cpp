// The back key in every application state, over every screen with what can
// be open on it: a press closes the top-most panel and the screen stays, or,
// with nothing open, goes back one screen; states without a screen of their
// own take no action.
#include "core/game/GameManager.h"
#include "engine/physics/Physics.h"
#include "menus/backkey/EscQuitGame.h"
#include "menus/framework/rateus/RateUs.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/LevelGalleryModel.h"
#include "menus/garage/CarSelectView.h"
#include "menus/garage/UIShopView.h"
#include "menus/rewards/dailybonus/DailyBonusCanvasModel.h"
#include "tests/menus/MenusFixture.h"
#include "vehicles/templates/PlayerCarTemplates.h"

#include "menus/settings/SettingsInspector.h"

#include <functional>
#include <stdexcept>

namespace menus_test {
namespace {

// Presses the back key on screens prepared in a headless world and judges the result by the trace
// lines the press leaves. Most situations are rows of kCases: the first test loads the row's
// scene, opens what the row asks for, discards the lines traced so far, presses once and compares
// the windows and scenes traced since. The other tests cover the time stamp of a press, states
// with no screen of their own and the double press that quits. A test keeps one world for all its
// rows, so progress that a row changes must be put back before the next one.
struct BackKey : MenusTest {
    // The base set-up comes first because the lines after it already use its world. The races are
    // registered with empty loaders, so a race scene can be loaded without building a track. Both
    // tutorials are marked as done, so that no hint stands in the way; the row about the shop hint
    // turns its own back on.
    void SetUp() override {
        MenusTest::SetUp();
        world->AddSubsystem<engine::Physics>();
        grumbold::RegisterPlayerCarTemplates(world->templates());
        grumbold::RegisterCarEffectTemplates(world->templates());
        for (const char* race : {"1_1", "1_2", "5_1"}) world->scenes().Register(race, [](engine::World&) {});
        // 1-1 won, so that a click on 1-2 opens its briefing (a new
        // player's first level starts at once).
        auto& levels = pm().levels();
        levels.Pack(1).Level(1).isOpen = levels.Pack(1).Level(1).isComplete = true;
        levels.Pack(1).Level(2).isOpen = true;
        pm().tutorial().p_tutorRace = 1;
        pm().tutorial().p_tutorShop = 1;
    }
    // Loads the scene and lets it run for 1.2 s, so that a row begins on a screen that has
    // settled.
    void Open(const std::string& scene) {
        world->scenes().LoadScene(scene);
        Seconds(1.2);
    }
    // Throws instead of asserting, because gtest's ASSERT macros return without a value and so
    // cannot be used in a function that returns a reference. The exception still fails the test.
    GalleryCanvasViewWindows& Windows() {
        auto* windows = world->FindObjectOfType<GalleryCanvasViewWindows>(true);
        if (!windows) throw std::runtime_error("the gallery's windows are not loaded");
        return *windows;
    }
    /// The gallery's settings window.
    SettingsInspector& Settings() {
        auto* settings = world->FindObjectOfType<SettingsInspector>(true);
        if (!settings) throw std::runtime_error("the gallery has no settings window");
        return *settings;
    }
    /// A settings window left without its controller.
    engine::Object* BareSettingsView() {
        // The inner call runs first and makes the parent. The view bears the name the back key's
        // code knows but has no SettingsInspector of its own, so it can only be handled as a plain
        // object.
        return world->CreateObject(EscQuitGame::kSettingsViewName, world->CreateObject("SettingsHost"));
    }
};

// A null open means the screen is left as loaded, and a null check means the traces say enough;
// check has a default so that short rows can omit it. The windows list is compared whole, so both
// the order and the number of lines count.
struct Case {
    const char* name;
    const char* scene;
    std::function<void(BackKey&)> open;
    std::vector<std::string> windows;  ///< traced by the press
    const char* leadsTo;               ///< the scene the press loads; "" for none
    std::function<void(BackKey&)> check = nullptr;
};

// Takes a pointer to member, so one helper can show whichever of the gallery's windows the row
// names.
void ShowGallery(BackKey& t, engine::Handle<engine::Object> GalleryCanvasViewWindows::*window) {
    t.Windows().ShowWindow(t.Windows().*window, true);
}

// The unused parameter lets the function stand in the table as an opener. It returns void, as
// ASSERT_NE requires.
void OpenRateWindow(BackKey&) { ASSERT_NE(RateUsDoubleWindow::Show(), nullptr); }

/// Closed as its close button closes it: no answer, so it is offered again.
void RateWindowClosedUnanswered(BackKey&) {
    EXPECT_FALSE(RateUsDoubleWindow::IsOpen());
    // The default of -1 is what comes back when the key was never written, so the comparison shows
    // that closing the window stored no answer.
    EXPECT_EQ(engine::Prefs::Current().GetInt(RateUs::kRatedKey, -1), -1);
}

// Rows with the rate window expect an empty window list, so there the proof that it closed lies in
// the check and not in the trace. Each row loads its own scene, so rows can be added in any order
// as long as the progress they change is reset at the end of the loop.
const Case kCases[] = {
    {"gallery, nothing open: to the locations", "Levels", nullptr, {}, "Locations"},
    {"gallery, the settings window: closed by its back button", "Levels",
     [](BackKey& t) { t.Settings().ShowSettingsView(); }, {"SettingsPanel close", "SettingsView close"}, "",
     [](BackKey& t) { EXPECT_FALSE(t.Settings().IsShown()); }},
    {"gallery, a settings page: back to the main page", "Levels",
     [](BackKey& t) {
         // The controls page is opened from the main page, so a single press must lead back to
         // that page and leave the window itself shown.
         t.Settings().ShowSettingsView();
         t.Settings().ShowControlsSettings();
     },
     {"ControlsPanel close", "SettingsPanel open"}, "",
     [](BackKey& t) {
         EXPECT_TRUE(t.Settings().IsShown());
         EXPECT_FALSE(t.Settings().isControlsOpened);
     }},
    {"gallery, a settings window without its controller: hidden", "Levels", [](BackKey& t) { t.BareSettingsView(); },
     {"SettingsView close"}, ""},
    {"gallery, the settings window over the briefing: the settings first", "Levels",
     [](BackKey& t) {
         // The briefing is opened first and given time to appear, so that the settings really lie
         // over it. The check then shows that the press went no further than the settings.
         t.world->FindObjectOfType<LevelGalleryModel>()->OnLevelClick(1, 2);
         t.Seconds(0.4);
         t.Settings().ShowSettingsView();
     },
     {"SettingsPanel close", "SettingsView close"}, "", [](BackKey& t) { EXPECT_TRUE(t.Windows().BriefingOpen()); }},
    {"gallery, the beat-a-friend window", "Levels",
     [](BackKey& t) { ShowGallery(t, &GalleryCanvasViewWindows::fb_beatFriend); }, {"fb_beatFriend close"}, ""},
    {"gallery, the failure panel", "Levels",
     [](BackKey& t) { ShowGallery(t, &GalleryCanvasViewWindows::fb_ConnectionFailed); }, {"fb_ConnectionFailed close"},
     ""},
    {"gallery, the log-in success window", "Levels",
     [](BackKey& t) { ShowGallery(t, &GalleryCanvasViewWindows::fb_ConnectionSuccess); },
     {"fb_ConnectionSuccess close"}, ""},
    {"gallery, the tournament's opening window", "Levels",
     [](BackKey& t) { ShowGallery(t, &GalleryCanvasViewWindows::TurnireOpenedWindow); }, {"TurnireOpenedWindow close"},
     ""},
    {"gallery, the log-in button's NEW mark is no window: to the locations", "Levels",
     [](BackKey& t) { t.Windows().fbNewObj->SetActive(true); }, {}, "Locations"},
    {"gallery, the logged-in window", "Levels",
     [](BackKey& t) { ShowGallery(t, &GalleryCanvasViewWindows::fbNewObjConnected); }, {"fbNewObjConnected close"}, ""},
    {"gallery, two windows: the first of the list", "Levels",
     [](BackKey& t) {
         // Both windows are open at once, yet one close is expected: a press must not clear
         // everything that is showing.
         ShowGallery(t, &GalleryCanvasViewWindows::fbNewObjConnected);
         ShowGallery(t, &GalleryCanvasViewWindows::fb_beatFriend);
     },
     {"fb_beatFriend close"}, ""},
    {"gallery, the tournament's level panel: closed by its close button", "Levels",
     [](BackKey& t) { t.Windows().OpenTurniresPanel(); }, {"TurniresPanel close"}, ""},
    {"gallery, the tournament car's window", "Levels",
     [](BackKey& t) { ShowGallery(t, &GalleryCanvasViewWindows::TurnireWinWindow); }, {"TurnireWinWindow close"}, ""},
    {"gallery, the bitcoin panel", "Levels", [](BackKey& t) { t.Windows().ShowBitCoinPanelInfo(); },
     {"BitCoinPanel close"}, ""},
    {"gallery, the challenges", "Levels", [](BackKey& t) { t.Windows().OpenChallenges(); }, {"Challenges close"}, ""},
    {"gallery, the log-in panel", "Levels",
     [](BackKey& t) { ShowGallery(t, &GalleryCanvasViewWindows::fb_LoginPanel); }, {"fb_LoginPanel close"}, ""},
    {"gallery, the daily bonus", "Levels", [](BackKey&) { DailyBonusCanvasModel::Show(); }, {"DailyBonus close"}, ""},
    {"gallery, the briefing", "Levels",
     [](BackKey& t) {
         t.world->FindObjectOfType<LevelGalleryModel>()->OnLevelClick(1, 2);
         t.Seconds(0.4);
     },
     {"Briefing close"}, ""},
    {"gallery, the rate window", "Levels", OpenRateWindow, {}, "", RateWindowClosedUnanswered},
    {"gallery, the rate window over the briefing: the rate window first", "Levels",
     [](BackKey& t) {
         t.world->FindObjectOfType<LevelGalleryModel>()->OnLevelClick(1, 2);
         t.Seconds(0.4);
         OpenRateWindow(t);
     },
     {}, "",
     [](BackKey& t) {
         RateWindowClosedUnanswered(t);
         EXPECT_TRUE(t.Windows().BriefingOpen());
     }},
    {"locations, the rate window: closed, the quit not armed", "Locations", OpenRateWindow, {}, "",
     [](BackKey& t) {
         RateWindowClosedUnanswered(t);
         // A press that closes a window must not also count as the first of the two that quit. If
         // it did, the next press would end the game.
         EXPECT_FALSE(t.world->FindObjectOfType<EscQuitGame>(true)->isEscape);
     }},
    {"car select, the rate window", "CarSelect", OpenRateWindow, {}, "", RateWindowClosedUnanswered},
    {"a state without a screen of its own, the rate window over it", "Levels",
     [](BackKey& t) {
         OpenRateWindow(t);
         // Changed only after the window is up. The state offers no action of its own, so the row
         // passes only if the window is handled whatever the state is.
         GameManager::instance()->currentState = gameState::None;
     },
     {}, "", RateWindowClosedUnanswered},
    {"car select, nothing open: to the gallery", "CarSelect", nullptr, {}, "Levels"},
    {"car select, the locked-car window", "CarSelect",
     [](BackKey& t) { t.world->FindObjectOfType<CarSelectView>()->BuyCar(1); }, {"LockedWindow close"}, ""},
    {"garage, nothing open: to car select", "ShopNew 2", nullptr, {}, "CarSelect"},
    {"garage of the tournament, nothing open: to the gallery", "ShopNew 2",
     [](BackKey& t) { t.pm().levels().activePack = 5; }, {}, "Levels"},
    {"garage, the shop tutorial's hint: done and saved", "ShopNew 2",
     [](BackKey& t) {
         // The tutorial is reopened after the scene has loaded, and the hint is switched on by
         // hand rather than waiting for the garage to show it.
         t.pm().tutorial().p_tutorShop = 0;
         t.world->FindObjectOfType<UIShopView>()->TutorialGO->SetActive(true);
     },
     {}, "",
     [](BackKey& t) {
         EXPECT_FALSE(t.world->FindObjectOfType<UIShopView>()->TutorialGO->activeSelf());
         EXPECT_EQ(t.pm().tutorial().p_tutorShop, 1);
         // Save lines from loading and opening were discarded before the press, so the one counted
         // here comes from the press itself.
         EXPECT_EQ(t.Take("save").size(), 1u);
     }},
};

TEST_F(BackKey, ClosesTheTopMostPanelOrGoesBackOneScreen) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Open(c.scene);
        if (c.open) c.open(*this);
        // Lets whatever the opener started take effect, so that its lines are traced before the
        // logs are emptied.
        Frames(2);
        // Take hands over the lines gathered so far and leaves the log empty. Without these three
        // calls the scene load and the opening of the windows would be counted as results of the
        // press.
        Take("window");
        Take("scene");
        Take("save");
        Back();
        // Gives closing windows and a scene change time to reach the trace.
        Seconds(0.6);
        EXPECT_EQ(Take("window"), c.windows);
        const auto scenes = Take("scene");
        // Tests the first character, so an empty string means that no scene may load. For the
        // garage row that leads to car select, the first scene line must read "CarSelect single".
        if (*c.leadsTo) {
            ASSERT_FALSE(scenes.empty());
            EXPECT_EQ(scenes.front(), std::string(c.leadsTo) + " single");
        } else {
            // The message reads the first entry only when the expectation fails, and then there is
            // one.
            EXPECT_TRUE(scenes.empty()) << scenes.front();
        }
        if (c.check) c.check(*this);
        // One press must not quit from any row, including those on the locations.
        EXPECT_FALSE(world->quitRequested());
        // The tournament row leaves the pack at 5 and the hint row starts with its tutorial
        // undone. Both are put back because the next row runs in the same world.
        pm().levels().activePack = 1;
        pm().tutorial().p_tutorShop = 1;
    }
}

// In a window a key knows when it was pressed. Car select's BACK loads the
// gallery, whose first frame takes a while to draw: a back pressed during
// it, and read only once that frame is on the display, was meant for car
// select and does nothing; one pressed once the gallery was shown goes back.
TEST_F(BackKey, InAWindowABackPressedBeforeTheNewScreenWasShownDoesNothing) {
    struct Case {
        const char* name;
        double afterShown;  ///< seconds from the gallery's first frame on the display to the press
        bool goesBack;
    };
    // The middle row fixes the boundary: a press stamped at the very moment the frame was shown
    // still belongs to the old screen, and only a later one counts.
    const Case cases[] = {
        {"pressed while the gallery's first frame was drawn", -0.15, false},
        {"pressed in the millisecond it was shown", 0, false},
        {"pressed once it was shown", 0.05, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open("CarSelect");
        double clock = 100;  // the platform's clock
        // Imitates a display: the frame is run, the clock moves on by the time it took to draw,
        // and only then is the frame reported as shown at that time.
        auto frame = [&](double drawn) {
            world->RunFrame(kFrame);
            clock += drawn;
            world->FramePresented(clock);
        };
        frame(kFrame);
        GameManager::instance()->LoadLevel("Levels", false);
        frame(kFrame);  // car select's last frame; the gallery loads at its end
        frame(0.3);     // the gallery's first frame
        // The stamp is relative to the moment the gallery was shown. At -0.15 it falls halfway
        // through the 0.3 s its first frame took. In all three rows the key is read in the same
        // following frame, so the stamp alone decides.
        input->PushKey("Escape", true, clock + c.afterShown);
        // The gallery's own load is already in the log and would otherwise be taken for the result
        // of the press.
        Take("scene");
        Take("back");
        frame(kFrame);
        // Releases the key, so that the next row's press is a new one and not a key still held.
        input->PushKey("Escape", false);
        Seconds(0.6);
        const auto scenes = Take("scene");
        if (c.goesBack) {
            ASSERT_FALSE(scenes.empty());
            EXPECT_EQ(scenes.front(), "Locations single");
        } else {
            EXPECT_TRUE(scenes.empty()) << scenes.front();
            // An empty scene list alone could also mean the key never arrived. This line shows
            // that it was read and turned down.
            EXPECT_EQ(Take("back"), std::vector<std::string>{"ignored"});
        }
    }
}

// The gallery stays loaded throughout and only the state is forced, so a press that went by the
// visible scene instead of the state would show up as a change to the locations.
TEST_F(BackKey, StatesWithoutAScreenOfTheirOwnTakeNoAction) {
    Open("Levels");
    auto* gm = GameManager::instance();
    for (gameState state : {gameState::None, gameState::MainPreloader, gameState::Pause, gameState::PrevState,
                            gameState::Race, gameState::StartCounting, gameState::ToDoList}) {
        SCOPED_TRACE(static_cast<int>(state));
        // Set again on each pass, so a state is tested even if the press before it changed the
        // value.
        gm->currentState = state;
        Take("scene");
        Take("window");
        Back();
        Seconds(0.3);
        EXPECT_TRUE(Take("scene").empty()) << "no race HUD in the scene: nothing to start or pause";
        EXPECT_TRUE(Take("window").empty());
        EXPECT_FALSE(world->quitRequested());
    }
}

// The first press must only arm the quit, leaving no quit line. The second follows after 1.0 s,
// while the arming still holds, and must both request the quit and trace it.
TEST_F(BackKey, OnTheLocationsASecondPressWithinTheArmingQuitsAfterTracingIt) {
    Open("Locations");
    Back();
    EXPECT_TRUE(world->FindObjectOfType<EscQuitGame>(true)->isEscape) << "armed";
    EXPECT_TRUE(Take("quit").empty());
    Seconds(1.0);
    Back();
    EXPECT_TRUE(world->quitRequested());
    // One entry with empty text: the quit line carries no details, and it is written once.
    EXPECT_EQ(Take("quit"), std::vector<std::string>{""});
}

}  // namespace
}  // namespace menus_test
