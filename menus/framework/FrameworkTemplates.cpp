/*
 * Builds the object trees of the menu manager, the reward pop-up, the no-video window and the rate
 * window in code, and registers their builders with the world under the template names. Each
 * builder returns the root object, with the component that drives the screen added to it and that
 * component's references filled in as the children are made. The manager's template also lists
 * GoldPanel by type, which is how the typed dialog calls find it; the other two windows are
 * registered by name only. The three windows share the pop-up canvas layer, so they are drawn over
 * the ordinary screens.
 */
#include "menus/framework/FrameworkTemplates.h"

#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Toggle.h"
#include "menus/framework/dialogs/GoldPanel.h"
#include "menus/framework/dialogs/GoldPanelCanvas.h"
#include "menus/framework/MenuManager.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "menus/framework/widgets/PushBtn.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"
#include "menus/framework/rateus/RateUsPointers.h"
#include "menus/framework/rateus/RateUsSettings.h"
#include "menus/framework/building/WidgetBuilder.h"

#include <memory>

namespace {

using engine::AnimProperty;
using engine::Vec2;
using Cond = engine::AnimatorController::Condition;

engine::Object* BuildMenuManager(engine::World& w) {
    auto* root = w.CreateObject(MenuManager::kTemplateName);
    auto* manager = root->AddComponent<MenuManager>();
    // Pairs the template name with the exact type GoldPanel. The manager searches by type and then
    // instantiates by name, so the name here must be the one registered at the end of this file.
    manager->dialogTemplates.push_back(MenuManager::TemplateOf<GoldPanel>(GoldPanel::kTemplateName));
    return root;
}

// The reward pop-up rises (a gain) or sinks (a loss) and fades; the clip's
// end closes it.
std::shared_ptr<engine::AnimatorController> GoldPanelAnimation() {
    // Both directions share one recipe and differ in their end heights. With 60 and 200 the middle
    // is 130: the badge jumps to 140 by 0.3 s, settles at 130 by 1.3 s and leaves for 200 at 1.6
    // s. Swapping the ends gives the same 140 and 130, then 60.
    auto clip = [](const char* name, float fromY, float toY) {
        auto c = std::make_shared<engine::AnimationClip>();
        c->name = name;
        c->length = 1.6f;
        c->Curve("v", AnimProperty::PositionY, {{0, fromY}, {0.3f, (fromY + toY) / 2 + 10}, {1.3f, (fromY + toY) / 2}, {1.6f, toY}});
        c->Curve("v", AnimProperty::Alpha, {{0, 0}, {0.2f, 1}, {1.2f, 1}, {1.6f, 0}});
        c->Curve("v", AnimProperty::ScaleX, {{0, 0.6f}, {0.25f, 1.1f}, {0.4f, 1}});
        c->Curve("v", AnimProperty::ScaleY, {{0, 0.6f}, {0.25f, 1.1f}, {0.4f, 1}});
        // The event falls on the clip's length and on the key where the alpha reaches 0. Change
        // these times together, or the pop-up closes before it has faded.
        c->Event(1.6f, "EndAnim");
        return c;
    };
    auto ctl = std::make_shared<engine::AnimatorController>();
    // Idle carries no clip, so the pop-up rests there until a trigger is set. Triggers and states
    // share their names: setting "UP" leads to the state "UP".
    ctl->AddState("Idle", nullptr).AddState("UP", clip("UP", 60, 200)).AddState("DOWN", clip("DOWN", 200, 60));
    ctl->defaultState = "Idle";
    ctl->AddParameter("UP", engine::AnimatorController::ParameterType::Trigger);
    ctl->AddParameter("DOWN", engine::AnimatorController::ParameterType::Trigger);
    ctl->AddTransition({"", "UP", {{Cond::Mode::If, "UP"}}});
    ctl->AddTransition({"", "DOWN", {{Cond::Mode::If, "DOWN"}}});
    return ctl;
}

engine::Object* BuildGoldPanel(engine::World& w) {
    auto* root = build::Canvas(w, GoldPanel::kTemplateName, build::CanvasLayer::Popup);
    root->AddComponent<GoldPanel>();
    auto* content = build::Stretch(w, "content", root);
    // The resting height 130 is the middle of the clips' range from 60 to 200. The name "v" is the
    // one the curves address, so renaming the object would detach the animation.
    auto* v = build::Rect(w, "v", content, {0, 130}, {380, 112});
    // One group over the badge, icon and texts lets a single alpha curve fade them together.
    v->AddComponent<engine::CanvasGroup>();
    build::Picture(w, "badge", v, "reward_badge", {0, 0}, {380, 112});
    // The icon, sign and amount stay centred on the badge whatever the amount's length.
    auto* row = build::Rect(w, "row", v, {0, 0}, {340, 112});
    row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 2;
    auto* icon = build::Picture(w, "avatar", row, "coin", {0, 0}, {76, 76});
    auto* sign = build::Label(w, "sign", row, "+", {0, 2}, {40, 80}, 54, "", build::kGold);
    auto* value = build::Label(w, "value", row, "0", {0, 2}, {200, 80}, 54, "", build::kGold, true,
                               engine::TextAnchor::MiddleLeft);
    // The component sits on the content, not on the root; GoldPanel reaches it by searching its
    // children.
    auto* canvas = content->AddComponent<GoldPanelCanvas>();
    canvas->v = v;
    canvas->imgAvatar = icon;
    canvas->txtSymboy = sign;
    canvas->txtValue = value;
    // The animator must be on the direct parent of "v", since the curves name their target
    // relative to it.
    auto* animator = content->AddComponent<engine::Animator>();
    animator->controller = GoldPanelAnimation();
    // Unscaled time keeps the pop-up moving, and so closing, while the game's time scale is zero.
    animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    // Built switched off, so no clip runs until the animator is enabled.
    animator->SetEnabled(false);
    canvas->animator = animator;
    return root;
}

engine::Object* BuildNoVideo(engine::World& w) {
    auto* root = build::Canvas(w, NoVideoAvailable::kTemplateName, build::CanvasLayer::Popup);
    auto* window = root->AddComponent<NoVideoAvailable>();
    build::Dimmer(w, root);
    auto* content = build::Rect(w, "content", root, {0, 0}, {640, 380});
    window->content = content;
    build::Picture(w, "panel", content, "panel", {0, 0}, {640, 380});
    build::Picture(w, "icon", content, "icon_video_off", {0, 88}, {120, 96});
    build::Label(w, "title", content, "NO VIDEO", {0, 6}, {560, 56}, 44, "NO VIDEO", build::kGold);
    build::Label(w, "message", content, "No video to watch right now. Please try again later.", {0, -54},
                 {540, 70}, 26, "No video to watch right now. Please try again later.", build::kPale, false);
    auto* ok = build::Button(w, "ok", content, "button", {0, -140}, {220, 72}, "OK", "OK");
    // Close is called statically, so the listener needs no pointer to this window.
    ok->onClick.AddListener([] { NoVideoAvailable::Close(); });
    ok->gameObject().AddComponent<PushBtn>();
    // The content is hidden last, once it is complete; the root and its component stay switched
    // on.
    content->SetActive(false);
    return root;
}

engine::Object* BuildRateUs(engine::World& w) {
    // The texts are read while the window is being built, so the labels show the settings as they
    // were at that moment.
    const auto& texts = RateUsSettings::instance();
    auto* root = build::Canvas(w, RateUsDoubleWindow::kTemplateName, build::CanvasLayer::Popup);
    auto* window = root->AddComponent<RateUsDoubleWindow>();
    build::Dimmer(w, root);
    auto* panel = build::Rect(w, "window", root, {0, 0}, {780, 500});
    build::Picture(w, "panel", panel, "panel", {0, 0}, {780, 500});
    build::Label(w, "title", panel, texts.title, {0, 196}, {640, 60}, 44, texts.title, build::kGold);
    build::Label(w, "message", panel, texts.message, {0, 130}, {680, 64}, 26, texts.message, build::kPale, false);
    // The listeners capture a handle instead of the raw pointer: a click that arrives after the
    // window is gone gets null and does nothing.
    engine::Handle<RateUsDoubleWindow> self(window);
    for (int i = 0; i < 5; ++i) {
        // Five stars 110 apart, centred on the panel: i = 0 gives x = -220, i = 2 gives 0 and i =
        // 4 gives 220. They are named star1 to star5.
        auto* star = build::Picture(w, "star" + std::to_string(i + 1), panel, "star_empty", {-220.0f + 110 * i, 34},
                                    {92, 92});
        // The star's picture must take raycasts, or its pointer component would get no touches.
        star->raycastTarget = true;
        auto* pointer = star->gameObject().AddComponent<RateUsPointers>();
        // The lit star lies exactly over the empty one and is the toggle's graphic, so switching
        // the toggle on covers the empty star.
        auto* lit = build::Picture(w, "on", &star->gameObject(), "star", {0, 0}, {92, 92});
        auto* toggle = star->gameObject().AddComponent<engine::Toggle>();
        // The stars are chosen by touch through their pointers, not flipped by clicks.
        toggle->interactable = false;
        toggle->transition = engine::Selectable::Transition::None;
        toggle->graphic = lit;
        pointer->toggle = toggle;
        // Added from left to right, so index 0 in the window's list is star1.
        window->stars.emplace_back(pointer);
    }
    auto* rate = build::Button(w, "rate", panel, "button", {-190, -86}, {300, 78}, texts.rate, texts.rate, 28);
    auto* art = build::Stretch(w, "Art", &rate->gameObject());
    // A half-transparent veil over the rate button. It takes no raycasts, so taps still reach the
    // button beneath it.
    auto* veil = build::Stretch(w, "Trans", art)->AddComponent<engine::Image>();
    veil->sprite = "veil";
    veil->type = engine::ImageType::Sliced;
    veil->color = engine::Color(1, 1, 1, 0.5f);
    veil->raycastTarget = false;
    window->btnRate = rate;
    // The answer is handled before Close, because closing may take the window away. The other
    // answer buttons keep the same order.
    rate->onClick.AddListener([self] {
        if (auto* win = self.Get()) {
            win->RateYes();
            win->Close();
        }
    });
    auto* later = build::Button(w, "later", panel, "button_blue", {190, -86}, {300, 78}, texts.later, texts.later, 28);
    later->onClick.AddListener([self] {
        if (auto* win = self.Get()) {
            win->RateLater();
            win->Close();
        }
    });
    auto* no = build::Button(w, "no", panel, "button_grey", {-190, -184}, {300, 64}, texts.no, texts.no, 24);
    no->onClick.AddListener([self] {
        if (auto* win = self.Get()) {
            win->RateNo();
            win->Close();
        }
    });
    auto* mail = build::Button(w, "mail", panel, "button_grey", {190, -184}, {300, 64}, "WRITE TO US", "WRITE TO US", 24);
    mail->onClick.AddListener([self] {
        if (auto* win = self.Get()) {
            win->SendEmail();
            win->Close();
        }
    });
    auto* close = build::Button(w, "close", panel, "button_red", {364, 224}, {64, 64}, "X");
    window->btnClose = close;
    // Closes without giving an answer, unlike the four buttons above.
    close->onClick.AddListener([self] {
        if (auto* win = self.Get()) win->Close();
    });
    for (auto* b : {rate, later, no, mail, close}) b->gameObject().AddComponent<PushBtn>();
    return root;
}

}  // namespace

// Must run before the manager is first needed: without its template MenuManager::Ensure makes a
// bare manager that knows no dialogs, and opening the reward pop-up then logs an error.
void RegisterFrameworkTemplates(engine::World& world) {
    world.templates().Register(MenuManager::kTemplateName, BuildMenuManager);
    world.templates().Register(GoldPanel::kTemplateName, BuildGoldPanel);
    world.templates().Register(NoVideoAvailable::kTemplateName, BuildNoVideo);
    world.templates().Register(RateUsDoubleWindow::kTemplateName, BuildRateUs);
}
