/*
 * Draws the garage from the stored progress and passes its buttons on to the rules in UIShopModel.
 * A tap on a buy button runs the model's purchase, which comes back through the virtual
 * RefreshStats; that redraws rows, tiles, purse and car, then saves. InitView needs its order: the
 * car must exist before the first redraw dresses it, and that redraw must mark the blocked decals
 * before the buttons are wired. Inited separates this opening redraw from later ones, which also
 * jolt the car and show the upgrade effects.
 */
#include "menus/garage/UIShopView.h"

#include "core/game/GameManager.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ShowHandle.h"
#include "engine/scene/World.h"
#include "menus/framework/widgets/CarPreviewImage.h"
#include "menus/garage/FortuneButtonTimer.h"
#include "menus/garage/GarageWidgets.h"
#include "menus/garage/ShowcaseCar.h"
#include "menus/garage/TutorialShop.h"
#include "menus/rewards/fortune/Fortune.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"

#include <algorithm>

namespace {

// A handle without a button is skipped, so a scene may leave any of these buttons out.
void Wire(const engine::Handle<engine::Button>& h, engine::Component* owner, std::function<void()> f) {
    if (auto* b = h.Get()) b->onClick.Add(owner, std::move(f));
}
void SetText(const engine::Handle<engine::Text>& h, const std::string& text) {
    if (auto* t = h.Get()) t->text = text;
}

}  // namespace

// The first RefreshStats runs while Inited is still false, so the car does not jump when the
// garage opens.
void UIShopView::InitView() {
    CheckTutorial();
    SpawnCar(CurrentCar(), CarSpawn.Get(), Scale);
    RefreshStats();
    WireButtons();
    ShowPlayButtons();
    if (btnFortune.Get()) StartRoutine(garage::RunFortuneTimer(btnFortune, fortuneTimer));
}

// The purchases' results are ignored here: the model itself redraws after a success and opens the
// coins panel when coins are short.
void UIShopView::WireButtons() {
    Wire(BackButton, this, [this] { OnBack(); });
    Wire(Race, this, [this] { OnRace(); });
    Wire(RACEAD, this, [this] { OnRace(); });
    Wire(Levels, this, [this] { OnLevels(); });
    Wire(AddCoinsButton, this, [this] { ShowCoinsPanel(true); });
    Wire(Engine.Upg, this, [this] { EngineUpgrade(); });
    Wire(Nitro.Upg, this, [this] { NitroUpgrade(); });
    Wire(Armor.Upg, this, [this] { HealthUpgrade(); });
    Wire(Wheels.Upg, this, [this] { WheelsUpgrade(); });
    Wire(Rockets.Upg, this, [this] { RocketsUpgrade(); });
    Wire(Absorb.Upg, this, [this] { AbsorbUpgrade(); });
    if (btnFortune.Get()) {
        engine::Handle<UIShopView> self(this);
        Wire(btnFortune, this, [self] {
            // The callback holds a handle, not a bare pointer, because the garage may be gone by
            // the time it is called.
            Fortune::Show([self] {
                auto* garage = self.Get();
                if (!garage) return;
                garage->RefreshCar();
                garage->RefreshStats();
                garage->TempRefresh();
            });
        });
    }
    // The tile's number is captured by value, so each handler keeps its own n after the loop has
    // moved on.
    for (std::size_t n = 0; n < Rams.size(); ++n) Wire(Rams[n].Buy, this, [this, n] { RamUpgrade(static_cast<int>(n)); });
    // The redraw has blocked the decals this car does not offer: they get no handler.
    for (std::size_t n = 0; n < Decals.size(); ++n)
        if (!Decals[n].Blocked) Wire(Decals[n].Buy, this, [this, n] { DecalUpgrade(static_cast<int>(n)); });
}

// Exactly one of the three is shown for any state: Race for a chosen level outside pack 5, RACEAD
// for a chosen one in pack 5, Levels when none is chosen. The tutorial's copy of the button takes
// its caption and its action from whichever is active.
void UIShopView::ShowPlayButtons() {
    auto& progress = ProgressManager::instance();
    const bool chosen = progress.game().activeLevelSelected;
    const bool tournament = progress.levels().activePack == 5;
    Show(Race, chosen && !tournament);
    Show(RACEAD, chosen && tournament);
    Show(Levels, !chosen);
}

// A 1280 by 720 screen has a ratio of about 1.78 and keeps full size; 1024 by 768, about 1.33,
// gets 0.85, as does any portrait screen. A height of 0 counts as ratio 1, which avoids the
// division and also gives 0.85.
float UIShopView::NarrowScreenFactor() const {
    const auto& screen = world().screen();
    const float ratio = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1;
    return ratio < 1.5f ? 0.85f : 1.0f;
}

// Falls back to Scale while no positive spawn scale has been recorded.
float UIShopView::CarScale() const { return (spawnedScale_ > 0 ? spawnedScale_ : Scale) * NarrowScreenFactor(); }

// Set anew each frame, so the stage follows a screen that is resized or turned.
void UIShopView::LateUpdate() {
    const float s = NarrowScreenFactor();
    if (auto* stage = CarStage.Get()) stage->SetLocalScale({s, s});
}

// Without a parent the car stands at the origin, unrotated. If no car can be spawned, Controller,
// joints, preview and stand are left as they were.
void UIShopView::SpawnCar(int carNum, engine::Object* parent, float scale) {
    const engine::Vec2 at = parent ? parent->position() : engine::Vec2{};
    auto* car = ShowcaseCar::Spawn(world(), carNum, at);
    if (!car) return;
    Controller = car;
    spawnedScale_ = scale;
    // The stand's car weighs the same whichever car it is: its springs and
    // the jolt of a redraw act alike on every car.
    if (auto* body = car->GetComponent<engine::Rigidbody>()) body->SetMass(kStandBodyMass);
    for (auto* wheel : car->WheelsRigitbodies()) wheel->SetMass(kStandWheelMass);
    // This record belongs to CarInfo.car, not to carNum, so the two must name the same car. They
    // do when InitView calls, as AutoInit has just stored CurrentCar().
    const auto& u = CarInfo.CarUpgrades();
    // As in a race, only car 0 takes a body colour.
    car->SkinerModule().Init(u.armorActLev, u.activeWheel, u.nitroActLev, u.engineActLev, u.activeAbsorber,
                             u.ramSkiner, u.activeDecal, carNum == 0 ? u.activeColor : -1, u.activeWeapon);
    car->gameObject().SetRotation(parent ? parent->rotation() : 0);
    // The scene's joints are tied to the new car's body; without this they would not hold it.
    if (auto* body = car->GetComponent<engine::Rigidbody>())
        for (auto& joint : Joints)
            if (auto* j = joint.Get()) j->SetConnectedBody(body);
    const float drawScale = previewScale * scale;
    if (auto* preview = CarPreview.Get()) {
        preview->car = &car->gameObject();
        preview->scale = drawScale;
    }
    // The stand meets the lowest wheel.
    const float bottom = ShowcaseCar::WheelBottom(*car);
    // The wheel bottom is an offset from the car's position. With the car at y 2 and a bottom of
    // -1.2, the floor goes to 2 - 1.2 - 0.5 = 0.3.
    if (auto* floor = StandFloor.Get()) floor->SetPosition({at.x, at.y + bottom - 0.5f});
    if (auto* stand = StandPicture.Get()) {
        const engine::Vec2 p = stand->localPosition();
        // The picture lives in the preview's scale, so the same offset is multiplied by drawScale:
        // a bottom of -1.2 at scale 100 puts it at -120 - 26 = -146. Its x is kept.
        stand->SetLocalPosition({p.x, bottom * drawScale - 26});
    }
}

void UIShopView::RefreshCar() {
    auto* car = Controller.Get();
    if (!car) return;
    if (Inited) {
        if (auto* body = car->GetComponent<engine::Rigidbody>()) {
            // Speed is cleared first so that quick purchases in a row do not add up. The impulse
            // is proportional to the mass, so the change of speed is 15 times each random number
            // whatever the body weighs: 0.2 and 0.6 give 3 and 9.
            body->SetVelocity({0, 0});
            auto& random = engine::Random::Shared();
            const float r1 = random.Value(), r2 = random.Value();
            body->AddForce(engine::Vec2{r1, r2} * (15 * body->mass()), engine::ForceMode::Impulse);
        }
        for (auto& effect : UpgradeEffect) Show(effect, true);
    }
    const auto& u = CarInfo.CarUpgrades();
    auto& skin = car->SkinerModule();
    skin.WheelSkin.SetSprite(u.activeWheel);
    skin.AbsorsesSkin.SetSprite(u.activeAbsorber);
    skin.engineSkin.SetSprite(u.engineActLev);
    skin.TurboSkin.SetSprite(u.nitroActLev);
    skin.BodySkin.SetSprite(u.armorActLev);
    skin.TuningSkin.SetSprite(u.ramSkiner);
    skin.RocketSkin.SetSpriteWeapon(u.activeWeapon);
    // A negative number means no decal is fitted. The armor level is passed too, so the decal is
    // set again when only the armor has changed.
    if (u.activeDecal >= 0) skin.PaintsSkin.SetSprite(u.activeDecal, u.armorActLev);
}

// The save comes after the drawing, and every call writes the store, even if nothing was bought.
void UIShopView::RefreshStats() {
    const int car = ProgressManager::instance().game().activeCar;
    if (car >= 0 && static_cast<std::size_t>(car) < CarNames.size()) Show(CarNames[car], true);
    DrawRow(Engine, garage::Family::Engine);
    DrawRow(Nitro, garage::Family::Nitro);
    DrawRow(Armor, garage::Family::Armor);
    DrawRow(Wheels, garage::Family::Wheels);
    DrawRow(Rockets, garage::Family::Weapons);
    DrawRow(Absorb, garage::Family::Absorbers);
    for (std::size_t n = 0; n < Rams.size(); ++n) DrawRam(Rams[n], static_cast<int>(n));
    for (std::size_t n = 0; n < Decals.size(); ++n) DrawDecal(Decals[n], static_cast<int>(n));
    TempRefresh();
    RefreshCar();
    // Set only after RefreshCar, so the jolt and the effects start with the second redraw.
    Inited = true;
    // The qualified name calls the base's saving; a plain call would come back here without end.
    UIShopModel::RefreshStats();
    CheckUpgradesAchievements();
}

// Level 3 lights points 0, 1 and 2. The price stays visible when coins are short and only the
// button turns inactive; at the top level the price panel gives way to UpgradetPanel.
void UIShopView::DrawRow(Upgrade& row, garage::Family family) {
    const int level = garage::Level(CarInfo.CarUpgrades(), family);
    for (std::size_t i = 0; i < row.Points.size(); ++i) Show(row.Points[i], static_cast<int>(i) < level);
    const bool can = CanUpgrade(family);
    Show(row.ActiveBtn, can);
    Show(row.DisActiveBtn, !can);
    const auto price = garage::NextPrice(CarInfo.PriceData, CarInfo.CarUpgrades(), family);
    Show(row.PricePanel, price.has_value());
    Show(row.UpgradetPanel, !price);
    if (price) SetText(row.Price, std::to_string(*price));
}

void UIShopView::DrawRam(Ram& tile, int n) {
    const auto& prices = CarInfo.PriceData.Ram1;
    const auto& rams = CarInfo.CarUpgrades().ramSkiner;
    // A tile needs both a price and a slot in the car's record; otherwise its button is hidden and
    // the rest is left alone.
    const bool exists = static_cast<std::size_t>(n) < prices.size() && static_cast<std::size_t>(n) < rams.size();
    Show(tile.Buy, exists);
    if (!exists) return;
    // -1 marks a ram not bought yet; RamUpgrade replaces it with 1.
    if (rams[n] == -1) {
        Show(tile.Activated, false);
        Show(tile.Avalible, CanRamUpgrade(n));
        Show(tile.PricePanel, true);
        SetText(tile.Price, std::to_string(prices[n]));
    } else {
        Show(tile.Activated, true);
        Show(tile.Avalible, false);
        Show(tile.PricePanel, false);
    }
    // Has to follow the Show calls above, since Tint picks the colour from what is shown now.
    Tint(tile.Cars, tile.Avalible, tile.Activated, false);
}

void UIShopView::DrawBlocked(Decal& tile) {
    Show(tile.Activated, false);
    Show(tile.Avalible, false);
    Show(tile.PricePanel, false);
    Tint(tile.Cars, tile.Avalible, tile.Activated, true);
}

void UIShopView::DrawDecal(Decal& tile, int n) {
    const auto& prices = CarInfo.PriceData.Decals;
    const auto& car = CarInfo.CarUpgrades();
    const bool exists = static_cast<std::size_t>(n) < prices.size() && static_cast<std::size_t>(n) < car.boughtDecals.size();
    Show(tile.Buy, exists);
    if (!exists) return;
    if (tile.Blocked) return DrawBlocked(tile);
    const int current = CurrentCar();
    // A decal is offered to a car only if the tile has a picture at that car's number. Once
    // Blocked is set, later redraws take the short way above.
    const bool offered = current >= 0 && static_cast<std::size_t>(current) < tile.Cars.size() && tile.Cars[current].Get();
    if (!offered) {
        tile.Blocked = true;
        return DrawBlocked(tile);
    }
    // An owned decal that is not the fitted one shows as available, without a price, because
    // tapping it fits it for nothing.
    if (car.boughtDecals[n]) {
        Show(tile.Activated, car.activeDecal == n);
        Show(tile.Avalible, car.activeDecal != n);
        Show(tile.PricePanel, false);
    } else {
        Show(tile.Activated, false);
        Show(tile.Avalible, CanDecalUpgrade(n));
        Show(tile.PricePanel, true);
        SetText(tile.Price, std::to_string(prices[n]));
    }
    Tint(tile.Cars, tile.Avalible, tile.Activated, false);
}

// Blocked wins over available, and available over activated; with none of them the picture stays
// white. A blocked tile shows its first picture only, any other the current car's: for car 2, only
// picture 2.
void UIShopView::Tint(std::vector<Obj>& pictures, const Obj& avalible, const Obj& activated, bool blocked) {
    const int current = CurrentCar();
    const engine::Color tint = blocked             ? NotAvalible
                               : Shown(avalible)   ? Avalible
                               : Shown(activated)  ? Active
                                                   : engine::Color::White();
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        auto* picture = pictures[k].Get();
        if (!picture) continue;
        const bool on = blocked ? k == 0 : static_cast<int>(k) == current;
        picture->SetActive(on);
        if (auto* image = picture->GetComponent<engine::Image>()) image->color = tint;
    }
}

// Redraws only the purse's amounts and saves nothing.
void UIShopView::TempRefresh() {
    SetCoins(ProgressManager::instance().game().currency);
    SetFuel(garage::FuelText());
}

void UIShopView::SetCoins(int coins) { SetText(coinsLabel, std::to_string(coins)); }

void UIShopView::SetFuel(const std::string& fuel) { garage::ShowFuel(infinityFuel, FueLabel, fuel); }

// Checked once as the garage opens, so coins earned or spent later do not bring up or remove the
// hint.
void UIShopView::CheckTutorial() {
    auto& progress = ProgressManager::instance();
    // Where the guided tutorial takes the player through a first upgrade, the hint keeps out of its way.
    Show(TutorialGO, progress.tutorial().tutorShop() == 0 && progress.game().currency >= 100 && !TutorialShop::IsDue());
}

// Saved at once, so the click is kept even if the player buys nothing afterwards.
void UIShopView::TutorialClick() {
    ProgressManager::instance().tutorial().p_tutorShop = 1;
    ProgressManager::SaveAll();
    Show(TutorialGO, false);
}

void UIShopView::OnLevels() {
    if (auto* gm = GameManager::instance()) gm->LoadLevel("Levels", true);
}

// The model asks for true when coins are short and false when fuel is. After a change in the shop
// window the whole garage is redrawn, because new coins can make rows, rams and decals affordable;
// the redraw reads the store itself, so the callback's argument is not needed.
void UIShopView::ShowCoinsPanel(bool isCoins) {
    engine::Handle<UIShopView> self(this);
    shop_.Show(*this, isCoins, [self](ProgressManager::Game&) {
        if (auto* garage = self.Get()) garage->RefreshStats();
    });
}
