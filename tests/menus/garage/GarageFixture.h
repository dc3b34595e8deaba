#pragma once
// The garage and car select opened over a profile: the physics world and the
// player's car templates for the cars on show, and a few race scenes for
// Play.
#include "engine/physics/Physics.h"
#include "menus/garage/CarSelectView.h"
#include "menus/garage/UIShopView.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "tests/menus/MenusFixture.h"
#include "vehicles/templates/PlayerCarTemplates.h"

#include <string>

namespace menus_test {

struct GarageTest : MenusTest {
    void SetUp() override {
        MenusTest::SetUp();
        // A player past the shop tutorial, whose overlay would dim the
        // garage; the tutorial's own tests start it again.
        pm().tutorial().p_tutorShop = 1;
        world->AddSubsystem<engine::Physics>();
        grumbold::RegisterPlayerCarTemplates(world->templates());
        grumbold::RegisterCarEffectTemplates(world->templates());
        for (const char* race : {"1_1", "1_2", "2_3", "5_1"}) world->scenes().Register(race, [](engine::World&) {});
        world->scenes().Register("Levels", [](engine::World& w) { w.CreateObject("gallery"); });
    }
    UIShopView* OpenGarage() {
        world->scenes().LoadScene(UIShopModel::kSceneName);
        Frames(3);
        return world->FindObjectOfType<UIShopView>();
    }
    CarSelectView* OpenCarSelect() {
        world->scenes().LoadScene(CarSelectModel::kSceneName);
        Frames(3);
        return world->FindObjectOfType<CarSelectView>();
    }
    std::string ActiveScene() const {
        auto* scene = world->scenes().GetActiveScene();
        return scene ? scene->name : "";
    }
    void Coins(int coins) { pm().game().currency = coins; }
    static bool Shown(const engine::Handle<engine::Object>& o) { return o.Get() && o->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Handle<C>& c) {
        return c.Get() && c->gameObject().activeInHierarchy();
    }
    void Press(const engine::Handle<engine::Button>& b) {
        ASSERT_TRUE(Shown(b));
        Tap(&b->gameObject());
    }
    /// A level's cup (first place) and star (mission).
    void Won(int pack, int level, bool cup, bool star) {
        auto& l = pm().levels().Pack(pack).Level(level);
        l.isOpen = l.isComplete = true;
        l.isFirstPlace = cup;
        l.isMissionWin = star;
    }
};

}  // namespace menus_test
