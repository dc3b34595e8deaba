/*
 * Turns a race layout into the live objects of a scene. BuildRaceScene goes through terrain, start
 * and finish with the spawn markers, scenery and water, then adds the camera and the race manager
 * if asked for. Heights under the markers come from a GroundProfile made from the layout, not from
 * the hill segments just built. Each marker is an object of its own, and the Place functions are
 * handed its kind to put the matching content on it.
 */
#include "race/scenes/RaceSceneBuilder.h"

#include "engine/math/Random.h"

#include "engine/render/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "race/scenes/SkyBackdrop.h"
#include "race/scenes/SpawnPoint.h"
#include "race/terrain/HillSegment.h"
#include "race/tutorial/TutorialZone.h"
#include "race/world/objects/LevelObjects.h"
#include "race/world/hazards/SkyHazards.h"
#include "race/world/hazards/SpikeTrap.h"
#include "race/world/water/WaterPools.h"
#include "race/world/zombies/ZombieBody.h"
#include "race/world/zombies/ZoombieControllers.h"

#include <cstdio>
#include <vector>
#include <string>

namespace grumbold {

namespace {

/// How far a zombie walks out, over the ground, before it turns back.
constexpr float kZombieWalk = 8;

// The number is padded to three digits, so "Hill" and 7 give "Hill_007", while 1234 simply runs
// wider. A stem too long for the buffer is cut short.
std::string Numbered(const char* stem, std::size_t n) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s_%03zu", stem, n);
    return buffer;
}

void AddSprite(engine::World& world, engine::Object& parent, const std::string& sprite, engine::Vec2 at, float scale,
               const char* layer) {
    engine::Object* o = world.CreateObject(sprite, &parent);
    // The position is the scene's, not an offset from the parent: BuildMarkers gives a sprite the
    // same point as the object that holds it.
    o->SetPosition(at);
    o->SetLocalScale({scale, scale});
    o->AddComponent<engine::SpriteRenderer>(sprite)->SetSortingLayerName(layer);
}

void BuildTerrain(engine::World& world, const RaceLayout& layout) {
    HillStyle style;
    style.earthTexture = layout.look.earth;
    style.edgeTexture = layout.look.edge;
    style.deepColor = layout.look.deep;
    engine::Object* terrain = world.CreateObject("Terrain");
    for (std::size_t i = 0; i < layout.segments.size(); ++i) {
        const LayoutSegment& s = layout.segments[i];
        engine::Object* o = world.CreateObject(Numbered("Hill", i), terrain);
        o->AddComponent<HillSegment>()->Build(s.points, s.bottom, style, s.solid);
    }
}

/// The pickup a Coin or Pickup marker holds, as its child so that the
/// marker's difficulty group switches it with the others. Pickup markers take
/// health, nitro and rockets in turn along the track.
void PlacePickup(engine::World& world, engine::Object& marker, SpawnKind kind, std::size_t& pickups) {
    // The count belongs to the caller and goes up for Pickup markers alone, so coins in between do
    // not disturb the turn: 0 gives Nitro, 1 Health, 2 Rocket and 3 Nitro again.
    static constexpr const char* kTurn[] = {"Nitro", "Health", "Rocket"};
    const char* name = nullptr;
    if (kind == SpawnKind::Coin) name = "Coin";
    else if (kind == SpawnKind::Pickup) name = kTurn[pickups++ % 3];
    // Other kinds leave here with no name. A template the world lacks leaves the marker empty,
    // though a Pickup marker has used its turn by then.
    if (!name || !world.templates().Has(name)) return;
    world.templates().Instantiate(name, marker.position(), 0, &marker);
}

/// The hazard a Zombie or Spike marker holds, set on the ground under it.
void PlaceGroundHazard(engine::World& world, engine::Object& marker, SpawnKind kind, const GroundProfile& profile,
                       int number) {
    const engine::Vec2 at = marker.position();
    const engine::Vec2 ground{at.x, profile.HeightAt(at.x, at.y)};
    if (kind == SpawnKind::Zombie) {
        // The path holds eight points, one unit apart, to the right of the marker and at the
        // profile's height: a marker at x = 20 gives x = 21 to 28.
        std::vector<engine::Vec2> path;
        for (float dx = 1; dx <= kZombieWalk; dx += 1)
            path.push_back({at.x + dx, profile.HeightAt(at.x + dx, at.y)});
        // The walk state goes round 1, 2 and 3 by marker number: number 4 gives 2, number 5 gives
        // 3 and number 6 gives 1.
        PlaceZombie(world, &marker, ground, path, static_cast<ZoombieWalkState>(1 + number % 3), number);
    }
    else if (kind == SpawnKind::Spike)
        PlaceSpikeTrap(world, &marker, ground, number);
}

void BuildMarkers(engine::World& world, const RaceLayout& layout) {
    engine::Object* start = world.CreateObject("Start");
    start->SetTag("Start");
    start->SetPosition(layout.start);
    AddSprite(world, *start, "race_start", layout.start, 1, "Default");

    engine::Object* finish = world.CreateObject("Finish");
    finish->SetTag("Finish");
    finish->SetPosition(layout.finish);
    AddSprite(world, *finish, "race_finish", layout.finish, 1, "Default");

    const GroundProfile profile(layout);
    engine::Object* spawns = world.CreateObject("Spawn Points");
    // Both counts run on through the groups, so numbers do not start over with a new group. The
    // name takes n before it goes up and the placers take it after: the marker named with 000 is
    // number 1 to them.
    std::size_t n = 0;
    std::size_t pickups = 0;
    for (const LayoutGroup& group : layout.groups) {
        engine::Object* parent = spawns;
        // Markers of an untagged group sit directly under "Spawn Points"; a tagged group gets a
        // parent of its own, through which its markers can be switched together.
        if (!group.tag.empty()) {
            parent = world.CreateObject(group.tag, spawns);
            parent->SetTag(group.tag);
        }
        for (const LayoutSpawn& s : group.spawns) {
            engine::Object* o = world.CreateObject(Numbered(SpawnKindName(s.kind), n++), parent);
            o->SetPosition(s.at);
            o->AddComponent<SpawnPoint>()->kind = s.kind;
            if (s.kind == SpawnKind::Obstacle)
                PlaceLevelObject(world, o, {s.at.x, profile.HeightAt(s.at.x, s.at.y)}, static_cast<int>(n),
                                 layout.location);
            PlacePickup(world, *o, s.kind, pickups);
            PlaceTutorialZone(world, *o, s.kind);
            PlaceSkyHazard(world, *o, s.kind, profile);
            PlaceGroundHazard(world, *o, s.kind, profile, static_cast<int>(n));
        }
    }
}

void BuildDecor(engine::World& world, const RaceLayout& layout) {
    // The parent's name marks its sprites as level scenery that the race
    // switches on and off by distance.
    engine::Object* decor = world.CreateObject("Decor Objects");
    for (const LayoutDecor& d : layout.decor)
        AddSprite(world, *decor, d.sprite, d.at, d.scale, d.front ? "Decor_Near" : "Decor_Far");
}

void BuildCamera(engine::World& world, const RaceLayout& layout) {
    engine::Object* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetPosition(layout.start + engine::Vec2{6, 3});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->orthographicSize = layout.look.cameraSize;
    cam->backgroundColor = layout.look.skyBottom;
    // The sky has to hang under the camera: SkyBackdrop looks for its camera among its parents and
    // lays out nothing without one.
    auto* sky = world.CreateObject("Sky", camera)->AddComponent<SkyBackdrop>();
    sky->top = layout.look.skyTop;
    sky->bottom = layout.look.skyBottom;
    sky->hills = layout.look.hills;
}

}  // namespace

void BuildRaceScene(engine::World& world, const RaceLayout& layout, const RaceSceneParts& parts) {
    // A race plays out the same whichever screens came before it: the menus'
    // particles draw from the same random numbers.
    engine::Random::Shared().Restart();
    BuildTerrain(world, layout);
    BuildMarkers(world, layout);
    BuildDecor(world, layout);
    PlaceWaterPools(world, layout);
    if (parts.camera) BuildCamera(world, layout);
    // Added last, when the start, the finish and the markers are already in the world.
    if (parts.raceManager) world.CreateObject("RaceManager")->AddComponent<RaceManager>();
}

}  // namespace grumbold
