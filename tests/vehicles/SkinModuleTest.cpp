// The player skin: looks set by rewriting sprite-name tails, checked against
// the shipped car catalogues (so a missing sprite shows here too).
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "race/RaceManager.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"
#include "vehicles/skin/SpriteNames.h"

#include <gtest/gtest.h>

namespace {

using grumbold::NEWCar2DSkinerModule;
using grumbold::NEWCar2DSkinerModuleBase;
using vehicles_test::VehicleWorld;

// Gives every sprite its own object, under the parent if there is one. The collection matters as
// much as the name: the skin looks a new name up there before it uses it.
engine::SpriteRenderer* Sprite(VehicleWorld& w, const char* name, engine::Object* parent = nullptr) {
    auto* o = w.world.CreateObject(std::string("part_") + name, parent);
    auto* sr = o->AddComponent<engine::SpriteRenderer>(name);
    sr->collection = "cars_monstro";
    return sr;
}

TEST(PlayerSkin, DamagePercentagesMapToThreeStates) {
    // The lower bound belongs to the better state: 30 is already state 1 and 60 already state 0,
    // while 29.9 and 59.9 still fall in the worse one.
    const std::pair<float, int> cases[] = {{29.9f, 2}, {30, 1}, {59.9f, 1}, {60, 0}, {100, 0}, {0.5f, 2}};
    for (auto [percent, state] : cases) EXPECT_EQ(NEWCar2DSkinerModule::BodyNEW::GetDegreeDamage(percent), state) << percent;
}

TEST(PlayerSkin, BodyColoursComeFromTheTableAndKeepTheAlpha) {
    struct Case {
        int index;
        float alphaBefore;
        engine::Color expected;
    };
    const engine::Color start(0.2f, 0.4f, 0.6f, 1);
    // The table has indices 0 to 7. Alpha passes through a byte and is cut, not rounded: 0.5 * 255
    // is 127.5 and becomes 127, about 0.498, which the 1e-5 tolerance would tell from 0.5.
    const Case cases[] = {
        {7, 0.5f, engine::Color::Bytes(103, 103, 103, 127)},
        {0, 1, engine::Color::Bytes(255, 195, 0, 255)},
        {3, 1, engine::Color::Bytes(87, 127, 221, 255)},
        {-1, 1, start},  // the present tint stays
        {8, 1, start},
        {-2, 1, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        VehicleWorld w;
        NEWCar2DSkinerModule::BodyNEW body;
        auto* sr = Sprite(w, "monstro_body0.0");
        sr->color = start.WithAlpha(c.alphaBefore);
        body.BodySprites = sr;
        body.SetBodyColor(c.index);
        EXPECT_NEAR(sr->color.r, c.expected.r, 1e-5);
        EXPECT_NEAR(sr->color.g, c.expected.g, 1e-5);
        EXPECT_NEAR(sr->color.b, c.expected.b, 1e-5);
        // An index outside the table must leave alpha exactly as it was, without the trip through
        // a byte.
        EXPECT_NEAR(sr->color.a, c.index < 0 || c.index > 7 ? c.alphaBefore : c.expected.a, 1e-5);
    }
}

TEST(PlayerSkin, EngineLooksShowOneSpriteOrNoneOutsideTheList) {
    for (int level : {-1, 0, 2, 5, 6}) {
        SCOPED_TRACE(level);
        VehicleWorld w;
        NEWCar2DSkinerModule::EngineSkin engine;
        for (int i = 0; i < 6; ++i) engine.EngineSprites.emplace_back(Sprite(w, "monstro_engine0.0"));
        engine.SetSprite(level);
        // For -1 and 6 no index matches, so all six sprites must be off. The sprites start
        // enabled, so the call has to switch off the others as well as show its own.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(engine.EngineSprites[i]->enabled(), i == level);
    }
}

TEST(PlayerSkin, ALayeredBodyShowsItsPiecesUpToTheLevel) {
    struct Case {
        int level;
        std::vector<bool> shown;
    };
    // The pieces start as off, on, off, on. Level 2 switches on pieces 0 to 2 and switches off
    // piece 3, which was showing; level 4 has no piece, so the starting pattern stays.
    const Case cases[] = {{2, {true, true, true, false}}, {0, {true, false, false, false}}, {4, {false, true, false, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        VehicleWorld w;
        NEWCar2DSkinerModuleBase::Body body;
        // A mixed start shows that SetSprite works in both directions and that the ignored level
        // really touches nothing.
        for (bool on : {false, true, false, true}) {
            body.BodySprites.emplace_back(Sprite(w, "monstro_body0.0"));
            body.BodySprites.back()->SetEnabled(on);
        }
        body.SetSprite(c.level);  // a level past the pieces changes nothing
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(body.BodySprites[i]->enabled(), c.shown[i]) << i;
    }
}

TEST(PlayerSkin, RamsAreShownAndNamedPerSlotAndLevel) {
    VehicleWorld w;
    NEWCar2DSkinerModule::Tuning rams;
    for (int i = 0; i < 3; ++i) {
        auto* sr = Sprite(w, ("monstro_ram" + std::to_string(i) + "00").c_str());
        // The collider starts off, so finding it on afterwards can only be the work of SetSprite.
        sr->gameObject().AddComponent<engine::BoxCollider>()->SetEnabled(false);
        rams.TuningSprites.emplace_back(sr);
    }
    rams.TuningSprites[2]->color.a = 0.5f;  // a ghost's ram
    // The two digits after "ram" become the slot and the level: slot 0 at level 1 reads 010, slot
    // 2 at level 2 reads 220. The collider follows the sprite, except on a translucent ram, so a
    // ghost cannot hit anything.
    rams.SetSprite({1, -1, 2, 1});          // a fourth entry with no ram sprite is ignored
    EXPECT_TRUE(rams.TuningSprites[0]->enabled());
    EXPECT_EQ(rams.TuningSprites[0]->sprite(), "monstro_ram010");
    EXPECT_TRUE(rams.TuningSprites[0]->gameObject().GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(rams.TuningSprites[1]->enabled()) << "-1: not fitted";
    EXPECT_FALSE(rams.TuningSprites[1]->gameObject().GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(rams.TuningSprites[2]->sprite(), "monstro_ram220");
    EXPECT_FALSE(rams.TuningSprites[2]->gameObject().GetComponent<engine::BoxCollider>()->enabled())
        << "a translucent ram gets its name but no collisions";
    for (auto& r : rams.TuningSprites) EXPECT_TRUE(r->HasSprite(r->sprite())) << r->sprite();
}

TEST(PlayerSkin, DecalsClampTheirNumberPickTheBodyGroupAndFallBackToGroupZero) {
    struct Case {
        int decal, bodyLevel;
        const char* expected;
    };
    // The name reads group, decal, damage state. The decal is held to 0 to 3, so 9 becomes 3 and
    // -4 becomes 0. The group follows the body level: 0 gives group 0, the levels 1, 3 and 4 give
    // group 1, and 5 gives group 2.
    const Case cases[] = {
        {9, 0, "monstro_decal0.3.0"}, {1, 1, "monstro_decal1.1.0"}, {2, 3, "monstro_decal1.2.0"},
        {0, 5, "monstro_decal2.0.0"}, {-4, 4, "monstro_decal1.0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        VehicleWorld w;
        NEWCar2DSkinerModule::Paints paint;
        auto* sr = Sprite(w, "monstro_decal0.0.0");
        // Starts hidden, because choosing a decal must also show it.
        sr->SetEnabled(false);
        paint.PaintsSprites = sr;
        paint.SetSprite(c.decal, c.bodyLevel);
        EXPECT_TRUE(sr->enabled());
        EXPECT_EQ(sr->sprite(), c.expected);
    }
    // A collection without the group's picture shows group 0's.
    VehicleWorld w;
    NEWCar2DSkinerModule::Paints paint;
    auto* sr = Sprite(w, "monstro_decal0.0.0");
    sr->collection = "cars_fx";  // holds no decal of any group
    paint.PaintsSprites = sr;
    // Level 5 asks for group 2, so decal2.2.0 is tried first. The fallback keeps decal 2 and
    // changes only the group. It is written without a second lookup, since this collection lacks
    // that name too.
    paint.SetSprite(2, 5);
    EXPECT_EQ(sr->sprite(), "monstro_decal0.2.0");
}

TEST(PlayerSkin, TheBodysDamageStateIsWrittenOnEverySpriteBelowIt) {
    VehicleWorld w;
    NEWCar2DSkinerModule::BodyNEW body;
    auto* sr = Sprite(w, "monstro_body3.0");
    // The decal is a child of the body's object, which is how the damage state reaches it.
    auto* decal = Sprite(w, "monstro_decal1.2.0", &sr->gameObject());
    body.BodySprites = sr;
    // 45 % is state 1. Only the last part of each name is rewritten, so the body's level 3 and the
    // decal's 1.2 survive.
    body.CheckBodyDetail(45.0f);
    EXPECT_EQ(sr->sprite(), "monstro_body3.1");
    EXPECT_EQ(decal->sprite(), "monstro_decal1.2.1");
    // The form with an element index changes the whole body's look in the same way: 10 % is state
    // 2.
    body.CheckBodyDetail(static_cast<std::uint8_t>(2), 10.0f);
    EXPECT_EQ(sr->sprite(), "monstro_body3.2");
    EXPECT_TRUE(sr->HasSprite("monstro_body3.2"));

    // A state the collection lacks changes nothing.
    sr->collection = "cars_fx";
    // 90 % would be state 0. The decal's own collection does have that picture, yet it stays at 2
    // as well: when the body cannot change, its children are not touched, so the two never show
    // different states.
    body.CheckBodyDetail(90.0f);
    EXPECT_EQ(sr->sprite(), "monstro_body3.2");
    EXPECT_EQ(decal->sprite(), "monstro_decal1.2.2");
}

TEST(PlayerSkin, AnElementAtZeroWrecksTheBodyOnlyWhenTheReviveIsSpent) {
    struct Case {
        const char* name;
        bool race, reviveSpent, wrecked;
    };
    const Case cases[] = {
        {"outside a race every death is final", false, false, true},
        {"in a race with the revive still to come", true, false, false},
        {"in a race after the revive", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleWorld w;
        // TakeRevive set to true means the revive has been used. Outside a race there is no
        // RaceManager at all, and the body must take that as final.
        if (c.race) w.world.CreateObject("race")->AddComponent<grumbold::RaceManager>()->TakeRevive = c.reviveSpent;
        auto* car = w.world.CreateObject("car");
        NEWCar2DSkinerModule::BodyNEW body;
        auto* sr = Sprite(w, "monstro_body0.0", car);
        body.BodySprites = sr;
        body.CheckBodyDetail(static_cast<std::uint8_t>(0), 0.0f);
        // A wrecked body is moved from the car to a new holder. An unwrecked one still has the car
        // as its parent, so the name has to be compared and not just the pointer.
        engine::Object* holder = sr->gameObject().parent();
        EXPECT_EQ(holder && holder->name() == "DestroyedComponent", c.wrecked);
        if (c.wrecked) {
            EXPECT_EQ(sr->gameObject().layer(), w.Layer("DeadCar"));
            EXPECT_NE(sr->gameObject().GetComponent<engine::Collider>(), nullptr);
            // The rigid body sits on the holder, while the layer, the collider and the dark tint
            // belong to the sprite's own object.
            EXPECT_NEAR(holder->GetComponent<engine::Rigidbody>()->mass(), 10000, 1e-2);
            EXPECT_EQ(sr->color, engine::Color::Bytes(100, 100, 100, 255));
        }
    }
}

TEST(PlayerSkin, AWreckRequestForAGoneBodyIsLogged) {
    VehicleWorld w;
    NEWCar2DSkinerModule::BodyNEW body;
    // BodySprites was never set, so the call must notice the empty reference before using it. The
    // index passed in, 4, is the one that appears in the logged text.
    body.CheckBodyDetail(static_cast<std::uint8_t>(4), 0.0f);
    EXPECT_TRUE(w.log.Has(
        "Car2DSkinerModule: The object Body[4] has been destroyed but you are still trying to access it."));
}

TEST(PlayerSkin, WheelSpeedLooksChangeOnlyWhenTheStateDoes) {
    VehicleWorld w;
    auto* wheel = Sprite(w, "monstro_wheel2.0");
    // Only the part after the dot changes: the 2 in front of it is the wheel's level and has to
    // survive.
    NEWCar2DSkinerModuleBase::Rendering::ChangeDefoultSprite(wheel, 2);
    EXPECT_EQ(wheel->sprite(), "monstro_wheel2.2");
    NEWCar2DSkinerModuleBase::Rendering::ChangeDefoultSprite(wheel, 7);  // no such look: kept
    EXPECT_EQ(wheel->sprite(), "monstro_wheel2.2");
    // Nothing is checked afterwards; the point is that a null sprite is accepted and the call
    // returns.
    NEWCar2DSkinerModuleBase::Rendering::ChangeDefoultSprite(nullptr, 1);
}

TEST(PlayerSkin, InitAppliesEveryPartAndLeavesWhatItIsNotGiven) {
    VehicleWorld w;
    auto* car = w.Car(0);
    ASSERT_NE(car, nullptr);
    auto& skin = car->SkinerModule();
    auto* decal = skin.PaintsSkin.PaintsSprites.Get();
    std::vector<std::string> ramsBefore;
    for (auto& r : skin.TuningSkin.TuningSprites) ramsBefore.push_back(r->sprite());
    // A tint that is not in the colour table, so any write by Init would show.
    skin.BodySkin.BodySprites->color = engine::Color(0.1f, 0.2f, 0.3f, 1);
    // The first five numbers are the body, wheel, turbo, engine and absorber levels, and the last
    // is the weapon. nullopt stands for the ram levels, and the two -1 values for decal and
    // colour, which leave those parts as they are.
    skin.Init(4, 3, 2, 1, 5, std::nullopt, -1, -1, 4);
    EXPECT_EQ(skin.BodySkin.BodySprites->sprite(), "monstro_body4.0");
    for (auto& wh : skin.WheelSkin.WheelsSprites) EXPECT_EQ(wh->sprite(), "monstro_wheel3.0");
    EXPECT_EQ(skin.TurboSkin.TurboSprite->sprite(), "monstro_turbo2");
    EXPECT_TRUE(skin.engineSkin.EngineSprites[1]->enabled());
    EXPECT_FALSE(skin.engineSkin.EngineSprites[0]->enabled());
    EXPECT_EQ(skin.AbsorsesSkin.AbsorsesSprites->sprite(), "monstro_absorber5");
    EXPECT_EQ(skin.RocketSkin.WeaponSprite->sprite(), "monstro_weapon4");
    EXPECT_FALSE(decal->enabled()) << "decal -1 leaves it";
    for (std::size_t i = 0; i < ramsBefore.size(); ++i)
        EXPECT_EQ(skin.TuningSkin.TuningSprites[i]->sprite(), ramsBefore[i]) << "no ram array, no change";
    EXPECT_EQ(skin.BodySkin.BodySprites->color, engine::Color(0.1f, 0.2f, 0.3f, 1)) << "colour -1 keeps the tint";
}

TEST(PlayerSkin, TheGhostLookIsHalfWhiteBehindAndWithoutPhysics) {
    VehicleWorld w;
    auto* car = w.Car(0);
    ASSERT_NE(car, nullptr);
    auto& root = car->gameObject();
    w.Frames(1);  // the health bar is there too
    // The car is tinted first, so the check for half-transparent white also shows that the old
    // colour is replaced and not just made translucent.
    car->SkinerModule().BodySkin.SetBodyColor(3);
    // Read before the change, because the ghost look moves the order down by 20 from whatever it
    // was, and so draws the ghost behind the real car.
    int order = car->SkinerModule().BodySkin.BodySprites->sortingOrder;
    NEWCar2DSkinerModuleBase::Rendering::GhostAlpha(&root);
    w.Frames(1);
    for (auto* sr : root.GetComponentsInChildren<engine::SpriteRenderer>()) EXPECT_EQ(sr->color, engine::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(car->SkinerModule().BodySkin.BodySprites->sortingOrder, order - 20);
    EXPECT_EQ(root.GetComponent<engine::Rigidbody>(), nullptr);
    // Only the root loses its body. Those below it stay but become kinematic, so forces and
    // gravity no longer move them.
    for (auto* rb : root.GetComponentsInChildren<engine::Rigidbody>()) EXPECT_TRUE(rb->isKinematic());
    for (auto* c : root.GetComponentsInChildren<engine::Collider>()) EXPECT_FALSE(c->enabled());

    // The controller runs on without its root body.
    car->turboUse = true;
    // Turbo and rotation are both requested, so the controller runs the steps that would act on
    // the root body. Together with the damage below, this has to get through half a second without
    // it.
    car->rotationUse = 1;
    w.Frames(30);
    car->HealthModule->ChangeHealth(-10.0f);
}

TEST(PlayerSkin, EveryCarsCatalogueHoldsEveryNameItsSkinCanWrite) {
    const auto& catalogue = engine::SpriteCatalogue::Shared();
    // The skin quietly keeps the old picture when a name is missing, so a gap in a catalogue would
    // not fail at run time. Trying every combination here brings it to light.
    for (const char* stem : {"monstro", "predator", "alien", "dragon", "defender"}) {
        SCOPED_TRACE(stem);
        const std::string s = stem, c = "cars_" + s;
        for (int l = 0; l <= 5; ++l) {
            for (int d = 0; d <= 2; ++d) {
                EXPECT_TRUE(catalogue.Has(c, s + "_body" + std::to_string(l) + "." + std::to_string(d)));
                EXPECT_TRUE(catalogue.Has(c, s + "_wheel" + std::to_string(l) + "." + std::to_string(d)));
                EXPECT_TRUE(catalogue.Has(c, s + "_engine" + std::to_string(l) + "." + std::to_string(d)));
            }
            // These three parts have a level but no damage state, so their names end after one
            // number.
            for (const char* part : {"_turbo", "_absorber", "_weapon"})
                EXPECT_TRUE(catalogue.Has(c, s + part + std::to_string(l)));
        }
        // 4 slots, 10 levels and 3 states make 120 ram names per car. The numbers are joined
        // without dots, so each must stay a single digit to be read back.
        for (int slot = 0; slot < 4; ++slot)
            for (int level = 0; level <= 9; ++level)
                for (int d = 0; d <= 2; ++d)
                    EXPECT_TRUE(catalogue.Has(c, s + "_ram" + std::to_string(slot) + std::to_string(level) +
                                                     std::to_string(d)));
        for (int g = 0; g <= 2; ++g)
            for (int p = 0; p <= 3; ++p)
                for (int d = 0; d <= 2; ++d)
                    EXPECT_TRUE(catalogue.Has(c, s + "_decal" + std::to_string(g) + "." + std::to_string(p) + "." +
                                                     std::to_string(d)));
        EXPECT_TRUE(catalogue.Has(c, "pilot_" + s));
    }
    // These effects and health bar pictures are shared by the cars, so they are looked up once,
    // outside the loop, in their own collection.
    for (const char* fx : {"car_fx_spark", "car_fx_flame_player", "car_fx_flame_dragon", "car_fx_skull", "car_healthbar_back", "car_healthbar_line"})
        EXPECT_TRUE(catalogue.Has("cars_fx", fx)) << fx;
}

}  // namespace
