/*
 * Makes the outline of a test track as points from left to right and turns it into ground in a
 * world. TestTrackProfile computes the points from the track kind and length alone, and
 * BuildTestTrack feeds the same points to the chain collider, the earth mesh and the grass line,
 * so what the wheels touch and what is drawn agree. The name functions translate between the enum
 * and its lowercase text.
 */
#include "vehicles/sim/TestTracks.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cmath>
#include <string>

namespace grumbold {

namespace {

constexpr float kStart = -40;
constexpr float kRunIn = 20;  ///< flat ground before the track's features begin
constexpr float kTwoPi = 6.2831853f;

// Two sine waves, 140 and 55 units long, so the hills do not repeat with either period alone. The
// phase shift makes the height at x = 0 nonzero, which is why the caller subtracts a base height.
float Hills(float x) {
    return 5.0f * std::sin(kTwoPi * x / 140.0f) + 1.5f * std::sin(kTwoPi * x / 55.0f + 1.0f);
}

}  // namespace

// The match is exact and case-sensitive. An unknown name gives nullopt, not a default track, so
// the caller can tell a typing error from "flat".
std::optional<TestTrack> ParseTestTrack(std::string_view name) {
    if (name == "flat") return TestTrack::Flat;
    if (name == "hills") return TestTrack::Hills;
    if (name == "ramp") return TestTrack::Ramp;
    if (name == "rough") return TestTrack::Rough;
    return std::nullopt;
}

const char* TestTrackName(TestTrack track) {
    switch (track) {
        case TestTrack::Flat: return "flat";
        case TestTrack::Hills: return "hills";
        case TestTrack::Ramp: return "ramp";
        case TestTrack::Rough: return "rough";
    }
    return "flat";
}

// The points have to run left to right, so `length` should lie beyond kRunIn; a shorter one would
// put the end point of the flat or ramp track behind the run-in.
std::vector<engine::Vec2> TestTrackProfile(TestTrack track, float length) {
    std::vector<engine::Vec2> points;
    points.push_back({kStart, 0});
    points.push_back({kRunIn, 0});
    switch (track) {
        case TestTrack::Flat:
            points.push_back({length, 0});
            break;
        case TestTrack::Hills: {
            // Eased in from the run-in so the first slope is not a step.
            for (float x = kRunIn + 1; x <= length; x += 1.0f) {
                // The ease grows from 0 at x = 20 to 1 at x = 50; at x = 35 the hills have half
                // their height. Subtracting Hills(kRunIn) makes the curve meet the run-in at
                // height 0.
                float ease = std::min(1.0f, (x - kRunIn) / 30.0f);
                points.push_back({x, ease * (Hills(x) - Hills(kRunIn))});
            }
            break;
        }
        case TestTrack::Ramp: {
            // A kicker every 110 units: 12 units curving up to 4.2 high, a sheer drop, flat landing.
            for (float x0 = kRunIn + 30; x0 + 30 < length; x0 += 110) {
                points.push_back({x0, 0});
                for (int i = 1; i <= 6; ++i) {
                    float t = i / 6.0f;
                    // The square makes the slope grow from level to steepest at the lip: halfway,
                    // at t = 0.5, the point is 6 units along and 1.05 high.
                    points.push_back({x0 + 12 * t, 4.2f * t * t});
                }
                // The foot lies 0.05 beyond the lip, not under it, so x still increases along the
                // chain.
                points.push_back({x0 + 12.05f, 0});
            }
            points.push_back({length, 0});
            break;
        }
        case TestTrack::Rough: {
            // Bumps and rocks, rounded, on a gently rolling road; the same every run.
            struct Bump {
                float at, halfWidth, height;
            };
            // A generator of its own with a fixed seed keeps the road independent of the shared
            // one. Adding or reordering draws below changes the whole road.
            engine::Random random(7);
            std::vector<Bump> bumps;
            for (float x = kRunIn + 4; x < length; x += random.Range(2.0f, 3.5f))
                bumps.push_back({x, random.Range(1.0f, 1.6f), random.Range(0.08f, 0.22f)});
            for (float x = kRunIn + 12; x < length; x += random.Range(12.0f, 20.0f))
                bumps.push_back({x, 1.0f, random.Range(0.35f, 0.5f)});
            for (float x = kRunIn + 0.4f; x <= length; x += 0.4f) {
                float y = 0.5f * std::sin(kTwoPi * (x - kRunIn) / 60.0f);
                for (const auto& b : bumps) {
                    float d = std::fabs(x - b.at);
                    // A raised cosine: full height at the centre (d = 0), zero at halfWidth, and
                    // level at both places, so a bump joins the road without a corner. Overlapping
                    // bumps add up.
                    if (d < b.halfWidth) y += b.height * 0.5f * (1 + std::cos(kTwoPi * 0.5f * d / b.halfWidth));
                }
                points.push_back({x, y});
            }
            break;
        }
    }
    return points;
}

engine::Object* BuildTestTrack(engine::World& world, TestTrack track, float length) {
    std::vector<engine::Vec2> profile = TestTrackProfile(track, length);
    engine::Object* ground = world.CreateObject(std::string("Track_") + TestTrackName(track));
    if (auto* physics = engine::Physics::Of(world)) {
        int layer = physics->NameToLayer("Ground");
        // Without a layer of that name the ground keeps the layer it was created with.
        if (layer >= 0) ground->SetLayer(layer);
    }
    ground->SetTag("Ground");
    ground->AddComponent<engine::ChainCollider>()->SetPoints(profile);

    // Earth down to well below the lowest point, in pieces so that only what
    // the camera sees is drawn.
    constexpr std::size_t kPiece = 256;
    for (std::size_t first = 0; first + 1 < profile.size(); first += kPiece) {
        // Neighbouring pieces share a point, so no gap shows between them: 600 points give 0 to
        // 256, 256 to 512 and 512 to 599.
        std::size_t last = std::min(profile.size() - 1, first + kPiece);
        engine::Object* piece = world.CreateObject("Earth", ground);
        auto* earth = piece->AddComponent<engine::MeshRenderer>();
        earth->SetSortingLayerName("Ground");
        auto& mesh = earth->mesh();
        for (std::size_t i = first; i <= last; ++i) {
            // Two vertices per point, the surface at an even index and the earth's bottom at the
            // odd one after it. The triangles below rely on this order.
            mesh.vertices.push_back(profile[i]);
            mesh.vertices.push_back({profile[i].x, -30});
            mesh.colors.push_back(engine::Color::Bytes(150, 98, 58));
            mesh.colors.push_back(engine::Color::Bytes(84, 52, 34));
        }
        for (int i = 0; i + 1 <= static_cast<int>(last - first); ++i) {
            int a = 2 * i;
            // Two triangles fill the strip between point i and the next: for i = 0 they are 0, 1,
            // 2 and 1, 3, 2.
            mesh.triangles.insert(mesh.triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
        auto* grass = piece->AddComponent<engine::LineRenderer>();
        grass->useWorldSpace = false;  // the piece sits at the origin: the same points, no conversion each frame
        grass->SetSortingLayerName("Ground");
        grass->sortingOrder = 1;
        grass->startWidth = grass->endWidth = 0.35f;
        grass->startColor = grass->endColor = engine::Color::Bytes(96, 168, 62);
        // The end of an iterator range is exclusive, hence the + 1 that takes in the shared last
        // point.
        grass->SetPoints({profile.begin() + static_cast<long>(first), profile.begin() + static_cast<long>(last) + 1});
    }
    return ground;
}

}  // namespace grumbold
