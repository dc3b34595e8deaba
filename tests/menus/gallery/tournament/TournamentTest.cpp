// The tournament location as the gallery opens it: once pack 2 level 3 is
// complete it opens for good, and its button leads to its first level,
// wired only once the gallery model is there.
#include "core/audio/Audio.h"
#include "menus/gallery/tournament/FORNEMEZIS.h"
#include "menus/gallery/map/ILevelsView.h"
#include "menus/gallery/LevelGalleryModel.h"
#include "menus/gallery/tournament/TournamentOpening.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

// Follows the tournament, which is pack 5 here, from locked to started. The first test calls the
// opening rule directly with a recording map, the second loads the whole Levels scene before and
// after pack 2 level 3 is completed, and the last two wire a FORNEMEZIS button by hand on a bare
// canvas. The opening changes the stored levels, the active pack and level, and the saved flag, so
// the tests read the profile as well as the widgets.
struct ScrollSpy : ILevelsView {
    std::vector<std::pair<int, int>> scrolls;
    void Init(ILevelsController&) override {}
    void SetActiveLevel(int, int) override {}
    void SetLevelState(int, int, bool, bool, bool, bool) override {}
    void OnLevelClick(int, int) override {}
    void AutoScroll(int p, int l) override { scrolls.emplace_back(p, l); }
};

struct Tournament : MenusTest {};

TEST_F(Tournament, OpensOnceWhenPackTwoLevelThreeIsComplete) {
    // The rows share one profile and one map, so their order counts. Rows four and five pass the
    // same arguments, and the second of them returns false because the tournament is already open
    // by then.
    struct Case {
        int pack, level;
        bool complete, opens;
    } kCases[] = {
        {2, 3, false, false}, {2, 4, true, false}, {1, 3, true, false}, {2, 3, true, true}, {2, 3, true, false},
    };
    ScrollSpy map;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.pack) + "-" + std::to_string(c.level) + (c.complete ? " complete" : ""));
        EXPECT_EQ(OpenTournamentWhenDue(c.pack, c.level, c.complete, map, nullptr), c.opens);
    }
    auto& levels = pm().levels();
    EXPECT_TRUE(levels.Pack(5).isOpen);
    EXPECT_TRUE(levels.Pack(5).Level(1).isOpen);
    EXPECT_FALSE(levels.Pack(5).Level(2).isOpen);
    EXPECT_EQ(levels.activePack, 5);
    EXPECT_EQ(levels.activeLevel, 1);
    EXPECT_TRUE(pm().game().turnireShowed);
    // The exact list shows that five calls scrolled the map once in all.
    EXPECT_EQ(map.scrolls, (std::vector<std::pair<int, int>>{{5, 1}}));
    // The check above reads the flag in memory; this one reads the stored text, and the test
    // itself never asks for a save.
    EXPECT_NE(prefs.GetString("ProgressManager+Game+p_game").find("<turnireShowed>true</turnireShowed>"),
              std::string::npos)
        << "kept at once";
}

TEST_F(Tournament, TheGalleryShowsItsButtonOnceOpened) {
    auto& levels = pm().levels();
    // Pack 2 level 3 is open but not complete, the last state in which the button must stay
    // hidden.
    levels.Pack(2).isOpen = true;
    levels.Pack(2).Level(3).isOpen = true;
    world->scenes().LoadScene("Levels");
    Seconds(1.2);
    auto* holder = world->Find("LevelsViewCanvasWindows")->FindChild("Bars/TournamentButton");
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->activeSelf()) << "locked";
    levels.Pack(2).Level(3).isComplete = true;
    world->scenes().LoadScene("Levels");
    Seconds(1.2);
    // Looked up again because the scene was loaded a second time; the earlier pointer belongs to
    // the first load.
    holder = world->Find("LevelsViewCanvasWindows")->FindChild("Bars/TournamentButton");
    EXPECT_TRUE(holder->activeSelf());
    // The opening is announced over the map; its OK closes the window.
    auto* announced = world->Find("TurnireOpenedWindow");
    ASSERT_NE(announced, nullptr);
    EXPECT_TRUE(announced->activeSelf());
    Tap(announced->FindChild("fit/board/ok"));
    EXPECT_FALSE(announced->activeSelf());
    Tap(holder);
    Frames(2);
    EXPECT_FALSE(holder->activeSelf()) << "the button's parent hides on the click";
    EXPECT_EQ(pm().levels().activePack, 5);
    EXPECT_EQ(pm().game().activeCar, 4) << "the tournament car is lent";
    EXPECT_TRUE(pm().levels().isTurnire);
}

// A button in a scene that comes up before the gallery model.
struct TournamentButton : MenusTest {
    FORNEMEZIS* button = nullptr;
    engine::Object* parent = nullptr;
    // Opens pack 5 and its first level beforehand, so that the missing gallery model is the one
    // thing holding the button back. Both references are set before the two frames run.
    void SetUp() override {
        MenusTest::SetUp();
        pm().levels().Pack(5).isOpen = true;
        pm().levels().Pack(5).Level(1).isOpen = true;
        auto* canvas = build::Canvas(*world, "canvas", 5);
        parent = build::Rect(*world, "parent", canvas, {0, 0}, {300, 100});
        auto* b = build::Button(*world, "POEHALI", parent, "button", {0, 0}, {300, 100}, "GO");
        button = b->gameObject().AddComponent<FORNEMEZIS>();
        button->POEHALI = b;
        button->Parent = parent;
        Frames(2);
    }
    // Invokes the click event directly, so the outcome depends on the listeners and not on where
    // the button lies on screen.
    void Click() { button->POEHALI->onClick.Invoke(); }
};

TEST_F(TournamentButton, DoesNothingUntilTheModelIsFoundThenOpensTheFirstTournamentLevel) {
    Click();
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_NE(pm().levels().activePack, 5);
    world->CreateObject("gallery")->AddComponent<LevelGalleryModel>();
    // Gives the waiting button frames in which to find the model and add its listener.
    Frames(2);
    Click();
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_EQ(pm().levels().activePack, 5);
    EXPECT_EQ(pm().levels().activeLevel, 1);
}

TEST_F(TournamentButton, EnablingAgainWiresItOnce) {
    world->CreateObject("gallery")->AddComponent<LevelGalleryModel>();
    Frames(2);
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    Frames(2);
    // Exactly one rules out both a listener lost on disabling and a second one added on enabling,
    // which would run the start twice per click.
    EXPECT_EQ(button->POEHALI->onClick.listenerCount(), 1u);
}

}  // namespace
}  // namespace menus_test
