// The level gallery's controller: the cells it draws from the progress, the
// tournament car loan and grant, and what a click on a level does.
#include "menus/gallery/LevelGalleryModel.h"
#include "tests/menus/gallery/GalleryFixture.h"

#include <algorithm>
#include <functional>

namespace {

using menus_test::Shown;

// Progress is set through Set or pm() before Open, because the controller reads it as the gallery
// comes up; what it changes at that moment, such as opening level 1-1 or granting a car, is
// already done when Open returns.
struct LevelGallery : menus_test::GalleryTest {
    // Null if the scene came up without its controller. The pointer lasts only as long as the
    // gallery's scene: after another single scene load it has to be fetched again.
    LevelGalleryModel* Open() {
        OpenGallery();
        return world->FindObjectOfType<LevelGalleryModel>();
    }
};

TEST_F(LevelGallery, EveryCellShowsItsLevelsState) {
    pm().levels().Pack(1).Level(1).isOpen = false;  // the gallery opens it anyway
    Set(1, 2, true, true, true, false);
    Set(1, 3, true, true, false, true);
    Set(1, 4, true, false);
    ASSERT_NE(Open(), nullptr);
    // The four flags are what the cell draws. A level that is open but not complete shows only
    // "active" (1-4); a complete one shows its star or cup and no longer "active" (1-2, 1-3); an
    // untouched one shows only the lock (1-5, 5-1).
    struct Expect {
        int p, l;
        bool lock, star, cup, active;
    };
    const Expect kCells[] = {
        {1, 1, false, false, false, true},  {1, 2, false, true, false, false}, {1, 3, false, false, true, false},
        {1, 4, false, false, false, true},  {1, 5, true, false, false, false}, {5, 1, true, false, false, false},
    };
    for (const auto& e : kCells) {
        SCOPED_TRACE(std::to_string(e.p) + "-" + std::to_string(e.l));
        auto& c = Cell(e.p, e.l);
        EXPECT_EQ(Shown(c.locked), e.lock);
        EXPECT_EQ(Shown(c.star), e.star);
        EXPECT_EQ(Shown(c.cup), e.cup);
        EXPECT_EQ(Shown(c.active), e.active);
    }
    // The opening is written to the progress itself, not just drawn on the cell.
    EXPECT_TRUE(pm().levels().Pack(1).Level(1).isOpen);
}

TEST_F(LevelGallery, AMissingCellIsLoggedAndTheOthersStillUpdate) {
    Set(3, 6, true, true, true, true);
    world->scenes().LoadScene("Levels");
    Frames(1);  // the map is there, the controller not yet wired
    auto* map = world->FindObjectOfType<GalleryCanvasView>();
    ASSERT_NE(map, nullptr);
    // The cell has to go before the controller is wired, or the first update would find all the
    // cells in place and log nothing.
    world->Destroy(world->Find("LevelsViewCanvas/Scroll View/GalleryCanvasView/cell_3_7"));
    Frames(3);
    EXPECT_TRUE(log.Has("cell [3,7]is null"));
    // 3-6 and 3-8 lie on either side of the destroyed cell, so the update must have carried on
    // past the gap.
    EXPECT_TRUE(Shown(Cell(3, 6).star));
    EXPECT_TRUE(Shown(Cell(3, 8).locked));
}

TEST_F(LevelGallery, WithoutTheWindowsTheGalleryStaysUsable) {
    // A windows scene that comes up without its windows object.
    world->scenes().Register(LevelGalleryModel::kWindowsScene, [](engine::World&) {});
    Set(1, 2, true, false);
    auto* model = Open();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(log.Has("no \"GalleryCanvasViewWindows\" in the loaded scenes"));
    EXPECT_EQ(model->windowsView(), nullptr);
    // Drops the sounds of the opening, so that the comparison below sees the tap's alone.
    Take("sound");
    Tap(&Cell(1, 2).gameObject());
    // A cell acts on its click only after kClickDelay; the extra 0.05 s carries the test past it.
    Seconds(CellContainer::kClickDelay + 0.05);
    EXPECT_EQ(Take("sound"), std::vector<std::string>{"btn_push"});
    EXPECT_EQ(pm().levels().activeLevel, 2) << "the level is chosen even though no briefing opens yet";
    Tap(world->Find("LevelsViewCanvas/back"));
    Frames(2);
    // Scene events were not taken earlier in this test, so the list runs from the gallery's own
    // load to the locations.
    EXPECT_EQ(Take("scene"), (std::vector<std::string>{"Levels single", "LevelsViewCanvas additive",
                                                         "LevelsViewCanvasWindows additive", "Locations single"}));
}

TEST_F(LevelGallery, ALockedLevelIsRefusedAndChangesNothing) {
    auto* model = Open();
    // Set apart from the 7 asked for below, so a refused click that still chose the level would
    // show.
    pm().levels().activeLevel = 1;
    Take("sound");
    Take("scene");
    model->GoToLevel(1, 7);
    Frames(2);
    EXPECT_EQ(Take("sound"), std::vector<std::string>{"access_denied"});
    EXPECT_EQ(pm().levels().activeLevel, 1);
    EXPECT_TRUE(Take("scene").empty());
}

TEST_F(LevelGallery, TheFirstRaceStartsStraightFromLevelOne) {
    world->scenes().Register("1_1", [](engine::World&) {});  // the first level's race in "LevelData"
    auto* model = Open();
    Take("scene");
    // Level 1-2 is not open yet, and that is what sends this click to the race without a briefing.
    model->GoToLevel(1, 1);
    Frames(2);
    EXPECT_EQ(Take("scene"), std::vector<std::string>{"1_1 single"});
    // The race's scene load took the gallery with it: open it again.
    Set(1, 2, true, false);
    model = Open();
    ASSERT_NE(model, nullptr);
    Take("scene");
    model->GoToLevel(1, 1);
    Frames(2);
    EXPECT_TRUE(Take("scene").empty()) << "once level 2 is open, level 1 opens its briefing instead";
}

TEST_F(LevelGallery, TheTournamentLendsItsCarUntilAnotherLevelIsChosen) {
    auto& game = pm().game();
    // Differs from the tournament's car, 4, so both the loan (2 to 4) and the return (4 to 2) can
    // be seen.
    game.activeCar = 2;
    Set(5, 3, true, false);
    Set(1, 4, true, false);
    auto* model = Open();
    model->GoToLevel(5, 3);
    EXPECT_EQ(game.activeCar, 4);
    EXPECT_TRUE(pm().levels().isTurnire);
    EXPECT_EQ(pm().levels().activePack, 5);
    EXPECT_EQ(pm().levels().activeLevel, 3);
    model->GoToLevel(1, 4);
    EXPECT_EQ(game.activeCar, 2) << "the lent car is given back";
    EXPECT_FALSE(pm().levels().isTurnire);
}

TEST_F(LevelGallery, AnOwnedTournamentCarLendsNothing) {
    auto& game = pm().game();
    game.activeCar = 3;
    // Owning car 4 is what rules out the loan: the active car stays 3 and isTurnire stays false.
    game.boughtCars[4] = true;
    Set(5, 2, true, false);
    auto* model = Open();
    model->GoToLevel(5, 2);
    EXPECT_EQ(game.activeCar, 3);
    EXPECT_FALSE(pm().levels().isTurnire);
}

TEST_F(LevelGallery, CompletingTheTournamentsLevelNineGrantsItsCarOnce) {
    Set(5, 9, true, true);
    auto* model = Open();
    EXPECT_TRUE(pm().game().boughtCars[4]);
    EXPECT_TRUE(pm().game().bonusCarAdded);
    // Opening the gallery has already granted the car; this second refresh must not report it
    // again, so the analytics below hold one entry for both passes.
    model->RefreshLevelsIcon();
    EXPECT_EQ(Take("analytics"), std::vector<std::string>{"car5 unlocked defender"});
}

TEST_F(LevelGallery, TheCountersCountEveryLocation) {
    // Stars are on 1-1 and 2-5, cups on 1-1 and 5-12: a count limited to one location would give 1
    // instead of 2. The totals come from the progress, with no gallery opened.
    Set(1, 1, true, true, true, true);
    Set(2, 5, true, true, true, false);
    Set(5, 12, true, true, false, true);
    EXPECT_EQ(LevelGalleryModel::totalStars(), 2);
    EXPECT_EQ(LevelGalleryModel::totalCups(), 2);
}

}  // namespace

// The screen fades in from black over a second; what is drawn takes its tap
// from the first frame the gallery is wired, the fade or not.
TEST_F(LevelGallery, ItsButtonsAndCellsTakeTapsWhileItFadesIn) {
    struct Case {
        const char* name;
        // A function rather than a pointer, because the object exists only once the case's own
        // world has loaded the gallery.
        std::function<engine::Object*(LevelGallery&)> target;
        const char* kind;  ///< the trace kind of what the tap does
        std::string done;
    };
    const Case cases[] = {
        {"BACK goes to the locations", [](LevelGallery& t) { return t.world->Find("LevelsViewCanvas/back"); }, "scene",
         "Locations single"},
        {"an open level's cell opens its briefing", [](LevelGallery& t) { return &t.Cell(1, 2).gameObject(); }, "window",
         "Briefing open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, so the physics and the templates that SetUp registered
        // have to be added again before the scene loads.
        StartWorld();
        world->AddSubsystem<engine::Physics>();
        grumbold::RegisterPlayerCarTemplates(world->templates());
        grumbold::RegisterCarEffectTemplates(world->templates());
        Set(1, 1, true, true);
        Set(1, 2, true, false);
        world->scenes().LoadScene("Levels");
        // Single frames instead of OpenGallery, whose 1.2 s would outlast the fade.
        Frames(1);
        auto* model = world->FindObjectOfType<LevelGalleryModel>();
        ASSERT_NE(model, nullptr);
        // The windows come up some frames after the map; the wait stops at the first frame that
        // has them, and gives up after ten.
        for (int i = 0; i < 10 && !model->windowsView(); ++i) Frames(1);
        ASSERT_NE(model->windowsView(), nullptr) << "wired";
        // Guards the premise: with the black cover already faded, the tap would prove nothing
        // about the fade.
        ASSERT_GT(model->alpha->color.a, 0.9f) << "still fading in";
        Take(c.kind);
        QuickTap(c.target(*this));
        Seconds(0.5);
        const auto done = Take(c.kind);
        // Looks for the one expected event among those taken, so others of the same kind do not
        // fail the case.
        EXPECT_TRUE(std::find(done.begin(), done.end(), c.done) != done.end()) << testing::PrintToString(done);
    }
}
