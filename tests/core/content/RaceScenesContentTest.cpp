// The shipped race scenes: every scene the level table names is in the
// build, and built from its layout it gives the race what the race looks
// for — one "Start" before one "Finish", the main camera, the race manager,
// solid hill segments on the layer and sorting layer "Ground", enough spawn
// markers for the missions met there — with pictures that all exist.
#include "app/GameSetup.h"
#include "core/config/Config.h"
#include "core/data/GameData.h"
#include "engine/app/AppOptions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "race/scenes/RaceLayoutReader.h"
#include "race/scenes/RaceScenes.h"
#include "race/scenes/SpawnPoint.h"
#include "race/terrain/HillSegment.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace SerializableClasses;
using grumbold::SpawnKind;
using Mission = LevelData::Mission;

/// What the levels met in one scene ask of it.
struct SceneNeeds {
    // Template names in the form Car_Enemy_pack_kind. Being a set, it keeps one entry for a rival
    // that several levels of the scene name.
    std::set<std::string> templates;  ///< the rivals' cars
    // The largest rival count of a single level, not a sum: levels sharing a scene are raced one
    // at a time, so the markers have to serve only the fullest one.
    std::size_t rivals = 0;
    float coins = 0;
    // Highest Obstacles target for each difficulty. The targets are kept apart because the
    // difficulty decides which marker groups count towards them.
    std::map<int, float> obstaclesAtDifficulty;
};

// Folds the level table into one entry per scene. Several levels may share a scene, so each number
// keeps the maximum over them and the template names are gathered together.
std::map<std::string, SceneNeeds> NeedsByScene() {
    testing_support::ForgetLoadedServices();
    const GameData game = Config::Load<GameData>("LevelData");
    std::map<std::string, SceneNeeds> out;
    for (std::size_t p = 0; p < game.packs.size(); ++p)
        for (const LevelData& l : game.packs[p].levels) {
            // Packs count from 0 but scene names from 1, so baseLevel 3 of the first pack gives
            // "1_3". The lookup also creates the entry, so a scene whose levels ask for nothing
            // special is still returned and tested.
            SceneNeeds& n = out[std::to_string(p + 1) + "_" + std::to_string(l.baseLevel)];
            auto rivals = ParseEnemies(l.enemies);
            n.rivals = std::max(n.rivals, rivals.size());
            for (const auto& r : rivals) n.templates.insert("Car_Enemy_" + std::to_string(p + 1) + "_" + r.kind);
            if (l.mission == Mission::Coins) n.coins = std::max(n.coins, l.target);
            if (l.mission == Mission::Obstacles)
                n.obstaclesAtDifficulty[l.difficulty] = std::max(n.obstaclesAtDifficulty[l.difficulty], l.target);
        }
    return out;
}

/// The difficulty groups a level of this difficulty leaves on.
bool GroupOn(const std::string& tag, int difficulty) {
    // Difficulty 1 leaves both groups off, 2 leaves on only the medium one, and any other value
    // leaves on both. An empty tag, for an object in no group, falls through to true.
    if (tag == "Objects_Hard") return difficulty != 1 && difficulty != 2;
    if (tag == "Objects_Medium") return difficulty != 1;
    return true;
}

std::string GroupTag(const engine::Object& o) {
    // The walk begins at the parent, so a tag on the object itself is not seen. With nested groups
    // the nearest one decides.
    for (const engine::Object* p = o.parent(); p; p = p->parent())
        if (p->CompareTag("Objects_Medium") || p->CompareTag("Objects_Hard")) return p->tag();
    return "";
}

TEST(RaceScenesContent, EveryLevelsSceneBuildsWhatTheRaceNeeds) {
    const auto needs = NeedsByScene();
    // An exact count, so that a level table that loads empty or short fails here instead of
    // letting the loop below pass with little or nothing to check.
    ASSERT_EQ(needs.size(), 30u);
    engine::SpriteCatalogue sprites;
    sprites.LoadFolder(engine::Resources::DataDir() / "sprites");

    engine::World world;
    auto* physics = world.AddSubsystem<engine::Physics>();
    const int groundLayer = physics->NameToLayer("Ground");
    ASSERT_GE(groundLayer, 0);
    grumbold::RegisterRaceScenes(world);
    // The loop below requires every needed scene to be in the build, so equal counts here mean
    // that no layout is left over.
    EXPECT_EQ(grumbold::RaceSceneNames().size(), 30u) << "a layout file for a scene no level uses";

    for (const auto& [scene, need] : needs) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.scenes().IsInBuild(scene));
        // Made afresh for each scene and before its load, so a message is charged to the scene
        // that caused it.
        testing_support::LogCapture log;
        world.scenes().LoadScene(scene);
        // No frame runs in this test, so the pending load is processed by hand before the world is
        // searched.
        world.scenes().ProcessPendingLoads();
        EXPECT_TRUE(log.lines.empty()) << log.All();

        auto starts = world.FindGameObjectsWithTag("Start");
        auto finishes = world.FindGameObjectsWithTag("Finish");
        // One world serves all the scenes, so exactly one marker also shows that nothing tagged
        // "Start" was left behind by the scene before.
        ASSERT_EQ(starts.size(), 1u);
        ASSERT_EQ(finishes.size(), 1u);
        const engine::Vec2 start = starts[0]->position(), finish = finishes[0]->position();
        EXPECT_LT(start.x + 1500, finish.x) << "a race of a minute or more";

        auto* camera = engine::Camera::main(world);
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->gameObject().CompareTag("MainCamera"));
        auto* race = world.Find("RaceManager");
        ASSERT_NE(race, nullptr);
        EXPECT_NE(race->GetComponent<grumbold::RaceManager>(), nullptr);

        // The ground: solid, on "Ground", one unbroken line from behind the
        // start collider to well past the finish, under the height where
        // parked rivals wait (100) so that their rays find it.
        auto hills = world.FindObjectsOfType<grumbold::HillSegment>();
        ASSERT_GE(hills.size(), 10u);
        // The limits start beyond any expected value on the wrong side, so the first segment
        // replaces them all.
        float from = 1e9f, to = -1e9f, highest = -1e9f;
        engine::Vec2 lastEnd;
        for (std::size_t i = 0; i < hills.size(); ++i) {
            const auto& s = *hills[i];
            // This must stop the test, since front() and back() are read below and need a surface
            // with points.
            ASSERT_GE(s.surface().size(), 2u);
            EXPECT_TRUE(s.hasEdgeCollider());
            EXPECT_EQ(s.gameObject().layer(), groundLayer);
            for (auto* r : s.gameObject().GetComponentsInChildren<engine::Renderer>()) {
                EXPECT_EQ(r->sortingLayerName(), "Ground");
                // The sorting layer is checked on every kind of renderer, the mesh and its texture
                // only on mesh renderers. A mesh without a texture name is accepted.
                if (auto* m = dynamic_cast<engine::MeshRenderer*>(r)) {
                    EXPECT_TRUE(m->mesh().Valid());
                    if (!m->material().mainTexture.empty()) {
                        EXPECT_TRUE(sprites.Has(m->material().mainTexture));
                    }
                }
            }
            // Each segment is compared with the one found before it, so this relies on the hills
            // being listed from left to right. The first has no neighbour to meet.
            if (i > 0) {
                EXPECT_NEAR(s.surface().front().x, lastEnd.x, 1e-3f) << "a gap in the ground";
                EXPECT_NEAR(s.surface().front().y, lastEnd.y, 1e-3f) << "a step in the ground";
            }
            lastEnd = s.surface().back();
            from = std::min(from, s.surface().front().x);
            to = std::max(to, s.surface().back().x);
            // The ends are enough for the width, but a crest can lie in the middle of a segment,
            // so the height looks at every point.
            for (auto p : s.surface()) highest = std::max(highest, p.y);
        }
        EXPECT_LE(from, start.x - 40);
        EXPECT_GE(to, finish.x + 150) << "room to stop after the finish";
        EXPECT_LT(highest, 80.0f);
        for (auto marker : {start, finish}) {
            float ground = 0;
            bool found = false;
            // Once a segment has answered, the short circuit stops further HeightAt calls, so
            // ground keeps the height from the first segment under the marker.
            for (auto* s : hills) found = found || s->HeightAt(marker.x, ground);
            ASSERT_TRUE(found);
            EXPECT_NEAR(marker.y, ground, 0.5f) << "a marker off the ground";
        }

        // Spawn markers, counted as the level's difficulty leaves them on.
        std::map<SpawnKind, int> always;
        std::map<int, int> obstacles;
        for (auto* spawn : world.FindObjectsOfType<grumbold::SpawnPoint>()) {
            std::string tag = GroupTag(spawn->gameObject());
            if (tag.empty()) ++always[spawn->kind];
            // Counts an obstacle once for each difficulty that leaves it on. With 10 outside any
            // group, 4 in the medium and 3 in the hard group, the totals are 10, 14 and 17.
            if (spawn->kind == SpawnKind::Obstacle)
                for (int d = 1; d <= 3; ++d) obstacles[d] += GroupOn(tag, d) ? 1 : 0;
            // The ships stand over the start and past the finish by their nature.
            if (spawn->kind == SpawnKind::StartShip || spawn->kind == SpawnKind::FinishShip) continue;
            EXPECT_GT(spawn->gameObject().position().x, start.x);
            EXPECT_LT(spawn->gameObject().position().x, finish.x);
        }
        EXPECT_GE(always[SpawnKind::Rival], static_cast<int>(need.rivals));
        // Only markers outside the difficulty groups count, so they are there at every difficulty.
        // A target of 40 coins needs 60 of them.
        EXPECT_GE(always[SpawnKind::Coin], need.coins * 1.5f) << "coins to spare for a Coins mission";
        EXPECT_GE(always[SpawnKind::Pickup], 5);
        for (auto [difficulty, target] : need.obstaclesAtDifficulty)
            EXPECT_GE(obstacles[difficulty], target) << "obstacles for the mission at difficulty " << difficulty;
        // The strict order requires at least one obstacle in the medium group, and the next check
        // at least one in the hard group.
        EXPECT_LT(obstacles[1], obstacles[2]);
        EXPECT_LT(obstacles[2], obstacles[3]);

        for (auto* sprite : world.FindObjectsOfType<engine::SpriteRenderer>())
            EXPECT_TRUE(sprites.Has(sprite->sprite())) << sprite->sprite();

        auto layout = grumbold::LoadRaceLayout(scene);
        ASSERT_TRUE(layout.has_value());
        // Reads the digit after the underscore: "2_4" must be an arena and "2_3" must not. This,
        // like the location check, holds only while both parts of the name have one digit.
        EXPECT_EQ(layout->arena, scene[2] > '3') << "arenas are exactly the bonus scenes";
        EXPECT_EQ(layout->location, scene[0] - '0');
    }
}

// The cars a race scene spawns are templates of the game: the player's five
// cars always, and every rival that a level met in the scene names.
TEST(RaceScenesContent, EveryCarARaceSpawnsIsATemplateOfTheGame) {
    // Keeps the game's prefs in memory while the test runs. It is declared before the world and so
    // destroyed after it, which keeps the store installed until the world is gone.
    struct InMemoryPrefs {
        engine::PrefsStore store;
        InMemoryPrefs() { engine::Prefs::Install(&store); }
        ~InMemoryPrefs() { engine::Prefs::Install(nullptr); }
    } prefs;
    testing_support::ForgetLoadedServices();
    engine::World world;
    world.AddSubsystem<engine::Physics>();
    engine::AppOptions options;
    options.headless = true;
    grumbold::SetUpGame(world, options);
    for (int car = 0; car < 5; ++car) EXPECT_TRUE(world.templates().Has("Car_Player_" + std::to_string(car))) << car;
    for (const auto& scene : grumbold::RaceSceneNames()) EXPECT_TRUE(world.scenes().IsInBuild(scene)) << scene;
    // Counts the lookups, because a table without rivals would leave the inner loop empty and the
    // test would pass unnoticed.
    std::size_t checked = 0;
    for (const auto& [scene, need] : NeedsByScene())
        for (const auto& name : need.templates) {
            EXPECT_TRUE(world.templates().Has(name)) << scene << ": " << name;
            ++checked;
        }
    EXPECT_GT(checked, 0u) << "no level names a rival, so nothing was checked";
}

TEST(RaceScenesContent, ABrokenLayoutIsLoggedAndBuildsNothing) {
    testing_support::DataSandbox sandbox;
    // Two ways to be broken: this layout never closes its root element, and the next is well
    // formed but names scene 1_3 inside the file for 1_2.
    sandbox.Write("race/1_1.xml", "<raceLayout scene=\"1_1\" location=\"1\" kind=\"track\"><start x=\"0\" y=\"0\"/>");
    sandbox.Write("race/1_2.xml", "<raceLayout scene=\"1_3\" location=\"1\" kind=\"track\"/>");
    engine::World world;
    world.AddSubsystem<engine::Physics>();
    grumbold::RegisterRaceScenes(world);
    for (const char* scene : {"1_1", "1_2"}) {
        SCOPED_TRACE(scene);
        // A broken layout still counts as a scene in the build; the fault shows when the scene is
        // loaded.
        ASSERT_TRUE(world.scenes().IsInBuild(scene));
        testing_support::LogCapture log;
        world.scenes().LoadScene(scene);
        world.scenes().ProcessPendingLoads();
        EXPECT_TRUE(log.Has(std::string("race scene ") + scene)) << log.All();
        EXPECT_TRUE(world.FindGameObjectsWithTag("Start").empty());
        EXPECT_EQ(world.FindObjectOfType<grumbold::RaceManager>(), nullptr);
        // A few frames show that the world keeps running after a load that built no race.
        for (int i = 0; i < 3; ++i) world.RunFrame(1.0 / 60);
    }
}

}  // namespace
