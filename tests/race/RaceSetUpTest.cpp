// The race set-up from the store: where the rivals stand at the start, and
// which car's record becomes the ghost.
#include "core/config/Config.h"
#include "core/data/GameData.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "race/RaceManager.h"
#include "vehicles/Car2DController.h"
#include "vehicles/rivals/Car2DAIController.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using race_test::RaceWorld;

/// The rivals' x along the track from the start marker, in spawn order.
std::vector<float> RivalOffsets(RaceWorld& w) {
    std::vector<float> out;
    auto& race = w.race();
    const float start = race.start.Get()->position().x;
    for (const auto& t : race.carTransforms()) {
        auto* o = t.Get();
        // The race's car list is filtered down to rivals: empty handles, the finish marker and the
        // player's own car are dropped. What stays keeps its list order, so index i of the result
        // is the i-th rival, which the spacing check relies on.
        if (!o || o == race.finish() || o == &race.carController.Get()->gameObject()) continue;
        out.push_back(o->position().x - start);
    }
    return out;
}

// Rival i is expected at first + delta * i from the start marker. With a spacing of 4, a plain
// race would give 10, 14, 18 and a tournament race 25, 29, 33. Both cases run on the same level,
// so the stored tournament flag is the one thing that differs.
TEST(RaceSetUp, RivalsStandAheadOfTheStartByTheTournamentsOffsetAndTheLevelsSpacing) {
    struct Case {
        const char* name;
        bool tournament;
        float first;
    };
    // A level of pack 1 with two rivals or more, spaced: whatever the tuning.
    const auto data = Config::Load<SerializableClasses::GameData>("LevelData");
    // Zero means not found yet, and it also keeps the loop going, so the lowest fitting level
    // wins. Two rivals are the least that can show a spacing.
    int level = 0;
    for (int l = 1; l <= 9 && !level; ++l)
        if (const auto* d = data.Find(1, l); d && d->Enemies().size() >= 2 && d->enemies_delta > 0) level = l;
    ASSERT_GT(level, 0) << "no level of pack 1 with two spaced rivals";
    for (const Case c : {Case{"a race", false, 10}, Case{"a tournament race", true, 25}}) {
        SCOPED_TRACE(c.name);
        // The store is filled through the constructor's callback because the rivals are read
        // straight after construction, with no frame run in between. A plain race leaves the key
        // unwritten.
        RaceWorld w("1:" + std::to_string(level), "1_1", [&](engine::PrefsStore& s) {
            if (c.tournament)
                s.SetString("ProgressManager+Levels+p_levels", "<Levels><isTurnire>true</isTurnire></Levels>");
        });
        const float delta = w.race().levelData.enemies_delta;
        ASSERT_GT(delta, 0);
        const auto x = RivalOffsets(w);
        ASSERT_GE(x.size(), 2u);
        for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], c.first + delta * static_cast<float>(i), 1e-3) << i;
    }
}

/// The sprite names a car object shows: its template's look.
std::vector<std::string> Look(engine::Object& car) {
    std::vector<std::string> names;
    for (auto* r : car.GetComponentsInChildren<engine::SpriteRenderer>(true)) names.push_back(r->sprite());
    // Sorting makes the comparison independent of the order in which the renderers are found.
    // Repeated names are kept, so two looks match when they show the same sprites the same number
    // of times.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RaceSetUp, TheGhostIsTheFirstOfCarsZeroToThreeWithARecordOfTheLevel) {
    // Every recorded car gets this same text, so a ghost can't be told apart by its record, and
    // the test compares sprites instead.
    constexpr const char* kRecord = "0 0 0 0 0 0000 0 0 12.50 -3.25 7|12.61 -3.24 8|";
    struct Case {
        const char* name;
        std::vector<int> recorded;
        int ghost;  ///< -1: none
    };
    // The car numbers are listed out of ascending order on purpose of the check: with 3 written
    // before 1, car 1 must still win, so the choice goes by car number and not by the order of
    // writing.
    const Case cases[] = {
        {"records of cars 3 and 1: car 1's", {3, 1}, 1},
        {"records of every car: car 0's", {4, 3, 2, 1, 0}, 0},
        {"a record of car 2 only", {2}, 2},
        {"a record of car 4 is never a ghost", {4}, -1},
        {"no record", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaceWorld w("1:2", "1_2", [&](engine::PrefsStore& s) {
            // The key is the level's name followed by the car number, so car 3's record of this
            // level is stored under 1_2_3.
            for (int car : c.recorded) s.SetString("1_2_" + std::to_string(car), kRecord);
        });
        engine::Object* ghost = w.race().ghost.Get();
        if (c.ghost < 0) {
            EXPECT_EQ(ghost, nullptr);
            continue;
        }
        ASSERT_NE(ghost, nullptr);
        engine::Object* like = w.world.templates().Instantiate("Car_Player_" + std::to_string(c.ghost));
        ASSERT_NE(like, nullptr);
        EXPECT_EQ(Look(*ghost), Look(*like)) << "the ghost is car " << c.ghost << "'s template";
        for (int other = 0; other <= 4; ++other) {
            if (other == c.ghost) continue;
            engine::Object* car = w.world.templates().Instantiate("Car_Player_" + std::to_string(other));
            if (car && Look(*car) == Look(*like)) continue;  // two cars of one look tell nothing apart
            EXPECT_NE(Look(*ghost), Look(*car)) << "not car " << other << "'s";
        }
    }
}

TEST(RaceSetUp, EachRivalRacesAtTheDifficultyItsLevelGivesIt) {
    // A level of pack 1 whose rivals all have difficulty 1, and one whose all have 2.
    const auto data = Config::Load<SerializableClasses::GameData>("LevelData");
    // The returned pointer leads into data, which must outlive it. Levels without rivals are
    // skipped first because all_of is true for an empty range and would accept them for any
    // difficulty. A level of mixed difficulties is rejected, so one pair of expected figures fits
    // each of its rivals.
    auto levelWhere = [&](int difficulty) -> const SerializableClasses::LevelData* {
        for (int l = 1; l <= 12; ++l) {
            const auto* d = data.Find(1, l);
            if (!d || d->Enemies().empty()) continue;
            const auto rivals = d->Enemies();
            if (std::all_of(rivals.begin(), rivals.end(), [&](const auto& r) { return r.difficulty == difficulty; }))
                return d;
        }
        return nullptr;
    };
    // Difficulty 1 leaves the template's figures alone, while difficulty 2 multiplies torque by
    // 1.1 and adds 3 to the greatest health. A template with torque 100 and health 10 would race
    // with 110 and 13.
    struct Case {
        int difficulty;
        float torque, extraHealth;
    } cases[] = {{1, 1, 0}, {2, 1.1f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        const auto* level = levelWhere(c.difficulty);
        ASSERT_NE(level, nullptr) << "no level of pack 1 with every rival at that difficulty";
        // The level's number is recovered by comparing addresses, which needs Find to give the
        // same pointer for the same level on each call. The range matches the search above, so a
        // level found there is met again here.
        const int number = [&] {
            for (int l = 1; l <= 12; ++l)
                if (data.Find(1, l) == level) return l;
            return 0;
        }();
        // The level number and the scene are separate: the scene is named after baseLevel, which
        // may differ from the number.
        RaceWorld w("1:" + std::to_string(number), "1_" + std::to_string(level->baseLevel));
        const auto rivals = level->Enemies();
        std::vector<grumbold::Car2DAIController*> spawned;
        for (const auto& t : w.race().carTransforms())
            if (auto* o = t.Get())
                if (auto* ai = o->GetComponent<grumbold::Car2DAIController>()) spawned.push_back(ai);
        // The sizes must agree before the loop below, which pairs the i-th spawned controller with
        // the i-th rival of the level data.
        ASSERT_EQ(spawned.size(), rivals.size());
        for (std::size_t i = 0; i < rivals.size(); ++i) {
            SCOPED_TRACE(i);
            // The same template built outside the race keeps its own figures.
            engine::Object* plain = w.world.templates().Instantiate("Car_Enemy_1_" + std::string(1, rivals[i].kind));
            auto* reference = plain->GetComponent<grumbold::Car2DAIController>();
            // No race sets this car up, so Init is called by hand before its modules are read as
            // the baseline.
            ASSERT_TRUE(reference->Init());
            EXPECT_NEAR(spawned[i]->EngineModule->Torque, reference->EngineModule->Torque * c.torque, 1e-3);
            EXPECT_NEAR(spawned[i]->HealthModule->MaxValue, reference->HealthModule->MaxValue + c.extraHealth, 1e-3);
        }
    }
}

}  // namespace
