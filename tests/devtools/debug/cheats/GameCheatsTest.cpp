// The cheat menu over the game's screens: one dialog of 21 buttons per
// scene, shown again when asked again; a press traces its caption, runs its
// cheat and closes the dialog; the level dialog waits for the cheat dialog
// to close; the progress cheats' rules; and the reloads, which name the
// scenes the game has (the garage is "ShopNew 2").
#include "devtools/debug/cheats/GameCheats.h"

#include "core/game/GameManager.h"
#include "core/time/DeviceClock.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Text.h"
#include "menus/gallery/ConfigFormap.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/dailybonus/DailyBonus.h"
#include "devtools/debug/DebugFacade.h"
#include "devtools/debug/DebugModuleSetup.h"
#include "devtools/debug/DebugTools.h"
#include "devtools/debug/windows/DialogTemplates.h"
#include "devtools/debug/windows/ModalWindow.h"
#include "tests/menus/MenusFixture.h"
#include "vehicles/templates/PlayerCarTemplates.h"

// The services' test program has no menus fixture source: the one cached
// record the fixture forgets.
void menus_test::MenusTest::ForgetMenusRecords() { ConfigFormap::Reset(); }

namespace menus_test {
namespace {

using Plonkar::DebugModule::DebugFacade;
using Plonkar::DebugModule::DebugWindows::FindDescendant;
using Plonkar::DebugModule::DebugWindows::ModalWindow;

// The order counts: the first test compares a dialog's captions with this list as a whole, and the
// energy test reads entry 9 by its index. "Energy On" is the caption of a dialog built while the
// energy debug flag is off.
const std::vector<std::string> kCaptions = {
    "Add 1 Day", "Email", "cloud", "Levels", "carTransforms.IndexOf(car)", "Add 8 start", "Add 8 cups", "5k coins",
    "50k coins", "Energy On", "Race Finish", "RateApp", "Connection Success", "Connection Fail", "Beat Friend",
    "Leaderboard", "Achievements", "Reset Achievements", "Reset leaders", "Local Notification in 10sec", "ShowFyber"};

// Drives the menu the way a player does and reads the result from the trace and the progress
// records. Cheat() asks for the menu, lets frames pass and taps a caption; Take() hands over the
// trace lines of one kind and drops them, so a test that wants only the later lines takes the
// earlier ones first.
struct Cheats : MenusTest {
    void SetUp() override {
        MenusTest::SetUp();
        // The race finish test gives its car a Rigidbody and reads the velocity back, so the world
        // needs physics before any test body runs.
        world->AddSubsystem<engine::Physics>();
        grumbold::RegisterPlayerCarTemplates(world->templates());
        grumbold::RegisterCarEffectTemplates(world->templates());
        Plonkar::DebugModule::RegisterDebugModule(*world);
        // A scene without objects, for tests that need the menu alone with no screen of the game
        // around it.
        world->scenes().Register("Plain", [](engine::World&) {});
        for (const char* race : {"1_1", "1_2"}) world->scenes().Register(race, [](engine::World&) {});
        pm().tutorial().p_tutorRace = 1;
        pm().tutorial().p_tutorShop = 1;
        pm().levels().Pack(1).Level(1).isOpen = true;
    }
    // Loads a scene, gives it 1.2 seconds to come up and throws its load lines away, so that a
    // later Take("scene") holds just what the test itself caused.
    void Open(const std::string& scene) {
        world->scenes().LoadScene(scene);
        Seconds(1.2);
        Take("scene");
    }
    ModalWindow& Modal() { return *ModalWindow::instance(); }
    /// The captions of a dialog's buttons, in their order on screen.
    std::vector<std::string> Captions(int id) {
        // The names of the button objects are read, not their text widgets: each button is named
        // after its caption, and Press() finds it by that same name. An unknown id makes
        // dialogMap.at throw.
        std::vector<std::string> out;
        auto* panel = FindDescendant(Modal().dialogMap.at(id).Object.Get(), "ButtonPanel");
        for (auto* child : panel->children()) out.push_back(child->name());
        return out;
    }
    // An id that is not in the map, a dialog whose object is gone and a dialog that is inactive,
    // itself or through a parent, all count as not on screen, so a test may ask about any id at
    // any time.
    bool OnScreen(int id) {
        auto it = Modal().dialogMap.find(id);
        return it != Modal().dialogMap.end() && it->second.Object && it->second.Object->activeInHierarchy();
    }
    /// A player's tap on the button of that caption in the dialog on screen.
    void Press(const std::string& caption) {
        auto& modal = Modal();
        // The window id -1 means that no dialog is active. A failed ASSERT leaves only this
        // helper, not the test that called it, so the checks after a failed press still run and
        // may fail too.
        ASSERT_NE(modal.activeWindow, -1) << "no dialog on screen for " << caption;
        auto* panel = FindDescendant(modal.dialogMap.at(modal.activeWindow).Object.Get(), "ButtonPanel");
        auto* button = panel->FindChild(caption);
        ASSERT_NE(button, nullptr) << caption;
        Tap(button);
    }
    // Create() only asks for the dialog; the frames let it come up before the tap looks for its
    // button. The press closes the dialog again, so calls can follow each other.
    void Cheat(const std::string& caption) {
        GameCheats::Create();
        Frames(2);
        Press(caption);
    }
};

TEST_F(Cheats, OneDialogOfTwentyOneButtonsInTwoColumnsShownAgainWhenAskedAgain) {
    Open("Plain");
    GameCheats::Create();
    Frames(2);
    auto* cheats = GameCheats::pInstance();
    ASSERT_NE(cheats, nullptr);
    EXPECT_EQ(cheats->gameObject().name(), "_cheats");
    // The id is kept because the later steps hide this dialog and expect the same one back, not a
    // new one.
    const int id = cheats->cheatsWindowID;
    EXPECT_TRUE(OnScreen(id));
    EXPECT_EQ(Captions(id), kCaptions);
    auto* grid = Modal().dialogMap.at(id).Object->GetComponentInChildren<engine::GridLayoutGroup>(true);
    EXPECT_EQ(grid->constraintCount, 2);
    auto* question = FindDescendant(Modal().dialogMap.at(id).Object.Get(), "QuestionText");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetComponent<engine::Text>()->text, "Some game cheats");

    // Hides the dialog without pressing a button, so the next request has to show an existing
    // dialog instead of building one.
    Modal().Show(id, false);
    GameCheats::Create();
    GameCheats::Create();  // asked again while on screen: it waits for itself, no second dialog
    Frames(2);
    EXPECT_EQ(GameCheats::pInstance(), cheats);
    EXPECT_EQ(Modal().dialogMap.size(), 1u);
    EXPECT_TRUE(OnScreen(id));
    // The close comes from the hiding above, and the two requests after it add a single open. A
    // second dialog would appear here as another number, a repeated show as another open.
    EXPECT_EQ(Take("window"), (std::vector<std::string>{"DebugDialog_1 open", "DebugDialog_1 close",
                                                        "DebugDialog_1 open"}));
}

TEST_F(Cheats, APressTracesTheCaptionRunsTheCheatAndClosesTheDialog) {
    Open("Plain");
    // The starting purse is read rather than assumed, so the sums below hold for whatever a new
    // profile owns.
    const int coins = pm().game().currency;
    Cheat("5k coins");
    EXPECT_EQ(Take("cheat"), std::vector<std::string>{"5k coins"});
    EXPECT_EQ(pm().game().currency, coins + 5000);
    // No frame is run between the press and this check: the dialog has to be closed by the time
    // the tap has been handled.
    EXPECT_EQ(Modal().activeWindow, -1);
    Cheat("50k coins");
    // Both cheats add to the purse and neither sets it: 5000 and then 50000 make 55000 over the
    // start.
    EXPECT_EQ(pm().game().currency, coins + 55000);
}

TEST_F(Cheats, TheLevelDialogWaitsForTheCheatDialogAndAllOpensEveryLevel) {
    Open("Plain");
    Cheat("Levels");
    // The level dialog is shown only after the cheat dialog has closed, so it needs frames of its
    // own after the press.
    Frames(2);
    auto* cheats = GameCheats::pInstance();
    EXPECT_FALSE(OnScreen(cheats->cheatsWindowID));
    ASSERT_TRUE(OnScreen(cheats->cheatsLevelWindowID)) << "shown once the cheat dialog closed";
    EXPECT_EQ(Captions(cheats->cheatsLevelWindowID), (std::vector<std::string>{"Next", "Next 5", "All"}));
    Press("All");
    EXPECT_EQ(Take("cheat"), (std::vector<std::string>{"Levels", "All"}));
    // Five locations of twelve levels, bonus levels included, so 60 levels have to be open.
    for (int p = 1; p <= 5; ++p)
        for (int l = 1; l <= 12; ++l) EXPECT_TRUE(pm().levels().Pack(p).Level(l).isOpen) << p << "-" << l;
    EXPECT_FALSE(Take("save").empty()) << "the opened levels are saved";
}

TEST_F(Cheats, NextOpensTheLevelAfterTheActiveOneAndNextFiveTheFiveAfterIt) {
    Open("Plain");
    auto& levels = pm().levels();
    levels.activePack = 1;
    levels.activeLevel = 7;
    // Called directly, without the dialog, as only the choice of levels matters here. One step
    // from 1-7 is 1-8.
    GameCheats::OpenNextLevels(1);
    EXPECT_TRUE(levels.Pack(1).Level(8).isOpen);
    EXPECT_FALSE(levels.Pack(1).Level(9).isOpen);
    // The count starts at the active level again, not at the last one opened: the five steps from
    // 1-7 are 1-8, 1-9, 2-1, 2-2 and 2-3. Bonus level 1-10 opens along the way and uses up no
    // step.
    GameCheats::OpenNextLevels(5);
    // 8, 9, then the road to the next location (2-1) and the bonus level 10.
    for (auto [p, l] : {std::pair{1, 8}, std::pair{1, 9}, std::pair{1, 10}, std::pair{2, 1}, std::pair{2, 2},
                        std::pair{2, 3}})
        EXPECT_TRUE(levels.Pack(p).Level(l).isOpen) << p << "-" << l;
    // Had the walk begun at 1-8, opened by the call before, its fifth step would have been 2-4.
    EXPECT_FALSE(levels.Pack(2).Level(4).isOpen);
    EXPECT_EQ(levels.activePack, 1);
    EXPECT_EQ(levels.activeLevel, 7) << "the active level stays";
}

TEST_F(Cheats, NextFiveFromPackFoursBossOpensItsBonusLevelsAndNoTournament) {
    Open("Plain");
    auto& levels = pm().levels();
    levels.activePack = 4;
    levels.activeLevel = 9;
    // The check after the cheat means something only if the tournament is closed beforehand.
    ASSERT_FALSE(levels.Pack(5).isOpen);
    GameCheats::OpenNextLevels(5);
    for (int l : {10, 11, 12}) EXPECT_TRUE(levels.Pack(4).Level(l).isOpen) << "4-" << l;
    EXPECT_FALSE(levels.Pack(5).isOpen) << "the tournament opens elsewhere";
    // A pack and its levels carry separate open flags, so the closed pack alone would not prove
    // that its levels were left shut.
    for (int l = 1; l <= 12; ++l) EXPECT_FALSE(levels.Pack(5).Level(l).isOpen) << "5-" << l;
    EXPECT_EQ(levels.activePack, 4);
    EXPECT_EQ(levels.activeLevel, 9);
}

TEST_F(Cheats, EightStarsOrCupsGoToTheFirstLevelsWithoutOfTheFourLocationsNineLevels) {
    // One row of the table: an optional setup, the kind of mark, the number of levels MarkLevels
    // has to report and the checks on the record afterwards.
    struct Case {
        const char* name;
        bool cups;
        std::function<void(ProgressManager::Levels&)> before;
        int marked;
        std::function<void(ProgressManager::Levels&)> after;
    };
    const Case cases[] = {
        {"a new profile: pack 1's first eight", false, nullptr, 8,
         [](ProgressManager::Levels& lv) {
             // A star also opens and completes its level, but it gives no first place, which is
             // the mark of the cups.
             for (int l = 1; l <= 8; ++l) {
                 const auto& level = lv.Pack(1).Level(l);
                 EXPECT_TRUE(level.isOpen && level.isComplete && level.isMissionWin) << l;
                 EXPECT_FALSE(level.isFirstPlace) << l;
             }
             EXPECT_FALSE(lv.Pack(1).Level(9).isMissionWin);
         }},
        {"starred levels are skipped, the walk goes on to the next location", false,
         [](ProgressManager::Levels& lv) {
             // With 1-1 to 1-6 starred, the eight new stars go to 1-7, 1-8 and 1-9 and then to 2-1
             // up to 2-5, which leaves 2-6 as the first level without one.
             for (int l = 1; l <= 6; ++l) lv.Pack(1).Level(l).isMissionWin = true;
         },
         8,
         [](ProgressManager::Levels& lv) {
             EXPECT_TRUE(lv.Pack(1).Level(9).isMissionWin);
             EXPECT_TRUE(lv.Pack(2).Level(5).isMissionWin);
             EXPECT_FALSE(lv.Pack(2).Level(6).isMissionWin);
             EXPECT_FALSE(lv.Pack(1).Level(10).isMissionWin) << "bonus levels are never touched";
         }},
        {"fewer than eight without a star: all of them", false,
         [](ProgressManager::Levels& lv) {
             // Stars everywhere except on 3-7, 3-8 and 3-9, so the walk runs out of levels after
             // three.
             for (int p = 1; p <= 4; ++p)
                 for (int l = 1; l <= 9; ++l) lv.Pack(p).Level(l).isMissionWin = !(p == 3 && l > 6);
         },
         3, [](ProgressManager::Levels& lv) { EXPECT_TRUE(lv.Pack(3).Level(9).isMissionWin); }},
        {"none without a star: the record as it was", false,
         [](ProgressManager::Levels& lv) {
             for (int p = 1; p <= 4; ++p)
                 for (int l = 1; l <= 9; ++l) lv.Pack(p).Level(l).isMissionWin = true;
         },
         0,
         [](ProgressManager::Levels& lv) {
             EXPECT_FALSE(lv.Pack(5).Level(1).isMissionWin) << "the tournament is never touched";
             // The setup set only the star flag, so a completed 1-1 would mean that the cheat had
             // written to a level it should have skipped.
             EXPECT_FALSE(lv.Pack(1).Level(1).isComplete);
         }},
        {"cups leave the stars as they were", true,
         [](ProgressManager::Levels& lv) { lv.Pack(1).Level(2).isMissionWin = true; }, 8,
         [](ProgressManager::Levels& lv) {
             // First place and mission win are separate flags: 1-1 gains the cup without a star,
             // and 1-2 keeps the star it had before.
             EXPECT_TRUE(lv.Pack(1).Level(1).isFirstPlace);
             EXPECT_FALSE(lv.Pack(1).Level(1).isMissionWin);
             EXPECT_TRUE(lv.Pack(1).Level(2).isMissionWin);
             EXPECT_TRUE(lv.Pack(1).Level(8).isFirstPlace);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a default record; otherwise the stars of one row would shift the
        // count of the next.
        pm().levels(ProgressManager::Levels{});
        // The first row has no setup, and calling an empty std::function would throw.
        if (c.before) c.before(pm().levels());
        EXPECT_EQ(GameCheats::MarkLevels(c.cups), c.marked);
        c.after(pm().levels());
        EXPECT_NE(prefs.GetString("ProgressManager+Levels+p_levels", ""), "") << "the record is stored";
    }
}

// The reload names a scene that is in the game: the garage is "ShopNew 2",
// where the coins are spent and the stars counted.
TEST_F(Cheats, ACheatReloadsTheScreenThatShowsWhatItChangedAndNoOther) {
    struct Case {
        const char* scene;
        const char* cheat;
        bool reloads;
    };
    // The same cheat may reload one screen and leave another alone: "5k coins" reloads the garage
    // but not the gallery, and "Add 1 Day" reloads the menu but not the gallery.
    const Case cases[] = {
        {"ShopNew 2", "5k coins", true},   {"Levels", "5k coins", false},    {"ShopNew 2", "Add 8 start", true},
        {"Levels", "Add 8 cups", true},    {"CarSelect", "Add 8 start", false}, {"Levels", "Add 1 Day", false},
        {"Menu", "Add 1 Day", true},       {"Plain", "50k coins", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cheat) + " on " + c.scene);
        Open(c.scene);
        Take("scene");
        Cheat(c.cheat);
        // The reload is asked for by the press and carried out later, so its trace line needs time
        // to appear; a reload that should not happen gets the same time to show itself.
        Seconds(0.5);
        std::vector<std::string> loads;  // the additive parts of a screen aside
        for (const auto& line : Take("scene"))
            if (line.ends_with(" single")) loads.push_back(line);
        // The whole list is compared, so a second reload fails as well. In the other branch
        // loads.front() is evaluated only when the check fails, which is when the list has an
        // element.
        if (c.reloads) EXPECT_EQ(loads, std::vector<std::string>{std::string(c.scene) + " single"});
        else EXPECT_TRUE(loads.empty()) << loads.front();
    }
}

TEST_F(Cheats, TheEnergyCaptionIsChosenWhenTheDialogIsBuiltAndKeptUntilTheSceneGoes) {
    Open("Plain");
    auto* energy = GameEnergyLogic::instance();
    ASSERT_FALSE(energy->isDebug);
    // The press turns the debug flag on but does not rebuild the dialog, so its button goes on
    // saying "Energy On".
    Cheat("Energy On");
    EXPECT_TRUE(energy->isDebug) << "starting a race takes no fuel";
    GameCheats::Create();
    Frames(2);
    EXPECT_EQ(Captions(GameCheats::pInstance()->cheatsWindowID)[9], "Energy On") << "the dialog built first";
    Modal().Show(Modal().activeWindow, false);

    // Loading the scene again removes the menu, so the next request builds a new dialog and picks
    // the caption from the flag as it is then. The energy pointer taken at the start is still used
    // after this load.
    Open("Plain");
    EXPECT_EQ(GameCheats::pInstance(), nullptr) << "the menu went with its scene";
    GameCheats::Create();
    Frames(2);
    EXPECT_EQ(Captions(GameCheats::pInstance()->cheatsWindowID)[9], "Energy Off");
    Press("Energy Off");
    EXPECT_FALSE(energy->isDebug);
}

TEST_F(Cheats, AddOneDayMakesTheDailyBonusDueWithoutReloadingTheGallery) {
    Open("Levels");
    // Collecting first makes the bonus unavailable, so that its return can come only from the
    // cheat.
    DailyBonus::Collect();
    ASSERT_FALSE(DailyBonus::isAvailable());
    Take("scene");
    Cheat("Add 1 Day");
    Seconds(0.5);
    EXPECT_TRUE(DailyBonus::isAvailable());
    // No scene line of any kind is accepted here, additive loads included, which is stricter than
    // the reload test's look at single loads.
    EXPECT_TRUE(Take("scene").empty());
}

TEST_F(Cheats, RaceFinishMarksTheActiveLevelAndLiftsTheCarOverTheFinishKeepingItsSpeed) {
    Open("Plain");
    auto& levels = pm().levels();
    levels.activePack = 2;
    levels.activeLevel = 4;
    auto* finish = world->CreateObject("finish");
    // The cheat goes by tags: "Finish" marks the line and "CarMain" the car. With only the first
    // in the world, the press has to leave the level record alone.
    finish->SetTag("Finish");
    finish->SetPosition({900, 12});
    Cheat("Race Finish");
    EXPECT_FALSE(levels.Pack(2).Level(4).isComplete) << "no car: nothing happens";

    auto* car = world->CreateObject("car");
    car->SetTag("CarMain");
    car->SetPosition({3, 1});
    auto* body = car->AddComponent<engine::Rigidbody>();
    Frames(1);
    body->SetVelocity({7, 0});
    // The speed is read back from the body instead of being taken as 7, so the later comparison is
    // between two values the body itself reported.
    const engine::Vec2 speed = body->velocity();
    GameCheats::Create();
    Frames(1);
    Press("Race Finish");
    const auto& level = levels.Pack(2).Level(4);
    EXPECT_TRUE(level.isComplete && level.isFirstPlace && level.isMissionWin && level.isOpen);
    // Where it was put, give or take the frame it has driven on since.
    EXPECT_NEAR(car->position().x, 900, 0.3);
    // The finish stands at height 12 and the car is put 2 above it, at 14.
    EXPECT_NEAR(car->position().y, 14, 0.3);
    // Only the horizontal speed is compared; the vertical one may change while the car is in the
    // air.
    EXPECT_NEAR(body->velocity().x, speed.x, 1e-3);
}

TEST_F(Cheats, TheGalleryWindowsOpenOnTheGalleryAndNothingOpensElsewhere) {
    Open("Plain");
    Cheat("Beat Friend");
    // The two lines are the cheat dialog's open and close; a gallery window opened on this scene
    // would add a third.
    EXPECT_TRUE(Take("window").size() == 2u) << "only the dialog's own lines";
    Open("Levels");
    Take("window");
    for (auto [cheat, window] : {std::pair{"Connection Success", "fb_ConnectionSuccess"},
                                 std::pair{"Connection Fail", "fb_ConnectionFailed"},
                                 std::pair{"Beat Friend", "fb_beatFriend"}}) {
        SCOPED_TRACE(cheat);
        Cheat(cheat);
        const auto lines = Take("window");
        // The list also holds the cheat dialog's own lines, so the window is searched for rather
        // than compared with the whole list.
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(window) + " open"), lines.end());
    }
}

TEST_F(Cheats, TheStoreEntryOpensTheModuleWithTheMenuBehindCustom) {
    Open("Plain");
    // The entry is written first because OpenDebugFromStore goes by what the store holds.
    prefs.SetInt(Plonkar::DebugModule::kDebugModuleKey, 1);
    Plonkar::DebugModule::OpenDebugFromStore();
    auto* panel = DebugFacade::instance();
    ASSERT_NE(panel, nullptr);
    DebugFacade::isDebug(true);
    // Runs the custom action directly, in place of a tap on CUSTOM; the cheat menu appearing
    // afterwards shows that opening the module had put it behind that button.
    panel->OnCustom();
    Frames(2);
    ASSERT_NE(GameCheats::pInstance(), nullptr);
    EXPECT_TRUE(OnScreen(GameCheats::pInstance()->cheatsWindowID));
    // The panel outlives scene loads, so no load would clear it away; the test removes it itself
    // and runs a frame for the destruction to take effect.
    world->Destroy(&panel->gameObject());
    Frames(1);
}

}  // namespace
}  // namespace menus_test
