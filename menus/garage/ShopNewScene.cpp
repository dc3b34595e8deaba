/*
 * Builds the garage scene in one pass. BuildShopNew creates the canvas with its UIShopView and
 * layout, and the helpers below it fill the view's handles with the widgets they make: top bar,
 * showcase, upgrade rows and the car's stand in the world. Widgets that depend on the player's
 * progress are built hidden or with placeholder text, so the view has to set them before they mean
 * anything. The layout holds handles to the two main blocks and the hint arrow, and moves them
 * when the screen's orientation changes.
 */
#include "menus/garage/ShopNewScene.h"

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/building/ScreenLayout.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/framework/widgets/CarPreviewImage.h"
#include "menus/garage/GarageWidgets.h"
#include "menus/garage/TutorialShopScene.h"
#include "menus/garage/UIShopView.h"
#include "menus/garage/UpgradeSparkle.h"

#include <array>
#include <string>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

/// Where the car on show stands, far from every camera.
constexpr Vec2 kStage{0, -6000};
// Both blocks are this size. With centres at -322 and 322 they leave a gap of 24 between them.
constexpr Vec2 kBlock{620, 620};

// The index is the car's number, shared by both tables, the name plates and each tile's Cars list,
// so a reordering must be made in both tables. The stems also begin the sprite names of the rams
// and decals.
const char* const kCarStems[] = {"monstro", "predator", "alien", "dragon", "defender"};
const char* const kCarNames[] = {"MONSTRO", "PREDATOR", "ALIEN", "DRAGON", "DEFENDER"};

// The showcase on the left and the upgrades on the right; on a portrait
// screen, which shows more height at the same width, one above the other
// and larger.
class GarageLayout : public ScreenLayout {
public:
    // Filled in by BuildShopNew after the component has been added; until then the handles are
    // empty and Fit passes over them.
    engine::Handle<Object> showcase, upgrades, hintArrow;

protected:
    // In portrait each block grows to 992 a side (620 * 1.6). The centres at 544 and -468 are 1012
    // apart, which leaves 20 between the blocks.
    void Fit(bool portrait) override {
        Place(showcase.Get(), portrait ? Vec2{0, 544} : Vec2{-322, -40}, portrait ? 1.6f : 1);
        Place(upgrades.Get(), portrait ? Vec2{0, -468} : Vec2{322, -40}, portrait ? 1.6f : 1);
        // The upgrades lie to the right of the hint in landscape and below it in portrait, so the
        // arrow turns with them.
        if (auto* arrow = hintArrow.Get()) arrow->SetLocalRotation(portrait ? -90 : 0);
    }

private:
    static void Place(Object* o, Vec2 at, float scale) {
        if (!o) return;
        if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
        o->SetLocalScale({scale, scale});
    }
};

// Switches the object off and returns a handle to it, so a widget can be stored in the view
// already hidden.
engine::Handle<Object> Hidden(Object* o) {
    o->SetActive(false);
    return o;
}

// A button whose looks are its children: a touch area with no picture of its own.
engine::Button* BareButton(World& w, const std::string& name, Object* parent, Vec2 pos, Vec2 size) {
    auto* b = build::Button(w, name, parent, "white", pos, size);
    b->GetComponent<engine::Image>()->color = Color::Clear();
    return b;
}

// A price: a coin and the amount, on a plate.
engine::Handle<engine::Text> PriceTag(World& w, Object* panel, Vec2 size, float fontSize) {
    build::Picture(w, "plate", panel, "counter_pill", {0, 0}, size);
    // Everything follows from the plate's size. For {136, 46} the coin is 36 wide and centred at
    // -43, so it ends at -25; the amount is 82 wide and centred at 21, so it starts at -20 and
    // clears the coin.
    build::Picture(w, "coin", panel, "coin", {-size.x / 2 + size.y / 2 + 2, 0}, {size.y - 10, size.y - 10});
    return build::Label(w, "Price", panel, "0", {size.y / 2 - 2, 1}, {size.x - size.y - 8, size.y - 8}, fontSize, "",
                        build::kGold);
}

// Builds one upgrade line in its "can still be bought" look: price and plus button on, lit lamps,
// MAX ribbon and greyed button off. The ribbon lies on the same spot as the price, and the greyed
// plus on that of the active one, so the view must show one of each pair at a time.
UIShopView::Upgrade Row(World& w, Object* parent, const char* name, const char* key, const char* icon, float y) {
    UIShopView::Upgrade row;
    auto* back = build::Picture(w, name, parent, "row", {0, y}, {596, 66});
    auto* r = &back->gameObject();
    build::Picture(w, "icon", r, icon, {-264, 0}, {50, 50});
    build::Label(w, "name", r, key, {-168, 1}, {128, 40}, 24, key, build::kPale, true, engine::TextAnchor::MiddleLeft);
    // Five levels at x = -80, -54, -28, -2 and 24. The unlit socket always stays; the lit lamp is
    // slightly larger and covers it when shown. Points keeps the lamps in level order.
    for (int j = 0; j < 5; ++j) {
        const Vec2 at{-80.0f + 26 * j, 0};
        build::Picture(w, "socket" + std::to_string(j), r, "lamp_off", at, {22, 22});
        row.Points.push_back(Hidden(&build::Picture(w, "lamp" + std::to_string(j), r, "lamp_on", at, {24, 24})->gameObject()));
    }
    auto* price = build::Rect(w, "PricePanel", r, {114, 0}, {136, 46});
    row.Price = PriceTag(w, price, {136, 46}, 26);
    row.PricePanel = price;
    auto* top = build::Picture(w, "UpgradetPanel", r, "max_ribbon", {114, 0}, {128, 44});
    build::Label(w, "text", &top->gameObject(), "MAX", {0, 1}, {80, 36}, 26, "MAX", Color::Bytes(90, 50, 0));
    row.UpgradetPanel = Hidden(&top->gameObject());
    auto* buy = BareButton(w, "Upg", r, {246, 0}, {84, 60});
    row.Upg = buy;
    row.ActiveBtn = &build::Picture(w, "ActiveBtn", &buy->gameObject(), "buy_plus", {0, 0}, {78, 60})->gameObject();
    row.DisActiveBtn =
        Hidden(&build::Picture(w, "DisActiveBtn", &buy->gameObject(), "buy_plus_off", {0, 0}, {78, 60})->gameObject());
    return row;
}

// A ram or decal tile: the part on each car, its price, its can-buy and fitted marks.
template <class Tile>
Tile MakeTile(World& w, Object* parent, const std::string& name, float x, float y,
              const std::array<std::string, 5>& pictures) {
    // Works for a tile type with the members filled in below, which is how rams and decals share
    // it.
    Tile tile;
    auto* button = build::Button(w, name, parent, "garage_tile", {x, y}, {112, 104});
    tile.Buy = button;
    auto* t = &button->gameObject();
    for (int k = 0; k < 5; ++k) {
        if (pictures[k].empty()) {
            // A car without a picture still takes a slot, so that Cars[k] keeps belonging to car
            // k.
            tile.Cars.push_back({});
            continue;
        }
        // The cars' pictures are stacked on one spot, all hidden, for the view to show the one of
        // the current car.
        auto* picture = garage::FittedPicture(w, kCarStems[k], t, pictures[k], {0, 12}, {92, 58});
        tile.Cars.push_back(Hidden(&picture->gameObject()));
    }
    tile.Avalible = Hidden(&build::Picture(w, "Avalible", t, "mark_can", {0, 0}, {112, 104})->gameObject());
    tile.Activated = Hidden(&build::Picture(w, "Activated", t, "mark_fitted", {38, 34}, {34, 34})->gameObject());
    auto* price = build::Rect(w, "PricePanel", t, {0, -32}, {100, 32});
    tile.Price = PriceTag(w, price, {100, 32}, 20);
    tile.PricePanel = price;
    return tile;
}

void TopBar(World& w, Object* canvas, UIShopView& view) {
    build::TitleBar(w, canvas, "GARAGE", "GARAGE");
    auto* back = build::Button(w, "back", canvas, "button_red", {100, -48}, {140, 62}, "BACK", "BACK", 26);
    back->GetComponent<engine::RectTransform>()->SetAnchor({0, 1}, {140, 62});
    view.BackButton = back;
    // The purse is only a carrier: its handles are copied into the view, which keeps them after
    // this function returns.
    garage::Purse purse = garage::BuildPurse(w, canvas);
    view.coinsLabel = purse.coins;
    view.AddCoinsButton = purse.addCoins;
    view.FueLabel = purse.fuel;
    view.infinityFuel = purse.infinity;
}

void Showcase(World& w, Object* block, UIShopView& view, engine::Handle<Object>& hintArrow) {
    auto* bay = build::Picture(w, "bay", block, "garage_bay", {0, 135}, {600, 350});
    auto* b = &bay->gameObject();
    // One name plate per car, all on the same spot and hidden; the order of CarNames is the car's
    // number.
    for (int k = 0; k < 5; ++k) {
        auto* plate = build::Picture(w, std::string("CarName") + std::to_string(k), b, "counter_pill", {0, 148},
                                     {250, 44});
        build::Label(w, "name", &plate->gameObject(), kCarNames[k], {0, 1}, {230, 38}, 28, "", build::kGold);
        view.CarNames.push_back(Hidden(&plate->gameObject()));
    }
    auto fortune = garage::BuildFortuneButton(w, b, {-246, 112});
    view.btnFortune = fortune.button;
    view.fortuneTimer = fortune.timer;

    auto* stage = build::Rect(w, "CarStage", b, {0, 4}, {560, 300});
    view.CarStage = stage;
    auto* stand = build::Picture(w, "stand", stage, "garage_stand", {0, -90}, {340, 66});
    view.StandPicture = &stand->gameObject();
    auto* car = build::Rect(w, "car", stage, {0, 0}, {560, 300})->AddComponent<CarPreviewImage>();
    view.CarPreview = car;
    const Vec2 sparks[] = {{-150, 30}, {150, 60}, {10, 110}};
    for (int k = 0; k < 3; ++k) {
        auto* s = build::Picture(w, "UpgradeEffect" + std::to_string(k), stage, "sparkle", sparks[k], {90, 90});
        s->gameObject().AddComponent<engine::CanvasGroup>();
        // The delays are 0, 0.08 and 0.16, so the three sparkles start one after another instead
        // of together.
        s->gameObject().AddComponent<UpgradeSparkle>()->delay = 0.08f * k;
        view.UpgradeEffect.push_back(Hidden(&s->gameObject()));
    }

    // The shop tutorial's hint, over the workshop, pointing at the rows.
    auto* hint = build::Rect(w, "TutorialGO", b, {186, 18}, {216, 156});
    build::Picture(w, "bubble", hint, "hint_bubble", {0, 0}, {216, 156});
    build::Label(w, "text", hint, "Spend your coins on upgrades!", {0, 28}, {190, 84}, 24,
                 "Spend your coins on upgrades!", Color::Bytes(70, 40, 0));
    auto* ok = build::Button(w, "ok", hint, "button", {0, -46}, {110, 48}, "OK", "OK", 24);
    // The lambda copies the view's address, since the reference parameter is gone by the time of a
    // click. The view is also passed as the listener's owner.
    ok->onClick.Add(&view, [v = &view] { v->TutorialClick(); });
    auto* arrow = build::Picture(w, "arrow", hint, "hint_arrow", {128, 0}, {60, 38});
    // Writes straight into the layout's handle, which Fit needs to turn the arrow.
    hintArrow = &arrow->gameObject();
    view.TutorialGO = Hidden(hint);

    auto* tiles = build::Picture(w, "tiles", block, "panel", {0, -180}, {600, 260});
    auto* t = &tiles->gameObject();
    build::Label(w, "rams", t, "RAMS", {-246, 62}, {92, 36}, 22, "RAMS", build::kGold);
    build::Label(w, "decals", t, "DECALS", {-246, -62}, {92, 36}, 22, "DECALS", build::kGold);
    for (int n = 0; n < 4; ++n) {
        std::array<std::string, 5> ram, decal;
        for (int k = 0; k < 5; ++k) {
            // The names must match the sprites exactly: car 0 with n = 2 gives "monstro_ram210"
            // and "monstro_decal0.2.0".
            ram[k] = std::string(kCarStems[k]) + "_ram" + std::to_string(n) + "10";
            decal[k] = std::string(kCarStems[k]) + "_decal0." + std::to_string(n) + ".0";
        }
        // The columns stand at -122, 0, 122 and 244; with tiles 112 wide that leaves 10 between
        // them. The rams' row at 62 and the decals' at -62 leave 20 between their tiles, which are
        // 104 high.
        const float x = -122.0f + 122 * n;
        view.Rams.push_back(MakeTile<UIShopView::Ram>(w, t, "ram" + std::to_string(n), x, 62, ram));
        view.Decals.push_back(MakeTile<UIShopView::Decal>(w, t, "decal" + std::to_string(n), x, -62, decal));
    }
}

void Upgrades(World& w, Object* block, UIShopView& view) {
    auto* panel = build::Picture(w, "rows", block, "panel", {0, 75}, {620, 470});
    auto* p = &panel->gameObject();
    // The rows step down by 74, from 196 to -174. Each is 66 high, which leaves 8 between
    // neighbours.
    const float top = 196;
    view.Engine = Row(w, p, "Engine", "ENGINE", "icon_engine", top);
    view.Nitro = Row(w, p, "Nitro", "NITRO", "icon_nitro", top - 74);
    view.Armor = Row(w, p, "Armor", "ARMOR", "icon_armor", top - 148);
    view.Wheels = Row(w, p, "Wheels", "WHEELS", "icon_wheels", top - 222);
    view.Rockets = Row(w, p, "Rockets", "ROCKETS", "icon_rocket", top - 296);
    view.Absorb = Row(w, p, "Absorb", "SHOCKS", "icon_absorbers", top - 370);

    // Race, RACEAD and Levels occupy the same place and all end up switched off below, so whoever
    // shows one has to keep the other two hidden.
    view.Race = build::Button(w, "Race", block, "button", {0, -240}, {340, 110}, "PLAY", "PLAY", 44);
    auto* video = build::Button(w, "RACEAD", block, "button", {0, -240}, {340, 110}, "    PLAY", "", 44);
    build::Picture(w, "video", &video->gameObject(), "icon_video", {-104, 0}, {64, 56});
    view.RACEAD = video;
    view.Levels = build::Button(w, "Levels", block, "button_blue", {0, -240}, {340, 110}, "LEVELS", "Levels", 40);
    for (auto* b : {view.Race.Get(), view.RACEAD.Get(), view.Levels.Get()}) b->gameObject().SetActive(false);
}

// The stand in the world: a fixed pivot that holds the car's body on a
// hinge (it rocks a little when jolted) over a floor for its wheels.
void Stand(World& w, UIShopView& view) {
    // Static, so the pivot stays in place whatever the car's body does on the hinge.
    auto* spawn = w.CreateObject("CarSpawn");
    spawn->SetPosition(kStage);
    spawn->AddComponent<engine::Rigidbody>()->SetBodyType(engine::BodyType::Static);
    auto* hinge = spawn->AddComponent<engine::HingeJoint>();
    hinge->SetUseLimits(true);
    // The limits keep the swing within 6 to either side. No body is joined to the hinge here; the
    // view receives it in Joints.
    hinge->SetLimits({-6, 6});
    hinge->SetUseMotor(true);
    hinge->SetMotor({0, 60});
    view.Joints.push_back(hinge);
    view.CarSpawn = spawn;
    auto* floor = w.CreateObject("StandFloor");
    // The box is 1 high and its centre is 2.5 below the pivot, so the wheels' surface lies 2 below
    // the pivot.
    floor->SetPosition(kStage + Vec2{0, -2.5f});
    floor->AddComponent<engine::BoxCollider>()->SetSize({12, 1});
    view.StandFloor = floor;
}

}  // namespace

void BuildShopNew(World& w) {
    BuildMenuBackdrop(w);
    auto* canvas = build::Canvas(w, "CanvasGarage", 10);
    auto* view = canvas->AddComponent<UIShopView>();
    view->Avalible = Color::Bytes(255, 246, 190);
    view->NotAvalible = Color::Bytes(90, 96, 110, 200);
    view->Active = Color::White();
    auto* layout = canvas->AddComponent<GarageLayout>();
    // The starting places are those Fit uses for landscape, so both have to change together.
    auto* showcase = build::Rect(w, "Showcase", canvas, {-322, -40}, kBlock);
    auto* upgrades = build::Rect(w, "Upgrades", canvas, {322, -40}, kBlock);
    layout->showcase = showcase;
    layout->upgrades = upgrades;
    TopBar(w, canvas, *view);
    Showcase(w, showcase, *view, layout->hintArrow);
    Upgrades(w, upgrades, *view);
    Stand(w, *view);
    // Comes last because it is handed the view, whose widgets the calls above have just filled in.
    BuildTutorialShop(w, *view);
}
