// A rival wears a paint that tells it from the player's truck at a glance,
// whichever truck, body and colour the player drives: its location's own,
// or its second when the first looks like the player's.
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/rivals/RivalPaint.h"
#include "tests/vehicles/rivals/RivalWorld.h"
#include "vehicles/skin/SpriteNames.h"
#include "vehicles/templates/RivalCarDesign.h"
#include "vehicles/templates/RivalCarTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using grumbold::LookAlike;
using grumbold::PaintRival;
using grumbold::ShownPaint;

struct PlayerLook {
    std::string body;
    engine::Color tint;
};

/// Every look of the player's trucks: the five bodies at their first and last
/// level, the first truck also in each colour the garage sells.
std::vector<PlayerLook> PlayerLooks() {
    std::vector<PlayerLook> looks;
    for (const char* stem : {"monstro", "predator", "alien", "dragon", "defender"})
        for (int level : {0, 5}) looks.push_back({std::string(stem) + "_body" + std::to_string(level) + ".0", {}});
    for (const auto& c : grumbold::kBodyColors)
        for (int level : {0, 5})
            looks.push_back({"monstro_body" + std::to_string(level) + ".0", engine::Color::Bytes(c.r, c.g, c.b)});
    return looks;
}

TEST(RivalPaint, EveryRivalIsToldFromEveryLookOfThePlayersTruck) {
    engine::World world;
    auto* player = world.CreateObject("player")->AddComponent<engine::SpriteRenderer>();
    auto* rival = world.CreateObject("rival")->AddComponent<engine::SpriteRenderer>();
    int secondPaints = 0, cases = 0;
    for (int pack = 1; pack <= 5; ++pack)
        for (const char* kind : {"racer", "brawler", "truck", "boss"})
            for (const auto& look : PlayerLooks()) {
                const std::string own = "rival" + std::to_string(pack) + kind + "_body0.0";
                SCOPED_TRACE(own + " against " + look.body);
                ASSERT_TRUE(rival->HasSprite(own));
                player->SetSprite(look.body);
                player->color = look.tint;
                rival->SetSprite(own);
                const int paint = PaintRival(*rival, *player);
                ++cases;
                secondPaints += paint;
                EXPECT_EQ(rival->sprite(), "rival" + std::to_string(pack) + kind + "_body" + std::to_string(paint) + ".0");
                EXPECT_FALSE(LookAlike(ShownPaint(*rival), ShownPaint(*player)));
            }
    // Most rivals keep their location's own paint.
    EXPECT_GT(secondPaints, 0);
    EXPECT_LT(secondPaints, cases / 3);
}

TEST(RivalPaint, TheGreenHillsRacerTakesItsSecondPaintBesideTheYellowTruck) {
    engine::World world;
    auto* player = world.CreateObject("player")->AddComponent<engine::SpriteRenderer>("monstro_body0.0");
    const auto& yellow = grumbold::kBodyColors[0];
    player->color = engine::Color::Bytes(yellow.r, yellow.g, yellow.b);
    auto* rival = world.CreateObject("rival")->AddComponent<engine::SpriteRenderer>("rival1racer_body0.1");
    EXPECT_EQ(PaintRival(*rival, *player), 1);
    EXPECT_EQ(rival->sprite(), "rival1racer_body1.1") << "the damage state stays";
    // Beside a blue truck it keeps its own yellow.
    const auto& blue = grumbold::kBodyColors[3];
    player->color = engine::Color::Bytes(blue.r, blue.g, blue.b);
    EXPECT_EQ(PaintRival(*rival, *player), 0);
    EXPECT_EQ(rival->sprite(), "rival1racer_body0.1");
}

TEST(RivalPaint, ColoursAndGreysLookAlikeByHueAndByLightness) {
    struct Case {
        const char* name;
        engine::Color a, b;
        bool alike;
    };
    const Case kCases[] = {
        {"two yellows", engine::Color::Bytes(255, 195, 0), engine::Color::Bytes(232, 208, 74), true},
        {"yellow and blue", engine::Color::Bytes(255, 195, 0), engine::Color::Bytes(58, 122, 216), false},
        {"red either side of the hue circle's start", engine::Color::Bytes(230, 40, 60),
         engine::Color::Bytes(230, 60, 30), true},
        {"two dark greys", engine::Color::Bytes(74, 74, 82), engine::Color::Bytes(103, 103, 103), true},
        {"dark and light grey", engine::Color::Bytes(74, 74, 82), engine::Color::Bytes(216, 220, 226), false},
        {"a grey and a colour", engine::Color::Bytes(103, 103, 103), engine::Color::Bytes(110, 190, 0), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LookAlike(c.a, c.b), c.alike);
        EXPECT_EQ(LookAlike(c.b, c.a), c.alike);
    }
}

}  // namespace

namespace {

TEST(RivalPaint, PaintsWorkedOutSideBySideAreThePaintsWorkedOutAlone) {
    // Bodies of several trucks and rivals, tints, a repeat and an unknown name.
    const std::vector<std::pair<std::string, engine::Color>> wanted{
        {"monstro_body0.0", {}},
        {"rival1racer_body0.0", {}},
        {"rival1racer_body1.0", {}},
        {"rival3boss_body1.0", engine::Color::Bytes(200, 40, 40)},
        {"dragon_body5.0", engine::Color::Bytes(40, 200, 90)},
        {"monstro_body0.0", {}},
        {"no_such_body0.0", {}},
    };
    grumbold::ShownPaints paints;
    paints.Prefetch(wanted);
    paints.Prefetch(wanted);  // all known: nothing worked out again
    for (const auto& [sprite, tint] : wanted) {
        SCOPED_TRACE(sprite);
        EXPECT_EQ(paints.Of(sprite, tint), ShownPaint(sprite, tint));
    }
}

TEST(RivalPaint, ARivalsPaintsAreKnownFromItsDesignBeforeItIsBuilt) {
    // The race works out the paints its rivals may wear before building
    // them: what their designs name must be what a built rival wears when
    // it is painted, with the paints PaintRival tries on it.
    rivals_test::RivalWorld w;
    for (const auto& d : grumbold::RivalCarDesigns()) {
        const std::string name = "Car_Enemy_" + std::to_string(d.pack) + "_" + d.kind;
        SCOPED_TRACE(name);
        auto* rival = w.Rival(name, {0, 2.5f});
        ASSERT_TRUE(rival && rival->built());
        auto* body = rival->SkinerModule.BodySkin.BodySprites.Get();
        ASSERT_TRUE(body);
        const auto [collection, sprite] = grumbold::RivalBodySprite(d.pack, d.kind);
        EXPECT_EQ(collection, body->collection);
        EXPECT_EQ(sprite, body->sprite());
        EXPECT_TRUE(body->color == engine::Color::White());
        const auto paints = grumbold::PaintsToTry(collection, sprite);
        ASSERT_EQ(paints.size(), 2u);
        EXPECT_EQ(paints[0], d.stem + "_body0.0");
        EXPECT_EQ(paints[1], d.stem + "_body1.0");
        w.world.DestroyImmediate(&rival->gameObject());
    }
    EXPECT_EQ(grumbold::RivalBodySprite(9, 'a').second, "");
    EXPECT_TRUE(grumbold::PaintsToTry("rivals_1", "").empty());
    EXPECT_TRUE(grumbold::PaintsToTry("rivals_1", "no_such_body0.0").empty());
}

}  // namespace
