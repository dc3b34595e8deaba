/*
 * Builds the race HUD's widgets in code instead of loading them. Registration gives the world one
 * builder function per template name, and a builder runs when its template is needed. Adding the
 * widgets then lays out the progress strip and the aim marker on a panel, and makes the strip's
 * two sliders by asking for their templates by name. Registration must therefore come first, or
 * the strip's control gets null sliders.
 */
#include "race/hud/RaceWidgetTemplates.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "race/cameras/CarFollow.h"
#include "race/hud/CarsPositionsControll.h"
#include "race/hud/CarsPositionsEnemyHolder.h"
#include "race/hud/NumberCarPosition.h"
#include "race/hud/Target.h"
#include "race/hud/UIMini.h"
#include "race/hud/UIMiniCameraCanvas.h"

namespace grumbold {

namespace {

using engine::Vec2;

// Each name is both the template's key and the name of the object built from it; registering and
// placing share the constant so that the lookup matches.
constexpr const char* kPlayerSlider = "CarsPositionsSlider_Player";
constexpr const char* kRivalSlider = "CarsPositionsSlider_Rival";
// Against the track's 600 units, a width of 540 leaves 30 at each end, more than half of the
// larger thumb (46 / 2 = 23).
const Vec2 kSliderSize{540, 26};

engine::Object* BuildNumberCarPosition(engine::World& w) {
    // The picture's own object becomes the root, so the plate and the badge component sit on one
    // object and the label moves with them.
    auto* plate = build::Picture(w, "NumberCarPosition", nullptr, "place_badge", {0, 0}, {92, 60});
    engine::Object* root = &plate->gameObject();
    auto* marker = root->AddComponent<NumberCarPosition>();
    // Its pointer (bottom left) toward the car's roof.
    marker->offsetX = 20;
    marker->offsetY = 14;
    build::Label(w, "Text", root, "", {0, 6}, {82, 40}, 32, "", engine::Color::White());
    return root;
}

/// A slider of the strip: its thumb (alive and, for rivals, dead pictures)
/// slides along the track; the player's also fills the track behind it ("pbr").
engine::Object* BuildSlider(engine::World& w, const char* name, const char* alive, const char* dead, float thumb,
                            bool fill) {
    engine::Object* root = build::Rect(w, name, nullptr, {0, 0}, kSliderSize);
    auto* slider = root->AddComponent<engine::Slider>();
    // The slider only displays progress: its value is set from code, and the player's input must
    // not move it.
    slider->interactable = false;
    if (fill) {
        engine::Object* bar = build::Stretch(w, "pbr", root);
        auto* f = build::Picture(w, "Fill", bar, "progress_fill", {0, 0}, {0, 0});
        f->gameObject().GetComponent<engine::RectTransform>()->Stretch({0, 6}, {0, 6});
        // The slider sizes this rectangle by its value, which is why only a slider built with
        // `fill` has one.
        slider->fillRect = f->gameObject().GetComponent<engine::RectTransform>();
    }
    engine::Object* area = build::Stretch(w, "Handle Slide Area", root);
    // The handle's height is given as the excess over the slider's 26 units, since the handle is
    // stretched over the slide area's height: 46 - 26 = 20 makes the player's thumb 46 square
    // again, and 38 - 26 = 12 does the same for a rival's.
    engine::Object* handle = build::Rect(w, "Handle", area, {0, 0}, {thumb, thumb - kSliderSize.y});
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    auto* holder = root->AddComponent<CarsPositionsEnemyHolder>();
    auto* a = build::Picture(w, "Alive", handle, alive, {0, 0}, {thumb, thumb});
    a->gameObject().GetComponent<engine::RectTransform>()->Stretch();
    holder->ObjAlive = &a->gameObject();
    // The player's slider passes null here, so its holder's ObjDead stays empty. A rival's dead
    // picture lies over the alive one in the same handle and has to start hidden.
    if (dead) {
        auto* d = build::Picture(w, "Dead", handle, dead, {0, 0}, {thumb, thumb});
        d->gameObject().GetComponent<engine::RectTransform>()->Stretch();
        d->gameObject().SetActive(false);
        holder->ObjDead = &d->gameObject();
    }
    return root;
}

engine::Object* BuildUIMini(engine::World& w) {
    engine::Object* root = build::Canvas(w, UIMini::kTemplateName, 5);
    root->AddComponent<UIMini>();
    // Right of the screen, under the coin and rocket counters.
    auto* frame = build::Picture(w, "MiniFrame", root, "mini_frame", {-180, 30}, {320, 200}, {1, 0.5f});
    engine::Object* f = &frame->gameObject();
    auto* left = build::Picture(w, "ArrowLeft", f, "mini_arrow_left", {-132, -70}, {52, 52});
    auto* right = build::Picture(w, "ArrowRight", f, "mini_arrow_right", {132, -70}, {52, 52});

    engine::Object* cameraObject = w.CreateObject("MiniCamera", root);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->depth = 5;
    camera->orthographicSize = 4.5f;
    camera->backgroundColor = engine::Color::Bytes(126, 182, 228);
    auto* follow = cameraObject->AddComponent<Follow>();

    // The view sits beside the frame and the camera, not under either. Both are switched off
    // between showings, and a view beneath them would be disabled too, which ends its listening
    // for rocket hits.
    engine::Object* viewObject = w.CreateObject("MiniView", root);
    auto* view = viewObject->AddComponent<UIMiniCameraCanvas>();
    view->imgLeft = &left->gameObject();
    view->imgRight = &right->gameObject();
    view->frame = f;
    view->CameraFollow = follow;
    // The arrows are children of the frame, so they need both their own switch and the frame's to
    // be seen; the view turns on one arrow for each showing.
    left->gameObject().SetActive(false);
    right->gameObject().SetActive(false);
    f->SetActive(false);
    cameraObject->SetActive(false);
    return root;
}

// Returns null if the template yields no object or the object has no slider. The local position is
// zeroed after parenting, so the slider sits at its parent's origin.
engine::Slider* PlaceSlider(engine::World& w, const char* name, engine::Object* parent) {
    engine::Object* o = w.templates().Instantiate(name, {}, 0, parent);
    if (!o) return nullptr;
    o->SetLocalPosition({0, 0});
    return o->GetComponent<engine::Slider>();
}

}  // namespace

void RegisterRaceWidgetTemplates(engine::World& world) {
    auto& t = world.templates();
    t.Register("NumberCarPosition", BuildNumberCarPosition);
    // A builder receives only the world, so the lambda supplies what tells this slider from the
    // rival's: a thumb of 46, a fill and no dead picture.
    t.Register(kPlayerSlider, [](engine::World& w) {
        return BuildSlider(w, kPlayerSlider, "progress_thumb_player", nullptr, 46, true);
    });
    t.Register(kRivalSlider, [](engine::World& w) {
        return BuildSlider(w, kRivalSlider, "progress_thumb_rival", "progress_thumb_dead", 38, false);
    });
    t.Register(UIMini::kTemplateName, BuildUIMini);
}

void AddRaceWidgets(engine::World& w, engine::Object& panel) {
    // Top centre, under the health and turbo gauges.
    engine::Object* strip = build::Rect(w, "CarsPositions", &panel, {0, -150}, {600, 48}, {0.5f, 1});
    auto* control = strip->AddComponent<CarsPositionsControll>();
    build::Picture(w, "Track", strip, "progress_track", {0, 0}, {600, 36});
    // Drawn in this order: the ghost beneath the rivals, the player on top;
    // the rivals' thumbs ride a little low, so that a rival level with the
    // player still shows under the player's thumb.
    build::Stretch(w, "GhostLane", strip);
    engine::Object* rivals = build::Stretch(w, "Rivals", strip);
    // A rival's 38-unit thumb centred at -16 reaches down to -35, while the player's 46-unit thumb
    // at 0 ends at -23, so 12 units of the rival stay visible when they are level.
    rivals->SetLocalPosition({0, -16});
    control->_enemySlider = PlaceSlider(w, kRivalSlider, rivals);
    control->_progressSlider = PlaceSlider(w, kPlayerSlider, strip);

    // On the HUD's panel: it goes with the panel when a window (pause, result) takes the screen.
    auto* marker = build::Picture(w, "Target", &panel, "target_marker", {0, 0}, {104, 104});
    marker->gameObject().AddComponent<Target>();
    // Only the picture is disabled. The object stays active so that Target can start, subscribe to
    // the aim report and enable the picture at the first real target.
    marker->SetEnabled(false);
}

}  // namespace grumbold
