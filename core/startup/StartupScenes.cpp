/*
 * Builds the object trees of the four start-up scenes and registers each builder under its scene
 * name. A builder makes a camera and a canvas, fills the canvas through the `startup_ui` helpers,
 * then adds the scene's controller component and gives it handles to the objects it works with.
 * Siblings are created back to front, so the order of the calls decides what covers what. The
 * controllers do the work at run time; the code here only sets the starting state.
 */
#include "core/startup/StartupScenes.h"

#include "core/language/LocationWords.h"
#include "core/progress/ProgressManager.h"
#include "core/startup/GDPR_Controller.h"
#include "core/startup/MainPreloaderScript.h"
#include "core/startup/PostProcessLoader.h"
#include "core/startup/Preloader.h"
#include "core/startup/SplashManager.h"
#include "core/startup/StartupUi.h"
#include "core/time/WorldTimeAPI.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/FirebaseController.h"

namespace {

using engine::Color;
using engine::Vec2;
namespace ui = startup_ui;

engine::Camera* MakeCamera(engine::World& w, Color background) {
    auto* o = w.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    auto* cam = o->AddComponent<engine::Camera>();
    cam->backgroundColor = background;
    return cam;
}

// `name` is the object's name, `key` the label's localization key and `text` its initial wording.
// The label is a child stretched over the button, and its font is 42% of the button's height: 80
// gives 33.6.
engine::Button* MakeButton(engine::World& w, engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 size,
                           Vec2 offset, const std::string& sprite, const std::string& key, const std::string& text) {
    auto* o = ui::Rect(w, parent, name, anchor, size, offset);
    ui::Image(o, sprite);
    auto* b = o->AddComponent<engine::Button>();
    auto* label = ui::Stretch(w, o, "Text");
    ui::Text(label, text, size.y * 0.42f, Color::White(), key);
    return b;
}

/// A truck of the catalogue: its body over two wheels of the same level.
engine::Object* Truck(engine::World& w, engine::Object* parent, const std::string& name, int level, Vec2 offset) {
    // The root hangs from the parent's bottom centre, and `offset` places its middle. It is 300
    // high, so it spans -150 to 150 around that point; the wheels reach down to -82 - 66 = -148,
    // almost its lower edge.
    auto* root = ui::Rect(w, parent, name, {0.5f, 0.0f}, {420, 300}, offset);
    // The wheels are made before the body so that the body covers their tops.
    for (float x : {-128.0f, 128.0f}) {
        auto* wheel = ui::Rect(w, root, "wheel", {0.5f, 0.5f}, {132, 132}, {x, -82});
        ui::Image(wheel, "truck_wheel" + std::to_string(level) + ".0");
    }
    auto* body = ui::Rect(w, root, "body", {0.5f, 0.5f}, {420, 260}, {0, 20});
    ui::Image(body, "truck_body" + std::to_string(level) + ".0");
    return root;
}

/// The sky and hills behind the menus' start: the same world art the race uses.
/// The layers span the canvas's width, whatever the screen's shape, and
/// stand on its bottom edge.
void Backdrop(engine::World& w, engine::Object* canvas) {
    ui::Image(ui::Stretch(w, canvas, "sky"), "sky");
    // `Stretch` anchors a layer to all four sides. Pulling the upper anchor down to 0 leaves it
    // tied to the bottom edge only, so `sizeDelta.y` becomes its real height while a zero
    // `sizeDelta.x` still means full width. The pivot at the bottom makes it grow upwards.
    auto layer = [&](const char* name, const char* sprite, float height) {
        auto* o = ui::Stretch(w, canvas, name);
        auto* rt = o->GetComponent<engine::RectTransform>();
        rt->anchorMax.y = 0;
        rt->pivot = {0.5f, 0};
        rt->sizeDelta = {0, height};
        ui::Image(o, sprite);
    };
    // Far before near: the nearer hills, 260 high, cover the lower part of the farther ones and
    // leave their top 120 units in view.
    layer("hills far", "hills_far", 380);
    layer("hills near", "hills_near", 260);
}

void BuildPreSplash(engine::World& w) {
    MakeCamera(w, Color::Bytes(14, 18, 30));
    w.CreateObject("_world time")->AddComponent<WorldTimeAPI>();
    w.CreateObject(Ornis::src::AdsManager::kObjectName)->AddComponent<Ornis::src::AdsManager>(false);
    w.CreateObject(FirebaseController::kObjectName)->AddComponent<FirebaseController>();

    // Sorting order 50 puts this canvas above those left at the default 0.
    auto* canvas = ui::Canvas(w, "GDPR canvas", 50);
    auto* window = ui::Stretch(w, canvas, "GdprWindow");
    // Black at 60% over the whole screen dims what lies behind the panel.
    ui::Image(window, "white", Color{0, 0, 0, 0.6f});
    auto* panel = ui::Rect(w, window, "panel", {0.5f, 0.5f}, {760, 440});
    auto* panelImage = ui::Image(panel, "panel");
    // Sliced drawing keeps the corners of the art unstretched at the panel's size.
    panelImage->type = engine::ImageType::Sliced;
    ui::Text(ui::Rect(w, panel, "title", {0.5f, 1.0f}, {700, 80}, {0, -60}), "YOUR PRIVACY", 44,
             Color::Bytes(255, 214, 90), "GdprTitle");
    auto* body = ui::Text(ui::Rect(w, panel, "text", {0.5f, 0.5f}, {660, 160}, {0, 20}),
                          "May we show you ads picked for your interests?", 28, Color::White(), "GdprText");
    body->bold = false;
    // The controller sits on its own object, not inside the window, so hiding the window does not
    // switch it off.
    auto* consent = w.CreateObject("GDPR")->AddComponent<GDPR_Controller>();
    consent->_GdprWindow = window;
    // Both buttons are 220 wide and centred 130 either side of the middle, which leaves a gap of
    // 40 between them.
    consent->_yesGdprBtn = MakeButton(w, panel, "yes", {0.5f, 0.0f}, {220, 80}, {-130, 110}, "button", "Yes", "YES");
    consent->_noGdprBtn = MakeButton(w, panel, "no", {0.5f, 0.0f}, {220, 80}, {130, 110}, "button", "No", "NO");
    consent->_link = MakeButton(w, panel, "policy", {0.5f, 0.0f}, {300, 44}, {0, 40}, "tap_glow", "PrivacyPolicy",
                                "Privacy policy");
    consent->URL = "https://grumbold.example/privacy";
    // Hidden only after it is fully built; the panel and its buttons are children and go with it.
    window->SetActive(false);
    w.CreateObject("_post process loader")->AddComponent<PostProcessLoader>();
}

void BuildSplash(engine::World& w) {
    // White matches the fade's starting value of 1 in `SplashManager`, so the first frames show no
    // jump in colour.
    auto* cam = MakeCamera(w, Color::White());
    auto* canvas = ui::Canvas(w, "Splash canvas");
    auto* publisher = ui::Rect(w, canvas, "LogoVantorgames", {0.5f, 0.5f}, {220, 220});
    ui::Image(publisher, "logo_publisher");
    // Both logos share the centre of the screen, so they would overlap if shown together;
    // `SplashManager::Awake` switches the publisher's off.
    auto* maker = ui::Rect(w, canvas, "LogoPlonkar", {0.5f, 0.5f}, {520, 200});
    ui::Image(maker, "logo_grumbold");
    ui::Text(ui::Stretch(w, maker, "name"), "GRUMBOLD", 52, Color::Bytes(59, 29, 8));
    auto* splash = w.CreateObject("_splash")->AddComponent<SplashManager>();
    splash->LogoVantorgames = publisher;
    splash->LogoPlonkar = maker;
    splash->SplashCamera = cam;
}

void BuildMainPreloader(engine::World& w) {
    MakeCamera(w, Color::Bytes(92, 160, 230));
    auto* canvas = ui::Canvas(w, "MainPreloader canvas");
    Backdrop(w, canvas);
    auto* logo = ui::Rect(w, canvas, "logo", {0.5f, 1.0f}, {700, 220}, {0, -150});
    ui::Image(logo, "logo_grumbold");
    ui::Text(ui::Stretch(w, logo, "name"), "GRUMBOLD", 78, Color::Bytes(59, 29, 8));
    // Level 3 art, with the root's middle 290 above the bottom edge, so the wheels end at 290 -
    // 148 = 142, clear of the tap caption, whose top is at 80 + 38 = 118.
    Truck(w, canvas, "truck", 3, {0, 290});

    auto* tapRoot = ui::Rect(w, canvas, "tap", {0.5f, 0.0f}, {640, 76}, {0, 80});
    ui::Image(tapRoot, "tap_glow")->type = engine::ImageType::Sliced;
    ui::Text(ui::Stretch(w, tapRoot, "caption"), "TAP TO CONTINUE", 34, Color::White(), "TapToContinue");
    auto* pulse = tapRoot->AddComponent<engine::Animation>();
    // A slow breathing of the tap caption.
    pulse->AddClip(engine::PulseClip("pulse", 1.6f, 1.08f));
    // Must equal the name given to the clip above, since the default clip is chosen by name.
    pulse->defaultClip = "pulse";
    pulse->playAutomatically = true;

    // The overlay's parent carries the screen's animator; the fade switches it off.
    auto* shade = ui::Stretch(w, canvas, "shade");
    shade->AddComponent<engine::Animator>();
    // Starts fully transparent, so the screen is visible until something raises the alpha.
    auto* overlay = ui::Image(ui::Stretch(w, shade, "overlay"), "white", Color{0, 0, 0, 0});
    // The overlay covers the whole screen and must not take taps meant for the button.
    overlay->raycastTarget = false;

    auto* script = w.CreateObject("_main preloader")->AddComponent<MainPreloaderScript>();
    script->image = overlay;
    // Created last and stretched over the canvas, so a tap anywhere counts, not just one on the
    // caption. Its image is invisible and is there to give the button an area to hit.
    auto* tapArea = ui::Stretch(w, canvas, "tap area");
    ui::Image(tapArea, "", Color::Clear());
    auto* button = tapArea->AddComponent<engine::Button>();
    engine::Handle<MainPreloaderScript> handle(script);
    // The tutorial state is read at the moment of the tap, not when the scene is built. A value of
    // 1 leads to the locations and any other value to the comic. The listener holds a handle, so
    // it does nothing if the script is already gone.
    button->onClick.AddListener([handle] {
        if (auto* s = handle.Get()) {
            if (ProgressManager::instance().tutorial().tutorRace() == 1) s->LoadLocations();
            else s->LoadComix();
        }
    });
}

void BuildPreloader(engine::World& w) {
    MakeCamera(w, Color::Bytes(20, 24, 38));
    auto* canvas = ui::Canvas(w, "Preloader canvas");
    Backdrop(w, canvas);
    // Drawn over the backdrop but under everything created later, so the captions and the truck
    // keep their full brightness.
    ui::Image(ui::Stretch(w, canvas, "dim"), "white", Color{0.04f, 0.05f, 0.1f, 0.45f});
    auto* preloader = w.CreateObject("_preloader")->AddComponent<Preloader>();

    auto* captionRoot = ui::Rect(w, canvas, "caption", {0.5f, 1.0f}, {900, 120}, {0, -120});
    // The order must follow `kLocationKeys` and `LocationName`: slot 0 is location 1, and so on up
    // to slot 4 for location 5. Reordering one of them alone would show the wrong caption for a
    // location.
    engine::Handle<engine::Object>* slots[] = {&preloader->egyptText, &preloader->pompeiText,
                                                &preloader->antarcticaText, &preloader->transilvaniaText,
                                                &preloader->nemesisText};
    for (int i = 0; i < 5; ++i) {
        auto* o = ui::Stretch(w, captionRoot, kLocationKeys[i]);
        ui::Text(o, LocationName(i + 1), 84, Color::Bytes(255, 214, 90), kLocationKeys[i]);
        o->SetActive(false);
        *slots[i] = o;
    }
    // The animation sits on the captions' common parent, so one clip serves whichever of the five
    // is switched on.
    auto* anim = captionRoot->AddComponent<engine::Animation>();
    auto pop = std::make_shared<engine::AnimationClip>();
    pop->name = "pop";
    pop->length = 0.35f;
    // Scale grows from 0.6 to 1.08 at 0.25 s and settles at 1 at 0.35 s. The last key has to stay
    // equal to the clip's length.
    pop->Scale("", {{0.0f, 0.6f}, {0.25f, 1.08f}, {0.35f, 1}});
    anim->AddClip(pop);
    anim->defaultClip = "pop";
    preloader->PackLabelAnim = anim;

    // The member starts with two empty handles. Without the clear the trucks would be appended
    // behind them and every index would be off by two.
    preloader->carsSprites.clear();
    for (int i = 0; i < 5; ++i) {
        // Truck art level and location number run together: index 0 is location 1 with level 1
        // art. All trucks share one place, so they start switched off.
        auto* car = Truck(w, canvas, "car " + std::to_string(i + 1), i + 1, {0, 300});
        car->SetActive(false);
        preloader->carsSprites.emplace_back(car);
    }
    auto* level = ui::Rect(w, canvas, "level", {0.5f, 1.0f}, {600, 70}, {0, -210});
    preloader->levelLabel = ui::Text(level, "LEVEL *", 40, Color::White(), "PreloaderLevel");
    auto* loading = ui::Rect(w, canvas, "loading", {0.5f, 0.0f}, {400, 60}, {-40, 90});
    ui::Text(loading, "LOADING", 36, Color::White(), "Loading");
    // Drops the three empty handles the member starts with; otherwise the real dots would sit at
    // indices 3 to 5.
    preloader->dots.clear();
    for (int i = 0; i < 3; ++i) {
        // Centres at 150, 190 and 230; each dot is 28 wide, so 12 units separate neighbours.
        auto* dot = ui::Rect(w, canvas, "dot " + std::to_string(i), {0.5f, 0.0f}, {28, 28}, {150.0f + i * 40, 88});
        ui::Image(dot, "loader_dot");
        dot->SetActive(false);
        preloader->dots.emplace_back(dot);
    }
}

}  // namespace

// Scenes are loaded by these names, as `SplashManager::LoadMenu` does with "MainPreloader", so a
// rename has to be made on both sides.
void RegisterStartupScenes(engine::World& world) {
    world.scenes().Register("PreSplash", BuildPreSplash);
    world.scenes().Register("Splash", BuildSplash);
    world.scenes().Register("MainPreloader", BuildMainPreloader);
    world.scenes().Register("Preloader", BuildPreloader);
}
