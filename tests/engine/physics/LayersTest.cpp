// Physics layers: the layer file, the collision matrix, layers changed at run time.
#include "PhysicsScene.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

namespace {

using engine::PhysicsLayers;
using physics_test::Scene;

// Leaves gaps between the indices and uses the highest one, 31, so names have to map to the index
// given and not to their place in the file.
TEST(PhysicsLayers, ReadsNamesMatrixAndRaycastFlags) {
    std::string error;
    auto layers = PhysicsLayers::FromXml(R"(<physicsLayers>
        <layer index="0" name="Default"/><layer index="2" name="Ignore Raycast" raycast="false"/>
        <layer index="8" name="Ground"/><layer index="31" name="Top"/>
        <ignore a="Top" b="Ground"/></physicsLayers>)",
                                         &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(layers.NameToLayer("Ground"), 8);
    EXPECT_EQ(layers.NameToLayer("Top"), 31);
    EXPECT_EQ(layers.NameToLayer("Nothing"), -1);
    EXPECT_FALSE(layers.Collide(31, 8));
    EXPECT_FALSE(layers.Collide(8, 31)) << "the matrix is symmetric";
    EXPECT_TRUE(layers.Collide(8, 8)) << "unlisted pairs touch";
    // An unknown name adds no bit to the mask, although NameToLayer answers -1 for it.
    EXPECT_EQ(layers.GetMask({"Ground", "Top", "Nothing"}), (1u << 8) | (1u << 31));
    // Bit 2 is cleared by raycast="false"; layer 8 does not give the attribute and stays in the
    // default mask.
    EXPECT_EQ(layers.defaultRaycastMask() & (1u << 2), 0u);
    EXPECT_NE(layers.defaultRaycastMask() & (1u << 8), 0u);
}

struct BadFile {
    const char* name;
    const char* text;
};
// Each text breaks one rule. Index 32 is the first one too many, since a layer mask has one bit
// for each of the layers 0 to 31.
const BadFile kBadFiles[] = {
    {"not XML", "<physicsLayers><layer"},
    {"wrong root", "<layers/>"},
    {"index out of range", R"(<physicsLayers><layer index="32" name="X"/></physicsLayers>)"},
    {"shared index", R"(<physicsLayers><layer index="3" name="A"/><layer index="3" name="B"/></physicsLayers>)"},
    {"shared name", R"(<physicsLayers><layer index="3" name="A"/><layer index="4" name="A"/></physicsLayers>)"},
    {"ignore of an unknown layer", R"(<physicsLayers><layer index="3" name="A"/><ignore a="A" b="B"/></physicsLayers>)"},
};

// A file that fails must still yield a usable set: "Default" at 0 and, as 5 and 9 show, layers
// that touch.
TEST(PhysicsLayers, BrokenFileGivesAReasonAndTheDefaultSet) {
    for (const auto& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto layers = PhysicsLayers::FromXml(c.text, &error);
        EXPECT_NE(error, "");
        EXPECT_EQ(layers.NameToLayer("Default"), 0);
        EXPECT_TRUE(layers.Collide(5, 9));
    }
}

TEST(PhysicsLayers, ShippedFileNamesTheGamesLayers) {
    auto text = engine::Resources::LoadText("physics/layers.xml");
    ASSERT_TRUE(text);
    std::string error;
    auto layers = PhysicsLayers::FromXml(*text, &error);
    EXPECT_EQ(error, "");
    for (const char* name : {"Default", "Ground", "Car", "EnemyCar", "DeadCar", "Zoombie", "Water", "Pickup"}) {
        SCOPED_TRACE(name);
        // NameToLayer answers -1 for a missing name, so 0 or more means that the layer is there.
        // The pairs below look up these same names.
        EXPECT_GE(layers.NameToLayer(name), 0);
    }
    EXPECT_FALSE(layers.Collide(layers.NameToLayer("DeadCar"), layers.NameToLayer("Car")));
    EXPECT_TRUE(layers.Collide(layers.NameToLayer("DeadCar"), layers.NameToLayer("Ground")));
    EXPECT_TRUE(layers.Collide(layers.NameToLayer("Car"), layers.NameToLayer("EnemyCar")));
}

// "Ghost" and "Ground" are a forbidden pair in the test layers.
struct PairCase {
    const char* layer;
    bool rests;
};
const PairCase kPairs[] = {{"Default", true}, {"Car", true}, {"Ghost", false}};

TEST(PhysicsLayers, ForbiddenPairNeverTouches) {
    // Sits on the ground and counts collisions and triggers together, so a forbidden pair cannot
    // slip through as either kind.
    struct Counter : engine::Component {
        void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
        void OnTriggerEnter(engine::Collider&) override { ++contacts; }
        int contacts = 0;
    };
    for (const auto& c : kPairs) {
        SCOPED_TRACE(c.layer);
        Scene s;
        auto* counter = s.Ground()->AddComponent<Counter>();
        auto* box = s.Box({0, 2});
        box->gameObject().SetLayer(s.Layer(c.layer));
        // The box needs about 0.55 s to fall 1.5 m onto the slab; the rest of the time shows
        // whether it stays there.
        s.Seconds(2);
        if (c.rests) {
            EXPECT_NEAR(box->position().y, 0.5f, 0.03f);
            // Enter is reported once for a contact that lasts, however many steps it is held.
            EXPECT_EQ(counter->contacts, 1);
        } else {
            // Two seconds of unhindered fall are nearly 20 m, which puts the box near -17.6.
            EXPECT_LT(box->position().y, -10.0f) << "fell through the ground";
            EXPECT_EQ(counter->contacts, 0);
        }
    }
}

TEST(PhysicsLayers, LayerChangedAtRunTimeTakesEffectAtTheNextStep) {
    Scene s;
    s.Ground();
    auto* box = s.Box({0, 1});
    s.Seconds(1);
    ASSERT_NEAR(box->position().y, 0.5f, 0.03f);
    box->gameObject().SetLayer(s.Layer("Ghost"));
    // A box at rest may have fallen asleep, and a sleeping body would stay where it is although
    // nothing holds it any more.
    box->WakeUp();
    s.Seconds(1);
    // One second of free fall is about 4.9 m, so -2 leaves a wide margin.
    EXPECT_LT(box->position().y, -2.0f);

    // A collider's own layer wins over its object's.
    Scene t;
    t.Ground();
    auto* other = t.Box({0, 1});
    other->gameObject().SetLayer(t.Layer("Ghost"));
    // Collider on "Car", object on "Ghost": the box rests on the ground if the collider's layer
    // decides, and falls through if the object's does.
    other->gameObject().GetComponent<engine::BoxCollider>()->SetLayer(t.Layer("Car"));
    t.Seconds(1);
    EXPECT_NEAR(other->position().y, 0.5f, 0.03f);
}

TEST(PhysicsLayers, MatrixChangedAtRunTimeRefiltersContacts) {
    Scene s;
    s.Ground();
    auto* box = s.Box({0, 1});
    box->gameObject().SetLayer(s.Layer("Car"));
    s.Seconds(1);
    // Set while the box is lying on the ground, so the contact that already exists has to be
    // dropped, not just new ones refused.
    s.physics->SetLayerCollision(s.Layer("Car"), s.Layer("Ground"), false);
    box->WakeUp();
    s.Seconds(1);
    EXPECT_LT(box->position().y, -2.0f);
}

}  // namespace
