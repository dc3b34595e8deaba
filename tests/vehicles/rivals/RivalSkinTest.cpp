// The rival skin: damage states and the wreck by sprite name, the tint, and
// every sprite a rival template shows or its skin can write being in the
// catalogue.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "tests/vehicles/rivals/RivalWorld.h"
#include "vehicles/templates/RivalCarDesign.h"

#include "race/world/activation/DisableOnInvisible.h"

#include <gtest/gtest.h>

namespace {

using grumbold::Car2DAIController;
using grumbold::Car2DSkinerModule;
using rivals_test::RivalWorld;

// The sprite name shown by the child at this path, or an empty string when there is no such child.
// A child that is found must carry a SpriteRenderer.
std::string Name(Car2DAIController& rival, const char* child) {
    auto* o = rival.gameObject().FindChild(child);
    return o ? o->GetComponent<engine::SpriteRenderer>()->sprite() : "";
}

// The number after the dot is the damage state. Both edges belong to the healthier side: 60
// percent is still state 0 and 59 is state 1, 30 is still state 1 and 29 is state 2. The engine
// changes in step with the body.
TEST(RivalSkin, DamageStatesFollowTheBodysHealthOnTheBodyAndTheEngine) {
    struct Case {
        float percentLeft;
        const char* body;
        const char* engine;
    };
    const Case cases[] = {
        {100, "rival2brawler_body0.0", "rival2brawler_engine0.0"},
        {60, "rival2brawler_body0.0", "rival2brawler_engine0.0"},
        {59, "rival2brawler_body0.1", "rival2brawler_engine0.1"},
        {30, "rival2brawler_body0.1", "rival2brawler_engine0.1"},
        {29, "rival2brawler_body0.2", "rival2brawler_engine0.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percentLeft);
        RivalWorld w;
        auto* rival = w.Rival("Car_Enemy_2_b", {0, 2.5f});
        rival->Enabled(true);
        // SetDamage takes the share lost, so 59 percent left is a damage of 41.
        rival->SetDamage(100 - c.percentLeft);
        EXPECT_EQ(Name(*rival, "Body0"), c.body);
        EXPECT_EQ(Name(*rival, "Body0/Engine0"), c.engine);
        EXPECT_TRUE(rival->gameObject().activeSelf());
    }
}

// No frame runs between the hit and the checks, so the whole wreck has to be made inside the
// SetDamage call.
TEST(RivalSkin, ABodyElementAtZeroWrecksTheBodyAtOnce) {
    RivalWorld w;
    auto* rival = w.Rival("Car_Enemy_4_c", {0, 2.5f});
    rival->Enabled(true);
    auto* body = rival->SkinerModule.BodySkin.BodySprites.Get();
    rival->SetDamage(100);
    // The body is moved out from under the car to a new parent. That keeps it on show when the car
    // object goes inactive.
    ASSERT_NE(body->gameObject().parent(), nullptr);
    EXPECT_EQ(body->gameObject().parent()->name(), "DestroyedComponent");
    EXPECT_EQ(body->gameObject().layer(), w.Layer("DeadCar"));
    EXPECT_EQ(body->color, engine::Color::Bytes(100, 100, 100, 255));
    // The rigid body that carries the wreck sits on the new parent, not on the body sprite's own
    // object.
    EXPECT_FLOAT_EQ(body->gameObject().parent()->GetComponent<engine::Rigidbody>()->mass(), 10000);
    // The body had no collider and gains none; the car itself is gone.
    EXPECT_EQ(body->gameObject().GetComponent<engine::Collider>(), nullptr);
    EXPECT_FALSE(rival->gameObject().activeSelf());
}

// A wreck stays while a camera sees it, however long, and goes within a few
// frames of leaving every camera's view; one that breaks out of view goes on
// its second frame.
TEST(RivalSkin, AWreckGoesOnceNoCameraSeesIt) {
    RivalWorld w;
    w.world.AddSubsystem<engine::RenderSystem>(nullptr);  // what the cameras see
    w.Activation(0);
    auto* rival = w.Rival("Car_Enemy_4_c", {0, 2.5f});
    rival->Enabled(true);
    auto* body = rival->SkinerModule.BodySkin.BodySprites.Get();
    rival->SetDamage(100);
    engine::Object* wreck = body->gameObject().parent();
    ASSERT_NE(wreck, nullptr);
    ASSERT_NE(wreck->GetComponent<grumbold::DisableOnInvisible>(), nullptr);
    // There is no ground in this world. Under gravity the wreck would fall out of view within the
    // six seconds and be switched off for that reason.
    wreck->GetComponent<engine::Rigidbody>()->SetGravityScale(0);
    w.Seconds(6);
    EXPECT_TRUE(wreck->activeSelf()) << "in view it stays";
    w.camera->SetPosition({500, 5});
    w.Frames(6);
    EXPECT_FALSE(wreck->activeSelf()) << "out of view it goes";

    // The camera is still at 500, so this second wreck at x = 0 is out of view from the moment it
    // breaks off. Three frames leave one to spare after the second.
    auto* far = w.Rival("Car_Enemy_4_c", {0, 2.5f});
    far->Enabled(true);
    far->SetDamage(100);
    w.Frames(3);
    EXPECT_FALSE(far->SkinerModule.BodySkin.BodySprites->gameObject().parent()->activeSelf());
}

// The skin has no body sprite set, and a report of zero health would normally wreck the body. It
// must end in a log line naming the element's index instead of using the absent sprite.
TEST(RivalSkin, AZeroReportForAGoneBodyIsLogged) {
    RivalWorld w;
    Car2DSkinerModule skin;
    skin.BodySkin.CheckBodyDetail(static_cast<std::uint8_t>(0), 0.0f);
    EXPECT_TRUE(w.log.Has("Car2DSkinerModule: The object Body[0] has been destroyed but you are still trying to access it."));
}

// Only the state at the end of the name is replaced: 10 percent is below 30, so 0.0 becomes 0.2.
// The new name is not looked up first, which is why the catalogue itself is checked in
// EveryRivalsSpritesAreInItsLocationsCatalogue.
TEST(RivalSkin, TheStateIsWrittenEvenWhenTheCatalogueLacksTheName) {
    RivalWorld w;
    auto* o = w.world.CreateObject("body");
    auto* sr = o->AddComponent<engine::SpriteRenderer>("not_in_any_catalogue0.0");
    Car2DSkinerModule::BodyNEW body;
    body.BodySprites = sr;
    body.CheckBodyDetail(10.0f);
    EXPECT_EQ(sr->sprite(), "not_in_any_catalogue0.2");
}

// Colours -1 and 8 lie just outside the range and leave the sprite as it was. Colour 3 replaces
// red, green and blue but keeps the alpha: 0.5 * 255 is 127.5, held as 127.
TEST(RivalSkin, OnlyColoursZeroToSevenTintTheBody) {
    struct Case {
        int color;
        engine::Color expected;
    };
    const engine::Color start(0.2f, 0.4f, 0.6f, 0.5f);
    for (const Case c : {Case{3, engine::Color::Bytes(87, 127, 221, 127)}, Case{-1, start}, Case{8, start}}) {
        SCOPED_TRACE(c.color);
        RivalWorld w;
        auto* sr = w.world.CreateObject("body")->AddComponent<engine::SpriteRenderer>("rival1racer_body0.0");
        sr->color = start;
        Car2DSkinerModule skin;
        skin.BodySkin.BodySprites = sr;
        // Only the last argument changes between the cases; it is the colour number.
        skin.Init(0, 0, 0, 0, 0, std::nullopt, -1, c.color);
        EXPECT_EQ(sr->color, c.expected);
    }
}

// The wheel's sprite changes state at spins of 1200 and 1900, counted in degrees per second.
TEST(RivalSkin, TheWheelsShowTheirSpeedState) {
    struct Case {
        float spin;
        const char* sprite;
    };
    // The physics keeps spins in radians: the edges are tried a hair inside.
    for (const Case c : {Case{1199, "rival5truck_wheel0.0"}, Case{1200.1f, "rival5truck_wheel0.1"},
                         Case{1899, "rival5truck_wheel0.1"}, Case{1900.1f, "rival5truck_wheel0.2"}}) {
        SCOPED_TRACE(c.spin);
        RivalWorld w;
        w.physics->SetGravity({0, 0});
        w.Race(500);
        auto* rival = w.Rival("Car_Enemy_5_c", {0, 2.5f});
        w.Frames(1);
        // Rolling to the right is a clockwise turn, which is a negative spin, hence the minus
        // sign.
        for (auto& wheel : rival->Wheels) wheel._wheel->SetAngularVelocity(-c.spin);
        // Update() is called directly, with no physics step in between, so it reads exactly the
        // spin set above and not one changed by friction or damping.
        rival->Update();
        EXPECT_EQ(Name(*rival, "RearWheel"), c.sprite);
    }
}

// The skin writes state names without asking the catalogue, so a missing sprite would go unnoticed
// in play. This goes through the designs and checks the names the skin can reach as well as those
// the built car shows.
TEST(RivalSkin, EveryRivalsSpritesAreInItsLocationsCatalogue) {
    const auto& catalogue = engine::SpriteCatalogue::Shared();
    RivalWorld w;
    for (const auto& d : grumbold::RivalCarDesigns()) {
        const std::string c = "rivals_" + std::to_string(d.pack), s = d.stem;
        SCOPED_TRACE(s);
        // States 0 to 2 are all that the health and spin limits tested above can lead to.
        for (int state = 0; state <= 2; ++state) {
            const std::string n = std::to_string(state);
            EXPECT_TRUE(catalogue.Has(c, s + "_body0." + n));
            EXPECT_TRUE(catalogue.Has(c, s + "_engine0." + n));
            EXPECT_TRUE(catalogue.Has(c, s + "_wheel0." + n));
        }
        EXPECT_TRUE(catalogue.Has(c, "rival_healthbar_back"));
        // What the template shows after its skin's set-up.
        auto* rival = w.Rival("Car_Enemy_" + std::to_string(d.pack) + "_" + d.kind, {0, 2.5f});
        ASSERT_TRUE(rival && rival->built());
        // Passing true takes in inactive children too, so parts that are shown only later are
        // checked as well.
        for (auto* sr : rival->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_TRUE(sr->HasSprite(sr->sprite())) << sr->gameObject().name() << " " << sr->sprite();
        for (auto* sr : rival->HealthLabel()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_TRUE(sr->HasSprite(sr->sprite())) << sr->sprite();
        // Each rival is removed before the next is built, so the cars do not pile up at the same
        // spot.
        w.world.DestroyImmediate(&rival->gameObject());
    }
    // These two belong to the shared cars_fx collection and not to a location's own, so they are
    // checked once, outside the loop.
    for (const char* fx : {"car_fx_flame_enemy", "rival_healthbar_line"})
        EXPECT_TRUE(catalogue.Has("cars_fx", fx)) << fx;
}

// The band is added to each sprite's order and does not replace it: an order of 2 becomes 32. The
// parts of one car therefore keep their order among themselves.
TEST(RivalSkin, ARivalsSortingBandLiftsEveryShownSprite) {
    RivalWorld w;
    auto* rival = w.Rival("Car_Enemy_1_a", {0, 2.5f});
    rival->HealthLabel();
    auto sprites = rival->gameObject().GetComponentsInChildren<engine::SpriteRenderer>();
    // With an empty list the loop at the end would pass without checking anything.
    ASSERT_GE(sprites.size(), 7u);
    std::vector<int> before;
    // The orders are copied first because the pointers will show the raised values after the call.
    for (auto* sr : sprites) before.push_back(sr->sortingOrder);
    grumbold::Car2DSkinerModuleBase::Rendering::SetLayerDepth(&rival->gameObject(), 30);
    for (std::size_t i = 0; i < sprites.size(); ++i) EXPECT_EQ(sprites[i]->sortingOrder, before[i] + 30);
}

// The ghost look also takes the car out of the physics. Its root body has to remain, since code
// that fetches it still needs to find one, but it becomes kinematic so that forces no longer move
// it.
TEST(RivalSkin, TheGhostLookKeepsTheRootBody) {
    RivalWorld w;
    auto* rival = w.Rival("Car_Enemy_1_a", {0, 2.5f});
    grumbold::Car2DSkinerModuleBase::Rendering::GhostAlpha(&rival->gameObject());
    auto* root = rival->gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isKinematic());
    // The colliders stay on their objects and are only switched off, those of inactive children
    // included.
    for (auto* c : rival->gameObject().GetComponentsInChildren<engine::Collider>(true)) EXPECT_FALSE(c->enabled());
}

}  // namespace
