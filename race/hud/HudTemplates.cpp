#include "race/hud/HudTemplates.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "race/hud/InterfaceModel.h"
#include "race/hud/InterfaceView.h"
#include "race/hud/LabelPool.h"
#include "race/hud/PlaceBadgeStack.h"
#include "race/hud/RoofHint.h"
#include "race/hud/RaceWidgetTemplates.h"
#include "race/tutorial/TutorialOverlay.h"
#include "race/windows/CanvasWindows.h"
#include "vehicles/controls/ControllsMessenger.h"
#include "vehicles/controls/TouchControls.h"

namespace grumbold {

namespace {

using engine::Color;
using engine::Vec2;

const Color kPlate = Color::Bytes(20, 28, 44, 170);
const Color kHealth = Color::Bytes(226, 64, 52);
const Color kTurbo = Color::Bytes(70, 190, 255);

const Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};

engine::Text* Outlined(engine::Text* t) { return t; }

/// A label placed against an anchor of its parent.
engine::Text* AnchoredLabel(engine::World& w, const char* name, engine::Object* parent, const std::string& text,
                            Vec2 pos, Vec2 size, float fontSize, Vec2 anchor, Color color = build::kPale,
                            const std::string& key = "") {
    engine::Object* slot = build::Rect(w, name, parent, pos, size, anchor);
    return build::Label(w, "Text", slot, text, {0, 0}, size, fontSize, key, color);
}

/// A bar of a colour on a dark plate; returns the fill.
engine::Object* Bar(engine::World& w, const char* name, engine::Object* parent, Vec2 pos, Vec2 size, Color color,
                    Vec2 anchor) {
    auto* plate = build::Picture(w, name, parent, "", pos, size, anchor);
    plate->color = kPlate;
    auto* fill = build::Picture(w, "Fill", &plate->gameObject(), "", {0, 0}, size - Vec2{6, 6});
    fill->color = color;
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    return &fill->gameObject();
}

engine::Object* Icon(engine::World& w, const char* name, engine::Object* parent, const char* sprite, Vec2 pos,
                     Vec2 size) {
    return &build::Picture(w, name, parent, sprite, pos, size)->gameObject();
}

engine::Object* BuildHud(engine::World& w) {
    engine::Object* root = build::Canvas(w, "CanvasHUD", 10);
    auto* view = root->AddComponent<InterfaceView>();
    auto* model = root->AddComponent<InterfaceModel>();
    model->view = view;
    auto* gauges = root->AddComponent<LablesControll>();

    engine::Object* panel = build::Stretch(w, "InterfacePanel", root);
    view->InterfacePanel = panel;

    // Place, top left, with the mission under it.
    auto* placePlate = build::Picture(w, "PlacePlate", panel, "", {120, -60}, {200, 84}, kTopLeft);
    placePlate->color = kPlate;
    view->positionLable =
        Outlined(build::Label(w, "Place", &placePlate->gameObject(), "1/1", {0, 0}, {190, 80}, 56));
    auto* missionPlate = build::Picture(w, "MissionPlate", panel, "", {120, -140}, {200, 56}, kTopLeft);
    missionPlate->color = kPlate;
    engine::Object* mp = &missionPlate->gameObject();
    auto& icons = view->MissionProgressIcon;
    icons.Coins = Icon(w, "Coins", mp, "coin", {-68, 0}, {40, 40});
    icons.Flips = Icon(w, "Flips", mp, "nitro", {-68, 0}, {40, 40});
    icons.Kills = Icon(w, "Kills", mp, "icon_rocket", {-68, 0}, {40, 40});
    icons.Place = Icon(w, "Place", mp, "star_empty", {-68, 0}, {40, 40});
    icons.Time = Icon(w, "Time", mp, "icon_clock", {-68, 0}, {40, 40});
    icons.Ram = Icon(w, "Ram", mp, "icon_ram", {-68, 0}, {40, 40});
    icons.Obstacles = Icon(w, "Obstacles", mp, "icon_obstacles", {-68, 0}, {40, 40});
    // The cups challenge's icon, shown by a challenge race alone: the
    // mission's icon is chosen among the others and would lie under it.
    icons.WinRaces = Icon(w, "WinRaces", mp, "star_empty", {-68, 0}, {40, 40});
    icons.WinRaces->SetActive(false);
    view->MissionProgressLabel = Outlined(build::Label(w, "MissionLabel", mp, "", {24, 0}, {140, 50}, 34));
    view->timeLabel = AnchoredLabel(w, "TimeLabel", panel, "", {120, -200}, {200, 50}, 34, kTopLeft);

    // Health and turbo, top centre (the canvas keeps 1280 units across on a
    // portrait screen too, so the top row fits there as well).
    engine::Object* bars = build::Rect(w, "Gauges", panel, {0, -60}, {420, 100}, kTop);
    build::Picture(w, "HealthIcon", bars, "health", {-190, 20}, {44, 44});
    gauges->HealthSlider = Bar(w, "Health", bars, {20, 20}, {340, 30}, kHealth, kCentre);
    build::Picture(w, "TurboIcon", bars, "nitro", {-190, -22}, {40, 40});
    gauges->TurboSlider.emplace_back(Bar(w, "Turbo", bars, {20, -22}, {340, 22}, kTurbo, kCentre));

    // Coins and rockets, top right.
    auto* coinPlate = build::Picture(w, "CoinPlate", panel, "", {-110, -50}, {180, 64}, kTopRight);
    coinPlate->color = kPlate;
    Icon(w, "CoinIcon", &coinPlate->gameObject(), "coin", {-58, 0}, {46, 46});
    view->Coin = Outlined(build::Label(w, "Coin", &coinPlate->gameObject(), "0", {22, 0}, {120, 60}, 42,
                                       "", build::kGold));
    auto* rocketPlate = build::Picture(w, "RocketPlate", panel, "", {-110, -124}, {180, 56}, kTopRight);
    rocketPlate->color = kPlate;
    Icon(w, "RocketIcon", &rocketPlate->gameObject(), "icon_rocket", {-58, 0}, {40, 40});
    gauges->RocketsLable.emplace_back(
        &Outlined(build::Label(w, "Rockets", &rocketPlate->gameObject(), "0", {22, 0}, {120, 54}, 36))->gameObject());
    gauges->ImgAds.emplace_back(Icon(w, "RocketVideo", &rocketPlate->gameObject(), "icon_video", {60, 0}, {36, 36}));

    // The driving controls' layouts; the touch buttons come with the controls.
    // The keys as the car takes them: the throttle is the car's own (up adds
    // nothing), down brakes; the tilt scheme turns by the tilt, not the arrows.
    const char* keysHint = "\xE2\x86\x90 \xE2\x86\x92 rotate   \xE2\x86\x93 brake   Shift turbo   Space fire   Esc pause";
    const char* tiltHint = "Tilt to rotate   \xE2\x86\x93 brake   Shift turbo   Space fire   Esc pause";
    for (auto* slot : {&view->LeftHandControlls, &view->RightHandControlls, &view->ExtraControlls,
                       &view->TiltControlls}) {
        engine::Object* layout = build::Stretch(w, "Controlls", panel);
        const bool tilt = slot == &view->TiltControlls;
        AnchoredLabel(w, "KeysHint", layout, tilt ? tiltHint : keysHint, {0, 34}, {900, 40}, 24, kBottom,
                      Color::Bytes(232, 238, 248, 170), tilt ? "KeysHintTilt" : "KeysHint");
        *slot = layout;
    }
    BuildTouchControls(w, *root->AddComponent<ControllsMessenger>(),
                       {view->RightHandControlls.Get(), view->LeftHandControlls.Get(), view->ExtraControlls.Get(),
                        view->TiltControlls.Get()});

    // The way off the roof, under the race's progress bar and clear of the
    // touch buttons; shown only when needed.
    {
        auto* roof = panel->AddComponent<RoofHint>();
        auto* words = AnchoredLabel(w, "RoofHint", panel, "hold \xE2\x86\x90 or \xE2\x86\x92 to turn over", {0, -215},
                                    {1000, 64}, 44, kTop, build::kGold, "RoofHint");
        roof->hint = words->gameObject().parent();
        words->gameObject().parent()->SetActive(false);
    }

    // Countdown, under the race's progress strip (whose foot is 174 units
    // down from the top on every screen shape) and clear of it.
    engine::Object* count = build::Rect(w, "StartCountPanel", root, {0, -290}, {600, 200}, kTop);
    view->StartCountPanel = count;
    for (const char* digit : {"3", "2", "1"}) {
        auto* t = Outlined(build::Label(w, digit, count, digit, {0, 0}, {400, 200}, 190, "", build::kGold));
        t->gameObject().SetActive(false);
        view->CountSprite.emplace_back(&t->gameObject());
    }
    view->GoSprite = Outlined(build::Label(w, "Go", count, "GO!", {0, 0}, {600, 200}, 170, "Go123", kTurbo));
    view->GoSprite->gameObject().SetActive(false);
    count->SetActive(false);

    view->massagesParent = build::Rect(w, "Messages", root, {0, 150}, {400, 100}, kCentre);
    view->FORNUMBER = build::Stretch(w, "FORNUMBER", root);
    view->FORNUMBER->AddComponent<PlaceBadgeStack>();
    AddRaceWidgets(w, *panel);
    BuildTutorialOverlay(w, *root, *view);
    panel->SetActive(false);
    return root;
}

engine::Object* BuildBonusMessage(engine::World& w) {
    // The text sits on the root: the pool counts a label free by its root.
    engine::Object* root = build::Rect(w, "BonusMessage", nullptr, {0, 0}, {420, 90});
    auto* text = root->AddComponent<engine::Text>();
    text->fontSize = 64;
    text->bold = true;
    text->color = build::kGold;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return root;
}

}  // namespace

void RegisterRaceHudTemplates(engine::World& world) {
    world.templates().Register("CanvasHUD", BuildHud);
    world.templates().Register("BonusMessage", BuildBonusMessage);
    RegisterCanvasWindowTemplate(world);
    RegisterRaceWidgetTemplates(world);
}

}  // namespace grumbold
