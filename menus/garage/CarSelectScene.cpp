/*
 * Builds the object tree of the car select screen and hands its parts to a CarSelectView, which
 * fills and switches them at run time. BuildCarSelect lays the backdrop, canvas, purse and fortune
 * button, then calls Card once per car and LockedWindow last. Card also puts a spawn point with a
 * floor out in the world, where the view later stands the real car that the card pictures. Which
 * card panels show is settled by the view's first refresh. The order of the cards and of their
 * bars matters, because the view finds both by index.
 */
#include "menus/garage/CarSelectScene.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/building/PortraitFit.h"
#include "menus/framework/building/ScreenLayout.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/framework/widgets/CarPreviewImage.h"
#include "menus/garage/CarSelectView.h"
#include "menus/garage/GarageWidgets.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimProperty;
using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

// Card children are placed from the card's centre, so they have 226 units above and below. The
// lowest, the unlock button at -201 with a height of 40, ends at -221 and just fits.
constexpr Vec2 kCardSize{224, 452};
/// Where the cars on show stand, far from every camera, a car apart.
constexpr Vec2 kStage{0, -7000};
// Indexed by car number. It needs an entry for every k that BuildCarSelect passes to Card.
const char* const kCarNames[] = {"MONSTRO", "PREDATOR", "ALIEN", "DRAGON", "DEFENDER"};

// Switches the object off and returns it as a handle, so a panel can be hidden and stored in one
// assignment. The object must not be null.
engine::Handle<Object> Hidden(Object* o) {
    o->SetActive(false);
    return o;
}

// Makes a controller with a single state whose clip repeats. Give the first and last keys the same
// value, as both callers do, or the animation jumps each time it wraps.
std::shared_ptr<engine::AnimatorController> Looping(const char* name, float length, AnimProperty property,
                                                    std::vector<engine::Keyframe> keys) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = engine::WrapMode::Loop;
    clip->Curve("", property, std::move(keys));
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState(name, clip);
    return ctl;
}

// Car 1's cups pill pops when the cups won since the last visit are counted in.
std::shared_ptr<engine::AnimatorController> CupsAnimation() {
    auto pop = std::make_shared<engine::AnimationClip>();
    pop->name = "predatorCup";
    pop->length = 0.5f;
    // Both axes use the same keys, so the pill keeps its proportions: it grows to 1.35 at a
    // quarter second and is back at 1 when the clip ends.
    pop->Curve("", AnimProperty::ScaleX, {{0, 1}, {0.25f, 1.35f}, {0.5f, 1}});
    pop->Curve("", AnimProperty::ScaleY, {{0, 1}, {0.25f, 1.35f}, {0.5f, 1}});
    auto ctl = std::make_shared<engine::AnimatorController>();
    // Idle has no clip and is the default state, so the pop does not start by itself.
    ctl->AddState("Idle", nullptr).AddState("predatorCup", pop);
    ctl->defaultState = "Idle";
    return ctl;
}

// Lays an icon at the left end and a number in the rest, all derived from the size. For 150 by 34
// the icon is 26 wide at x -56, ending at -43, and the label is 110 wide at x 15, starting at -40,
// so the two do not touch. The returned label is what the view writes to; showing and hiding is
// done on the parent.
engine::Text* Pill(World& w, Object* parent, const char* name, const char* icon, Vec2 at, Vec2 size) {
    auto* pill = build::Picture(w, name, parent, "counter_pill", at, size);
    build::Picture(w, "icon", &pill->gameObject(), icon, {-size.x / 2 + size.y / 2 + 2, 0}, {size.y - 8, size.y - 8});
    return build::Label(w, "value", &pill->gameObject(), "0", {size.y / 2 - 2, 1}, {size.x - size.y - 6, size.y - 6},
                        22, "", build::kGold);
}

// Makes one stat row: icon, bar and number. The filled image is appended to bars, so the order of
// the calls fixes each bar's index, while the returned label goes to a named field of the card.
engine::Text* Stat(World& w, Object* card, const char* name, const char* icon, float y,
                   std::vector<engine::Handle<engine::Image>>& bars) {
    auto* plate = build::Picture(w, name, card, "stat_plate", {0, y}, {196, 26});
    auto* p = &plate->gameObject();
    build::Picture(w, "icon", p, icon, {-82, 0}, {24, 24});
    build::Picture(w, "bar", p, "bar_back", {-8, 0}, {110, 14});
    // The fill is 104 by 9 on a back of 110 by 14, which leaves a rim of 3 at the ends and 2.5
    // above and below.
    auto* fill = build::Picture(w, "fill", p, "bar_fill", {-8, 0}, {104, 9});
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    bars.push_back(fill);
    return build::Label(w, "value", p, "0", {72, 1}, {40, 24}, 20, "", Color::White());
}

// Builds the card of car k and returns the handles the view works with. The slot, parent of
// everything on the card, is also appended to slots for the layout to place, so its own position
// of zero is only a start.
CarSelectView::CarViewPanel Card(World& w, Object* canvas, int k, std::vector<engine::Handle<Object>>& slots) {
    CarSelectView::CarViewPanel v;
    auto* slot = build::Rect(w, "car" + std::to_string(k), canvas, {0, 0}, kCardSize);
    slots.push_back(slot);
    // The whole card is the button.
    auto* button = build::Button(w, "CarSellectBtn", slot, "location_card", {0, 0}, kCardSize);
    v.CarSellectBtn = button;
    // The button's own image doubles as the card's background, which the view tints by ownership.
    auto* back = button->GetComponent<engine::Image>();
    v.Back = back;
    auto* card = &back->gameObject();
    // Shown while the car is the player's: a glow round the card and the word to choose it.
    auto* owned = build::Stretch(w, "glowAnimation", slot);
    v.glowAnimation = Hidden(owned);
    auto* glow = build::Picture(w, "glow", owned, "card_glow", {0, 0}, kCardSize + Vec2{30, 30});
    glow->gameObject().AddComponent<engine::CanvasGroup>();
    // Fades between half and full alpha and back every 1.6 seconds.
    glow->gameObject().AddComponent<engine::Animator>()->controller =
        Looping("glow", 1.6f, AnimProperty::Alpha, {{0, 0.5f}, {0.8f, 1}, {1.6f, 0.5f}});
    auto* select = build::Picture(w, "select", owned, "button", {0, -188}, {180, 64});
    build::Label(w, "text", &select->gameObject(), "SELECT", {0, 2}, {160, 50}, 28, "SELECT", Color::White());

    auto* ribbon = build::Picture(w, "ribbon", card, "counter_pill", {0, 198}, {204, 44});
    v.CarNameTxt = build::Label(w, "CarNameTxt", &ribbon->gameObject(), kCarNames[k], {0, 1}, {190, 38}, 26, kCarNames[k],
                                build::kGold);
    build::Picture(w, "stage", card, "card_stage", {0, 100}, {200, 150});
    // The picture's frame sits on the stage's ground line; the car is moved
    // up by its wheels' reach once it stands there.
    auto* preview = build::Rect(w, "preview", card, {0, 57}, {200, 150});
    v.preview = preview->AddComponent<CarPreviewImage>();

    auto* unlocked = build::Picture(w, "CarUnlocked", card, "reward_badge", {0, 40}, {170, 42});
    build::Label(w, "text", &unlocked->gameObject(), "NEW CAR", {0, 1}, {140, 32}, 22, "NEW CAR", build::kGold);
    v.CarUnlocked = Hidden(&unlocked->gameObject());
    // CarHail and ItemHail share one spot. That works because the view shows the first only on
    // cars not owned and the second only on owned ones.
    v.CarHail = build::Picture(w, "CarHail", card, "badge", {88, 160}, {44, 36});
    build::Label(w, "text", &v.CarHail->gameObject(), "!", {0, 1}, {30, 30}, 26, "", Color::White());
    v.CarHail->gameObject().SetActive(false);
    v.ItemHail = build::Picture(w, "ItemHail", card, "buy_plus", {88, 160}, {44, 38});
    v.ItemHail->gameObject().SetActive(false);

    // Keep this order: the view matches bars by index to its engine, rockets, turbo and health
    // values and to kBarFull. The rows are 30 apart and 26 high, leaving a gap of 4.
    v.EngineText = Stat(w, card, "engine", "icon_engine", 4, v.bars);
    v.RocketsText = Stat(w, card, "rockets", "icon_rocket", -26, v.bars);
    v.TurboText = Stat(w, card, "turbo", "icon_nitro", -56, v.bars);
    v.HealthText = Stat(w, card, "health", "icon_armor", -86, v.bars);

    // A car not owned: its lock, what the lock asks (the locked window's
    // figures and icons) and its costs.
    auto* marks = build::Stretch(w, "LockedMarks", card);
    build::Picture(w, "lock", marks, "icon_lock", {-80, 156}, {44, 44});
    v.LockedMarks = marks;
    auto* coins = build::Rect(w, "CoinsCostPanel", card, {0, -122}, {150, 34});
    v.CoinsTxt = Pill(w, coins, "coins", "coin", {0, 0}, {150, 34});
    v.CoinsCostPanel = coins;
    // Coins at -122 and this panel at -160 are both 34 high, so they stack with a gap of 4 and can
    // be shown together.
    auto* run = build::Rect(w, "WonRunPanel", card, {0, -160}, {150, 34});
    v.WonRunTxt = Pill(w, run, "levels", "star", {0, 0}, {150, 34});
    v.WonRunPanel = Hidden(run);
    // Centred midway between the coins and won-run panels, so it overlaps both and is placed to
    // stand alone.
    auto* tournament = build::Rect(w, "TournamentPanel", card, {0, -141}, {150, 34});
    v.TournamentTxt = Pill(w, tournament, "tournament", "icon_cup", {0, 0}, {150, 34});
    v.TournamentPanel = Hidden(tournament);
    // No lock asks stars or cups; their panels stay hidden.
    auto* stars = build::Rect(w, "StarsCostPanel", card, {-50, -160}, {94, 34});
    v.StarsCostTxt = Pill(w, stars, "stars", "star", {0, 0}, {94, 34});
    v.StarsCostPanel = Hidden(stars);
    auto* cups = build::Rect(w, "CupsCostPanel", card, {50, -160}, {94, 34});
    v.CupsCostTxt = Pill(w, cups, "cups", "icon_cup", {0, 0}, {94, 34});
    v.CupsCostPanel = Hidden(cups);

    auto* unlock = build::Picture(w, "unlock", marks, "button_blue", {0, -201}, {150, 40});
    build::Label(w, "text", &unlock->gameObject(), "UNLOCK", {0, 2}, {130, 32}, 22, "UNLOCK", Color::White());
    // Slightly larger than the 180 by 64 SELECT picture at the same place, so it shows as a rim of
    // 8 at the sides and 7 above and below. As a child of the owned group it needs both that group
    // and itself switched on.
    auto* pulse = build::Picture(w, "UpgradeAvailable", owned, "mark_can", {0, -188}, {196, 78});
    pulse->gameObject().AddComponent<engine::Animator>()->controller =
        Looping("pulse", 1.0f, AnimProperty::Alpha, {{0, 0.3f}, {0.5f, 1}, {1.0f, 0.3f}});
    v.UpgradeAvailable = pulse->gameObject().GetComponent<engine::Animator>();
    pulse->gameObject().SetActive(false);

    // The car stands in the world, on a floor of its own.
    auto* spawn = w.CreateObject("CarSpawnPoint" + std::to_string(k));
    // Spawn points are 12 apart and each floor is 9 wide, so there are 3 units of nothing between
    // neighbours. Car 3, for example, stands at x 36.
    spawn->SetPosition(kStage + Vec2{12.0f * k, 0});
    // The view finds this object by the name "floor" and moves it under the wheels once the car is
    // spawned; the height given here is provisional.
    auto* floor = w.CreateObject("floor", spawn);
    floor->SetPosition(spawn->position() + Vec2{0, -2.5f});
    floor->AddComponent<engine::BoxCollider>()->SetSize({9, 1});
    v.CarSpawnPoint = spawn;
    v.CarSize = 25;
    return v;
}

// Builds one window with two alternative bodies in the same box: levels and coins for one kind of
// lock, tournament progress for the other. The view shows one body at a time, and both share the
// OK button.
void LockedWindow(World& w, Object* canvas, CarSelectView& view) {
    auto* root = build::Stretch(w, "LockedWindow", canvas);
    build::Dimmer(w, root);
    auto* box = build::Picture(w, "box", root, "panel", {0, 0}, {660, 420});
    auto* b = &box->gameObject();
    b->AddComponent<PortraitFit>()->portraitScale = 1.8f;
    build::Picture(w, "panel", b, "panel", {0, 0}, {660, 420});  // a second layer: the cards do not show through
    build::Picture(w, "lock", b, "icon_lock", {0, 150}, {80, 80});
    build::Label(w, "title", b, "LOCKED", {0, 82}, {400, 50}, 40, "LOCKED", build::kGold);

    auto* cups = build::Stretch(w, "NoEnoughtCups", b);
    build::Label(w, "text", cups, "Win every level up to the Desert boss to unlock this car", {0, 18}, {600, 70}, 28,
                 "Win every level up to the Desert boss to unlock this car");
    auto* level = build::Picture(w, "level", cups, "counter_pill", {-115, -56}, {200, 60});
    build::Picture(w, "icon", &level->gameObject(), "star", {-64, 0}, {44, 44});
    // The figures written here are placeholders; the view replaces them each time it opens this
    // body.
    view.LockedWindow.txtLevel = build::Label(w, "txtLevel", &level->gameObject(), "0/18", {18, 1}, {120, 50}, 34, "",
                                              build::kGold);
    auto* price = build::Picture(w, "coins", cups, "counter_pill", {115, -56}, {200, 60});
    build::Picture(w, "icon", &price->gameObject(), "coin", {-64, 0}, {44, 44});
    view.LockedWindow.txtCoins = build::Label(w, "txtCoins", &price->gameObject(), "0", {18, 1}, {120, 50}, 34, "",
                                              build::kGold);
    view.LockedWindow.NoEnoughtCups = cups;

    auto* nemesis = build::Stretch(w, "CompleteNemesis", b);
    build::Label(w, "text", nemesis, "Complete the tournament to win this car", {0, 18}, {600, 70}, 28,
                 "Complete the tournament to win this car");
    auto* progress = build::Picture(w, "progress", nemesis, "counter_pill", {0, -56}, {200, 60});
    build::Picture(w, "icon", &progress->gameObject(), "icon_cup", {-64, 0}, {44, 44});
    view.LockedWindow.NemesisProgress = build::Label(w, "NemesisProgress", &progress->gameObject(), "0/9", {18, 1},
                                                     {120, 50}, 34, "", build::kGold);
    // Only this body starts hidden; the root is hidden as well, and opening the window sets both
    // bodies explicitly.
    view.LockedWindow.CompleteNemesis = Hidden(nemesis);

    view.LockedWindow.close = build::Button(w, "ok", b, "button", {0, -150}, {200, 70}, "OK", "OK", 30);
    view.LockedWindow.Window = Hidden(root);
}

}  // namespace

void BuildCarSelect(World& w) {
    BuildMenuBackdrop(w);
    auto* canvas = build::Canvas(w, "CanvasCarSelect", 10);
    // The title takes the bar between the wheel's button (340 in from the
    // left edge) and the purse's coins (418 in from the right).
    build::TitleBar(w, canvas, "SELECT CAR", "SELECT CAR", {340 + 14 - 640, 640 - 418 - 14});
    auto* view = canvas->AddComponent<CarSelectView>();
    view->Buyed = Color::White();
    view->Closed = Color::Bytes(120, 132, 156);
    auto* back = build::Button(w, "back", canvas, "button_red", {100, -48}, {140, 62}, "BACK", "BACK", 26);
    // Anchored to the top left corner, so the button's position counts from there: 100 across less
    // half of 140 leaves a margin of 30.
    back->GetComponent<engine::RectTransform>()->SetAnchor({0, 1}, {140, 62});
    view->BackButton = back;
    const auto purse = garage::BuildPurse(w, canvas);
    view->coinsLabel = purse.coins;
    view->AddCoinsButton = purse.addCoins;
    view->FueLabel = purse.fuel;
    view->infinityFuel = purse.infinity;
    // The right edge is at 280 + 60 = 340, the figure the title bar above starts from. Change them
    // together.
    auto* corner = build::Rect(w, "fortune", canvas, {280, -64}, {120, 160}, {0, 1});
    const auto fortune = garage::BuildFortuneButton(w, corner, {0, 0});
    view->btnFortune = fortune.button;
    view->fortuneTimer = fortune.timer;

    // Five cards in a row; on a portrait screen two columns of larger cards.
    auto* layout = canvas->AddComponent<CardRowLayout>();
    layout->first = {-500, -50};
    layout->portraitScale = 1.45f;
    layout->column = 182;
    layout->top = 630;
    // A card is 452 * 1.45, about 655, high in portrait, so this step leaves about 35 between
    // rows.
    layout->rowStep = 690;
    // Cards are appended in car order, so an index into CarsViews is the car number everywhere in
    // the view.
    for (int k = 0; k < 5; ++k) view->CarsViews.push_back(Card(w, canvas, k, layout->cards));
    // Index 1 must match CarSelectView::CupsLabel, which takes the label from the same car's
    // panel.
    auto* cups = view->CarsViews[1].CupsCostPanel.Get();
    auto* cupsAnimator = cups->AddComponent<engine::Animator>();
    cupsAnimator->controller = CupsAnimation();
    // Unscaled time keeps the pop running at normal speed when game time is slowed or stopped.
    cupsAnimator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    // Starts switched off, so nothing plays until the animator is enabled through the view's
    // handle.
    cupsAnimator->SetEnabled(false);
    view->cupsAnimator = cupsAnimator;
    LockedWindow(w, canvas, *view);
}
