/*
 * Builds the location select screen out of widgets and leaves its figures to LocationsSelectView.
 * BuildLocations sets up the canvas, the view, the row layout and the shared text size, then calls
 * Card five times. Each card returns handles to the parts the view will change, and adds its slot
 * to the layout's list and its name label to the text size list. The texts and the open state set
 * here are starting values, which the view's ResetInfo replaces.
 */
#include "menus/gallery/locations/LocationsScene.h"

#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/building/ScreenLayout.h"
#include "menus/framework/widgets/SameTextSize.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "core/language/LocationWords.h"
#include "menus/gallery/locations/LocationsSelectView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;
using Cond = engine::AnimatorController::Condition;

constexpr Vec2 kCardSize{224, 452};
// Measured from the card's centre. The card's top edge is at 226 and the badge is 60 high, so it
// spans 206 to 266 and sticks out by 40.
constexpr float kBadgeY = 236;
constexpr Vec2 kBadgeSize{180, 60};

// The completed badge pops in once ("isShowed") and then stays ("Compleated").
std::shared_ptr<engine::AnimatorController> BadgeAnimation() {
    auto pop = std::make_shared<engine::AnimationClip>();
    pop->name = "Show";
    pop->length = 0.4f;
    // Overshoots before it settles: the 180 wide badge starts at 36, reaches 207 at 0.3 s and is
    // back at 180 at 0.4 s, the clip's length. ScaleY uses the same keys, which keeps the
    // proportions.
    pop->Curve("", engine::AnimProperty::ScaleX, {{0, 0.2f}, {0.3f, 1.15f}, {0.4f, 1}});
    pop->Curve("", engine::AnimProperty::ScaleY, {{0, 0.2f}, {0.3f, 1.15f}, {0.4f, 1}});
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState("Idle", nullptr).AddState("Show", pop).AddState("Compleated", nullptr);
    ctl->defaultState = "Idle";
    ctl->AddParameter("isShowed", engine::AnimatorController::ParameterType::Trigger);
    ctl->AddParameter("Compleated", engine::AnimatorController::ParameterType::Bool);
    ctl->AddTransition({"Idle", "Show", {{Cond::Mode::If, "isShowed"}}});
    // Carries no condition, so leaving the pop does not depend on a parameter.
    ctl->AddTransition({"Show", "Compleated", {}, true, 1});
    // The way past the pop, for a badge that has been shown before. On a first showing the view
    // sets both parameters, so both ways out of Idle have their condition met; the one to Show is
    // added first.
    ctl->AddTransition({"Idle", "Compleated", {{Cond::Mode::If, "Compleated"}}});
    return ctl;
}

// A figure on a card: an icon and its "N/M" text.
engine::Text* Figure(World& w, Object* parent, const char* name, const char* icon, float y) {
    auto* plate = build::Picture(w, name, parent, "counter_pill", {0, y}, {176, 48});
    build::Picture(w, "icon", &plate->gameObject(), icon, {-56, 0}, {40, 40});
    return build::Label(w, "value", &plate->gameObject(), "0/12", {18, 1}, {110, 40}, 30, "", build::kGold);
}

// Makes card k (0-based), whose art, number and name use k + 1. ColoredTexts stays empty, so the
// view's open or closed tint reaches only the images listed in ColoredImages.
LocationsSelectView::LocationView Card(World& w, Object* canvas, int k, std::vector<engine::Handle<Object>>& slots,
                                       std::vector<engine::Handle<engine::Text>>& names) {
    LocationsSelectView::LocationView v;
    auto* slot = build::Rect(w, "location" + std::to_string(k + 1), canvas, {0, 0}, kCardSize);
    // The slots are all created at the same spot; the layout needs this list to place them.
    // Everything else hangs below the slot and moves with it.
    slots.push_back(slot);
    auto* button = build::Button(w, "Btn", slot, "location_card", {0, 0}, kCardSize);
    v.Btn = button;
    auto* card = &button->gameObject();
    // The card's background is tinted, and so is the ribbon further down; the art, its frame and
    // the number keep their own colours.
    v.ColoredImages.push_back(button->GetComponent<engine::Image>());
    build::Picture(w, "art", card, "location_art_" + std::to_string(k + 1), {0, 112}, {196, 170});
    build::Picture(w, "frame", card, "location_frame", {0, 112}, {200, 174});
    auto* number = build::Picture(w, "number", card, "round_button", {-86, 188}, {56, 56});
    build::Label(w, "value", &number->gameObject(), std::to_string(k + 1), {0, 2}, {50, 44}, 30, "",
                 Color::Bytes(60, 30, 0));

    // Open and Closed are two groups over the same card, and ResetInfo shows exactly one of them.
    // What must be visible in both states, such as the name, hangs on the card itself.
    auto* open = build::Stretch(w, "Open", card);
    v.Open = open;
    v.Starstext = Figure(w, open, "stars", "star", -62);
    v.CupText = Figure(w, open, "cups", "icon_cup", -118);
    auto* bar = build::Picture(w, "progress", open, "location_bar", {0, -180}, {188, 40});
    v.ProgressText =
        build::Label(w, "value", &bar->gameObject(), "0%", {0, 1}, {170, 34}, 26, "", Color::White());

    auto* closed = build::Stretch(w, "Closed", card);
    v.Closed = closed;
    build::Picture(w, "veil", closed, "location_veil", {0, 0}, kCardSize);
    build::Picture(w, "lock", closed, "icon_lock", {0, 112}, {100, 100});
    build::Label(w, "locked", closed, "LOCKED", {0, -120}, {200, 50}, 32, "LOCKED", build::kPale);
    // Agrees with the Open group, which is left on: until the first ResetInfo the card looks open.
    closed->SetActive(false);

    // The name stays readable over the closed card's veil.
    auto* ribbon = build::Picture(w, "ribbon", card, "counter_pill", {0, 2}, {208, 50});
    v.ColoredImages.push_back(ribbon);
    // On one line: a two-word name is not broken in two.
    auto* name = build::Label(w, "name", &ribbon->gameObject(), LocationName(k + 1), {0, 1}, {196, 42}, 28,
                              kLocationKeys[k], build::kGold);
    name->wrap = false;
    names.emplace_back(name);

    auto* badge = build::Picture(w, "Compleated", card, "reward_badge", {0, kBadgeY}, kBadgeSize);
    build::Label(w, "text", &badge->gameObject(), "COMPLETE", {0, 2}, {150, 40}, 24, "COMPLETE", build::kGold);
    // The animator sits on the badge's own object, which is why the clip's curves use an empty
    // path.
    auto* animator = badge->gameObject().AddComponent<engine::Animator>();
    animator->controller = BadgeAnimation();
    v.CompleatedAnimator = animator;
    // Hidden until ResetInfo finds the location at 100 percent, so other cards show no badge.
    badge->gameObject().SetActive(false);
    return v;
}

}  // namespace

void BuildLocations(World& w) {
    BuildMenuBackdrop(w);
    auto* canvas = build::Canvas(w, "CanvasLocations", 10);
    build::TitleBar(w, canvas, "SELECT LOCATION", "SELECT LOCATION", {-560, 560});  // nothing else on the bar
    // The view is also the logic, by inheritance, so this one component fills the figures, draws
    // them and handles the taps.
    auto* view = canvas->AddComponent<LocationsSelectView>();
    view->OpenColor = Color::White();
    view->ClosedColor = Color::Bytes(120, 132, 156);
    auto* layout = canvas->AddComponent<CardRowLayout>();  // five cards; two columns on a portrait screen
    // Each card with its completed badge, which stands above its top edge,
    // below the bar and clear of the row above.
    layout->cardWidth = kCardSize.x;
    // Gives 236 + 30 = 266 above the slot's centre against 226 below it. With the card's height
    // alone, the 40 units of badge above the edge would not be counted.
    layout->reachUp = kBadgeY + kBadgeSize.y / 2;
    layout->reachDown = kCardSize.y / 2;
    // The five names at one size, that of the longest.
    auto* names = canvas->AddComponent<SameTextSize>();
    // The order of the calls matters: a card's place in LocationsView is the index that its tap
    // passes to SelectLocation.
    for (int k = 0; k < 5; ++k) view->LocationsView.push_back(Card(w, canvas, k, layout->cards, names->texts));
}
