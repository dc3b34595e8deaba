// The old main menu: its first frame sets the state, its buttons go through
// the game manager, and a waiting daily bonus is asked for half a second on.
#include "core/game/GameManager.h"
#include "menus/gallery/MenuModel.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

// Opens the menu scene in the test world and drives it frame by frame. Open() registers an empty
// "Preloader" as the scene that button taps pass through, then loads "Menu" and processes the
// pending load at once, so the model it returns is there before any call to Frames(). The tests
// then tap buttons or set the model's bonus callback and read the outcome from the active scene,
// the game manager or the request counter.
struct OldMenuTest : MenusTest {
    MenuModel* Open() {
        world->scenes().Register("Preloader", [](engine::World&) {});
        world->scenes().LoadScene("Menu");
        world->scenes().ProcessPendingLoads();
        return world->FindObjectOfType<MenuModel>();
    }
};

TEST_F(OldMenuTest, ItsFirstFrameSetsTheMenuStateAndItsButtonsGoThroughTheTransitScene) {
    MenuModel* model = Open();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->menuView->model.Get(), model) << "model and view know each other";
    Frames(1);
    ASSERT_NE(GameManager::existing(), nullptr);
    EXPECT_EQ(GameManager::existing()->currentState, gameState::Menu);
    Tap(world->Find("CanvasMenu/column/ButtonShop"));
    Frames(1);
    EXPECT_EQ(world->scenes().GetActiveScene()->name, "Preloader");
    EXPECT_EQ(GameManager::existing()->nextScene(), "CarSelect");

    // The first tap left "Preloader" active, so the menu has to be loaded again before its other
    // button can be found.
    ASSERT_NE(Open(), nullptr);
    Frames(1);
    Tap(world->Find("CanvasMenu/column/ButtonPlay"));
    Frames(1);
    EXPECT_EQ(world->scenes().GetActiveScene()->name, "Preloader");
    EXPECT_EQ(GameManager::existing()->nextScene(), "Levels");
}

TEST_F(OldMenuTest, AWaitingDailyBonusIsAskedForHalfASecondOfRealTimeLater) {
    struct Case {
        const char* name;
        bool available;
        double timeScale;
        int requests;
    };
    const Case cases[] = {
        {"no bonus waits", false, 1, 0},
        {"a bonus waits", true, 1, 1},
        {"a bonus waits, time stopped", true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWorld();
        MenuModel* model = Open();
        ASSERT_NE(model, nullptr);
        model->isDailyBonusAvailable = [available = c.available] { return available; };
        // A scale of 0 stops scaled time, so the third case gets its request only if the delay
        // counts unscaled time.
        world->time().timeScale = c.timeScale;
        // No request may come by frame 29 and the expected number must be there by frame 31, so
        // the delay is pinned from both sides.
        Frames(29);
        EXPECT_EQ(model->dailyBonusRequests(), 0);
        Frames(2);
        EXPECT_EQ(model->dailyBonusRequests(), c.requests);
    }
}

}  // namespace
}  // namespace menus_test
