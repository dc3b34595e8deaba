/*
 * Builds the purse and the fortune button out of plain widgets and hands back handles to the parts
 * that change later. The builders only lay things out: ShowFuel switches between the amount and
 * the unlimited sign, and the animator made here pulses when its owner enables it. Fuel amounts
 * come from the energy logic or, without it, from the saved progress.
 */
#include "menus/garage/GarageWidgets.h"

#include "core/progress/ProgressManager.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/rewards/GameEnergyLogic.h"

#include <algorithm>
#include <memory>

namespace garage {

namespace {

// Keeps the offset the widget was built with but measures it from the canvas's top right corner.
// The position has to be read before the anchor changes; {-330, -48} then means 330 left of that
// corner and 48 below it.
engine::Object* AtTopRight(engine::Object* o) {
    auto* rect = o->GetComponent<engine::RectTransform>();
    const engine::Vec2 at = o->localPosition();
    rect->SetAnchor({1, 1}, rect->sizeDelta);
    rect->SetAnchoredPosition(at);
    return o;
}

std::shared_ptr<engine::AnimatorController> Pulse() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "pulse";
    clip->length = 1.2f;
    clip->wrapMode = engine::WrapMode::Loop;
    clip->Curve("", engine::AnimProperty::ScaleX, {{0, 1}, {0.6f, 1.1f}, {1.2f, 1}});
    clip->Curve("", engine::AnimProperty::ScaleY, {{0, 1}, {0.6f, 1.1f}, {1.2f, 1}});
    clip->Curve("", engine::AnimProperty::Rotation, {{0, 0}, {0.3f, -8}, {0.9f, 8}, {1.2f, 0}});
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState("pulse", clip);
    return ctl;
}

}  // namespace

Purse BuildPurse(engine::World& w, engine::Object* canvas) {
    Purse purse;
    auto* coins = build::Picture(w, "coins", canvas, "counter_pill", {-330, -48}, {176, 54});
    AtTopRight(&coins->gameObject());
    build::Picture(w, "icon", &coins->gameObject(), "coin", {-64, 0}, {42, 42});
    purse.coins = build::Label(w, "value", &coins->gameObject(), "0", {14, 1}, {110, 44}, 30, "", build::kGold);
    auto* add = build::Button(w, "AddCoinsButton", canvas, "button", {-212, -48}, {56, 54}, "+", "", 40);
    AtTopRight(&add->gameObject());
    purse.addCoins = add;
    auto* fuel = build::Picture(w, "fuel", canvas, "counter_pill", {-102, -48}, {156, 54});
    AtTopRight(&fuel->gameObject());
    build::Picture(w, "icon", &fuel->gameObject(), "icon_fuel", {-54, 0}, {32, 40});
    purse.fuel = build::Label(w, "value", &fuel->gameObject(), "0", {14, 1}, {96, 44}, 30, "", build::kGold);
    // The sign shares the pill with the number and both are built switched on; ShowFuel leaves
    // just one of them showing.
    purse.infinity = &build::Label(w, "infinity", &fuel->gameObject(), "\u221E", {14, 3}, {96, 48}, 50, "",
                                   build::kGold)->gameObject();
    return purse;
}

FortuneButton BuildFortuneButton(engine::World& w, engine::Object* parent, engine::Vec2 at) {
    FortuneButton out;
    auto* button = build::Button(w, "btnFortune", parent, "white", at, {96, 96});
    button->GetComponent<engine::Image>()->color = engine::Color::Clear();
    // RunFortuneTimer finds the parts by the names "Art", "Button" and "glow". After a rename here
    // it would skip them without a word.
    auto* art = build::Stretch(w, "Art", &button->gameObject());
    build::Picture(w, "glow", art, "fortune_glow", {0, 0}, {112, 112});
    auto* wheel = build::Picture(w, "Button", art, "fortune_button", {0, 0}, {92, 92});
    auto* animator = wheel->gameObject().AddComponent<engine::Animator>();
    animator->controller = Pulse();
    animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    // The plate is a child of the parent, not of the button, so hiding the button alone leaves the
    // countdown on screen.
    auto* plate = build::Picture(w, "timerPlate", parent, "counter_pill", at + engine::Vec2{0, -62}, {112, 32});
    out.timer = build::Label(w, "fortuneTimer", &plate->gameObject(), "FREE", {0, 1}, {104, 28}, 20, "FREE",
                             build::kGold);
    out.button = button;
    return out;
}

void ShowFuel(const engine::Handle<engine::Object>& infinity, const engine::Handle<engine::Text>& label,
              const std::string& fuel) {
    const bool infinite = ProgressManager::instance().game().isInfinite;
    if (auto* sign = infinity.Get()) sign->SetActive(infinite);
    if (auto* t = label.Get()) {
        t->gameObject().SetActive(!infinite);
        t->text = fuel;
    }
}

std::string FuelText() {
    // Without an energy logic instance the amount saved in the progress is shown instead.
    auto* fuel = GameEnergyLogic::instance();
    return std::to_string(fuel ? fuel->Energy() : ProgressManager::instance().game().energy);
}

engine::Image* FittedPicture(engine::World& w, const std::string& name, engine::Object* parent,
                             const std::string& sprite, engine::Vec2 at, engine::Vec2 box) {
    const auto& info = engine::SpriteCatalogue::Shared().Info(sprite);
    // The smaller ratio wins, so both sides fit: a 184 by 58 sprite in a 92 by 58 box gets k = 0.5
    // and becomes 92 by 29. Small sprites are enlarged the same way. The floor of 1 prevents a
    // division by zero.
    const float k = std::min(box.x / std::max(1, info.width), box.y / std::max(1, info.height));
    return build::Picture(w, name, parent, sprite, at, {info.width * k, info.height * k});
}

}  // namespace garage
