/*
 * Builds breakable level objects from a fixed table of kinds, and finds the ground height they can
 * be set down on. The location and the running number choose the kind, whose values then fill the
 * sprite, body, collider and ObjectActor. Ground height comes from the solid segments, either by a
 * plain scan or through GroundProfile, which prepares each line once so that many lookups cost
 * less.
 */
#include "race/world/objects/LevelObjects.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/scenes/RaceLayout.h"
#include "race/world/objects/ObjectActor.h"

#include <algorithm>
#include <string>

namespace grumbold {

namespace {

// One row of the object table: size sets the sprite, the collider, the shadow and the lift off the
// ground, while health, sounds and scrap go to the ObjectActor.
struct Kind {
    const char* name;
    const char* sprite;
    engine::Vec2 size;
    int health;
    float mass;
    enCollSound knock;
    enCrashSound crash;
    Pool::Scraps scrap;
};

// Light enough that a car pushes through, tough enough that a slow nudge does not break them.
const Kind kCrate{"Crate", "level_crate", {1.5f, 1.5f}, 4, 0.03f, enCollSound::col_wood, enCrashSound::crash_box,
                  Pool::Scraps::w2_box1};
const Kind kBarrel{"Barrel", "level_barrel", {1.25f, 1.6f}, 6, 0.05f, enCollSound::col_metal,
                   enCrashSound::crash_barrel, Pool::Scraps::w3_barrel_brown};
const Kind kStone{"Stone", "level_stone", {1.5f, 1.5f}, 7, 0.06f, enCollSound::col_stone, enCrashSound::crash_stone,
                  Pool::Scraps::w2_stone};
const Kind kIce{"Ice", "level_ice", {1.5f, 1.5f}, 4, 0.03f, enCollSound::col_stone, enCrashSound::crash_ice,
                Pool::Scraps::w3_icicle};
const Kind kCoffin{"Coffin", "level_coffin", {1.25f, 1.6f}, 6, 0.04f, enCollSound::col_wood,
                   enCrashSound::crash_coffin, Pool::Scraps::w4_coffin1};
const Kind kEgg{"Egg", "level_egg", {1.2f, 1.55f}, 3, 0.03f, enCollSound::none, enCrashSound::game_egg,
                Pool::Scraps::w4_egg};

/// Per location the common object and the one every third marker gets:
/// meadow crates and barrels, desert crates and sandstone, ice blocks and
/// barrels in the snow, coffins and stones in the graveyard, alien eggs
/// among the stones.
struct LocationKinds {
    const Kind* common;
    const Kind* third;
};
// Indexed by location - 1, so the order of the rows is the order of locations 1 to 5.
const LocationKinds kByLocation[] = {
    {&kCrate, &kBarrel}, {&kCrate, &kStone}, {&kIce, &kBarrel}, {&kCoffin, &kStone}, {&kEgg, &kStone},
};

}  // namespace

engine::Object* PlaceLevelObject(engine::World& world, engine::Object* parent, engine::Vec2 at, int number,
                                 int location) {
    const LocationKinds& kinds = kByLocation[location >= 1 && location <= 5 ? location - 1 : 0];
    // Numbers 2, 5, 8 and so on get the second kind.
    const Kind& kind = number % 3 == 2 ? *kinds.third : *kinds.common;
    engine::Object* o = world.CreateObject(std::string(kind.name) + "_" + std::to_string(number), parent);
    // The position is the object's centre, so it is lifted by half its height: a crate 1.5 high
    // placed at y = 10 has its centre at 10.75.
    o->SetPosition(at + engine::Vec2{0, kind.size.y * 0.5f});
    if (auto* physics = engine::Physics::Of(world)) o->SetLayer(physics->NameToLayer("LevelObject"));
    auto* sprite = o->AddComponent<engine::SpriteRenderer>(kind.sprite);
    sprite->SetSize(kind.size);
    sprite->SetSortingLayerName("Default");
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetMass(kind.mass);
    // Slightly smaller than the picture: a side of 1.5 gives a collider side of 1.44.
    o->AddComponent<engine::BoxCollider>()->SetSize(kind.size * 0.96f);
    auto* actor = o->AddComponent<ObjectActor>();
    // ObjectActor::Awake reads Health (0 means unbreakable) and ShadowSize (a shadow only above
    // 0), so both must be set before it runs.
    actor->Health = kind.health;
    actor->isCrushCheck = true;
    actor->CollisionSound = kind.knock;
    actor->CrashSound = kind.crash;
    actor->scrap = kind.scrap;
    actor->explosion = Pool::Explosion::expl1;
    actor->ShadowSize = kind.size.x * 0.8f;
    return o;
}

// Scans the pieces in layout order and interpolates on the first one that spans x, so where solid
// lines overlap the earlier segment wins. Between (0, 2) and (4, 4), x = 1 gives 2 + 2 * 1 / 4 =
// 2.5.
float GroundHeightAt(const RaceLayout& layout, float x, float fallback) {
    for (const auto& s : layout.segments) {
        if (!s.solid) continue;
        for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
            const engine::Vec2 a = s.points[i], b = s.points[i + 1];
            // Vertical pieces and pieces running left are passed over, which also keeps the
            // division below from dividing by zero.
            if (x < a.x || x > b.x || b.x <= a.x) continue;
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    }
    return fallback;
}

GroundProfile::GroundProfile(const RaceLayout& layout) {
    for (const auto& s : layout.segments) {
        if (!s.solid || s.points.size() < 2) continue;
        // Keeps a pointer to the segment's points, not a copy, and assumes rising until a pair of
        // points disproves it.
        Line line{&s.points, s.points[0].x, s.points[0].x, true};
        for (std::size_t i = 1; i < s.points.size(); ++i) {
            line.minX = std::min(line.minX, s.points[i].x);
            line.maxX = std::max(line.maxX, s.points[i].x);
            // Written as a negated >= so that a NaN coordinate also clears the flag and the line
            // is scanned in full.
            if (!(s.points[i].x >= s.points[i - 1].x)) line.rising = false;
        }
        lines_.push_back(line);
    }
}

float GroundProfile::HeightAt(float x, float fallback) const {
    // The first piece holding x, in the order GroundHeightAt tries them.
    for (const Line& line : lines_) {
        const auto& p = *line.points;
        std::size_t i = 0;
        // False only for NaN, which cannot be ordered for the span test or the search; it takes
        // the full scan, as in GroundHeightAt.
        if (x == x) {
            if (x < line.minX || x > line.maxX) continue;
            if (line.rising) {
                // Pieces ending left of x cannot hold it.
                auto first = std::lower_bound(p.begin() + 1, p.end(), x,
                                              [](engine::Vec2 q, float v) { return q.x < v; });
                // The search finds the first end point not left of x, and the piece begins one
                // point earlier. With points at x = 0, 4, 8, x = 5 finds index 2 and starts at
                // piece 1; x = 4 starts at piece 0, the same piece the plain scan picks.
                i = static_cast<std::size_t>(first - p.begin()) - 1;
            }
        }
        for (; i + 1 < p.size(); ++i) {
            const engine::Vec2 a = p[i], b = p[i + 1];
            if (line.rising && x < a.x) break;  // every later piece begins further right
            if (x < a.x || x > b.x || b.x <= a.x) continue;
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    }
    return fallback;
}

}  // namespace grumbold
