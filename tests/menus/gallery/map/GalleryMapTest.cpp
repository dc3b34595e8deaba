// The level gallery's map: each cell's look for its level's state, the
// scroll to a level, taps and drags on the cells, the clouds, the road and
// the pulse, the car previews, and a map with cells that match no level or
// parts missing.
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/UILayout.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/gallery/map/ForMapBtnVideo.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/ILevelsController.h"
#include "menus/gallery/map/LevelGalleryCloud.h"
#include "menus/gallery/LevelGalleryModel.h"
#include "tests/menus/gallery/GalleryFixture.h"

#include <cmath>

namespace {

using menus_test::Shown;

// Open hands back the map's view, or null when the scene holds none, so each test asserts on it
// before use. Progress is usually set with Set before Open, because the view takes its first look
// from the progress it finds while opening.
struct GalleryMap : menus_test::GalleryTest {
    GalleryCanvasView* Open() {
        OpenGallery();
        return world->FindObjectOfType<GalleryCanvasView>();
    }
    /// Whether the whole of the object lies on the screen.
    bool OnScreen(engine::Object& o) {
        // The comparisons include the edges, so a box flush with the screen's border counts as on
        // the screen, while one reaching past any side by a fraction does not.
        const auto box = engine::UILayout::ScreenBounds(o);
        return box.x >= 0 && box.y >= 0 && box.xMax() <= world->screen().width && box.yMax() <= world->screen().height;
    }
};

// The rows are filled by position: open, complete, star and cup go to Set in that order, and the
// six flags after them are what must show. A field added or moved here shifts the meaning of each
// row below.
struct CellCase {
    const char* name;
    bool open, complete, star, cup;
    // What the cell shows.
    bool opened, locked, done, hasStar, hasCup, active;
};
// Row i is played by level i + 1 of the second location, so the table can hold at most twelve
// rows. Star and cup show whatever the lock says, while the active ring needs a level that is open
// and not yet complete: only the second row has it.
const CellCase kCells[] = {
    {"locked", false, false, false, false, false, true, false, false, false, false},
    {"open, to play next", true, false, false, false, true, false, false, false, false, true},
    {"won in first place without its mission", true, true, false, true, true, false, true, false, true, false},
    {"mission met, not first", true, true, true, false, true, false, true, true, false, false},
    {"mission met and first", true, true, true, true, true, false, true, true, true, false},
    {"a star on a locked level still shows", false, false, true, false, false, true, false, true, false, false},
};

TEST_F(GalleryMap, EveryCellShowsItsLevelsState) {
    // One case per level of the second location, the others left locked.
    for (int i = 0; i < static_cast<int>(std::size(kCells)); ++i) {
        const auto& c = kCells[i];
        Set(2, i + 1, c.open, c.complete, c.star, c.cup);
    }
    ASSERT_NE(Open(), nullptr);
    for (int i = 0; i < static_cast<int>(std::size(kCells)); ++i) {
        const auto& c = kCells[i];
        SCOPED_TRACE(c.name);
        auto& cell = Cell(2, i + 1);
        EXPECT_EQ(Shown(cell.opened), c.opened);
        EXPECT_EQ(Shown(cell.locked), c.locked);
        EXPECT_EQ(Shown(cell.complete), c.done);
        EXPECT_EQ(Shown(cell.star), c.hasStar);
        EXPECT_EQ(Shown(cell.cup), c.hasCup);
        EXPECT_EQ(Shown(cell.active), c.active);
    }
    // Checked after all the cells, so an error logged anywhere during the opening fails the test
    // even when every layer looks right.
    EXPECT_FALSE(log.Has("error")) << log.All();
}

// A controller that only listens.
struct Controller : engine::Component, ILevelsController {
    void OnBackClick() override {}
    void OnLevelClick(int, int) override {}
};

// The scroll rule on a map of three cells, as a designer may lay them out.
struct ScrollCase {
    // The expected value is the level's share of the way between the two reference cells, (x - x1)
    // / (x5 - x1), before any clamping. It is empty when x1 equals x5, since the division then has
    // no answer.
    const char* name;
    float x1, x5, x;  // cells [1,5], [5,5] and the level's
    std::optional<float> expected;
};
// Traced for the first row: (600 + 400) / (1600 + 400) = 0.5. The fourth gives (-250 - 0) / 1000 =
// -0.25, which the position keeps and only the scroll itself cuts to 0.
const ScrollCase kScroll[] = {
    {"half way between the reference cells", -400, 1600, 600, 0.5f},
    {"at the first reference cell", -400, 1600, -400, 0.0f},
    {"the first location right of the map's middle", 200, 1200, 700, 0.5f},
    {"before the first reference cell", 0, 1000, -250, -0.25f},
    {"reference cells sharing their x", 300, 300, 300, std::nullopt},
};

TEST_F(GalleryMap, TheScrollTargetFollowsTheCellsX) {
    for (const auto& c : kScroll) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so the reference cells of the case before cannot be found,
        // and an empty log, so the message looked for below can only come from this case.
        StartWorld();
        log.lines.clear();
        auto* canvas = build::Canvas(*world, "canvas", 0);
        auto* scroll = build::Rect(*world, "scroll", canvas, {}, {1000, 300});
        auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
        // The map is 4000 wide in a view of 1000, which leaves room to scroll; a content no wider
        // than its view would have no position to compare. It hangs under the scroll object
        // because the view looks for its scroll view above itself.
        auto* map = build::Rect(*world, "map", scroll, {}, {4000, 300});
        scrollRect->content = map->GetComponent<engine::RectTransform>();
        auto* view = map->AddComponent<GalleryCanvasView>();
        // The first two entries are the reference cells of the scroll rule, at level 5 of the
        // first and last locations. The third, [3,2], is the level whose position is asked for.
        struct {
            int p, l;
            float x;
        } cells[] = {{1, 5, c.x1}, {5, 5, c.x5}, {3, 2, c.x}};
        for (const auto& at : cells) {
            auto* cell = build::Rect(*world, "cell", map, {at.x, 0}, {70, 70})->AddComponent<CellContainer>();
            cell->packNumber = static_cast<CellContainer::packInGallery>(at.p);
            cell->levelNumber = static_cast<CellContainer::levelInPack>(at.l);
        }
        auto* controller = world->CreateObject("controller")->AddComponent<Controller>();
        Frames(1);
        view->Init(*controller);
        const auto position = view->GetLevelIconPosition(3, 2);
        ASSERT_EQ(position.has_value(), c.expected.has_value());
        // Read before AutoScroll so that the case without an answer can show that the map was not
        // moved at all, not merely that it stands at some valid place.
        const float before = scrollRect->normalizedPosition().x;
        view->AutoScroll(3, 2);
        // This branch must leave the loop before the comparisons below, which read both optionals
        // and may do so only when they hold a value.
        if (!c.expected) {
            EXPECT_TRUE(log.Has("share their x")) << log.All();
            EXPECT_EQ(scrollRect->normalizedPosition().x, before) << "the map stays where it is";
            continue;
        }
        // GetLevelIconPosition gives the raw share, AutoScroll the one clamped to 0..1. Checking
        // both shows where the clamp belongs: for -0.25 the first stays -0.25 and the map stands
        // at 0.
        EXPECT_NEAR(*position, *c.expected, 1e-4);
        EXPECT_NEAR(scrollRect->normalizedPosition().x, std::clamp(*c.expected, 0.0f, 1.0f), 1e-3);
    }
}

TEST_F(GalleryMap, TheGalleryOpensScrolledToTheActiveLevel) {
    // Level 5 of location p stands at (p - 1) / 4, so 3-5 is at 0.5. Level 2-11 is six columns of
    // 84 further on a span of 4400: 0.25 + 504 / 4400, about 0.365. Levels 1-2 and 5-12 fall
    // outside the span and are clamped to 0 and 1.
    const struct {
        int pack, level;
        float expected;
    } cases[] = {{1, 2, 0.0f}, {1, 5, 0.0f}, {3, 5, 0.5f}, {2, 11, 0.25f + 6 * 84 / 4400.0f}, {5, 12, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pack) + "-" + std::to_string(c.level));
        StartWorld();
        // The location, the level and both active numbers are all set before Open, since the
        // scroll happens while the gallery opens and nothing here asks for it again.
        pm().levels().Pack(c.pack).isOpen = true;
        Set(c.pack, c.level, true, false);
        pm().levels().activePack = static_cast<std::uint8_t>(c.pack);
        pm().levels().activeLevel = static_cast<std::uint8_t>(c.level);
        auto* view = Open();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->scrollRect.Get(), nullptr);
        EXPECT_NEAR(view->scrollRect->normalizedPosition().x, c.expected, 2e-3);
        // Matters most for the clamped cases: level 5-12 lies beyond the last reference cell, so
        // the map stops short of it and the level must still fit on the screen.
        EXPECT_TRUE(OnScreen(Cell(c.pack, c.level).gameObject())) << "the level to play is in view";
    }
}

TEST_F(GalleryMap, ATapOpensTheLevelAMomentAfterTheReleaseADragOnlyScrolls) {
    Set(1, 3, true, false);
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    auto& cell = Cell(1, 3);
    const auto at = engine::UILayout::ScreenBounds(cell.gameObject()).center();
    // Take empties the sounds heard so far as it returns them. Called here for that effect alone,
    // it leaves the later checks with the sounds of the tap only.
    Take("sound");

    // Press and release each get a frame of their own, so the cell sees two separate events. The
    // checks after the second frame prove that the release alone does not open the level; only the
    // wait of kClickDelay does.
    input->PushDown(0, at);
    Frames(1);
    input->PushUp(0);
    Frames(1);
    EXPECT_TRUE(Take("sound").empty()) << "not at release";
    EXPECT_NE(pm().levels().activeLevel, 3);
    Seconds(CellContainer::kClickDelay + 0.05);
    EXPECT_EQ(Take("sound"), (std::vector<std::string>{"btn_push", "screen_on"})) << "the tap, then the briefing";
    EXPECT_EQ(pm().levels().activeLevel, 3);
    auto* windows = world->FindObjectOfType<GalleryCanvasViewWindows>();
    ASSERT_NE(windows, nullptr);
    // The tap has opened the briefing over the map. It is closed and given a second to go, and its
    // sounds are taken, or the drag below would meet the window and the check for silence would
    // hear old sounds.
    windows->CloseToDoList();
    Seconds(1.0);
    Take("sound");

    // A drag across the map that starts on a cell, first more down than
    // across: the map takes it over while the finger is still within a tap's
    // reach of where it went down.
    pm().levels().activeLevel = 1;
    Set(1, 4, true, false);
    const auto from = engine::UILayout::ScreenBounds(Cell(1, 4).gameObject()).center();
    const float before = view->scrollRect->normalizedPosition().x;
    input->PushDown(0, from);
    Frames(1);
    // Twelve pixels down passes the map's drag threshold of 10, while three across is still within
    // the 5 units a tap may move. The cell alone would take this for a tap, so the map's drag has
    // to cancel it.
    input->PushMove(0, {from.x - 3, from.y + 12});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of 30 pixels pull the map to the left, 300 in all, which raises the normalized
        // position. The height stays the same, so all further movement is across.
        input->PushMove(0, {from.x - 3 - 30.0f * i, from.y + 12});
        Frames(1);
    }
    input->PushUp(0);
    Seconds(0.5);
    EXPECT_GT(view->scrollRect->normalizedPosition().x, before) << "the map moved on";
    EXPECT_TRUE(Take("sound").empty());
    EXPECT_EQ(pm().levels().activeLevel, 1) << "no level was opened";
}

// A finger that moves a little between press and release still taps: up to
// 5 units across, however far up or down below the map's drag threshold of
// 10 pixels. A little more across is no tap, and no drag either.
TEST_F(GalleryMap, ATapMayMoveFiveUnitsAcrossAndStillOpensTheLevel) {
    // Only dx decides between tap and no tap, with 5 itself still a tap. The moves stay under the
    // drag threshold even along the diagonal: 5 and 8 make about 9.4 pixels, 6 and 6 about 8.5, so
    // a refused case is refused by the cell and not by a drag.
    struct Case {
        float dx, dy;
        bool opens;
    };
    const Case cases[] = {{0, 0, true},  {4, 0, true},  {-5, 0, true},  {5, 8, true},
                          {0, -9, true}, {6, 0, false}, {-7, 2, false}, {6, 6, false}};
    Set(1, 3, true, false);
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    // On the 1280x720 reference screen a unit is a pixel: the moves are
    // both the cell's units and the drag threshold's pixels.
    const float scale = engine::UILayout::ScreenScale(Cell(1, 3).gameObject());
    // The table serves two measures at once, the cell's units and the threshold's pixels. At
    // another scale a row could cross the threshold and test the drag instead.
    ASSERT_NEAR(scale, 1.0f, 1e-3);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // A case that opens the level leaves 3 here. Without the reset, the next case that must
        // not open it would find 3 and fail for its predecessor's tap.
        pm().levels().activeLevel = 1;
        const auto at = engine::UILayout::ScreenBounds(Cell(1, 3).gameObject()).center();
        Take("sound");
        input->PushDown(0, at);
        Frames(1);
        input->PushMove(0, {at.x + c.dx * scale, at.y + c.dy * scale});
        Frames(1);
        input->PushUp(0);
        Frames(1);
        Seconds(CellContainer::kClickDelay + 0.05);
        EXPECT_EQ(pm().levels().activeLevel == 3, c.opens);
        // Run after every case, whether a briefing opened or not, so the next press reaches the
        // cell and not a window left over it.
        if (auto* windows = world->FindObjectOfType<GalleryCanvasViewWindows>()) windows->CloseToDoList();
        Seconds(1.0);
    }
}

TEST_F(GalleryMap, TheCloudsFollowTheScrollByTheirOwnFactor) {
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    auto clouds = world->FindObjectsOfType<LevelGalleryCloud>();
    ASSERT_FALSE(clouds.empty());
    std::vector<float> x0;
    for (auto* c : clouds) x0.push_back(c->gameObject().localPosition().x);
    // The view sits on the scrolled content itself, so its own local position tells how far the
    // land has moved.
    const float content0 = view->gameObject().localPosition().x;
    view->scrollRect->SetNormalizedPosition({0.7f, 0});
    Frames(2);
    const float moved = view->gameObject().localPosition().x - content0;
    // The content goes left as the position grows, hence the negative number. Without a real move
    // the comparison below would pass with clouds that never follow, as zero equals zero times any
    // factor.
    ASSERT_LT(moved, -100);
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        SCOPED_TRACE(clouds[i]->gameObject().name());
        EXPECT_GT(clouds[i]->dxyMovement.x, 1) << "nearer than the land";
        // A cloud's shift is the land's shift times its factor: with a factor of 1.5, a land moved
        // 400 to the left takes the cloud 600 to the left. Measuring from x0 keeps the cloud's
        // starting place out of it.
        EXPECT_NEAR(clouds[i]->gameObject().localPosition().x - x0[i], moved * clouds[i]->dxyMovement.x, 0.5f);
    }
}

TEST_F(GalleryMap, CellsThatAreNoLevelsOrTwiceTheSameAreLoggedAndLeftOut) {
    world->scenes().LoadScene("Levels");
    Frames(1);  // the map is there, the controller not yet wired
    auto* stray = world->Find("LevelsViewCanvas/Scroll View/GalleryCanvasView/cell_2_4");
    ASSERT_NE(stray, nullptr);
    // Levels run from 1 to 12, so 13 names none. The change also takes away the only cell of level
    // [2,4], which is why that level is reported missing as well.
    stray->GetComponent<CellContainer>()->levelNumber = static_cast<CellContainer::levelInPack>(13);
    auto* twin = world->Find("LevelsViewCanvas/Scroll View/GalleryCanvasView/cell_2_6");
    twin->GetComponent<CellContainer>()->levelNumber = CellContainer::levelInPack::_5;
    // The changed numbers must be in place before this wait, during which the controller is wired
    // and the cells are gathered and checked.
    Seconds(1.2);
    EXPECT_TRUE(log.Has("level [2,13], which is no level")) << log.All();
    EXPECT_TRUE(log.Has("two cells for level [2,5]")) << log.All();
    EXPECT_TRUE(log.Has("cell [2,4]is null")) << "the level left without a cell";
    auto* view = world->FindObjectOfType<GalleryCanvasView>();
    // Numbers outside the five locations and twelve levels, below and above, must end in a log
    // line and not in a read past the table. The two messages differ: one names the level, the
    // other says only that the cell is null.
    view->SetLevelState(0, 3, false, false, false, false);
    view->SetLevelState(6, 13, false, false, false, false);
    view->SetActiveLevel(7, 1);
    view->AutoScroll(9, 40);
    EXPECT_TRUE(log.Has("cell [0,3]is null"));
    EXPECT_TRUE(log.Has("cell is null"));
    // The screen stays usable: the back button still works.
    Take("scene");
    Tap(world->Find("LevelsViewCanvas/back"));
    Frames(2);
    EXPECT_EQ(Take("scene").back(), "Locations single");
}

TEST_F(GalleryMap, AMissingLayerIsLoggedAndTheOtherLayersStillChange) {
    Set(1, 2, true, true, true, true);
    world->scenes().LoadScene("Levels");
    Frames(1);  // the map is there, the controller not yet wired
    auto& cell = *world->Find("LevelsViewCanvas/Scroll View/GalleryCanvasView/cell_1_2")->GetComponent<CellContainer>();
    // Only the layer is destroyed, before the wiring, so the cell itself stays valid and meets its
    // first state change with one empty reference. Level 1-2 has everything won, so each remaining
    // layer has a change to show.
    world->Destroy(cell.complete.Get());
    Seconds(1.2);
    EXPECT_TRUE(log.Has("Not all object all references!!!"));
    EXPECT_TRUE(Shown(cell.star));
    EXPECT_TRUE(Shown(cell.cup));
    EXPECT_FALSE(Shown(cell.locked));
}


// The three results follow from the inputs: locked is not earned; unlocked is earned and neither
// owned nor clicked; whole, the object around both, is on when either of them shows.
struct PreviewCase {
    const char* name;
    bool earned;  // car 1: level 2-9 won or in first place; car 4: the tournament won
    bool owned, clicked;
    bool locked, unlocked, whole;  // what shows
};
// The last row fixes the order of the questions: earning is asked first, so a car already owned
// still shows its lock until its level or the tournament is won.
const PreviewCase kPreviews[] = {
    {"not earned yet", false, false, false, true, false, true},
    {"earned: the way to the car", true, false, false, false, true, true},
    {"earned, followed once", true, false, true, false, false, false},
    {"earned, the car owned", true, true, false, false, false, false},
    {"owned but not earned: still locked", false, true, false, true, false, true},
};

TEST_F(GalleryMap, TheCarPreviewsShowOnceEarnedUntilFollowedOrOwned) {
    for (const auto& c : kPreviews) {
        SCOPED_TRACE(c.name);
        StartWorld();
        // Progress and prefs live outside the world, so a new world alone would not clear them: a
        // click or a tournament win remembered from one case would hide or unlock the previews of
        // the next.
        ProgressManager::Reset();
        prefs.DeleteAll();
        auto& level = pm().levels().Pack(2).Level(9);
        // One flag earns both cars by different ways: car 1 through the mission of level 2-9, car
        // 4 through the saved tournament win below. The other way to car 1, first place, is used
        // by the next test.
        level.isMissionWin = c.earned;
        pm().game().boughtCars[1] = c.owned;
        pm().game().boughtCars[4] = c.owned;
        if (c.earned) prefs.SetInt(GalleryCanvasView::kTournamentWon, 1);
        if (c.clicked) {
            prefs.SetInt(GalleryCanvasView::kPredatorClicked, 1);
            prefs.SetInt(GalleryCanvasView::kDefenderClicked, 1);
        }
        auto* view = Open();
        ASSERT_NE(view, nullptr);
        const struct {
            const char* car;
            engine::Handle<engine::Object> locked, unlocked;
        } previews[] = {{"car 1", view->previewPredatorLocked, view->previewPredatorUnLocked},
                        {"car 4", view->previewDefenderLocked, view->previewDefenderUnLocked}};
        for (const auto& p : previews) {
            SCOPED_TRACE(p.car);
            EXPECT_EQ(Shown(p.locked), c.locked);
            EXPECT_EQ(Shown(p.unlocked), c.unlocked);
            // The parent is asked for its own switch, since a hidden parent and a hidden child
            // look the same through Shown.
            EXPECT_EQ(p.unlocked->parent()->activeSelf(), c.whole);
        }
    }
}

TEST_F(GalleryMap, FollowingAPreviewIsRememberedAndLeadsToCarSelect) {
    pm().levels().Pack(2).Level(9).isFirstPlace = true;
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    // Car 1 waits over the second location: bring it into view.
    view->scrollRect->SetNormalizedPosition({0.25f, 0});
    Frames(2);
    ASSERT_TRUE(Shown(view->previewPredatorUnLocked));
    // The tap goes to the preview's place on the screen, so the scroll above has to come first:
    // 0.25 is where the second location's level 5 stands.
    Tap(view->previewPredatorUnLocked.Get());
    Frames(2);
    EXPECT_EQ(prefs.GetInt(GalleryCanvasView::kPredatorClicked), 1);
    EXPECT_EQ(world->scenes().GetActiveScene()->name, "CarSelect");
}


TEST_F(GalleryMap, OnlyTheLevelsToPlayPulse) {
    Set(1, 2, true, true);
    Set(1, 3, true, false);
    ASSERT_NE(Open(), nullptr);
    // The starting values lie outside any scale the pulse can take, so the first frame replaces
    // both.
    float low = 10, high = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        const float s = Cell(1, 3).active->localScale().x;
        low = std::min(low, s);
        high = std::max(high, s);
        EXPECT_EQ(Cell(1, 3).opened->localScale().x, s) << "the cell and its ring together";
        EXPECT_EQ(Cell(1, 2).opened->localScale().x, 1.0f) << "a won level rests";
    }
    // The four limits work in pairs: the pulse must come near both ends, below 0.98 and above
    // 1.08, and must not leave 0.96 to 1.1. The small allowance is for float rounding.
    EXPECT_LT(low, 0.98f);
    EXPECT_GT(high, 1.08f);
    EXPECT_GE(low, 0.96f - 1e-4f);
    EXPECT_LE(high, 1.1f + 1e-4f);
}


TEST_F(GalleryMap, ATapStillOpensItsLevelWhileTheGamesTimeIsStopped) {
    Set(1, 2, true, false);
    ASSERT_NE(Open(), nullptr);
    // With the scale at 0 the game's clock adds nothing, so a click delay counted in game time
    // would never end. The delay has to run on unscaled time.
    world->time().timeScale = 0;
    Tap(&Cell(1, 2).gameObject());
    Seconds(CellContainer::kClickDelay + 0.05);
    EXPECT_EQ(pm().levels().activeLevel, 2);
}


TEST_F(GalleryMap, TheRoadIsLitUpToEveryOpenLevel) {
    Set(1, 2, true, false);
    ASSERT_NE(Open(), nullptr);
    auto* road = world->Find("LevelsViewCanvas/Scroll View/GalleryCanvasView/road");
    ASSERT_NE(road, nullptr);
    // The road's pieces are its children in the order of the levels, so the first leads to 1-2 and
    // the last to 5-12. Reordering them in the scene would make these two pointers name other
    // stretches.
    const auto* toSecond = road->children().front()->GetComponent<engine::Image>();
    const auto* toLast = road->children().back()->GetComponent<engine::Image>();
    EXPECT_EQ(toSecond->color.a, 1.0f) << "the way to level 1-2, open";
    EXPECT_LT(toLast->color.a, 0.9f) << "the way to level 5-12, locked";
    Set(5, 12, true, false);
    // The model reads the progress again here and passes it on to the map; changing the progress
    // is not itself a call to redraw.
    world->FindObjectOfType<LevelGalleryModel>()->RefreshLevelsIcon();
    Frames(1);
    EXPECT_EQ(toLast->color.a, 1.0f);
}


TEST_F(GalleryMap, WithoutItsMapOrScrollViewTheGalleryGoesOn) {
    for (const char* missing : {"GalleryCanvasView", "Scroll View"}) {
        SCOPED_TRACE(missing);
        StartWorld();
        log.lines.clear();
        pm().levels().activePack = 2;
        world->scenes().LoadScene("Levels");
        Frames(1);  // the map is there, the controller not yet wired
        auto* scroll = world->Find("LevelsViewCanvas/Scroll View");
        ASSERT_NE(scroll, nullptr);
        // Only the component goes and its object stays, so the rest of the scene keeps its shape
        // and just the one lookup fails. Each of the two absences has its own message, checked
        // below.
        if (std::string(missing) == "GalleryCanvasView")
            world->Destroy(scroll->FindChild("GalleryCanvasView")->GetComponent<GalleryCanvasView>());
        else
            world->Destroy(scroll->GetComponent<engine::ScrollRect>());
        Seconds(1.2);
        auto* model = world->FindObjectOfType<LevelGalleryModel>();
        ASSERT_NE(model, nullptr);
        // Called by hand after the wiring, as these two reach for the map and its scroll view
        // again and must also cope when one is gone.
        model->RefreshLevelsIcon();
        model->GoToLevel(1, 1);
        Frames(2);
        EXPECT_TRUE(log.Has(std::string(missing) == "GalleryCanvasView" ? "no \"GalleryCanvasView\""
                                                                        : "no scroll view above the map"))
            << log.All();
        EXPECT_NE(world->FindObjectOfType<ForMapBtnVideo>(), nullptr) << "the rest of the map stays";
    }
}

}  // namespace

namespace {

// Strict comparisons: boxes that only touch do not overlap, so a name ending at x 100 may stand
// beside a button starting there.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The location names and the locked cars' silhouettes ride with the map;
// wherever it is scrolled they never pass under what stays on the screen:
// the back button, the video buttons, and the gallery's purse row, gift bar
// and corner buttons.
TEST_F(GalleryMap, LocationNamesAndLockedCarsNeverRunUnderTheFixedButtonsAndBars) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1280, 720}, Size{720, 1280}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        // Set before Open so that the gallery is laid out for this shape from the start.
        world->screen() = {size.w, size.h};
        auto* view = Open();
        ASSERT_NE(view, nullptr);
        auto* buttons = world->FindObjectOfType<ForMapBtnVideo>();
        ASSERT_NE(buttons, nullptr);
        std::vector<engine::Object*> fixed = {&view->back->gameObject(), &buttons->_btnFirstVideoCoin->gameObject(),
                                              &buttons->_btnFirstVideoFuel->gameObject()};
        auto* bars = world->Find("Bars");
        ASSERT_NE(bars, nullptr);
        // Graphics with no alpha are left out, as a name passing under something invisible is not
        // covered.
        for (auto* g : bars->GetComponentsInChildren<engine::Graphic>())
            if (g->color.a > 0) fixed.push_back(&g->gameObject());
        std::vector<engine::Object*> riders;
        for (int p = 1; p <= 5; ++p) riders.push_back(world->Find("banner" + std::to_string(p)));
        riders.push_back(view->previewPredatorLocked.Get());
        riders.push_back(view->previewDefenderLocked.Get());
        int seen = 0;
        // Forty-one stops from 0 to 1, each 0.025 apart, with two frames for the layout to follow
        // before the boxes are read.
        for (int step = 0; step <= 40; ++step) {
            view->scrollRect->SetNormalizedPosition({step / 40.0f, 0});
            Frames(2);
            for (auto* rider : riders) {
                ASSERT_NE(rider, nullptr);
                ASSERT_TRUE(rider->activeInHierarchy()) << rider->name();
                const auto box = engine::UILayout::ScreenBounds(*rider);
                // Riders wholly off to the left or right are skipped. Those partly on the screen
                // are still compared, since their visible part can run under a button.
                if (box.xMax() <= 0 || box.x >= size.w) continue;
                ++seen;
                for (auto* o : fixed)
                    EXPECT_FALSE(Overlap(box, engine::UILayout::ScreenBounds(*o)))
                        << rider->name() << (rider->parent() ? " of " + rider->parent()->name() : "") << " under "
                        << o->name() << (o->parent() ? " of " + o->parent()->name() : "") << " at " << step / 40.0f;
            }
        }
        // Counted afresh for each screen shape, so neither can pass by having skipped its riders.
        EXPECT_GT(seen, 50) << "the names and cars were on the screen";
    }
}

// The map's lands go down to the screen's bottom edge, under the gift bar
// and the video buttons, at every location and on both screen shapes: no
// strip of the menu's backdrop shows below them.
TEST_F(GalleryMap, TheLandsReachTheScreensBottomEdge) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1280, 720}, Size{720, 1280}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        world->screen() = {size.w, size.h};
        auto* view = Open();
        ASSERT_NE(view, nullptr);
        auto* scroll = view->gameObject().parent();
        ASSERT_NE(scroll, nullptr);
        for (float at : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
            view->scrollRect->SetNormalizedPosition({at, 0});
            Frames(2);
            const auto shown = engine::UILayout::ScreenBounds(*scroll);
            // Sixteen points along the bottom: on a width of 1280 the step is 80, giving 1, 81 and
            // so on to 1201.
            for (float x = 1; x < size.w; x += size.w / 16.0f) {
                // The last row of pixels, 719 on a screen 720 high; the height itself already lies
                // past the edge.
                const engine::Vec2 point{x, static_cast<float>(size.h) - 1};
                EXPECT_TRUE(shown.Contains(point)) << "the map ends above " << x << " at " << at;
                // The scroll view's box and a land's must both hold the point: a land reaching
                // further down than the view that shows it would not be enough. Lands are known by
                // names that begin with "land".
                bool land = false;
                for (auto* image : view->gameObject().GetComponentsInChildren<engine::Image>())
                    if (image->gameObject().name().rfind("land", 0) == 0 &&
                        engine::UILayout::ScreenBounds(image->gameObject()).Contains(point))
                        land = true;
                EXPECT_TRUE(land) << "no land at the bottom at " << x << " at " << at;
            }
        }
    }
}

}  // namespace
