// The garage's guided shop tutorial: who sees it, the lifted armor row whose
// tap buys the first upgrade and ends the step once, the widgets' depths
// back where they were, the race step's button, and never again after.
#include "engine/ui/lite/UIRoot.h"
#include "engine/ui/lite/UISprite.h"
#include "menus/garage/TutorialShop.h"
#include "tests/menus/garage/GarageFixture.h"

#include <algorithm>
#include <map>

namespace menus_test {
namespace {

// Plays the guided shop tutorial inside the garage scene. For a suitable player the overlay opens
// with the armor row raised above the dimmer; a tap on that row buys armor, stores the marker and
// hands over to the race step, whose button starts the chosen level. SetUp clears the marker,
// since a stored 1 keeps the tutorial away. tutorial() searches the world at every call, so it
// stays valid when a test reopens the garage. Checks rest on the trace, the widgets' depths and
// the saved preferences.
struct ShopTutorial : GarageTest {
    void SetUp() override {
        GarageTest::SetUp();
        pm().tutorial().p_tutorShop = 0;
    }
    TutorialShop* tutorial() { return world->FindObjectOfType<TutorialShop>(true); }
    bool Showing() {
        auto* t = tutorial();
        // A missing tutorial object counts as not showing, and so does an active one whose dimmer
        // is off.
        return t && t->gameObject().activeInHierarchy() && t->transperent->activeSelf();
    }
    /// A touch on a widget of the second toolkit, at its middle.
    void TapWidget(engine::Object* o) {
        ASSERT_NE(o, nullptr);
        const auto at = engine::WidgetToScreen(*o).Apply({0, 0});
        // Press and release fall in separate frames, so the widget sees a touch begin and then
        // end.
        input->PushDown(0, at);
        Frames(1);
        input->PushUp(0);
        Frames(1);
    }
    engine::Object* LiftedBuy() { return tutorial()->showPanel->FindChild("Upg"); }
    // Keyed by widget, so depths taken at two moments can be compared one by one, as long as the
    // garage is not reloaded in between.
    std::map<const engine::UIWidget*, int> Depths() {
        std::map<const engine::UIWidget*, int> out;
        for (auto* w : tutorial()->showPanel->GetComponentsInChildren<engine::UIWidget>(true)) out[w] = w->depth;
        return out;
    }
};

TEST_F(ShopTutorial, OnlyAPlayerOnCarZeroWithNoArmorAndAHundredCoinsSeesIt) {
    // Every refused row breaks one condition. The last three hold 500 coins, so a lack of coins
    // cannot be what keeps the tutorial away.
    struct Case {
        const char* name;
        int coins, car, armor, done;
        bool shown;
    } kCases[] = {
        {"a hundred coins on car 0", 100, 0, 0, 0, true},
        {"99 coins", 99, 0, 0, 0, false},
        {"car 1 active", 500, 1, 0, 0, false},
        {"armor already bought", 500, 0, 1, 0, false},
        {"the tutorial done", 500, 0, 0, 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Coins(c.coins);
        pm().game().activeCar = c.car;
        pm().GetCar(c.car).armorActLev = c.armor;
        pm().tutorial().p_tutorShop = c.done;
        // Drops the window lines left by the previous case, so the count below belongs to this
        // opening.
        Take("window");
        OpenGarage();
        EXPECT_EQ(Showing(), c.shown);
        const auto windows = Take("window");
        EXPECT_EQ(std::count(windows.begin(), windows.end(), "TutorialShop open"), c.shown ? 1 : 0);
        EXPECT_EQ(pm().tutorial().tutorShop(), c.done) << "the marker is untouched";
        // Without this, the armor bought in one case would still be there in the next and hide the
        // tutorial for the wrong reason.
        pm().GetCar(c.car).armorActLev = 0;
    }
}

TEST_F(ShopTutorial, TheLiftedArmorRowBuysTheFirstUpgradeAndEndsTheStepOnce) {
    Coins(150);
    auto* view = OpenGarage();
    ASSERT_TRUE(Showing());
    EXPECT_TRUE(tutorial()->coins->gameObject().activeSelf());
    EXPECT_EQ(tutorial()->coins->text, "150");
    // Recorded while the row is raised; the later checks subtract kLift from these values.
    const auto lifted = Depths();
    Take("buy");
    // The dimmer takes a tap on the garage's own rows.
    Tap(&view->Engine.Upg->gameObject());
    EXPECT_TRUE(Take("buy").empty());
    Take("window");
    TapWidget(LiftedBuy());
    EXPECT_EQ(Take("buy"), std::vector<std::string>{"armor 1 100"});
    EXPECT_EQ(Take("window"), (std::vector<std::string>{"TutorialShop close", "TutorialShopRace open"}));
    EXPECT_EQ(pm().tutorial().p_tutorShop, 1);
    // Looks in the stored text, not just at the record in memory, so the marker would survive the
    // game closing right after the purchase.
    EXPECT_NE(prefs.GetString("ProgressManager+Tutorial+p_tutorial").find("<p_tutorShop>1</p_tutorShop>"),
              std::string::npos)
        << "saved at once";
    EXPECT_FALSE(tutorial()->showPanel->activeSelf());
    EXPECT_TRUE(tutorial()->raceButton->activeSelf());
    EXPECT_TRUE(tutorial()->textRace->activeSelf());
    EXPECT_TRUE(tutorial()->fuelObject->gameObject().activeSelf());
    // Each widget must have come down by exactly one lift, which puts it back at its own depth.
    for (const auto& [widget, depth] : Depths()) EXPECT_EQ(depth, lifted.at(widget) - TutorialShop::kLift);
    // A second click on the trigger buys as the row does, but the step is over.
    tutorial()->buttonTrigger->onClick.Invoke();
    const auto again = Take("window");
    // The two step windows are counted by name instead of expecting an empty trace: 50 coins are
    // left after the 100 spent, so this click may open another window.
    EXPECT_EQ(std::count(again.begin(), again.end(), "TutorialShop close"), 0);
    EXPECT_EQ(std::count(again.begin(), again.end(), "TutorialShopRace open"), 0);
    // Compared again because lowering the row a second time would leave it two lifts down.
    for (const auto& [widget, depth] : Depths()) EXPECT_EQ(depth, lifted.at(widget) - TutorialShop::kLift);
    // Leaving without racing: it does not come back.
    world->scenes().LoadScene("Levels");
    Frames(2);
    const auto left = Take("window");
    // Leaving the scene closes the race step that was still open, and does so once.
    EXPECT_EQ(std::count(left.begin(), left.end(), "TutorialShopRace close"), 1);
    OpenGarage();
    EXPECT_FALSE(Showing());
}

TEST_F(ShopTutorial, TheArmorRowStandsOverTheDimmerOnlyWhileItsStepIsOpen) {
    Coins(100);
    OpenGarage();
    ASSERT_TRUE(Showing());
    auto* veil = tutorial()->transperent->FindChild("veil")->GetComponent<engine::UIWidget>();
    ASSERT_NE(veil, nullptr);
    auto depths = Depths();
    // An empty map would let both loops pass without comparing anything.
    ASSERT_FALSE(depths.empty());
    for (const auto& [widget, depth] : depths) EXPECT_GT(depth, veil->depth) << widget->gameObject().name();
    // Called directly, which shows that the row comes down when the step is hidden, with no
    // purchase needed.
    tutorial()->HideTutorial();
    depths = Depths();
    for (const auto& [widget, depth] : depths) EXPECT_LT(depth, veil->depth) << widget->gameObject().name();
}

TEST_F(ShopTutorial, TheRaceStepsButtonStartsTheChosenLevelWithTheFuelJump) {
    Coins(100);
    // Set before the garage opens: the race step's button reads PLAY and starts a race because a
    // level is chosen.
    pm().game().activeLevelSelected = true;
    OpenGarage();
    ASSERT_TRUE(Showing());
    TapWidget(LiftedBuy());
    ASSERT_TRUE(tutorial()->raceButton->activeSelf());
    EXPECT_EQ(tutorial()->raceButton->FindChild("Text")->GetComponent<engine::UILabel>()->text, "PLAY");
    Take("launch");
    TapWidget(tutorial()->raceButton->FindChild("button"));
    // The race starts after a wait, so the test runs a little past it before reading the launch.
    Seconds(UIShopModel::kStartRaceWait + 0.1);
    EXPECT_EQ(Take("launch"), std::vector<std::string>{"1_1 fuel=0"});
}

}  // namespace
}  // namespace menus_test
