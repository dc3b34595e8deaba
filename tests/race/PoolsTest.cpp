// Pools: growth by a fresh copy of the template, effects that follow an
// object and stop with it, thrown dirt clods, and the bonus-message labels.
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Text.h"
#include "race/hud/LabelPool.h"
#include "race/pools/Pool.h"
#include "tests/support/RunGame.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;

/// Counts how often each template is built, so a test can tell a fresh
/// copy of the template from a clone of a live instance.
struct PoolWorld {
    engine::World world;
    int built = 0;
    std::vector<std::string> log;
    int logId = 0;

    PoolWorld() {
        engine::Log::SetConsoleEnabled(false);
        // The listener holds this and fills log, so it has to be removed before the object goes.
        // The text arrives as a view and is copied into a string to outlast the call.
        logId = engine::Log::AddListener([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
        world.templates().Register("Spark", [this](engine::World& w) {
            ++built;
            Object* o = w.CreateObject("Spark");
            // Tests that rescale an instance compare against this scale of 1.
            o->SetLocalScale({1, 1});
            return o;
        });
        world.templates().Register("BonusMessage", [](engine::World& w) {
            Object* o = w.CreateObject("BonusMessage");
            o->AddComponent<engine::Text>();
            return o;
        });
    }
    ~PoolWorld() {
        engine::Log::RemoveListener(logId);
        engine::Log::SetConsoleEnabled(true);
    }
    // Matches any part of a line. A test that counts exact lines reads log itself.
    bool Logged(const std::string& part) const {
        for (auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // CreatePool comes before Add, and Add builds the copies at once: a count of 3 leaves built at
    // 3.
    grumbold::PoolBase* Pool(const std::string& name, int count) {
        Object* root = world.CreateObject("pool");
        auto* pool = root->AddComponent<grumbold::PoolBase>();
        pool->CreatePool(root);
        pool->Add(name, count);
        return pool;
    }
};

TEST(Pools, AllInUseGrowsByOneFreshCopyOfTheTemplate) {
    PoolWorld w;
    auto* pool = w.Pool("Spark", 3);
    ASSERT_EQ(w.built, 3);
    for (int i = 0; i < 3; ++i) {
        Object* o = pool->GetObject("Spark");
        ASSERT_NE(o, nullptr);
        // Switching the object on is what marks it as in use. Left off, it would still count as
        // free and the pool would have no reason to grow.
        o->SetActive(true);
        o->SetLocalScale({4, 4});  // an effect in use, half-way through its life
    }
    Object* fourth = pool->GetObject("Spark");
    ASSERT_NE(fourth, nullptr);
    // Three copies from the start plus one: growth is by a single copy, not by another batch.
    EXPECT_EQ(w.built, 4);
    EXPECT_FALSE(fourth->activeSelf());
    // The new copy bears the plain name, and the lookup by name below counts it with the first
    // three.
    EXPECT_EQ(fourth->name(), "Spark");
    EXPECT_FLOAT_EQ(fourth->localScale().x, 1) << "grown from the template, not from an instance in use";
    EXPECT_EQ(pool->allObjectsWithName("Spark")->size(), 4u);
}

TEST(Pools, UnknownNamesGiveNothing) {
    PoolWorld w;
    auto* pool = w.Pool("Spark", 1);
    EXPECT_EQ(pool->GetObject("Smoke"), nullptr);
    EXPECT_EQ(pool->spawnAtPoint("Smoke", engine::Vec2{1, 1}), nullptr);
    EXPECT_EQ(pool->GetObject(""), nullptr);
}

TEST(Pools, AMissingTemplateIsLoggedOnceAndYieldsNothing) {
    PoolWorld w;
    auto* pool = w.Pool("HealthParticle", 2);
    // The helper has already asked for this template once. This second request and the spawn below
    // must not add another line to the log.
    pool->Add("HealthParticle", 2);
    EXPECT_EQ(pool->spawnAtPoint("HealthParticle", engine::Vec2{}), nullptr);
    int lines = 0;
    // Each comparison adds 0 or 1, so only lines that match in full are counted.
    for (auto& l : w.log) lines += l == "Error loading HealthParticle";
    EXPECT_EQ(lines, 1);
}

TEST(Pools, AnEffectFollowsUntilItSwitchesOffOrTheObjectIsGone) {
    PoolWorld w;
    auto* pool = w.Pool("Spark", 2);
    Object* car = w.world.CreateObject("car");
    Object* fx = pool->spawnAtPoint("Spark", car);
    ASSERT_NE(fx, nullptr);
    car->SetPosition({5, 2});
    w.world.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(fx->position().x, 5);

    w.world.Destroy(car);
    // The follower now runs without its object. The effect must keep x at 5, neither jumping back
    // to the origin nor failing on the missing car.
    w.world.RunFrame(1.0 / 60);
    w.world.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(fx->position().x, 5) << "the effect stays where the car went";

    Object* other = w.world.CreateObject("other");
    Object* fx2 = pool->spawnAtPoint("Spark", other);
    // Switched off before the other object moves, so x could only become 9 if the effect were
    // still following.
    fx2->SetActive(false);
    other->SetPosition({9, 0});
    w.world.RunFrame(1.0 / 60);
    EXPECT_NE(fx2->position().x, 9) << "a switched-off effect no longer follows";
}

TEST(Pools, EffectAndScrapKindsNameTheirTemplates) {
    using P = grumbold::Pool;
    // The names are template keys, so their odd spelling counts: a corrected one would no longer
    // match the template registered under it.
    EXPECT_EQ(P::name(P::Explosion::exp1), "CarExplodion");
    EXPECT_EQ(P::name(P::Explosion::expl3), "Explosion_03");
    EXPECT_EQ(P::name(P::Explosion::exp9), "Explosion_09");
    EXPECT_EQ(P::name(P::Scraps::scrap1), "dirt_01");
    EXPECT_EQ(P::name(P::Scraps::enemyTurbo2Boss), "enemyturbo_loc_2_enemy_boss");
    PoolWorld w;
    // 99 is no kind in the enum. It gives an empty name and a line in the log, which is why this
    // test needs a PoolWorld.
    EXPECT_EQ(P::name(static_cast<P::Explosion>(99)), "");
    EXPECT_TRUE(w.Logged("invalid name!"));
}

/// A race pool holding dirt clods of a known colour, in the given pack.
struct DirtWorld : PoolWorld {
    std::filesystem::path folder = testing_support::TempDir("pool-dirt");
    engine::PrefsStore store{folder};
    // Unlike any of the pack tints, so a clod that still has it was not tinted.
    static constexpr engine::Color kOwn{0.2f, 0.4f, 0.6f, 1};

    explicit DirtWorld(int pack) {
        engine::Prefs::Install(&store);
        ProgressManager::instance().levels().activePack = static_cast<std::uint8_t>(pack);
        world.templates().Register("dirt_01", [](engine::World& w) {
            Object* o = w.CreateObject("dirt_01");
            o->AddComponent<engine::SpriteRenderer>()->color = kOwn;
            return o;
        });
    }
    ~DirtWorld() {
        // The global pointer is cleared while store still exists, since members are destroyed only
        // after this body.
        engine::Prefs::Install(nullptr);
        std::filesystem::remove_all(folder);
    }
    static engine::Color ColourOf(Object* o) { return o->GetComponent<engine::SpriteRenderer>()->color; }
};

TEST(Pools, ADirtClodIsTintedForItsPackAtOnce) {
    using engine::Color;
    // Packs 1, 2 and 4 have a tint and pack 3 turns the clod white, while pack 5 leaves the
    // template's own colour.
    const struct {
        int pack;
        Color colour;
    } cases[] = {
        {1, Color::Bytes(214, 116, 75)}, {2, Color::Bytes(130, 2, 2)}, {3, Color::White()},
        {4, Color::Bytes(46, 112, 79)},  {5, DirtWorld::kOwn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        DirtWorld w(c.pack);
        Object* clod = grumbold::Pool::ScrapDirt(grumbold::Pool::Scraps::w4_coffin2, {0, 0}, 10, 1, 1, true, 0.3f);
        ASSERT_NE(clod, nullptr);
        EXPECT_EQ(clod->name(), "dirt_01") << "a dirt clod, whatever kind is asked for";
        // No frame has run since the call, so the tint cannot wait for the first update.
        EXPECT_EQ(DirtWorld::ColourOf(clod), c.colour);
        EXPECT_FLOAT_EQ(clod->localScale().x, 2.5f);
        EXPECT_FLOAT_EQ(clod->localScale().y, 2.5f);
    }
}

TEST(Pools, ADirtClodGrowsAndFadesOverItsLifeTimeInRealTimeExceptWhilePaused) {
    // Pack 3 makes the clod white with an alpha of 1, so the fade can be read straight from the
    // alpha: 0.995 after the first 0.1 s.
    DirtWorld w(3);
    Object* clod = grumbold::Pool::ScrapDirt(grumbold::Pool::Scraps::scrap1, {0, 0}, 10, 1, 1, false, 0.3f);
    ASSERT_NE(clod, nullptr);
    w.world.RunFrame(0.1);
    EXPECT_NEAR(clod->localScale().x, 2.5f + 0.1f / 3, 1e-4) << "e / L / 3 after 0.1 s of a 1 s life";
    EXPECT_NEAR(DirtWorld::ColourOf(clod).a, 1 - 0.1f / 20, 1e-4);

    // Paused frames change nothing, however much real time passes.
    w.world.time().timeScale = 0;
    const float paused = clod->localScale().x;
    // Twenty frames of 0.1 s are two real seconds, twice the clod's life. Its clock runs on
    // through the pause, but the size is not touched.
    for (int f = 0; f < 20; ++f) w.world.RunFrame(0.1);
    EXPECT_FLOAT_EQ(clod->localScale().x, paused);
    w.world.time().timeScale = 1;

    // Two real seconds have gone: the next frame grows it once more and ends the fade.
    w.world.RunFrame(0.02);
    const float grown = clod->localScale().x;
    EXPECT_GT(grown, paused);
    w.world.RunFrame(0.02);
    EXPECT_FLOAT_EQ(clod->localScale().x, grown) << "the fade ended once its life time had passed";
}

TEST(Pools, ADirtClodKeepsFlyingForTwoSecondsWhateverItsFadeLasts) {
    DirtWorld w(1);
    // The fifth argument is the length of the fade, here half a second. The flight does not depend
    // on it.
    Object* clod = grumbold::Pool::ScrapDirt(grumbold::Pool::Scraps::scrap1, {0, 0}, 10, 1, 0.5f, false, 0.3f);
    ASSERT_NE(clod, nullptr);
    for (int f = 0; f < 60; ++f) w.world.RunFrame(0.02);  // 1.2 s
    EXPECT_TRUE(clod->activeSelf());
    const float scale = clod->localScale().x;
    w.world.RunFrame(0.02);
    EXPECT_FLOAT_EQ(clod->localScale().x, scale) << "its half-second fade is over";
    // 61 frames have run, or 1.22 s. Another 45 bring it to 2.12 s, just past the two seconds
    // after which the clod is switched off.
    for (int f = 0; f < 45; ++f) w.world.RunFrame(0.02);
    EXPECT_FALSE(clod->activeSelf());
}

TEST(Pools, TheSharedPoolIsTheOneAlreadyInTheSceneAndANewOneOnlyWithoutIt) {
    PoolWorld w;
    Object* placed = w.world.CreateObject("scene pool");
    auto* inScene = placed->AddComponent<grumbold::Pool>();
    EXPECT_EQ(grumbold::Pool::instance(), inScene);
    EXPECT_EQ(grumbold::Pool::instance(), inScene) << "and kept";
    EXPECT_EQ(w.world.Find("_pool"), nullptr) << "no second pool made";
    w.world.Destroy(placed);
    // Lets the destruction run its course before the next lookup, which must not return the pool
    // that is gone.
    w.world.RunFrame(1.0 / 60.0);
    auto* made = grumbold::Pool::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "_pool");
}

TEST(LabelPool, InitGivesTheLabelsAllHidden) {
    // Two sizes show that the count passed to Init decides, not a fixed number. Each has its own
    // world, so no labels carry over.
    for (int count : {20, 25}) {
        SCOPED_TRACE(count);
        PoolWorld w;
        grumbold::LabelPool::Init(count);
        auto* pool = grumbold::LabelPool::instance();
        ASSERT_EQ(static_cast<int>(pool->labelList.size()), count);
        for (auto& l : pool->labelList) EXPECT_FALSE(l.transform.Get()->activeSelf());
    }
}

TEST(LabelPool, ABusyScreenDropsTheTwentyFirstMessage) {
    PoolWorld w;
    grumbold::LabelPool::Init(20);
    for (int i = 0; i < 20; ++i) {
        auto* l = grumbold::LabelPool::GetLabelObject();
        ASSERT_NE(l, nullptr);
        // A label counts as taken only while it is active. Without this line the pool could hand
        // out the same one twenty times.
        l->transform.Get()->SetActive(true);
    }
    // Unlike the object pool, which grows when all its copies are in use, this one stays at its
    // size. The caller gets null and has to drop the message.
    EXPECT_EQ(grumbold::LabelPool::GetLabelObject(), nullptr);
    EXPECT_TRUE(w.Logged("No free labels!!!"));
}

}  // namespace
