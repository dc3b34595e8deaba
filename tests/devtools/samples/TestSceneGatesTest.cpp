// The start and finish gates of the test scenes' tracks stand on the ground
// as a race's do, and the start gate's opening shows the world behind it,
// with nothing drawn between its posts.
#include "engine/physics/Physics.h"
#include "tests/devtools/samples/SampleFixture.h"
#include "tests/support/Png.h"

namespace samples_test {
namespace {

TEST_F(SampleWorldTest, TheTestScenesGatesStandOnTheGround) {
    struct Case {
        const char* scene;
        std::vector<const char*> gates;
    };
    const Case kCases[] = {
        {"CameraController", {"Start"}},
        {"AIControllerExample", {"Start", "Finish"}},
        {"RaceManagerExample", {"Start", "Finish"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        auto* physics = engine::Physics::Of(world);
        ASSERT_TRUE(physics);
        const engine::LayerMask ground = 1u << physics->NameToLayer("Ground");
        for (const char* name : c.gates) {
            SCOPED_TRACE(name);
            const engine::Object* gate = world.Find(name);
            ASSERT_TRUE(gate);
            const engine::Vec2 at = gate->position();
            const auto hit = physics->Raycast({at.x, at.y + 30}, {0, -1}, 60, ground);
            ASSERT_TRUE(hit) << "no ground under the gate";
            EXPECT_NEAR(at.y, hit->point.y, 0.05f) << "the gate's feet and the ground";
        }
    }
}

TEST(TestSceneGate, NothingIsDrawnInTheStartGatesOpening) {
    // The free camera's scene: the start gate in the middle of a 1280x720
    // screen, its posts 165 pixels apart; between them, from under the
    // banner to the ground, the hills and the sky, no white.
    const auto dir = testing_support::TempDir("gate");
    const auto shot = dir / "gate.png";
    const auto run = testing_support::RunGame({"--headless", "--prefs", (dir / "p").string(), "--scene",
                                               "CameraController", "--frames", "31", "--screenshot",
                                               "30:" + shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    testing_support::Picture picture;
    ASSERT_TRUE(testing_support::LoadPng(shot.string(), picture));
    ASSERT_EQ(picture.width, 1280);
    int white = 0;
    for (int y = 320; y < 530; ++y)
        for (int x = 590; x < 690; ++x) {
            const auto* p = picture.At(x, y);
            white += p[0] > 230 && p[1] > 230 && p[2] > 230;
        }
    EXPECT_EQ(white, 0) << "white pixels in the gate's opening";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace samples_test
