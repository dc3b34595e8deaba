// Every race scene as the game builds it, checked against the content rules:
// its markers and tags, its difficulty groups, the pools and templates its
// objects name, the sprites it draws, and the missions of every level that
// races in it, each of which the scene must make possible. What only a race
// shows (the rivals that come into play, the jumps' airtimes) is read from
// what real races on the autopilot measured (tests/fixtures/race/
// measured_races.txt, made by scripts/race-missions); a test checks that
// table is of the shipped layouts and rivals.
//
// A rule is one function from a built scene to its problems; add a rule by
// writing one and listing it in kRules.
#include "app/GameSetup.h"
#include "core/config/Config.h"
#include "core/data/CarsValues.h"
#include "core/data/GameData.h"
#include "engine/app/AppOptions.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "race/pickups/Boosts.h"
#include "race/scenes/RaceLayoutReader.h"
#include "race/scenes/RaceSceneBuilder.h"
#include "race/scenes/RaceScenes.h"
#include "race/scenes/SpawnPoint.h"
#include "race/world/objects/ObjectActor.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace grumbold;
using SerializableClasses::GameData;
using SerializableClasses::LevelData;
using Mission = LevelData::Mission;

/// A level that races in the scene.
struct SceneLevel {
    int pack = 0, level = 0;
    LevelData data;
    std::string name() const { return std::to_string(pack) + "-" + std::to_string(level); }
};

/// One autopilot race of a level, as measured.
struct MeasuredRace {
    int seed = 0;
    int rivalsInPlay = 0;         ///< rivals that came within reach of the car
    std::vector<float> airtimes;  ///< of the jumps of 0.8 s and more
};

/// A level's measured races, with what the level was when they were raced.
struct MeasuredLevel {
    std::string scene, rivals;
    std::uint32_t layout = 0;  ///< cksum of the scene's layout file
    std::vector<MeasuredRace> races;
};

/// By level, "P-L".
using Measures = std::map<std::string, MeasuredLevel>;

Measures ReadMeasures(std::istream& in) {
    Measures out;
    MeasuredLevel* level = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        if (word == "level") {
            std::string name, key;
            words >> name;
            level = &out[name];
            while (words >> key) {
                if (key == "scene") words >> level->scene;
                else if (key == "layout") words >> level->layout;
                else if (key == "rivals") words >> level->rivals;
            }
        } else if (word == "seed" && level) {
            MeasuredRace race;
            std::string key;
            words >> race.seed >> key >> race.rivalsInPlay >> key;
            for (float a; words >> a;) race.airtimes.push_back(a);
            level->races.push_back(race);
        }
    }
    return out;
}

const Measures& ShippedMeasures() {
    static const Measures measures = [] {
        std::ifstream in(std::string(GRUMBOLD_FIXTURES) + "/race/measured_races.txt");
        return ReadMeasures(in);
    }();
    return measures;
}

/// What POSIX `cksum` prints first for these bytes.
std::uint32_t Cksum(const std::string& bytes) {
    std::uint32_t crc = 0;
    const auto feed = [&crc](unsigned char b) {
        crc ^= static_cast<std::uint32_t>(b) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    };
    for (unsigned char c : bytes) feed(c);
    for (std::size_t n = bytes.size(); n > 0; n >>= 8) feed(static_cast<unsigned char>(n & 0xff));
    return ~crc;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A race scene built as the game builds it (no race is run in it), with
/// the levels of "LevelData" that race in it and what their races measured.
struct BuiltScene {
    std::string scene;
    RaceLayout layout;
    std::vector<SceneLevel> levels;
    Measures measured;
    engine::PrefsStore store;
    engine::World world;

    BuiltScene(const RaceLayout& l, std::vector<SceneLevel> lv, Measures m = ShippedMeasures())
        : scene(l.scene), layout(l), levels(std::move(lv)), measured(std::move(m)) {
        engine::Prefs::Install(&store);
        grumbold::SetUpHeadlessWorld(world, engine::AppOptions{});
        BuildRaceScene(world, layout, {.raceManager = false, .camera = true});
    }
    ~BuiltScene() { engine::Prefs::Install(nullptr); }
};

using Problems = std::vector<std::string>;

/// The difficulty group an object belongs to: the tag of the nearest
/// ancestor (or itself) tagged as one, "" for none.
std::string GroupOf(const engine::Object& o) {
    for (const engine::Object* p = &o; p; p = p->parent())
        if (p->CompareTag("Objects_Medium") || p->CompareTag("Objects_Hard")) return p->tag();
    return "";
}

/// The race leaves "Objects_Medium" off at difficulty 1 and "Objects_Hard"
/// at 1 and 2.
bool OnAtDifficulty(const engine::Object& o, int difficulty) {
    const std::string group = GroupOf(o);
    if (group == "Objects_Medium") return difficulty != 1;
    if (group == "Objects_Hard") return difficulty != 1 && difficulty != 2;
    return true;
}

float CoinsAt(const BuiltScene& s, int difficulty) {
    float coins = 0;
    for (auto* b : s.world.FindObjectsOfType<Boosts>(true))
        if (b->BoostType == Boosts::enBoost::Coin && OnAtDifficulty(b->gameObject(), difficulty)) coins += b->Cost;
    return coins;
}

/// The level objects that count toward the obstacles mission when broken.
int ObstaclesAt(const BuiltScene& s, int difficulty) {
    int n = 0;
    for (auto* a : s.world.FindObjectsOfType<ObjectActor>(true))
        n += a->isCrushCheck && a->Health > 0 && OnAtDifficulty(a->gameObject(), difficulty);
    return n;
}

/// Airtime beyond the turn itself that a flip needs to land level, seconds.
constexpr float kFlipMargin = 0.15f;

/// The figure that at least half of a level's measured races reach: the
/// median of `figure` over them, the lower one of an even count.
template <class Figure>
int InMostRaces(const MeasuredLevel& m, Figure figure) {
    std::vector<int> all;
    for (const auto& r : m.races) all.push_back(figure(r));
    if (all.empty()) return 0;
    std::sort(all.begin(), all.end());
    return all[(all.size() - 1) / 2];
}

/// Seconds of airtime a flip takes: the turn of 300 degrees at the rate the
/// first car (the measured races' car) turns in the air, and a margin to
/// land level.
float FlipAirtime() {
    static const float seconds = [] {
        const auto car = Config::Load<SerializableClasses::CarsValues::StartData>("CarStartValue_0");
        const float rate = car._suspansion.RotationAcceleration;
        return rate > 0 ? 300 / rate + kFlipMargin : 1e9f;
    }();
    return seconds;
}

// What a race on the autopilot leaves of a scene's offer: the car misses
// coins and objects (jumps, knocks that only push), so a level's targets
// must leave room.
constexpr float kCoinsMargin = 2.0f;
constexpr float kObstaclesMargin = 1.5f;
// The average speed a Time mission may ask of the first car, metres per second:
// with nothing bought in the first three locations, and with the engine and
// nitro the road has paid for by the last two.
constexpr float kFairAverageSpeed = 27.0f;
constexpr float kFairUpgradedSpeed = 36.0f;
float FairAverageSpeed(int pack) { return pack >= 4 ? kFairUpgradedSpeed : kFairAverageSpeed; }

// ---- the rules ------------------------------------------------------------

Problems MarkersAndTags(const BuiltScene& s) {
    Problems p;
    for (const char* tag : {"Start", "Finish", "MainCamera"}) {
        int n = 0;
        for (auto* o : s.world.FindGameObjectsWithTag(tag)) n += o != nullptr;
        if (n != 1) p.push_back(std::string("objects tagged \"") + tag + "\": " + std::to_string(n));
    }
    if (!(s.layout.finish.x > s.layout.start.x + 100)) p.push_back("the finish is not well ahead of the start");
    for (auto* spawn : s.world.FindObjectsOfType<SpawnPoint>(true)) {
        const std::string& tag = spawn->gameObject().parent() ? spawn->gameObject().parent()->tag() : "";
        if (!tag.empty() && tag != "Untagged" && tag != "Objects_Medium" && tag != "Objects_Hard")
            p.push_back("marker " + spawn->gameObject().name() + " in a group tagged \"" + tag + "\"");
    }
    return p;
}

Problems DifficultyGroups(const BuiltScene& s) {
    Problems p;
    for (const char* group : {"Objects_Medium", "Objects_Hard"}) {
        int objects = 0;
        for (auto* a : s.world.FindObjectsOfType<ObjectActor>(true))
            objects += a->isCrushCheck && GroupOf(a->gameObject()) == group;
        if (objects == 0) p.push_back(std::string("no level objects in the group \"") + group + "\"");
    }
    if (ObstaclesAt(s, 1) == 0) p.push_back("no level objects at difficulty 1");
    return p;
}

Problems PoolsAndTemplates(const BuiltScene& s) {
    Problems p;
    const auto& templates = const_cast<engine::World&>(s.world).templates();
    std::set<std::string> names = {"Shadow", "Parallax", "decor_" + std::to_string(s.layout.location), "Coin",
                                   "Health", "Nitro", "Rocket"};
    engine::Log::SetConsoleEnabled(false);
    for (auto* a : s.world.FindObjectsOfType<ObjectActor>(true)) {
        if (a->scrap != Pool::Scraps::none) names.insert(Pool::name(a->scrap));
        if (a->explosion != Pool::Explosion::none) names.insert(Pool::name(a->explosion));
    }
    for (const auto& level : s.levels)
        for (const auto& e : level.data.Enemies())
            names.insert("Car_Enemy_" + std::to_string(level.pack) + "_" + std::string(1, e.kind));
    engine::Log::SetConsoleEnabled(true);
    for (const auto& name : names)
        if (name.empty() || !templates.Has(name)) p.push_back("no template \"" + name + "\"");
    return p;
}

Problems Sprites(const BuiltScene& s) {
    Problems p;
    const auto& catalogue = engine::SpriteCatalogue::Shared();
    std::set<std::string> missing;
    for (auto* r : s.world.FindObjectsOfType<engine::SpriteRenderer>(true))
        if (!catalogue.Has(r->sprite())) missing.insert(r->sprite());
    for (auto* r : s.world.FindObjectsOfType<engine::Renderer>(true)) {
        const std::string& texture = r->material().mainTexture;
        if (!texture.empty() && !catalogue.Has(texture)) missing.insert(texture);
    }
    for (const auto& d : s.layout.decor)
        if (!catalogue.Has(d.sprite)) missing.insert(d.sprite);
    for (const auto& name : {s.layout.look.earth, s.layout.look.edge})
        if (!catalogue.Has(name)) missing.insert(name);
    for (const auto& name : missing) p.push_back("no sprite \"" + name + "\"");
    return p;
}

Problems MissionsCanBeMet(const BuiltScene& s) {
    Problems p;
    for (const auto& level : s.levels) {
        const LevelData& l = level.data;
        const auto rivals = l.Enemies();
        const int n = static_cast<int>(rivals.size());
        const std::string at = level.name() + " (" + std::to_string(l.target) + "): ";
        const auto measured = s.measured.find(level.name());
        if (measured == s.measured.end() || measured->second.races.empty()) {
            p.push_back(at + "no measured races");
            continue;
        }
        const MeasuredLevel& races = measured->second;
        const int inPlay = InMostRaces(races, [](const MeasuredRace& r) { return r.rivalsInPlay; });
        switch (l.mission) {
            case Mission::Coins:
                if (CoinsAt(s, l.difficulty) < kCoinsMargin * l.target)
                    p.push_back(at + "coins on the track: " + std::to_string(CoinsAt(s, l.difficulty)));
                break;
            case Mission::Obstacles:
                if (static_cast<float>(ObstaclesAt(s, l.difficulty)) < kObstaclesMargin * l.target)
                    p.push_back(at + "level objects at difficulty " + std::to_string(l.difficulty) + ": " +
                                std::to_string(ObstaclesAt(s, l.difficulty)));
                break;
            case Mission::Flips: {
                // One flip a jump, over the jumps long enough for one.
                const int jumps = InMostRaces(races, [](const MeasuredRace& r) {
                    return static_cast<int>(std::count_if(r.airtimes.begin(), r.airtimes.end(),
                                                          [](float a) { return a >= FlipAirtime(); }));
                });
                if (static_cast<float>(jumps) < l.target)
                    p.push_back(at + "jumps with the airtime for a flip in most races: " + std::to_string(jumps));
                break;
            }
            case Mission::Time:
                if (s.layout.finish.x - s.layout.start.x > FairAverageSpeed(level.pack) * l.target)
                    p.push_back(at + "the track is too long for its time");
                break;
            case Mission::KillBoss: {
                bool boss = false;
                for (const auto& e : rivals) boss |= e.kind == 'B';
                if (!boss) p.push_back(at + "no boss among the rivals");
                [[fallthrough]];
            }
            case Mission::Kills:
                if (n < l.target) p.push_back(at + "fewer rivals than kills");
                if (static_cast<float>(inPlay) < l.target)
                    p.push_back(at + "rivals in play in most races: " + std::to_string(inPlay));
                break;
            case Mission::Place:
                if (l.target < 1 || l.target > n + 1) p.push_back(at + "a place outside the field");
                break;
            case Mission::Ram:
                if (static_cast<float>(inPlay) < l.target)
                    p.push_back(at + "rivals in play in most races: " + std::to_string(inPlay));
                [[fallthrough]];
            case Mission::Demolisher:
                if (n == 0) p.push_back(at + "no rivals");
                break;
        }
        if (level.level == 9 && l.mission != Mission::KillBoss) p.push_back(at + "level 9 is not the boss level");
    }
    return p;
}

struct Rule {
    const char* name;
    std::function<Problems(const BuiltScene&)> check;
};

const Rule kRules[] = {
    {"markers and tags", MarkersAndTags},
    {"difficulty groups", DifficultyGroups},
    {"pools and templates", PoolsAndTemplates},
    {"sprites", Sprites},
    {"missions can be met", MissionsCanBeMet},
};

// ---- the scenes -----------------------------------------------------------

std::vector<SceneLevel> LevelsOf(const std::string& scene) {
    static const GameData game = Config::Load<GameData>("LevelData");
    std::vector<SceneLevel> out;
    for (int pack = 1; pack <= 5; ++pack)
        for (int level = 1; level <= 12; ++level)
            if (const LevelData* l = game.Find(pack, level);
                l && std::to_string(pack) + "_" + std::to_string(l->baseLevel) == scene)
                out.push_back({pack, level, *l});
    return out;
}

std::string Join(const Problems& p) {
    std::string all;
    for (const auto& line : p) all += "\n  " + line;
    return all;
}

TEST(RaceSceneContent, EverySceneKeepsEveryRule) {
    const auto scenes = RaceSceneNames();
    ASSERT_EQ(scenes.size(), 30u);
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene);
        auto layout = LoadRaceLayout(scene);
        ASSERT_TRUE(layout.has_value());
        const auto levels = LevelsOf(scene);
        EXPECT_FALSE(levels.empty()) << "no level races here";
        BuiltScene built(*layout, levels);
        for (const auto& rule : kRules) {
            const Problems p = rule.check(built);
            EXPECT_TRUE(p.empty()) << scene << ", " << rule.name << ":" << Join(p);
        }
    }
}

// The rules find what a scene lacks: each doctored copy of a real scene
// breaks the rule named.
struct Doctored {
    const char* what;
    const char* scene;
    const char* rule;
    std::function<void(RaceLayout&)> change;
    /// For what races measure: the levels and their measured races.
    std::function<void(std::vector<SceneLevel>&, Measures&)> changeRaces = nullptr;
};

void NoChange(RaceLayout&) {}

const Doctored kDoctored[] = {
    {"the hard group left out", "1_1", "difficulty groups",
     [](RaceLayout& l) { std::erase_if(l.groups, [](const LayoutGroup& g) { return g.tag == "Objects_Hard"; }); }},
    {"the coins gone from a coins level", "5_3", "missions can be met",
     [](RaceLayout& l) {
         for (auto& g : l.groups) std::erase_if(g.spawns, [](const LayoutSpawn& s) { return s.kind == SpawnKind::Coin; });
     }},
    {"an obstacles level left with ten objects a group", "4_3", "missions can be met",
     [](RaceLayout& l) {
         for (auto& g : l.groups) {
             int kept = 0;
             std::erase_if(g.spawns, [&](const LayoutSpawn& s) { return s.kind == SpawnKind::Obstacle && ++kept > 10; });
         }
     }},
    {"a scenery sprite nobody drew", "2_2", "sprites",
     [](RaceLayout& l) { l.decor.push_back({"no_such_sprite", {30, 0}, 1, false}); }},
    {"a time track stretched far", "1_2", "missions can be met",
     [](RaceLayout& l) { l.finish.x = 4000; }},
    {"a flips level asking more flips than its races had jumps for", "1_3", "missions can be met", NoChange,
     [](std::vector<SceneLevel>& levels, Measures&) {
         for (auto& l : levels)
             if (l.data.mission == Mission::Flips) l.data.target = 40;
     }},
    {"a kills level whose rivals never came into play", "1_4", "missions can be met", NoChange,
     [](std::vector<SceneLevel>&, Measures& m) {
         for (auto& r : m["1-10"].races) r.rivalsInPlay = 0;
     }},
    {"a ram level whose races met one rival", "1_1", "missions can be met", NoChange,
     [](std::vector<SceneLevel>&, Measures& m) {
         for (auto& r : m["1-7"].races) r.rivalsInPlay = 1;
     }},
    {"a flips level whose races had only short hops", "2_2", "missions can be met", NoChange,
     [](std::vector<SceneLevel>&, Measures& m) {
         for (auto& r : m["2-2"].races) r.airtimes.assign(8, 0.9f);
     }},
};

TEST(RaceSceneContent, TheRulesFindWhatADoctoredSceneLacks) {
    for (const auto& d : kDoctored) {
        SCOPED_TRACE(d.what);
        auto layout = LoadRaceLayout(d.scene);
        ASSERT_TRUE(layout.has_value());
        d.change(*layout);
        auto levels = LevelsOf(d.scene);
        Measures measured = ShippedMeasures();
        if (d.changeRaces) d.changeRaces(levels, measured);
        BuiltScene built(*layout, levels, measured);
        for (const auto& rule : kRules) {
            const bool broken = !rule.check(built).empty();
            EXPECT_EQ(broken, std::string(rule.name) == d.rule) << rule.name;
        }
    }
}

// The measured races are of the content as shipped: every level is in the
// table with its scene, the scene's layout as it is and the level's rivals,
// each raced in several seeds. When a layout or a level's rivals change,
// remake the table: MEASURES=tests/fixtures/race/measured_races.txt scripts/race-missions
TEST(RaceSceneContent, TheMeasuredRacesAreOfTheShippedLayoutsAndRivals) {
    static const GameData game = Config::Load<GameData>("LevelData");
    const Measures& measured = ShippedMeasures();
    for (int pack = 1; pack <= 5; ++pack)
        for (int level = 1; level <= 12; ++level) {
            const std::string name = std::to_string(pack) + "-" + std::to_string(level);
            SCOPED_TRACE(name);
            const LevelData* l = game.Find(pack, level);
            ASSERT_NE(l, nullptr);
            const auto m = measured.find(name);
            ASSERT_NE(m, measured.end()) << "not measured";
            const std::string scene = std::to_string(pack) + "_" + std::to_string(l->baseLevel);
            EXPECT_EQ(m->second.scene, scene);
            EXPECT_EQ(m->second.rivals, l->enemies);
            EXPECT_EQ(m->second.layout, Cksum(FileText(std::string(GRUMBOLD_DATA) + "/race/" + scene + ".xml")))
                << "the layout changed since it was measured";
            EXPECT_GE(m->second.races.size(), 5u);
        }
}

TEST(RaceSceneContent, TheMeasuresReaderTakesWhatTheToolWrites) {
    std::istringstream text(
        "# a comment\n"
        "level 1-3 scene 1_3 layout 935282863 rivals c:1,b:1\n"
        "seed 1 near 2 air 0.97 1.52\n"
        "seed 2 near 1 air\n"
        "level 2-1 scene 2_1 layout 7 rivals a:1\n"
        "seed 1 near 0 air 2.00\n");
    const Measures m = ReadMeasures(text);
    ASSERT_EQ(m.size(), 2u);
    const MeasuredLevel& a = m.at("1-3");
    EXPECT_EQ(a.scene, "1_3");
    EXPECT_EQ(a.layout, 935282863u);
    EXPECT_EQ(a.rivals, "c:1,b:1");
    ASSERT_EQ(a.races.size(), 2u);
    EXPECT_EQ(a.races[0].rivalsInPlay, 2);
    EXPECT_EQ(a.races[0].airtimes, (std::vector<float>{0.97f, 1.52f}));
    EXPECT_TRUE(a.races[1].airtimes.empty());
    EXPECT_EQ(m.at("2-1").races.at(0).airtimes, std::vector<float>{2.0f});
    // The checksum is the one `cksum` prints ("test\n" gives 935282863).
    EXPECT_EQ(Cksum("test\n"), 935282863u);
}

}  // namespace
