// A scene plays out the same whichever scenes ran before it in the world:
// what Box2D kept of theirs does not reorder the next one's contacts.
#include "tests/engine/physics/PhysicsScene.h"

#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using physics_test::Scene;

// A pile of boxes falling onto each other and the ground: its outcome hangs
// on the order Box2D solves their contacts in.
void BuildPile(Scene& s) {
    s.Ground();
    for (int i = 0; i < 24; ++i)
        s.Box({static_cast<float>(i % 4) * 0.9f + 0.13f * static_cast<float>(i / 4),
               1.0f + 1.1f * static_cast<float>(i / 4)},
              {0.8f, 0.8f}, ("pile" + std::to_string(i)).c_str());
}

// Something else first: many shapes, made and freed in an order of their own.
void BuildCrowd(Scene& s) {
    s.Ground(-3);
    for (int i = 0; i < 90; ++i)
        s.Box({static_cast<float>(i % 30) - 15.0f, static_cast<float>(i / 30) * 1.5f}, {0.5f, 0.5f}, "crowd");
}

std::vector<std::uint32_t> PileAfter(const std::vector<std::string>& before) {
    Scene s;
    s.world.scenes().Register("pile", [&s](engine::World&) { BuildPile(s); });
    s.world.scenes().Register("crowd", [&s](engine::World&) { BuildCrowd(s); });
    for (const auto& name : before) {
        s.world.scenes().LoadScene(name);
        s.world.scenes().ProcessPendingLoads();
        s.Steps(60);
    }
    s.world.scenes().LoadScene("pile");
    s.world.scenes().ProcessPendingLoads();
    s.Steps(150);
    std::vector<std::uint32_t> bits;
    for (int i = 0; i < 24; ++i) {
        const engine::Object* box = s.world.Find("pile" + std::to_string(i));
        if (!box) return {};
        for (float v : {box->position().x, box->position().y}) {
            std::uint32_t b;
            std::memcpy(&b, &v, sizeof b);
            bits.push_back(b);
        }
    }
    return bits;
}

TEST(SceneAfterScene, APileFallsTheSameAfterOtherScenesToTheBit) {
    const auto alone = PileAfter({});
    ASSERT_EQ(alone.size(), 48u);
    for (const auto& before : {std::vector<std::string>{"crowd"}, std::vector<std::string>{"pile", "crowd"},
                               std::vector<std::string>{"crowd", "pile"}}) {
        SCOPED_TRACE(before.front() + (before.size() > 1 ? ", " + before.back() : std::string()));
        EXPECT_EQ(PileAfter(before), alone);
    }
}

}  // namespace
