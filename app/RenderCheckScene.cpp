/*
 * Builds a fixed picture in world units, from sky and hills through ground, scenery, truck and
 * pickups to a panel fixed to the camera. Two functions give the hill line's height and slope, and
 * nearly everything standing on the ground takes its position from them, so changing the curve
 * moves the objects with it. The particle systems do not play by themselves; a small component
 * fires each one once at the start.
 */
#include "app/RenderCheckScene.h"

#include "engine/render/Camera.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/renderers/TextRenderer.h"
#include "engine/render/ViewAnchor.h"
#include "engine/scene/World.h"

#include <cmath>

namespace grumbold {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPiOver4 = engine::kPi / 4;

// Height of the hill line at x. The two waves add up to at most 0.85 either way around -1, so the
// result stays between -1.85 and -0.15.
float GroundY(float x) { return 0.6f * std::sin(x * 0.35f) + 0.25f * std::sin(x * 0.9f + 1.0f) - 1.0f; }
// Slope of the hill line in degrees, from the derivative of GroundY: 0.6 x 0.35 = 0.21 and 0.25 x
// 0.9 = 0.225. These factors must be changed together with those in GroundY, or objects will no
// longer lie flat on the ground.
float GroundAngle(float x) {
    float d = 0.21f * std::cos(x * 0.35f) + 0.225f * std::cos(x * 0.9f + 1.0f);
    return std::atan(d) * engine::kRadToDeg;
}

// Without a parent, at is a world position; with one, it is relative to the parent. Callers
// holding a world point must convert it first, as the truck's wheels do.
engine::SpriteRenderer* Sprite(engine::World& w, const char* name, const char* sprite, Vec2 at, const char* layer,
                               int order, engine::Object* parent = nullptr) {
    auto* o = w.CreateObject(name, parent);
    if (parent) o->SetLocalPosition(at);
    else o->SetPosition(at);
    auto* r = o->AddComponent<engine::SpriteRenderer>(sprite);
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
}

// Plays its burst once when the scene starts, so a screenshot a little later
// catches the particles in flight.
class BurstOnStart : public engine::Component {
public:
    explicit BurstOnStart(int count) : count_(count) {}
    void Start() override {
        // Does nothing if the object has no particle system.
        if (auto* p = GetComponent<engine::ParticleSystem>()) p->Emit(count_);
    }

private:
    int count_;
};

}  // namespace

void BuildRenderCheck(engine::World& w) {
    // Cameras: the main view, and a small view of the crates in a corner.
    auto* camObj = w.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetPosition({6, 1.4f});
    auto* cam = camObj->AddComponent<engine::Camera>();
    // Half the view's height: 4.2 around y = 1.4 shows y from -2.8 to 5.6, and on a 16:9 screen x
    // from about -1.5 to 13.5. The coin counter's offset below is computed from this value, so it
    // has to be set first.
    cam->orthographicSize = 4.2f;
    cam->backgroundColor = Color::Bytes(120, 180, 240);

    auto* miniObj = w.CreateObject("Mini Camera");
    miniObj->SetPosition({11.2f, 0.2f});
    auto* mini = miniObj->AddComponent<engine::Camera>();
    // Centred near the middle crate; on a 16:9 screen the view is about 2.8 units wide to each
    // side, enough for all three crates at x = 10.4 to 12.5.
    mini->orthographicSize = 1.6f;
    mini->depth = 1;
    mini->rect = {0.73f, 0.05f, 0.24f, 0.24f};
    mini->backgroundColor = Color::Bytes(40, 52, 70);

    // Sky and the layered hills; the hills' textures are scrolled and repeated.
    auto* sky = Sprite(w, "sky", "sky", {6, 2}, "Parallax", -10);
    sky->SetSize({40, 14});
    auto* far = Sprite(w, "hills far", "hills_far", {6, 2.9f}, "Parallax", -2);
    far->SetSize({32, 8});
    far->material().mainTextureScale = {2, 1};
    far->material().mainTextureOffset = {0.3f, 0};
    auto* nearHills = Sprite(w, "hills near", "hills_near", {6, 1.9f}, "Parallax", -1);
    nearHills->SetSize({32, 8});
    nearHills->material().mainTextureScale = {1.5f, 1};
    nearHills->material().mainTextureOffset = {0.1f, 0};
    nearHills->material().SetColor("_Color3", Color::Bytes(200, 220, 190));
    nearHills->material().SetColor("_Color4", Color::Bytes(200, 220, 190));
    const Vec2 clouds[3] = {{1.5f, 4.2f}, {7.5f, 4.7f}, {12.0f, 3.9f}};
    // Each cloud is a quarter larger than the one before (1, 1.25, 1.5) and is sorted above it.
    for (int i = 0; i < 3; ++i) {
        auto* c = Sprite(w, "cloud", "cloud", clouds[i], "Background", i);
        c->color = Color(1, 1, 1, 0.85f);
        c->gameObject().SetLocalScale({1.0f + 0.25f * i, 1.0f + 0.25f * i});
    }

    // The ground: a mesh from the hill line down, with grass along its top.
    auto* groundObj = w.CreateObject("ground");
    auto* ground = groundObj->AddComponent<engine::MeshRenderer>();
    ground->SetSortingLayerName("Ground");
    auto& mesh = ground->mesh();
    // 48 strips need 49 pairs of points, which is why the loop runs up to and including columns.
    // They span x = -4 to 18, past both edges of a 16:9 view.
    const int columns = 48;
    std::vector<Vec2> grass;
    for (int i = 0; i <= columns; ++i) {
        float x = -4 + 22.0f * i / columns;
        float y = GroundY(x);
        // Each column adds its top point and then its bottom point, so column i owns vertices 2i
        // and 2i + 1. The triangle indices depend on this order, and the colours must be pushed in
        // the same order.
        mesh.vertices.push_back({x, y});
        mesh.vertices.push_back({x, -8});
        mesh.colors.push_back(Color::Bytes(150, 100, 52));
        mesh.colors.push_back(Color::Bytes(70, 40, 20));
        grass.push_back({x, y + 0.04f});
        // Column 0 has no left neighbour. From column 1 on, two triangles fill the strip to the
        // previous column: for i = 1, a is 0 and the indices are 0, 2, 3 and 3, 1, 0, both
        // starting from opposite corners of the same diagonal.
        if (i > 0) {
            int a = (i - 1) * 2;
            mesh.triangles.insert(mesh.triangles.end(), {a, a + 2, a + 3, a + 3, a + 1, a});
        }
    }
    auto* grassLine = groundObj->AddComponent<engine::LineRenderer>();
    grassLine->SetPoints(grass);
    grassLine->startWidth = grassLine->endWidth = 0.28f;
    grassLine->startColor = Color::Bytes(96, 190, 60);
    grassLine->endColor = Color::Bytes(80, 170, 50);
    grassLine->SetSortingLayerName("Ground");
    grassLine->sortingOrder = 1;

    // Scenery.
    for (float x : {-0.4f, 9.4f}) Sprite(w, "tree", "tree", {x, GroundY(x) - 0.05f}, "Decor_Far", 0);
    Sprite(w, "rock", "rock", {-1.0f, GroundY(-1.0f) + 0.05f}, "Default", 0);
    auto* sign = Sprite(w, "sign", "sign", {1.1f, GroundY(1.1f) - 0.05f}, "Default", 0);
    // A child of the sign, so the text's height of 1.46 is measured from the sign's own position.
    auto* signText = w.CreateObject("sign text", &sign->gameObject());
    signText->SetLocalPosition({0, 1.46f});
    auto* label = signText->AddComponent<engine::TextRenderer>();
    label->text = "GRUMBOLD";
    label->fontSize = 0.42f;
    label->maxWidth = 2.0f;  // inside the board's frame
    label->color = Color::Bytes(255, 246, 220);
    label->outlineColor = Color::Bytes(70, 40, 16);
    label->sortingOrder = 1;

    // The truck: numbered sprites give its upgrade level, damage and wheel blur.
    const float rearX = 3.0f, frontX = 5.5f, r = 0.75f;
    // Each wheel's centre sits one radius above the ground at its x: about (3, 0.14) and (5.5,
    // 0.23).
    Vec2 rear{rearX, GroundY(rearX) + r}, front{frontX, GroundY(frontX) + r};
    // The angle of the line through both wheel centres, here about 2 degrees.
    float tilt = std::atan2(front.y - rear.y, front.x - rear.x) * engine::kRadToDeg;
    auto* truck = w.CreateObject("truck");
    // The body goes midway between the wheels, shifted by an offset that is turned with the tilt
    // so that it stays fixed relative to the truck.
    truck->SetPosition((rear + front) * 0.5f + engine::Rotate({0.05f, 0.75f}, tilt));
    truck->SetRotation(tilt);
    auto* body = truck->AddComponent<engine::SpriteRenderer>("truck_body3.1");
    body->SetSortingLayerName("Car");
    // x = 4.25 is midway between the wheels, and the shadow takes the ground's slope there instead
    // of the truck's tilt.
    auto* shadow = Sprite(w, "shadow", "shadow_blob", {4.25f, GroundY(4.25f) + 0.05f}, "Ground", 2);
    shadow->SetSize({3.6f, 0.5f});
    shadow->gameObject().SetRotation(GroundAngle(4.25f));
    // The wheels are children of the truck, so their world centres are converted to its local
    // space; the rear one lands at about (-1.3, -0.75). The truck's position and rotation must
    // already be set, or the wheels would be placed against the wrong frame.
    Sprite(w, "rear wheel", "truck_wheel2.2", truck->InverseTransformPoint(rear), "Car", 1, truck)->gameObject().SetLocalRotation(12);
    Sprite(w, "front wheel", "truck_wheel2.0", truck->InverseTransformPoint(front), "Car", 1, truck)->gameObject().SetLocalRotation(40);

    // Dust behind the rear wheel, sparks off the crates.
    auto* dustObj = w.CreateObject("dust");
    dustObj->SetPosition({rear.x - 0.6f, rear.y - 0.6f});
    auto* dust = dustObj->AddComponent<engine::ParticleSystem>();
    // Leaves the burst to BurstOnStart, which emits 36 particles once.
    dust->playOnAwake = false;
    dust->direction = 150;
    dust->shapeAngle = 25;
    dust->startSpeed = {1.5f, 3.5f};
    dust->startLifetime = {0.8f, 1.4f};
    dust->startSize = {0.35f, 0.8f};
    dust->sizeAtEnd = 2.2f;
    dust->gravityModifier = -0.05f;
    dust->drag = 1.2f;
    dust->startColor = Color::Bytes(214, 180, 130, 200);
    // Only the alpha changes over a particle's life, so the dust keeps its start colour while it
    // fades out.
    dust->colorOverLifetime = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
    dust->SetSortingLayerName("Particles");
    dustObj->AddComponent<BurstOnStart>(36);

    // Crates in each damage state, and pickups.
    for (int d = 0; d < 3; ++d) {
        // Crates stand at x = 10.4, 11.45 and 12.5 with sprites crate_0 to crate_2; position and
        // rotation use the same x so that each follows the slope beneath it.
        auto* c = Sprite(w, "crate", ("crate_" + std::to_string(d)).c_str(), {10.4f + d * 1.05f, GroundY(10.4f + d * 1.05f) + 0.48f}, "Default", 1);
        c->gameObject().SetRotation(GroundAngle(10.4f + d * 1.05f));
    }
    auto* sparkObj = w.CreateObject("sparks");
    sparkObj->SetPosition({11.4f, GroundY(11.4f) + 1.0f});
    auto* sparks = sparkObj->AddComponent<engine::ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->shape = engine::ParticleSystem::Shape::Circle;
    sparks->startSpeed = {2.0f, 4.5f};
    sparks->startLifetime = {0.7f, 1.0f};
    sparks->startSize = {0.18f, 0.32f};
    sparks->gravityModifier = 0.5f;
    sparks->angularVelocity = {-360, 360};
    sparks->sprite = "fx_spark";
    // Sparks stay at full strength for 70% of their life and fade to a transparent orange in the
    // rest.
    sparks->colorOverLifetime = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color(1, 0.6f, 0.2f, 0)}};
    sparks->SetSortingLayerName("Particles");
    sparkObj->AddComponent<BurstOnStart>(24);

    // The sine runs from 0 to pi over the five coins, adding 0, 0.35, 0.5, 0.35 and 0 to their
    // height, so they form an arch above the hill line.
    for (int i = 0; i < 5; ++i) {
        float x = 6.9f + i * 0.62f;
        Sprite(w, "coin", "coin", {x, GroundY(x) + 1.2f + 0.5f * std::sin(i * kPiOver4)}, "Default", 2);
    }
    Sprite(w, "nitro", "nitro", {2.6f, GroundY(2.6f) + 1.3f}, "Default", 2);
    Sprite(w, "health", "health", {13.0f, GroundY(13.0f) + 1.9f}, "Default", 2);
    auto* reward = w.CreateObject("reward text");
    reward->SetPosition({8.1f, GroundY(8.1f) + 2.5f});
    auto* rewardText = reward->AddComponent<engine::TextRenderer>();
    rewardText->text = "+25";
    rewardText->fontSize = 0.5f;
    rewardText->color = Color::Bytes(255, 224, 80);
    rewardText->outlineColor = Color::Bytes(90, 50, 0);
    rewardText->SetSortingLayerName("Forward");

    // A sliced panel that rides with the camera in its top-left corner: the coin count.
    auto* counter = w.CreateObject("coin counter", camObj);
    auto* corner = counter->AddComponent<engine::ViewAnchor>();
    // The offset is measured from the view's top-left corner: 7.47 - 4.9 = 2.57 to the right and
    // 3.45 - 4.2 = -0.75, that is, down. On other screen shapes the panel keeps this distance from
    // the corner.
    corner->side = {0, 1};
    // Where it was designed on a 16:9 screen: (-4.9, 3.45) from the view's centre.
    corner->offset = {cam->orthographicSize * 16 / 9 - 4.9f, 3.45f - cam->orthographicSize};
    auto* panel = Sprite(w, "coin panel", "panel", {0, 0}, "UI", 0, counter);
    panel->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    panel->SetSize({2.9f, 0.8f});
    auto* icon = Sprite(w, "coin icon", "coin", {-1.05f, 0}, "UI", 1, counter);
    icon->SetSize({0.56f, 0.56f});
    auto* countObj = w.CreateObject("coin count", counter);
    countObj->SetLocalPosition({0.2f, 0});
    auto* count = countObj->AddComponent<engine::TextRenderer>();
    count->text = "1250";
    count->fontSize = 0.46f;
    count->SetSortingLayerName("UI");
    count->sortingOrder = 2;
}

}  // namespace grumbold
