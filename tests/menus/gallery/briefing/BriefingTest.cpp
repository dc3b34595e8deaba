// The level briefing over the gallery: what it tells of a level, its car on
// show, the buttons each road offers, the start that pays or refuses, the
// failure panel after a video, and its closing.
#include "core/progress/ProgressDates.h"
#include "core/time/DeviceClock.h"
#include "engine/physics/Physics.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/UISystem.h"
#include "menus/gallery/briefing/BriefingText.h"
#include "menus/framework/widgets/CarPreviewImage.h"
#include "menus/gallery/briefing/ChangeColorForBriffWindow.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/LevelGalleryModel.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/ShopWindowView.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/menus/MenusFixture.h"
#include "tests/support/MissionIcons.h"
#include "vehicles/templates/PlayerCarTemplates.h"

namespace menus_test {
namespace {

// Runs the gallery with real progress records, fuel and physics, and checks the briefing through
// its widgets and through the log channels for scenes, windows, sounds and launches. A test sets
// up the profile with Open() and Fuel(), loads the scene with Gallery(), which fills in model and
// windows, and then calls Click() to bring up a briefing. Both pointers belong to the loaded
// scene, so Gallery() has to run before anything uses them. Take() hands over the lines of a
// channel gathered so far, so tests call it once before an action to drop the older ones.
struct Briefing : MenusTest {
    LevelGalleryModel* model = nullptr;
    GalleryCanvasViewWindows* windows = nullptr;

    // The base SetUp comes first because the rest works on its world. Physics and the car
    // templates are needed for the car that the briefing puts on show. The race scenes are
    // registered empty, so a start can be checked by the scene it loads without building a race.
    // Level 1-2 open and 12 fuel are the baseline that later expectations count from.
    void SetUp() override {
        MenusTest::SetUp();
        world->AddSubsystem<engine::Physics>();
        grumbold::RegisterPlayerCarTemplates(world->templates());
        grumbold::RegisterCarEffectTemplates(world->templates());
        for (const char* race : {"1_1", "1_2", "1_3", "2_2", "5_1"}) world->scenes().Register(race, [](engine::World&) {});
        Open(1, 2);
        Fuel(12);
    }
    // Writes the progress record directly and opens the pack along with the level. It may be
    // called before Gallery() or, as the tournament test does, between two clicks.
    void Open(int p, int l, bool complete = false) {
        auto& level = pm().levels().Pack(p).Level(l);
        level.isOpen = true;
        level.isComplete = complete;
        pm().levels().Pack(p).isOpen = true;
    }
    // Returns nothing because the ASSERT macros can only be used in functions returning void; the
    // results go into the two fields instead.
    void Gallery() {
        world->scenes().LoadScene("Levels");
        Seconds(1.2);
        model = world->FindObjectOfType<LevelGalleryModel>();
        windows = world->FindObjectOfType<GalleryCanvasViewWindows>(true);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(windows, nullptr);
    }
    /// A level click as the map reports it, and the briefing's pop-in.
    void Click(int p, int l) {
        model->OnLevelClick(p, l);
        Seconds(0.4);
    }
    // The handle overloads below end up here. An empty handle or a null object counts as not
    // shown, so callers need no check of their own.
    static bool Shown(engine::Object* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const engine::Handle<engine::Button>& b) { return b.Get() && Shown(&b->gameObject()); }
    static bool Shown(const engine::Handle<engine::Object>& o) { return Shown(o.Get()); }
    // Requires the button to be visible first, so a test cannot pass by tapping something the
    // player could not see.
    void Press(const engine::Handle<engine::Button>& b) {
        ASSERT_TRUE(Shown(b));
        Tap(&b->gameObject());
    }
    void Videos(sdk::ShowOutcome outcome) { ServeVideos(outcome); }
};

TEST(BriefingText, TheTargetTakesEveryStarTruncated) {
    // "* of *" with 3 fills both stars, "**" with 12 gives "1212" with nothing put between, and a
    // text without a star comes back unchanged. 15.9 becomes 15, not 16.
    struct Case {
        const char* text;
        float target;
        const char* shown;
    } kCases[] = {
        {"Collect * coins", 15.9f, "Collect 15 coins"},
        {"Finish within * seconds", 90, "Finish within 90 seconds"},
        {"* of *", 3, "3 of 3"},
        {"Destroy the boss", 1, "Destroy the boss"},
        {"**", 12, "1212"},
    };
    for (const auto& c : kCases) EXPECT_EQ(BriefingText::WithTarget(c.text, c.target), c.shown) << c.text;
}

// A goal's closing number never stands on a line of its own, however the
// row's width breaks the words before it.
TEST(BriefingText, AClosingNumberKeepsToTheWordBeforeIt) {
    const engine::TextLook look{28, true, engine::TextAnchor::MiddleLeft};
    for (const char* goal : {"Komm unter die ersten *", "Finish in the top *"}) {
        SCOPED_TRACE(goal);
        const std::string text = BriefingText::KeepTrailingNumberWithItsWord(BriefingText::WithTarget(goal, 2));
        // The widths run from 60 to 595 in steps of 5, so the line breaks fall at many different
        // places and the number is tested against each of them.
        for (float width = 60; width < 600; width += 5)
            for (const auto& line : engine::LayoutLines(text, width, look, engine::EstimateText))
                ASSERT_NE(line, "2") << "at " << width;
    }
    // A number in the middle of the text, or one with no word before it, leaves the text as it
    // was.
    EXPECT_EQ(BriefingText::KeepTrailingNumberWithItsWord("Collect 15 coins"), "Collect 15 coins");
    EXPECT_EQ(BriefingText::KeepTrailingNumberWithItsWord("12"), "12");
}

// Pack 1's first levels in the shipped "LevelData": coins 10, place 2, flips 2.
TEST_F(Briefing, TellsTheLevelsGoalsAndShowsItsMissionPicture) {
    // SetUp opens only level 2 of this pack, and the third case needs level 3 as well.
    Open(1, 3);
    Gallery();
    struct Case {
        int level;
        // The second case expects a no-break space, the UTF-8 bytes C2 A0, between "top" and the
        // number. Its literal is split before the "2" because a hex escape takes in every hex
        // digit that follows and would otherwise swallow it.
        const char* starText;
        // A pointer to member names the expected picture slot, so one check below serves all the
        // cases by applying it to the picture set.
        engine::Handle<engine::Object> grumbold::CanvasWindows::RaceMissionImages::*picture;
    } kCases[] = {
        {1, "Collect 10 coins", &grumbold::CanvasWindows::RaceMissionImages::Coins},
        {2, "Finish in the top\xC2\xA0" "2", &grumbold::CanvasWindows::RaceMissionImages::Place},
        {3, "Do 2 flips", &grumbold::CanvasWindows::RaceMissionImages::Flips},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.level);
        Click(1, c.level);
        ASSERT_TRUE(windows->BriefingOpen());
        EXPECT_EQ(windows->StarText->text, c.starText);
        EXPECT_EQ(windows->CupText->text, "Win the race");
        EXPECT_EQ(windows->ToDoCaptionText->text, "GOALS");
        EXPECT_EQ(windows->LevelNumberText->text, "GREEN HILLS  " + std::to_string(c.level));
        // Counts over both picture sets, so a picture left on from the previous click, in either
        // set, makes the sum 2 and fails.
        int shown = 0;
        for (auto* set : {&windows->missionImages1_4, &windows->missionImages5_5})
            for (auto* o : set->Singles()) shown += Shown(o);
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(Shown(windows->missionImages1_4.*c.picture));
        // The location images are indexed from 0 while packs count from 1, so pack 1 has image 0.
        EXPECT_TRUE(Shown(windows->locationimages[0]));
        EXPECT_FALSE(Shown(windows->locationimages[1]));
    }
}

// Each mission's picture in the briefing is drawn as its own icon, the same
// as the pause window's: the golden picture shows them side by side.
TEST_F(Briefing, EachMissionShowsItsOwnDrawnIcon) {
    Gallery();
    std::vector<std::vector<std::string>> sprites;
    for (const auto& c : testing_support::MissionIconCases()) {
        SCOPED_TRACE(c.name);
        pm().levels().activePack = c.location;
        // No level is clicked here: the record is built by hand around the case's mission, so a
        // mission can be shown without a level that has it.
        windows->ShowToDo(SerializableClasses::LevelData(1, 0, c.mission, 5, 10, "", 0));
        const auto shown = testing_support::ShownMissionPictures({&windows->missionImages1_4, &windows->missionImages5_5});
        ASSERT_EQ(shown.size(), 1u);
        sprites.push_back(shown);
    }
    const std::string why =
        testing_support::AgainstGolden(testing_support::DrawMissionIcons(sprites), "MissionIcons.png");
    // An empty string means that the drawing matches the golden picture; otherwise the text gives
    // the reason.
    EXPECT_TRUE(why.empty()) << why;
}

TEST_F(Briefing, NamesAndShowsTheLocationOfTheLevelClicked) {
    Open(2, 2);
    Open(5, 1);
    Gallery();
    struct Case {
        int pack, level;
        const char* name;
    } kCases[] = {{2, 2, "DESERT"}, {5, 1, "TOURNAMENT"}, {1, 2, "GREEN HILLS"}};
    // The last case goes back to pack 1 after two others, so a location image that is switched on
    // but not off again is caught.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pack);
        Click(c.pack, c.level);
        ASSERT_TRUE(windows->BriefingOpen());
        const std::string name = c.name;
        // rfind with position 0 tests for a prefix: the name and two spaces must open the text,
        // whatever number follows.
        EXPECT_EQ(windows->LevelNumberText->text.rfind(name + "  ", 0), 0u) << windows->LevelNumberText->text;
        for (int p = 1; p <= 5; ++p) EXPECT_EQ(Shown(windows->locationimages[p - 1]), p == c.pack) << p;
    }
}

TEST_F(Briefing, AGoalAlreadyWonIsDimmed) {
    auto& level = pm().levels().Pack(1).Level(2);
    level.isFirstPlace = true;
    Gallery();
    Click(1, 2);
    EXPECT_FLOAT_EQ(windows->Cup->alpha, 0.5f);
    EXPECT_FLOAT_EQ(windows->Star->alpha, 1);
    // The same level is clicked again with the two flags swapped. The cup must return to full
    // alpha, so the briefing has to set the alpha both ways and not only dim it.
    level.isFirstPlace = false;
    level.isMissionWin = true;
    Click(1, 2);
    EXPECT_FLOAT_EQ(windows->Cup->alpha, 1);
    EXPECT_FLOAT_EQ(windows->Star->alpha, 0.5f);
}

TEST_F(Briefing, EachRoadOffersItsButtons) {
    Gallery();
    Click(1, 2);
    EXPECT_TRUE(Shown(windows->btnToDoRace));
    EXPECT_FALSE(Shown(windows->btnToDoRaceADS));
    EXPECT_TRUE(Shown(windows->btnToDoCarShop));
    EXPECT_FALSE(Shown(windows->btnToDoGarage));
    // The tournament with its car lent: a video race and the garage.
    Open(5, 1);
    Click(5, 1);
    EXPECT_EQ(pm().game().activeCar, 4);
    EXPECT_FALSE(Shown(windows->btnToDoRace));
    EXPECT_TRUE(Shown(windows->btnToDoRaceADS));
    EXPECT_FALSE(Shown(windows->btnToDoCarShop));
    EXPECT_TRUE(Shown(windows->btnToDoGarage));
    EXPECT_TRUE(Shown(windows->missionImages5_5.Place)) << "the tournament's own mission pictures";
}

TEST_F(Briefing, TheCarOnShowIsTheActiveCarStandingOnItsStage) {
    pm().game().activeCar = 2;
    Gallery();
    Click(1, 2);
    auto* car = windows->todoCar.Get();
    ASSERT_NE(car, nullptr) << log.All();
    EXPECT_EQ(car->gameObject().name().rfind("Car_Player_2", 0), 0u);
    const float y = car->gameObject().position().y;
    Seconds(2);
    // The tolerance lets the car settle. A free fall of 2 seconds at 9.81 would cover about 19.6
    // units, so a car with nothing under it still fails.
    EXPECT_NEAR(car->gameObject().position().y, y, 2) << "it stands on the stage instead of falling";
    auto* preview = windows->todoSpawnPoint->GetComponent<CarPreviewImage>();
    engine::DrawList list;
    // Draws straight into a local list, so the parts can be counted and their sprites read without
    // rendering a frame.
    preview->Draw(list, {});
    EXPECT_GE(list.commands.size(), 5u) << "body, wheels and parts";
    for (const auto& c : list.commands) EXPECT_FALSE(c.sprite.empty());
    // Another level replaces the car; closing takes it away.
    engine::Handle<engine::Object> first = &car->gameObject();
    Click(1, 1);
    EXPECT_EQ(first.Get(), nullptr) << "the first car is gone";
    ASSERT_NE(windows->todoCar.Get(), nullptr);
    engine::Handle<engine::Object> shown = &windows->todoCar->gameObject();
    Take("window");
    windows->CloseToDoList();
    // The closing plays for a quarter of a second, so the car and the open state are checked only
    // after that has run out.
    Seconds(0.5);
    EXPECT_FALSE(windows->BriefingOpen());
    EXPECT_EQ(shown.Get(), nullptr);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"Briefing close"});
    EXPECT_FALSE(windows->leveData.has_value());
}

TEST_F(Briefing, StartWithTooLittleFuelOpensTheShopAndTakesNothing) {
    // 3 is below the 5 that a start of this level takes, as the launch line "1_2 fuel=5" in the
    // next test shows.
    Fuel(3);
    Gallery();
    Click(1, 2);
    Take("scene");
    Take("sound");
    Press(windows->btnToDoRace);
    Frames(3);
    // The shop is loaded additively, so the gallery stays loaded and its briefing can still be
    // checked below.
    EXPECT_EQ(Take("scene"), std::vector<std::string>{"ShopCanvasWindow additive"});
    const auto sounds = Take("sound");
    // Searches instead of comparing the whole list, because the tap may log sounds of its own.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "no_oil_to_start"), sounds.end());
    EXPECT_TRUE(Take("launch").empty());
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 3);
    EXPECT_TRUE(windows->BriefingOpen());
    auto* shop = world->FindObjectOfType<ShopWindowView>(true);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->_getFuelContent->activeInHierarchy()) << "on its fuel panel";
}

TEST_F(Briefing, StartPaysTheFuelAndLoadsTheRace) {
    Gallery();
    Click(1, 2);
    Take("scene");
    Press(windows->btnToDoRace);
    Frames(3);
    EXPECT_EQ(Take("launch"), std::vector<std::string>{"1_2 fuel=5"});
    EXPECT_EQ(Take("scene"), std::vector<std::string>{"1_2 single"});
    EXPECT_TRUE(log.Has("lev ==> 1_2"));
}

// Closing, the briefing plays out for a quarter of a second: its start
// tapped meanwhile launches nothing and takes no fuel.
TEST_F(Briefing, AStartTappedAsTheBriefingClosesLaunchesNothing) {
    Gallery();
    Click(1, 2);
    Take("launch");
    windows->CloseToDoList();
    // No time is stepped between the close and this tap, so it lands while the briefing is still
    // playing out.
    QuickTap(&windows->btnToDoRace->gameObject());
    Seconds(0.5);
    EXPECT_TRUE(Take("launch").empty());
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 12);
    EXPECT_FALSE(windows->BriefingOpen());
}

// Only a video that failed shows the failure panel: one watched leads to the race.
TEST_F(Briefing, TheFailurePanelShowsOnlyAfterAFailedVideo) {
    struct Case {
        const char* name;
        sdk::ShowOutcome outcome;
        bool panel;
        std::vector<std::string> launches;
    } kCases[] = {
        {"watched", sdk::ShowOutcome::Complete, false, {"5_1 fuel=0"}},
        {"closed early", sdk::ShowOutcome::EarlyClose, true, {}},
        {"failed to show", sdk::ShowOutcome::FailToShow, true, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world and a full SetUp, so fuel, logs and panels do not carry over.
        // The old model and windows pointers are stale from here until Gallery() sets them again.
        StartWorld();
        SetUp();
        Open(5, 1);
        Gallery();
        // The outcome has to be chosen before the button is pressed, since the press is what asks
        // for the video.
        Videos(c.outcome);
        Click(5, 1);
        Take("launch");
        Take("window");
        Press(windows->btnToDoRaceADS);
        Seconds(1);
        EXPECT_EQ(Take("launch"), c.launches);
        const auto windowLines = Take("window");
        // The exact count also catches a panel that opens twice, or one that opens and closes
        // again after a watched video.
        EXPECT_EQ(std::count(windowLines.begin(), windowLines.end(), "fb_ConnectionFailed open"), c.panel ? 1 : 0);
        if (c.panel) {
            EXPECT_TRUE(Shown(windows->fb_ConnectionFailed));
            Press(windows->fb_ConnectionFailedClose);
            EXPECT_FALSE(Shown(windows->fb_ConnectionFailed));
            EXPECT_TRUE(windows->BriefingOpen()) << "the briefing stays for another try";
        }
        // The fuel stays at 12 even in the case that launches, because a start earned by a video
        // is logged with fuel=0.
        EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 12);
    }
}

TEST_F(Briefing, TheBackKeyClosesTheFailurePanelThenTheBriefingThenLeaves) {
    Open(5, 1);
    Gallery();
    Videos(sdk::ShowOutcome::EarlyClose);
    Click(5, 1);
    Press(windows->btnToDoRaceADS);
    Seconds(1);
    ASSERT_TRUE(Shown(windows->fb_ConnectionFailed));
    Take("window");
    Take("scene");
    Back();
    EXPECT_EQ(Take("window"), std::vector<std::string>{"fb_ConnectionFailed close"});
    Back();
    // The briefing needs time to play out before the next key. The empty scene log below shows
    // that this second press did not leave the gallery as well.
    Seconds(0.5);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"Briefing close"});
    EXPECT_TRUE(Take("scene").empty());
    Back();
    Frames(2);
    // With both layers gone, the third press is the first one that changes the scene.
    EXPECT_EQ(Take("scene"), std::vector<std::string>{"Locations single"});
}

TEST_F(Briefing, ItsBandTakesTheColourOfTheLevelsKind) {
    for (int l : {3, 9, 10}) Open(2, l);
    Gallery();
    Click(2, 3);
    auto* window = windows->ToDoAnimator->gameObject().FindChild("fit/window");
    auto* tint = window->GetComponent<ChangeColorForBriffWindow>();
    auto* band = window->FindChild("band")->GetComponent<engine::Image>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->CountsList, 2) << "the band and the location's frame";
    struct Case {
        int level;
        engine::Color ChangeColorForBriffWindow::*colour;
    } kCases[] = {{9, &ChangeColorForBriffWindow::ForBoses},
                  {10, &ChangeColorForBriffWindow::ForArena},
                  {3, &ChangeColorForBriffWindow::ForLevel}};
    // The briefing was opened on level 3, so its colour is checked before the loop. The loop then
    // goes to 9 and 10 and back to 3, so each step has to change the band.
    EXPECT_EQ(band->color, tint->ForLevel);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.level);
        model->OnLevelClick(2, c.level);  // the briefing stays open
        Frames(1);
        EXPECT_EQ(band->color, tint->*c.colour) << "on the next frame";
    }
    // Without these two checks the loop would also pass if the colours were all the same.
    EXPECT_NE(tint->ForBoses, tint->ForArena);
    EXPECT_NE(tint->ForArena, tint->ForLevel);
}

TEST_F(Briefing, FitsEveryScreenShape) {
    // Only the first entry spells out std::pair; the list takes its element type from it and the
    // others convert.
    for (auto [w, h] : {std::pair{1280, 720}, {720, 1280}, {640, 480}, {2560, 1080}, {1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The size is set before Gallery() loads the scene again, so each shape is laid out from
        // the start.
        world->screen().width = w;
        world->screen().height = h;
        Gallery();
        Click(1, 2);
        auto* window = windows->ToDoAnimator->gameObject().FindChild("fit/window");
        const auto box = engine::UILayout::ScreenBounds(*window);
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.xMax(), w);
        EXPECT_LE(box.yMax(), h);
        // The smaller of the screen's width and the width of a 16:9 box of its height is the
        // measure. At 2560x1080 that is 1920, so the window must be wider than 1152; at 1080x2400
        // it is 1080, giving 648, and the portrait check below raises that to 972.
        EXPECT_GT(box.width, 0.6f * std::min(w, 16 * h / 9)) << "it uses the screen";
        if (h > w) {
            EXPECT_GT(box.width, 0.9f * w) << "a portrait screen's width";
        }
    }
}

TEST_F(Briefing, ALevelWithoutARecordOpensNothing) {
    Gallery();
    // Packs and levels count from 1, so the zeros lie just below the range, while level 13 and
    // pack 6 lie just above it.
    for (auto [p, l] : {std::pair{1, 13}, {6, 1}, {0, 1}, {1, 0}}) {
        SCOPED_TRACE(std::to_string(p) + "-" + std::to_string(l));
        windows->ShowToDo(p, l);
        Frames(1);
        EXPECT_FALSE(windows->BriefingOpen());
        EXPECT_TRUE(log.Has("has no level " + std::to_string(p) + "-" + std::to_string(l)));
    }
}

}  // namespace
}  // namespace menus_test
