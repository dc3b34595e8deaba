/*
 * Assembles the gallery's window canvas in one pass: the bars with their counters, the level
 * briefing, the failure panel and the windows built by other scene functions.
 * GalleryCanvasViewWindows is the shared state: it is created first on the windows' root, and the
 * builders fill its handles, colours and lists. Bars and windows hang under two separate stretched
 * parents, so their drawing order is settled before anything is put in them. The code here only
 * lays things out; apart from the briefing's animation clip it sets up no behaviour of its own.
 */
#include "menus/gallery/windows/LevelsViewCanvasWindowsScene.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/building/PortraitFit.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/framework/widgets/CarPreviewImage.h"
#include "menus/gallery/briefing/ChangeColorForBriffWindow.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/windows/GalleryWindowsScenes.h"
#include "menus/rewards/challenges/ChallengesController.h"
#include "menus/rewards/challenges/ChallengesPanelScene.h"
#include "menus/rewards/dailybonus/DailyBonusWindowScene.h"
#include "menus/settings/SettingsWindowScene.h"

#include <memory>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

// Returns its argument, so an object can be hidden in the same expression that builds it.
Object* Hidden(Object* o) {
    o->SetActive(false);
    return o;
}

// The window pops in from a little smaller and fades up; played backwards it closes.
std::shared_ptr<engine::AnimationClip> BriefingClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = GalleryCanvasViewWindows::kBriefingClip;
    clip->length = 0.25f;
    // Curve paths are relative to the object with the Animation: "fit/window" must match the names
    // of the rects made in Briefing, and the empty path is the briefing itself, whose CanvasGroup
    // takes the alpha. Scaling "window" leaves the scale of its parent "fit", which carries
    // PortraitFit, alone.
    clip->Curve("fit/window", engine::AnimProperty::ScaleX, {{0, 0.85f}, {0.25f, 1}});
    clip->Curve("fit/window", engine::AnimProperty::ScaleY, {{0, 0.85f}, {0.25f, 1}});
    clip->Curve("", engine::AnimProperty::Alpha, {{0, 0}, {0.25f, 1}});
    return clip;
}

// A briefing button: its look on the child "Art/backdrop", which the
// briefing tints, and its caption over it.
// `iconRoom` keeps that much of the button's left for an icon.
engine::Button* ArtButton(World& w, const std::string& name, Object* parent, const std::string& sprite, Vec2 pos,
                          Vec2 size, const std::string& caption, const std::string& key, float iconRoom = 0) {
    auto* button = build::Button(w, name, parent, "white", pos, size);
    // The button's own image is fully transparent; what the player sees is the backdrop below, so
    // a tint has to go to that child and not to the button.
    button->GetComponent<engine::Image>()->color = Color(1, 1, 1, 0);
    auto* art = build::Stretch(w, "Art", &button->gameObject());
    build::Picture(w, "backdrop", art, sprite, {0, 0}, size);
    // The caption shifts right by half the icon's room and narrows by all of it. With a width of
    // 340 and iconRoom 90 it is 220 wide around x = 45, so it starts at -65, clear of the video
    // icon that ends at -83.
    build::Label(w, "Text", &button->gameObject(), caption, {iconRoom / 2, 2}, {size.x - 30 - iconRoom, size.y - 16},
                 34, key);
    return button;
}

// The mark on an "upgrade available" badge, as on the gallery's car button.
Object* UpgradeBadge(World& w, const char* name, Object* parent, Vec2 at) {
    // Starts hidden, like the other optional parts; the caller keeps the returned object to show
    // it later.
    auto* badge = build::Picture(w, name, parent, "badge", at, {44, 40});
    build::Label(w, "mark", &badge->gameObject(), "!", {0, 1}, {36, 36}, 30, "", Color::White());
    return Hidden(&badge->gameObject());
}

// A goal row: its group (dimmed once won), icon and text.
engine::Text* GoalRow(World& w, Object* parent, const char* name, const char* icon, float y,
                      engine::Handle<engine::CanvasGroup>& group) {
    // Hands back two things: the row's CanvasGroup through `group`, for dimming the whole row at
    // once, and the empty label as the result, for the goal's text.
    auto* row = build::Rect(w, name, parent, {230, y}, {420, 74});
    group = row->AddComponent<engine::CanvasGroup>();
    build::Picture(w, "back", row, "row", {0, 0}, {420, 74});
    build::Picture(w, "icon", row, icon, {-176, 0}, {52, 52});
    return build::Label(w, "text", row, "", {30, 0}, {330, 60}, 28, "", build::kPale, true,
                        engine::TextAnchor::MiddleLeft);
}

void Counters(World& w, Object* canvas, GalleryCanvasViewWindows& windows) {
    // The pills hang from the top right corner, so a more negative x is further left. They are 160
    // wide and their centres 164 apart, which leaves a gap of 4; a wider plate needs new x values.
    auto pill = [&](const char* name, const char* icon, float x) {
        auto* plate = build::Picture(w, name, canvas, "counter_pill", {x, -48}, {160, 52}, {1, 1});
        build::Picture(w, "icon", &plate->gameObject(), icon, {-52, 0}, {40, 40});
        return build::Label(w, "value", &plate->gameObject(), "0/60", {16, 1}, {100, 42}, 28, "", build::kGold);
    };
    // Left of the settings gear at the top right corner.
    windows.cupsCounter = pill("cups", "icon_cup", -350);
    windows.starsCounter = pill("stars", "star", -186);
}

void Briefing(World& w, Object* root, GalleryCanvasViewWindows& windows) {
    // The whole briefing starts inactive and is shown through its root. The CanvasGroup has to sit
    // on this same object, as the clip fades the empty path.
    auto* briefing = Hidden(build::Stretch(w, "ToDoList", root));
    briefing->AddComponent<engine::CanvasGroup>();
    auto* animation = briefing->AddComponent<engine::Animation>();
    animation->AddClip(BriefingClip());
    // Clip name and default clip come from the same constant, so the two cannot drift apart.
    animation->defaultClip = GalleryCanvasViewWindows::kBriefingClip;
    // Lets the window open and close even while game time is slowed or stopped.
    animation->ignoreTimeScale = true;
    windows.ToDoAnimator = animation;
    build::Dimmer(w, briefing);

    // Two nested rects: the outer one is for PortraitFit, the inner one for the pop-in scale, so
    // the two do not write to the same transform.
    auto* fit = build::Rect(w, "fit", briefing, {0, 0}, {960, 640});
    fit->AddComponent<PortraitFit>();
    auto* window = build::Rect(w, "window", fit, {0, -20}, {960, 600});
    auto* tint = window->AddComponent<ChangeColorForBriffWindow>();
    tint->ForLevel = Color::Bytes(70, 130, 220);
    tint->ForArena = Color::Bytes(150, 90, 210);
    tint->ForBoses = Color::Bytes(215, 70, 60);
    // Two layers of the panel, so the map does not show through.
    build::Picture(w, "backing", window, "panel", {0, 0}, {960, 600});
    build::Picture(w, "panel", window, "panel", {0, 0}, {960, 600});
    auto* band = build::Picture(w, "band", window, "button_grey", {0, 264}, {600, 86});
    // The trigger component goes on the parts that take the window's level colour: this band and
    // the frame around the location.
    band->gameObject().AddComponent<ChangeColorForBriffWindowTrigger>();
    windows.LevelNumberText = build::Label(w, "LevelNumber", &band->gameObject(), "", {0, 2}, {520, 62}, 42, "",
                                           engine::Color::White());
    windows.btnToDoClose = build::Button(w, "close", window, "button_red", {436, 256}, {70, 70}, "X", "", 36);

    // The location with the car on show in front of it.
    auto* stage = build::Rect(w, "stage", window, {-225, 30}, {420, 330});
    const char* arts[] = {"location_art_1", "location_art_2", "location_art_3", "location_art_4", "location_art_5"};
    // The five pictures lie on the same spot, all hidden, and are pushed in order: index 0 is
    // location_art_1, index 4 is location_art_5. Showing one means hiding the one before.
    for (const char* art : arts)
        windows.locationimages.push_back(Hidden(&build::Picture(w, art, stage, art, {0, 0}, {420, 330})->gameObject()));
    // Made after the pictures so that it is drawn over them; it is 8 units larger each way and so
    // shows a rim of 4 on each side.
    auto* frame = build::Picture(w, "frame", stage, "location_frame", {0, 0}, {428, 338});
    frame->gameObject().AddComponent<ChangeColorForBriffWindowTrigger>();
    auto* spawn = build::Rect(w, "todoSpawnPoint", stage, {0, -72}, {400, 150});
    spawn->AddComponent<CarPreviewImage>();
    windows.todoSpawnPoint = spawn;
    windows.toDoCarScales = {44, 44, 42, 42, 40};
    // An invisible button over the car, made after the spawn point so that it lies on top and gets
    // the taps.
    auto* overCar = build::Button(w, "btnToDoOverCar", stage, "white", {0, -60}, {400, 200});
    overCar->GetComponent<engine::Image>()->color = Color(1, 1, 1, 0);
    windows.btnToDoOverCar = overCar;

    // The goals: win the race for the cup, the mission for the star.
    auto* goals = build::Rect(w, "goals", window, {0, 0}, {960, 600});
    windows.ToDoCaptionText =
        build::Label(w, "caption", goals, "GOALS", {230, 170}, {420, 60}, 40, "Goals", build::kGold);
    windows.CupText = GoalRow(w, goals, "Cup", "icon_cup", 90, windows.Cup);
    windows.StarText = GoalRow(w, goals, "Star", "star", 0, windows.Star);
    // Fills one set of mission icons. All of a set share one place and start hidden, so only the
    // icon that fits the mission should be switched on.
    auto missionPictures = [&](grumbold::CanvasWindows::RaceMissionImages& set, const char* name) {
        auto* at = build::Rect(w, name, goals, {230, -96}, {84, 84});
        auto picture = [&](const char* n, const char* sprite) {
            return engine::Handle<Object>(Hidden(&build::Picture(w, n, at, sprite, {0, 0}, {84, 84})->gameObject()));
        };
        set.Coins = picture("Coins", "coin_pile");
        set.Flips = picture("Flips", "icon_flip");
        set.Kills = picture("Kills", "icon_rocket");
        set.Place = picture("Place", "icon_cup");
        set.Time = picture("Time", "icon_clock");
        set.Ram = picture("Ram", "icon_ram");
        set.Obstacles = picture("Obstacles", "icon_obstacles");
        // Boss is a list of five entries, here all with the same sprite, while the other missions
        // have one picture each.
        for (int i = 0; i < 5; ++i) set.Boss.push_back(picture("Boss", "icon_boss"));
    };
    missionPictures(windows.missionImages1_4, "missionImages1_4");
    // The second set lies exactly over the first, so the two must not be shown together.
    missionPictures(windows.missionImages5_5, "missionImages5_5");

    // The way on: the race (for fuel, or for a video in the tournament), or the cars.
    windows.btnToDoCarShop =
        ArtButton(w, "btnToDoCarShop", window, "button_blue", {-225, -225}, {300, 96}, "CARS", "CARS");
    // Shares its place with the CARS button and starts hidden; only one of the two may be active
    // at a time.
    windows.btnToDoGarage =
        ArtButton(w, "btnToDoGarage", window, "button_blue", {-225, -225}, {300, 96}, "GARAGE", "GARAGE");
    windows.btnToDoGarage.Get()->gameObject().SetActive(false);
    windows.btnToDoRace = ArtButton(w, "btnToDoRace", window, "button", {230, -225}, {340, 104}, "START", "Go");
    // The same pairing for the start button: this one lies over btnToDoRace, with 90 units kept
    // free on the left for the video icon.
    windows.btnToDoRaceADS =
        ArtButton(w, "btnToDoRaceADS", window, "button", {230, -225}, {340, 104}, "START", "Go", 90);
    build::Picture(w, "video", &windows.btnToDoRaceADS.Get()->gameObject(), "icon_video", {-112, 0}, {58, 58});
    windows.btnToDoRaceADS.Get()->gameObject().SetActive(false);
    // The first badge sits at the upper right corner of the CARS or GARAGE button, the second in
    // the corner of the stage. The first is made after those buttons, so it is drawn over them.
    windows.ToDoUpgradeAvailable = UpgradeBadge(w, "ToDoUpgradeAvailable", window, {-100, -190});
    windows.ToDoUpgradeAvailable2 = UpgradeBadge(w, "ToDoUpgradeAvailable2", stage, {180, 140});
    // Two colours for each of the two ways on, without and with an upgrade to buy; they are only
    // stored here.
    windows.btnCarShopColorNoUpgrades = Color::White();
    windows.btnCarShopColorUpgradesAvailable = Color::Bytes(255, 230, 120);
    windows.btnRaceColorNoUpgrades = Color::White();
    windows.btnRaceColorUpgradesAvailable = Color::Bytes(200, 255, 200);
}

// A full-screen panel whose dimmer is made before the box, so that the box stays bright. The close
// button is only handed over; its click is not wired here.
void ConnectionFailed(World& w, Object* root, GalleryCanvasViewWindows& windows) {
    auto* panel = Hidden(build::Stretch(w, "fb_ConnectionFailed", root));
    build::Dimmer(w, panel);
    auto* box = build::Picture(w, "box", panel, "panel", {0, 0}, {620, 340});
    auto* b = &box->gameObject();
    build::Label(w, "title", b, "NO VIDEO", {0, 110}, {520, 60}, 40, "NO VIDEO", build::kGold);
    build::Label(w, "text", b, "No video to watch right now. Please try again later.", {0, 20}, {540, 100}, 28,
                 "No video to watch right now. Please try again later.");
    windows.fb_ConnectionFailed = panel;
    windows.fb_ConnectionFailedClose = build::Button(w, "ok", b, "button", {0, -110}, {220, 80}, "OK", "OK");
}

// The ground the cars on show stand on.
void PreviewStage(World& w) {
    // A bare object outside the canvas with a collider and no picture. It stands at kPreviewStage,
    // the constant GalleryCanvasViewWindows owns, so moving the stage there moves the ground too.
    auto* ground = w.CreateObject("BriefingCarStage");
    ground->SetPosition(GalleryCanvasViewWindows::kPreviewStage);
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1});
}

}  // namespace

void BuildLevelsViewCanvasWindows(World& w) {
    auto* canvas = build::Canvas(w, "LevelsViewCanvasWindows", 70);
    // The bars first, so that every window comes over them.
    auto* bars = build::Stretch(w, "Bars", canvas);
    auto* root = build::Stretch(w, "GalleryCanvasViewWindows", canvas);
    // Must exist before any builder below runs, since each handle they store goes into this
    // component.
    auto* windows = root->AddComponent<GalleryCanvasViewWindows>();
    windows->Localizator = root->AddComponent<interfacesLocalizator>();
    Counters(w, bars, *windows);
    // The counters are reachable under two names; both handles point to the same label, so a text
    // set through either shows once.
    windows->cupsCountText = windows->cupsCounter;
    windows->starsCountText = windows->starsCounter;
    // Comes before the top bar, whose layout places these two buttons and so needs their handles
    // filled.
    BuildGalleryTournamentButtons(w, bars, *windows);
    BuildGalleryTopBar(w, bars, *windows);
    BuildGalleryGiftBar(w, bars, *windows);
    Briefing(w, root, *windows);
    ConnectionFailed(w, root, *windows);
    BuildGalleryBitCoinPanel(w, root, *windows);
    BuildGalleryTournamentWindows(w, root, *windows);
    engine::Button* challengesExit = nullptr;
    // The builder fills challengesExit by reference, so the pointer is good only after this call;
    // the line below must stay second.
    windows->challengesPanel = &BuildChallengesPanel(w, root, challengesExit)->gameObject();
    windows->challengesClose = challengesExit;
    BuildGallerySocialWindows(w, root, *windows);
    BuildDailyBonusWindow(w, root);
    // Needs both parents, the windows' root and the bars, unlike the builders above, which take
    // one.
    BuildSettingsWindow(w, root, bars);
    PreviewStage(w);
}
