/*
 * Builds the newer daily bonus window as a hidden tree of widgets and ties it to its model and
 * view. The view receives handles to the parts it draws and animates, and the model receives the
 * taps: collect goes to Collect, while the close button and the backdrop both go to Close. The
 * slide and the fade sit on separate objects, the panel and the backdrop, under the clip names the
 * view plays them by. The tree is put together while inactive and handed back that way.
 */
#include "menus/rewards/dailybonus/DailyBonusWindowScene.h"

#include "engine/render/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/building/PortraitFit.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/rewards/dailybonus/DailyBonusCanvasModel.h"

#include <memory>

namespace {

using engine::AnimProperty;
using engine::Color;
using engine::Object;
using engine::World;

// How far from its resting place the panel starts. The slide runs from here to 0, so playing it
// backwards carries the panel out by the same path.
constexpr float kSlide = 760;

// Both clips get the same 0.35 s, so the slide and the fade end together when they are started
// together.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, AnimProperty property, float from, float to) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = 0.35f;
    clip->Curve("", property, {{0, from}, {0.35f, to}});
    return clip;
}

engine::Animation* Animated(Object* o, std::shared_ptr<engine::AnimationClip> clip) {
    auto* a = o->AddComponent<engine::Animation>();
    // The name must be read before the next line moves the clip away; afterwards the pointer is
    // empty.
    a->defaultClip = clip->name;
    a->AddClip(std::move(clip));
    // Keeps the window opening and closing at normal speed even when the game's time is slowed or
    // stopped.
    a->ignoreTimeScale = true;
    return a;
}

DailyBonusCanvasView::DayCell Day(World& w, Object* row, int day) {
    DailyBonusCanvasView::DayCell cell;
    // Day 3 is the middle of the row: day 1 stands at x = (1 - 3) * 172 = -344 and day 5 at 344.
    auto* o = build::Rect(w, "day" + std::to_string(day), row, {(day - 3) * 172.0f, 0}, {156, 200});
    // The three backgrounds lie on the same spot and all start visible; the view's SetState leaves
    // one showing.
    cell.currencyBgImageLocked = build::Picture(w, "locked", o, "day_locked", {0, 0}, {156, 200});
    cell.currencyBgImageActive = build::Picture(w, "active", o, "day_active", {0, 0}, {156, 200});
    cell.currencyBgImageCollected = build::Picture(w, "collected", o, "day_collected", {0, 0}, {156, 200});
    // The last argument is the language key. The star survives translation and is replaced by the
    // day's number each time the window opens.
    cell.chekboxText = build::Label(w, "caption", o, "DAY *", {0, 72}, {140, 40}, 28, "DAY *");
    build::Picture(w, "coin", o, "coin", {0, 8}, {64, 64});
    // The key is empty because the amount is written by code and has nothing to translate.
    cell.currencyAmountText = build::Label(w, "amount", o, "0", {0, -58}, {140, 44}, 34, "");
    auto* tick = build::Picture(w, "tick", o, "tick", {62, 90}, {40, 40});
    tick->gameObject().SetActive(false);
    cell.collectedCheckbox = &tick->gameObject();
    return cell;
}

}  // namespace

DailyBonusCanvasModel* BuildDailyBonusWindow(World& w, Object* parent) {
    auto* root = build::Stretch(w, "DailyBonus", parent);
    // Switched off before any component is added, so nothing is seen half built.
    root->SetActive(false);
    auto* model = root->AddComponent<DailyBonusCanvasModel>();
    model->canvas = root;
    auto* view = root->AddComponent<DailyBonusCanvasView>();
    model->view = view;

    // The backdrop: its fade, and a tap on it closes the window.
    auto* backdrop = build::Dimmer(w, root, 0.6f);
    // The button has to be on the same object as the fade animation, since the view looks for it
    // there to block taps during the animations.
    auto* backdropButton = backdrop->gameObject().AddComponent<engine::Button>();
    backdropButton->targetGraphic = backdrop;
    // With no transition, the button does not change the picture when blocked or pressed, which
    // would disturb the fade's alpha.
    backdropButton->transition = engine::Selectable::Transition::None;
    view->animationAlfa = Animated(&backdrop->gameObject(), Clip(DailyBonusCanvasView::kAlfaClip, AnimProperty::Alpha, 0, 0.6f));

    // The portrait scaling gets a parent of its own, so it stays apart from the panel that the
    // slide moves.
    auto* fit = build::Rect(w, "fit", root, {0, 0}, {960, 500});
    fit->AddComponent<PortraitFit>()->portraitScale = 1.3f;
    auto* panel = build::Rect(w, "panel", fit, {0, 0}, {960, 500});
    view->animationMove = Animated(panel, Clip(DailyBonusCanvasView::kMoveClip, AnimProperty::PositionY, kSlide, 0));
    build::Picture(w, "board", panel, "shop_panel", {0, 0}, {960, 500});
    build::Label(w, "title", panel, "DAILY BONUS", {0, 196}, {700, 64}, 44, "DAILY BONUS", build::kGold);
    build::Label(w, "hint", panel, "Come back every day: each day of the streak pays more!", {0, 150}, {820, 36}, 24,
                 "Come back every day: each day of the streak pays more!");
    auto* close = build::Button(w, "close", panel, "button_red", {436, 206}, {72, 72}, "X", "", 36);
    view->buttonClose = &close->gameObject();

    auto* days = build::Rect(w, "days", panel, {0, 20}, {860, 200});
    view->day1 = Day(w, days, 1);
    view->day2 = Day(w, days, 2);
    view->day3 = Day(w, days, 3);
    view->day4 = Day(w, days, 4);
    view->day5 = Day(w, days, 5);
    view->currencyAmountColorUnactive = Color::Bytes(170, 182, 204);
    view->currencyAmountColorAvailable = Color::Bytes(74, 40, 0);
    view->currencyAmountColorCollected = Color::White();

    auto* collect = build::Button(w, "collect", panel, "button", {0, -176}, {340, 96});
    view->buttonCollect = collect;
    view->collectButtonCollectText =
        &build::Label(w, "caption", &collect->gameObject(), "COLLECT", {0, 2}, {300, 60}, 38, "COLLECT",
                      Color::White())->gameObject();
    // The countdown under the words of what it counts to.
    view->collectButtonTimer =
        build::Label(w, "timer", &collect->gameObject(), "00:00:00", {0, -14}, {300, 44}, 34, "", Color::White());
    // Made a child of the timer, so the view's switching of the timer takes this line along.
    view->collectButtonTimerCaption = build::Label(w, "until", &view->collectButtonTimer->gameObject(),
                                                   "NEXT BONUS IN", {0, 36}, {300, 28}, 22, "NEXT BONUS IN",
                                                   Color::White());

    // The click handlers hold a handle instead of the raw pointer, so a tap after the model has
    // gone finds nothing and does nothing.
    engine::Handle<DailyBonusCanvasModel> handle(model);
    collect->onClick.Add(model, [handle] {
        if (auto* m = handle.Get()) m->Collect();
    });
    close->onClick.Add(model, [handle] {
        if (auto* m = handle.Get()) m->Close();
    });
    backdropButton->onClick.Add(model, [handle] {
        if (auto* m = handle.Get()) m->Close();
    });
    return model;
}
