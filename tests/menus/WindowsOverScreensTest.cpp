// Every window the menus open over a screen comes in front of all of it: it
// is drawn over the screen's bars, map and buttons, and a tap at the centre of
// each of its buttons reaches that button, not what lies behind, on a
// landscape and on a portrait screen.
#include "engine/physics/Physics.h"
#include "menus/framework/dialogs/GoldPanel.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/LevelGalleryModel.h"
#include "menus/garage/CarSelectModel.h"
#include "menus/garage/CarSelectView.h"
#include "menus/garage/UIShopModel.h"
#include "menus/garage/UIShopView.h"
#include "menus/rewards/ShopWindowView.h"
#include "menus/rewards/fortune/Fortune.h"
#include "menus/settings/SettingsInspector.h"
#include "tests/menus/MenusFixture.h"
#include "tests/support/WindowTaps.h"
#include "vehicles/templates/PlayerCarTemplates.h"

#include <functional>

namespace menus_test {
namespace {

using testing_support::ButtonsNotReached;
using testing_support::DrawnOver;

// Checks stacking and tap order for a table of windows, each opened over a real screen. A row in
// kCases holds an opener, which loads the screen and brings the window up, and a finder, which
// looks the window's object up in the world afterwards. The test at the end walks the table once
// for each screen size: Restart, opener, a short wait, finder, then the drawing and tap checks on
// the object found. Rows do not build on each other, because Restart begins a new world before
// each of them. An opener may therefore change fuel or progress freely, but must do so before
// loading a screen that depends on it.
struct WindowsOverScreens : MenusTest {
    // Sets the size before a row loads its scene, so the screen is laid out for it from the start.
    // The race names get empty loaders, so loading one of them builds no track. Level 1-2 is
    // opened because the briefing rows click it, and the fuel of 12 is the default that a row may
    // lower afterwards.
    void Restart(int width, int height) {
        StartWorld();
        world->screen().width = width;
        world->screen().height = height;
        world->AddSubsystem<engine::Physics>();
        grumbold::RegisterPlayerCarTemplates(world->templates());
        grumbold::RegisterCarEffectTemplates(world->templates());
        for (const char* race : {"1_1", "1_2", "1_3", "5_1"}) world->scenes().Register(race, [](engine::World&) {});
        pm().tutorial().p_tutorShop = 1;
        pm().levels().Pack(1).isOpen = true;
        pm().levels().Pack(1).Level(2).isOpen = true;
        pm().game().currency = 50;
        Fuel(12);
    }
    // The handle is tested before the object behind it, so a missing button fails the assertion
    // instead of being dereferenced. A failed ASSERT leaves only this function: the opener carries
    // on, and the test stops later at HasFatalFailure.
    void Press(const engine::Handle<engine::Button>& b) {
        ASSERT_TRUE(b.Get() && b->gameObject().activeInHierarchy());
        Tap(&b->gameObject());
    }
    GalleryCanvasViewWindows* Gallery() {
        world->scenes().LoadScene("Levels");
        Seconds(1.2);
        return world->FindObjectOfType<GalleryCanvasViewWindows>(true);
    }
};

using Opener = std::function<void(WindowsOverScreens&)>;
using Finder = std::function<engine::Object*(engine::World&)>;

// Finder for windows whose component is itself the proof that they are open. It yields null when
// there is none, which the test reports as a window that did not open.
template <class T>
engine::Object* Live(engine::World& w) {
    auto* c = w.FindObjectOfType<T>();
    return c ? &c->gameObject() : nullptr;
}

// The window is looked up by a function rather than kept as a pointer, since it does not exist
// until the opener has run and each row gets a new world.
struct WindowCase {
    const char* name;
    Opener open;  ///< opens the screen, then the window over it as the player does
    Finder window;
};

// Shows the reward pop-up and starts its canvas directly, with no reward earned. It asserts
// nothing itself: without a panel or a canvas it just skips the start, and the row's finder has to
// notice a missing panel.
void Announce() {
    GoldPanel::Show();
    if (auto* panel = GoldPanel::Instance())
        if (auto* canvas = panel->GoldPanelCanvas()) canvas->SetOnStart(120, 0, nullptr);
}

// Rows use Live where finding the component is enough. The briefing, settings, tasks and locked
// car belong to a component that can be there while they are closed, so their finders also ask
// whether the window is open and return null if not.
const WindowCase kCases[] = {
    {"the wheel over the gallery",
     [](WindowsOverScreens& t) { t.Press(t.Gallery()->btnFortune); }, Live<Fortune>},
    {"the coin shop over the gallery",
     [](WindowsOverScreens& t) { t.Press(t.Gallery()->btnShop); }, Live<ShopWindowView>},
    {"the fuel shop over the gallery",
     [](WindowsOverScreens& t) { t.Press(t.Gallery()->btnFuelShop); }, Live<ShopWindowView>},
    {"the reward pop-up over the gallery",
     [](WindowsOverScreens& t) {
         t.Gallery();
         Announce();
     },
     Live<GoldPanel>},
    {"no video over the gallery",
     [](WindowsOverScreens& t) {
         t.Gallery();
         NoVideoAvailable::Show();
     },
     Live<NoVideoAvailable>},
    {"rate us over the gallery",
     [](WindowsOverScreens& t) {
         t.Gallery();
         RateUsDoubleWindow::Show();
     },
     Live<RateUsDoubleWindow>},
    {"the briefing over the gallery",
     [](WindowsOverScreens& t) {
         t.Gallery();
         // Goes straight to the model instead of tapping the map, so the row does not depend on
         // where the level's button lies.
         t.world->FindObjectOfType<LevelGalleryModel>()->OnLevelClick(1, 2);
     },
     [](engine::World& w) {
         auto* windows = w.FindObjectOfType<GalleryCanvasViewWindows>(true);
         return windows && windows->BriefingOpen() ? &windows->ToDoAnimator->gameObject() : nullptr;
     }},
    {"the settings over the gallery",
     [](WindowsOverScreens& t) {
         t.Gallery();
         t.Tap(t.world->Find("btnSettings"));
     },
     [](engine::World& w) {
         auto* settings = w.FindObjectOfType<SettingsInspector>(true);
         // The order of the tests matters: the component, then its view handle, then whether the
         // view is active. Each one guards the dereference in the next.
         return settings && settings->SettingsView.Get() && settings->SettingsView->activeInHierarchy()
                    ? settings->SettingsView.Get()
                    : nullptr;
     }},
    {"the tasks over the gallery",
     [](WindowsOverScreens& t) { t.Press(t.Gallery()->btnChallenges); },
     [](engine::World& w) {
         auto* windows = w.FindObjectOfType<GalleryCanvasViewWindows>(true);
         auto* panel = windows ? windows->challengesPanel.Get() : nullptr;
         return panel && panel->activeInHierarchy() ? panel : nullptr;
     }},
    {"the fuel shop over the briefing, for a start with too little fuel",
     [](WindowsOverScreens& t) {
         // Replaces the 12 units from Restart before the gallery loads. With 3 the start button in
         // the briefing is expected to bring up the fuel shop instead of the race.
         t.Fuel(3);
         auto* windows = t.Gallery();
         t.world->FindObjectOfType<LevelGalleryModel>()->OnLevelClick(1, 2);
         // Lets the briefing open before its start button is pressed; the assertion then keeps a
         // missing briefing from being mistaken for a shop that failed to open.
         t.Seconds(0.4);
         ASSERT_TRUE(windows->BriefingOpen());
         t.Press(windows->btnToDoRace);
     },
     Live<ShopWindowView>},
    {"the wheel over the garage",
     [](WindowsOverScreens& t) {
         t.world->scenes().LoadScene(UIShopModel::kSceneName);
         // The view is looked up only after a few frames, so that the newly loaded scene is up and
         // its buttons are active when Press checks them.
         t.Frames(3);
         t.Press(t.world->FindObjectOfType<UIShopView>()->btnFortune);
     },
     Live<Fortune>},
    {"the coin shop over the garage",
     [](WindowsOverScreens& t) {
         t.world->scenes().LoadScene(UIShopModel::kSceneName);
         t.Frames(3);
         t.Press(t.world->FindObjectOfType<UIShopView>()->AddCoinsButton);
     },
     Live<ShopWindowView>},
    {"the reward pop-up over the coin shop over the garage",
     [](WindowsOverScreens& t) {
         t.world->scenes().LoadScene(UIShopModel::kSceneName);
         t.Frames(3);
         t.Press(t.world->FindObjectOfType<UIShopView>()->AddCoinsButton);
         // The shop gets time to come up first, so the pop-up is tested against an open window as
         // well as the garage behind it.
         t.Seconds(0.3);
         Announce();
     },
     Live<GoldPanel>},
    {"no video over the wheel over the garage",
     [](WindowsOverScreens& t) {
         t.world->scenes().LoadScene(UIShopModel::kSceneName);
         t.Frames(3);
         t.Press(t.world->FindObjectOfType<UIShopView>()->btnFortune);
         t.Seconds(0.3);
         NoVideoAvailable::Show();
     },
     Live<NoVideoAvailable>},
    {"the wheel over car select",
     [](WindowsOverScreens& t) {
         t.world->scenes().LoadScene(CarSelectModel::kSceneName);
         t.Frames(3);
         t.Press(t.world->FindObjectOfType<CarSelectView>()->btnFortune);
     },
     Live<Fortune>},
    {"the coin shop over car select",
     [](WindowsOverScreens& t) {
         t.world->scenes().LoadScene(CarSelectModel::kSceneName);
         t.Frames(3);
         t.Press(t.world->FindObjectOfType<CarSelectView>()->AddCoinsButton);
     },
     Live<ShopWindowView>},
    {"the locked car's window over car select",
     [](WindowsOverScreens& t) {
         // Car 1 is shown from level 2-8 on, and is not bought before 2-9.
         auto& level = t.pm().levels().Pack(2).Level(8);
         // Progress is written before the scene is loaded, so car select is built with car 1
         // already on show.
         level.isOpen = level.isComplete = level.isFirstPlace = true;
         t.world->scenes().LoadScene(CarSelectModel::kSceneName);
         t.Frames(3);
         t.Press(t.world->FindObjectOfType<CarSelectView>()->CarsViews[1].CarSellectBtn);
     },
     [](engine::World& w) {
         auto* view = w.FindObjectOfType<CarSelectView>();
         return view && view->LockedWindowOpen() ? view->LockedWindow.Window.Get() : nullptr;
     }},
    {"the reward pop-up over car select",
     [](WindowsOverScreens& t) {
         t.world->scenes().LoadScene(CarSelectModel::kSceneName);
         t.Frames(3);
         Announce();
     },
     Live<GoldPanel>},
};

// Runs every row at both sizes, 18 rows in a new world each time, so 36 in all. A failed ASSERT
// ends the whole test, while a failed EXPECT lets the remaining rows run.
TEST_F(WindowsOverScreens, EachWindowIsDrawnInFrontAndTakesTheTapsOnItsButtons) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width) + "x" + std::to_string(height));
            Restart(width, height);
            c.open(*this);
            // Assertions inside an opener or Press return only from there, so the failure has to
            // be picked up here before the finder runs on a half-opened screen.
            if (HasFatalFailure()) return;
            // Past the window's entrance.
            Seconds(0.3);
            engine::Object* window = c.window(*world);
            ASSERT_NE(window, nullptr) << "the window did not open";
            // Comparing with an empty list, rather than testing for emptiness, makes a failure
            // print the entries that were returned.
            EXPECT_EQ(DrawnOver(*world, *ui, *window), std::vector<std::string>{});
            int buttons = 0;
            EXPECT_EQ(ButtonsNotReached(*world, *ui, *window, &buttons), std::vector<std::string>{});
            // The reward pop-up alone has nothing to tap.
            if (!window->GetComponent<GoldPanel>()) {
                // Without this a window with no buttons would pass the tap check above, as there
                // would be nothing to miss.
                EXPECT_GT(buttons, 0);
            }
        }
    }
}

}  // namespace
}  // namespace menus_test
