// The example scenes' manager: made once on a persistent object, and its
// buttons go to their scenes through the transit scene.
#include "core/game/GameManager.h"
#include "devtools/samples/examples/GAMEexample.h"

#include "engine/imgui/GuiSystem.h"
#include "engine/input/Input.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

// Fixture with the input and GUI subsystems that the manager's on-screen buttons need, and five
// scenes whose builders are empty. Whatever is still there after a load was therefore kept across
// it and not built by the new scene. Each test begins in "Start".
class GAMEexampleTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        StartGame();
        input = world->AddSubsystem<engine::Input>();
        world->AddSubsystem<engine::GuiSystem>();
        for (const char* name : {"Start", "Shop", "Menu", "Level", "Preloader"})
            world->scenes().Register(name, [](engine::World&) {});
        world->scenes().LoadScene("Start");
        RunFrames(1);
    }
    std::string Active() const { return world->scenes().GetActiveScene()->name; }
    engine::Input* input = nullptr;
};

TEST_F(GAMEexampleTest, OneManagerKeptAcrossScenes) {
    GAMEexample* manager = GAMEexample::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GAMEexample::instance(), manager);
    EXPECT_EQ(manager->gameObject().name(), "_gameManager");
    int created = 0;
    // Counts the creation line over the whole log, so a second manager made by a later instance()
    // call would show up as 2.
    for (auto& l : logLines) created += l == "create _gameManager";
    EXPECT_EQ(created, 1);
    world->scenes().LoadScene("Menu");
    RunFrames(2);
    EXPECT_EQ(GAMEexample::instance(), manager);
}

TEST_F(GAMEexampleTest, EachButtonGoesToItsSceneThroughTheTransitScene) {
    struct Case {
        const char* scene;
        engine::Vec2 at;
    };
    // The cases follow on from each other without a reset: the Menu button is pressed in Shop and
    // the Level button in Menu. That works only because the manager and its buttons outlive each
    // load.
    for (const auto& c : {Case{"Shop", {60, 47}}, Case{"Menu", {200, 47}}, Case{"Level", {360, 47}}}) {
        SCOPED_TRACE(c.scene);
        GAMEexample::instance()->preloaderSceneName("Preloader");
        input->PushDown(0, c.at);
        RunFrames(1);
        // Press and release fall in different frames, so the button sees both. The two frames that
        // follow are enough to reach the transit scene but far too few to leave it.
        input->PushUp(0);
        RunFrames(2);
        EXPECT_EQ(Active(), "Preloader");
        RunFrames(65);  // one second in the transit scene
        EXPECT_EQ(Active(), c.scene);
        EXPECT_EQ(logLines.back(), std::string("scene loaded: ") + c.scene);
    }
}

TEST_F(GAMEexampleTest, WithTheGamesManagerBesideItOnlyTheOneThatAskedLeadsOnFromTheTransitScene) {
    GAMEexample* shell = GAMEexample::instance();
    shell->preloaderSceneName("Preloader");
    // This trip leaves "Menu" behind as the shell's last target, which is what the test needs:
    // when the game's manager enters the same transit scene later, the shell could wrongly lead on
    // to "Menu" from there.
    shell->LoadLevel("Menu", true);
    RunFrames(70);
    ASSERT_EQ(Active(), "Menu");
    // The old menu's buttons go through the game's own manager.
    GameManager* game = GameManager::instance();
    ASSERT_NE(game, nullptr);
    RunFrames(1);  // started: it uses the transit scene
    std::vector<std::string> loads;
    // Added after the shell's own trip, so the list holds only the loads that follow from the game
    // manager's call.
    world->scenes().AddSceneLoaded([&](const engine::Scene& scene, engine::LoadSceneMode) { loads.push_back(scene.name); });
    game->LoadLevel("Shop", true);
    RunFrames(2);
    EXPECT_EQ(Active(), "Preloader");
    RunFrames(65);
    EXPECT_EQ(Active(), "Shop");
    // Longer than a whole stay in the transit scene, so a delayed load by the shell would still be
    // caught in the list.
    RunFrames(70);
    EXPECT_EQ(Active(), "Shop");
    EXPECT_EQ(loads, (std::vector<std::string>{"Preloader", "Shop"}))
        << "the shell does not load its own last target on the way";
}

}  // namespace
}  // namespace services_test
