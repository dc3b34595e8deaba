/*
 * Builds the older daily bonus window in code and registers the builder under the window's
 * template name. The root carries the view component, and the builder fills in its handles as the
 * parts are made. The veil and the panel both hang under "black", so switching that one object
 * shows or hides the whole window. Child names matter as much as the handles, because the view
 * finds the parts of each day and the collect label by name.
 */
#include "menus/rewards/dailybonus/DailyBonusViewTemplate.h"

#include "engine/scene/World.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/lite/UIEventTrigger.h"
#include "engine/ui/lite/UIPanel.h"
#include "engine/ui/lite/UIRoot.h"
#include "menus/framework/building/UIParts.h"
#include "menus/rewards/dailybonus/DailyBonusView.h"

#include <memory>

namespace {

// The veil behind the window covers exactly the screen, whatever its shape.
class FillScreen : public engine::Component {
public:
    engine::Handle<engine::UIRoot> root;
    // Takes the size again every frame, after the ordinary updates, so the veil follows a change
    // in the screen's shape. The 1280 by 720 it is created with is only a starting value.
    void LateUpdate() override {
        auto* r = root.Get();
        auto* sprite = gameObject().GetComponent<engine::UISprite>();
        if (!r || !sprite) return;
        const auto size = r->ScreenSize();
        sprite->width = size.x;
        sprite->height = size.y;
    }
};

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

engine::UISprite* Sprite(World& w, const char* name, Object* parent, const std::string& sprite, Vec2 at, Vec2 size,
                         int depth) {
    return AddUISprite(w, name, parent, sprite, at, size, depth, true);
}

engine::UILabel* Label(World& w, const char* name, Object* parent, const std::string& text, Vec2 at, Vec2 size,
                       float fontSize, int depth, Color color = Color::White()) {
    return AddUILabel(w, name, parent, text, at, size, fontSize, depth, color);
}

// Makes a straight two-key clip and adds it to the object as its default. The empty path in the
// curve means the object itself.
engine::Animation* Clip(Object* o, const char* name, engine::AnimProperty property, float from, float to, float length) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->Curve("", property, {{0, from}, {length, to}});
    // Scaling is asked for by its X property alone; the same curve is added for Y so the panel
    // grows evenly.
    if (property == engine::AnimProperty::ScaleX)
        clip->Curve("", engine::AnimProperty::ScaleY, {{0, from}, {length, to}});
    auto* a = o->AddComponent<engine::Animation>();
    a->AddClip(clip);
    a->defaultClip = name;
    return a;
}

Object* BuildDailyBonusView(World& w) {
    auto* root = w.CreateObject(DailyBonusView::kTemplateName);
    auto* uiRoot = root->AddComponent<engine::UIRoot>();
    uiRoot->manualHeight = 720;
    uiRoot->manualWidth = 1280;
    auto* view = root->AddComponent<DailyBonusView>();

    auto* black = w.CreateObject("black", root);
    black->AddComponent<engine::UIPanel>()->sortingOrder = 80;
    auto* veil = Sprite(w, "veil", black, "white", {0, 0}, {1280, 720}, 0);
    veil->gameObject().AddComponent<FillScreen>()->root = uiRoot;
    // The alpha of 0.6 equals the end of the fade clip below, so the veil rests at the same
    // strength it fades to.
    veil->color = Color(0.02f, 0.04f, 0.1f, 0.6f);
    veil->raycastTarget = true;  // nothing behind is touched
    view->TransperentAnim = Clip(&veil->gameObject(), DailyBonusView::kFadeClip, engine::AnimProperty::Alpha, 0, 0.6f, 0.3f);
    // The window starts hidden. The view takes an inactive "black" as its sign that an opening
    // must be played.
    black->SetActive(false);
    view->black = black;

    auto* panel = w.CreateObject("panel", black);
    // One above the veil's order of 80, so the panel is drawn over the veil it is parented beside.
    panel->AddComponent<engine::UIPanel>()->sortingOrder = 81;
    view->panel = panel;
    view->DailyBonusAnim = Clip(panel, DailyBonusView::kOpenClip, engine::AnimProperty::ScaleX, 0.6f, 1, 0.3f);
    Sprite(w, "board", panel, "shop_panel", {0, 0}, {960, 500}, 1);
    for (int d = 0; d < 5; ++d) {
        auto* day = w.CreateObject("day" + std::to_string(d + 1), panel);
        // Centres the row on the middle day: the cells stand at x = -344, -172, 0, 172 and 344,
        // and a width of 156 leaves gaps of 16.
        day->SetLocalPosition({(d - 2) * 172.0f, 20});
        Sprite(w, "bg", day, view->_spriteViolet, {0, 0}, {156, 200}, 3);
        view->days.push_back(Label(w, "checkLabel", day, "DAY *", {0, 72}, {140, 40}, 28, 4));
        Sprite(w, "coin", day, "coin", {0, 8}, {64, 64}, 4);
        // The "+0" is a placeholder that the view's Start overwrites from coinsToAdd by index, so
        // the labels must be added in day order.
        view->labels.push_back(Label(w, "label", day, "+0", {0, -58}, {140, 44}, 34, 4));
        Sprite(w, "checkPoint", day, "db_checkpoint_violet", {62, 90}, {40, 40}, 5);
        view->buttons.push_back(day);
    }
    // The title joins the captions as a sixth entry. It has no star, so the numbering passes over
    // it.
    view->days.push_back(Label(w, "title", panel, "DAILY BONUS", {0, 196}, {700, 64}, 44, 2, Color::Bytes(255, 214, 90)));
    auto* collect = Sprite(w, "collect", panel, "button", {0, -176}, {340, 96}, 3);
    // This child must be called "label": the view looks it up under the collect sprite to write
    // the countdown and "COLLECT".
    Label(w, "label", &collect->gameObject(), "COLLECT", {0, 2}, {300, 60}, 38, 4);
    collect->gameObject().AddComponent<engine::UIEventTrigger>()->onClick.AddListener([view] { view->CollectDB(); });
    view->buttonCollect = collect;
    auto* close = Sprite(w, "close", panel, "button_red", {436, 206}, {72, 72}, 3);
    close->raycastTarget = true;
    Label(w, "x", &close->gameObject(), "X", {0, 2}, {60, 60}, 36, 4);
    close->gameObject().AddComponent<engine::UIEventTrigger>()->onClick.AddListener([view] { view->CloseDB(); });
    return root;
}

}  // namespace

void RegisterDailyBonusViewTemplate(World& world) {
    world.templates().Register(DailyBonusView::kTemplateName, BuildDailyBonusView);
}
