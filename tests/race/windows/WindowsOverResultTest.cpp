// The windows that open over a race's result come in front of it: drawn over
// the result and the HUD, and a tap at the centre of each of their buttons
// reaches that button, on a landscape and on a portrait screen.
#include "menus/framework/dialogs/GoldPanel.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/ShopWindowView.h"
#include "race/windows/CanvasWindows.h"
#include "tests/race/RaceFixture.h"
#include "tests/support/WindowTaps.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using race_test::RaceWorld;
using testing_support::ButtonsNotReached;
using testing_support::DrawnOver;

// Looks the window up by its component and returns the object that carries it. Null means that no
// T was found, which the test below reports as a window that did not open.
template <class T>
engine::Object* Live(engine::World& w) {
    auto* c = w.FindObjectOfType<T>();
    return c ? &c->gameObject() : nullptr;
}

// One window to check. `open` acts on the running race and `window` looks for the result half a
// second later, so the lookup must not rely on anything `open` had in hand.
struct ResultCase {
    const char* name;
    std::function<void(RaceWorld&)> open;
    std::function<engine::Object*(engine::World&)> window;
};

const ResultCase kCases[] = {
    {"the fuel shop, for a restart with too little fuel",
     [](RaceWorld& w) {
         // Finite fuel at zero has to be in place before the click, because it is the restart
         // button's own handler that brings up the shop here.
         auto& game = ProgressManager::instance().game();
         game.isInfinite = false;
         game.energy = 0;
         GameEnergyLogic::Reset();
         w.hud().OnButtonRestartClick();
     },
     Live<ShopWindowView>},
    {"no video", [](RaceWorld&) { NoVideoAvailable::Show(); }, Live<NoVideoAvailable>},
    {"the reward pop-up",
     [](RaceWorld&) {
         GoldPanel::Show();
         // If the panel or its canvas is missing, this step does nothing, and the null check on
         // the window reports the case instead of a crash.
         if (auto* panel = GoldPanel::Instance())
             if (auto* canvas = panel->GoldPanelCanvas()) canvas->SetOnStart(150, 0, nullptr);
     },
     Live<GoldPanel>},
};

TEST(WindowsOverResult, EachWindowIsDrawnInFrontAndTakesTheTapsOnItsButtons) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width) + "x" + std::to_string(height));
            // A new race for each window and screen size, six in all, keeps a window left open by
            // one case from covering the next.
            RaceWorld w("1:10", "1_4", width, height);
            ASSERT_TRUE(w.RunUntilState(gameState::Race));
            // The result has to be up first and gets a second to itself, since the order of
            // opening is what puts the window to the test.
            grumbold::CanvasWindows::instance()->ShowResutl(false, false, 0, 0, 0, 0, false, 0);
            w.Seconds(1);
            c.open(w);
            w.Seconds(0.5);
            engine::Object* window = c.window(w.world);
            ASSERT_NE(window, nullptr) << "the window did not open";
            auto* ui = w.world.GetSubsystem<engine::UISystem>();
            ASSERT_NE(ui, nullptr);
            EXPECT_EQ(DrawnOver(w.world, *ui, *window), std::vector<std::string>{});
            int buttons = 0;
            EXPECT_EQ(ButtonsNotReached(w.world, *ui, *window, &buttons), std::vector<std::string>{});
            // The reward pop-up alone has nothing to tap.
            if (!window->GetComponent<GoldPanel>()) {
                // A window without buttons would also give an empty list of unreached ones, so the
                // count is checked apart.
                EXPECT_GT(buttons, 0);
            }
        }
    }
}

}  // namespace
