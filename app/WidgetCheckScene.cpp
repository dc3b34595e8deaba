/*
 * Assembles a demo screen out of fixed values: a backdrop, a top bar, a settings window, a version
 * panel and a debug window, built in that order. Small helpers stack on one another: Rect makes a
 * placed object, Picture and Label put a widget on it, and MenuButton and SettingRow combine
 * those. The builders share only the world they add to, and canvas sorting orders decide what
 * covers what. Once built, the movement comes from tweens, an animator and two small components,
 * which the world drives without further calls from here.
 */
#include "app/WidgetCheckScene.h"

#include "engine/imgui/Gui.h"
#include "engine/log/Trace.h"
#include "engine/resources/Picture.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/layout/RectMask.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/animation/Tween.h"
#include "engine/ui/lite/UIEventTrigger.h"
#include "engine/ui/lite/UILabel.h"
#include "engine/ui/lite/UIPanel.h"
#include "engine/ui/lite/UIRoot.h"
#include "engine/ui/lite/UISprite.h"
#include "menus/framework/MenuBackdrop.h"

#include <cmath>

namespace grumbold {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

// Gold marks titles, ranks and the coin count; the pale tone is what Label uses when the caller
// names no colour.
const Color kGold = Color::Bytes(255, 214, 90);
const Color kPale = Color::Bytes(232, 238, 248);

// Every placed widget here starts from this. The offset is meant from the anchor point, so
// something hung from its parent's top edge takes a negative y, as the leaderboard rows do. The
// RectTransform is added and sized before the position is set.
Object* Rect(engine::World& w, const char* name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             Vec2 pivot = {0.5f, 0.5f}) {
    auto* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchor(anchor, size);
    rt->pivot = pivot;
    o->SetLocalPosition(pos);
    return o;
}

// For decoration only: raycastTarget is off, so an icon or frame lying over a button does not
// catch the press meant for it. Widgets that must be pressed add their Image themselves, as
// MenuButton and the toggle box do.
engine::Image* Picture(engine::World& w, const char* name, Object* parent, const char* sprite, Vec2 pos, Vec2 size,
                       Vec2 anchor = {0.5f, 0.5f}) {
    auto* img = Rect(w, name, parent, anchor, pos, size)->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->raycastTarget = false;
    return img;
}

// Anchored at the parent's centre. A caller that wants another edge moves anchorMin and anchorMax
// afterwards, as the top bar does for its coin count and clock.
engine::Text* Label(engine::World& w, const char* name, Object* parent, std::string text, Vec2 pos, Vec2 size,
                    float fontSize, engine::TextAnchor align = engine::TextAnchor::MiddleLeft, Color color = kPale,
                    bool bold = false) {
    auto* t = Rect(w, name, parent, {0.5f, 0.5f}, pos, size)->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->bold = bold;
    return t;
}

// The Image and the Button sit on the same object, with the caption as a child stretched over it.
// The child's name matters: BuildWindow finds it again as "caption" to shift the text of the
// locked button.
engine::Button* MenuButton(engine::World& w, const char* name, Object* parent, const char* sprite, const char* caption,
                           Vec2 pos, Vec2 size) {
    auto* o = Rect(w, name, parent, {0.5f, 0.5f}, pos, size);
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->type = engine::ImageType::Sliced;
    auto* b = o->AddComponent<engine::Button>();
    b->colors.disabled = Color(0.7f, 0.7f, 0.7f, 0.6f);
    auto* text = Label(w, "caption", o, caption, {0, 2}, size, 30, engine::TextAnchor::MiddleCenter, Color::White(), true);
    text->gameObject().GetComponent<engine::RectTransform>()->Stretch();
    return b;
}

// A row is 360 wide and laid out from its centre: the icon covers x -175 to -135, the label -120
// to 80 and the toggle box 119 to 171. The caption also names the row object. Callers step y by
// 68, which leaves 12 between rows 56 high.
engine::Toggle* SettingRow(engine::World& w, Object* parent, const char* icon, const char* caption, float y, bool on) {
    auto* row = Rect(w, caption, parent, {0.5f, 0.5f}, {-205, y}, {360, 56});
    Picture(w, "icon", row, icon, {-155, 0}, {40, 40});
    Label(w, "label", row, caption, {-20, 0}, {200, 64}, 26);  // room for two lines
    auto* box = Rect(w, "toggle", row, {0.5f, 0.5f}, {145, 0}, {52, 52});
    box->AddComponent<engine::Image>()->sprite = "toggle_box";
    auto* check = Picture(w, "check", box, "toggle_check", {0, 2}, {46, 46});
    auto* t = box->AddComponent<engine::Toggle>();
    // The check mark is handed over before the state is set, so SetIsOn already has its graphic to
    // work with.
    t->graphic = check;
    t->SetIsOn(on, false);
    return t;
}

// A player's picture made pixel by pixel: a two-colour disc with a lighter rim.
std::shared_ptr<engine::Picture> Avatar(int seed) {
    const int n = 48;
    auto p = std::make_shared<engine::Picture>(n, n);
    // The seed shifts the phase by 0.9 radians a step, so neighbouring rows of the list get
    // clearly different colours.
    const float hue = static_cast<float>(seed) * 0.9f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The half pixel measures from pixel centres: dx runs from -23.5 to 23.5, which keeps
            // the disc symmetric in an even-sized picture.
            float dx = x - n / 2.0f + 0.5f, dy = y - n / 2.0f + 0.5f, d = std::sqrt(dx * dx + dy * dy);
            // Corners outside the disc are never written. The test also comes before the figure
            // below, so it trims the shoulders at the disc's edge: their widest point, 17 across
            // and 19 down, lies about 25.5 from the centre, beyond the radius of 24.
            if (d > n / 2.0f) continue;
            float t = (y + 0.5f) / n;
            auto c = [&](float phase) {
                // The factor stays between 0.6 and 1, so the result lies between 10 and 210 and
                // fits a byte without wrapping. With seed 0 and phase 0 the sine is 0, and red is
                // 110 on every row; the other channels change with t.
                return static_cast<std::uint8_t>(110 + 100 * std::sin(hue + phase) * (0.6f + 0.4f * t));
            };
            engine::Color32 px{c(0), c(2.1f), c(4.2f), 255};
            // A head and shoulders in the middle.
            float hy = dy - 5, sx = dx / 17, sy = (dy + 19) / 13;
            // The head is a circle of radius 8 centred at dy 5, the shoulders an ellipse 17 by 13
            // centred at dy -19; larger y therefore counts as up in this picture.
            if (dx * dx + hy * hy < 64 || sx * sx + sy * sy < 1) px = {250, 236, 214, 255};
            p->SetPixel(x, y, px);
        }
    // Called once, after the last pixel is written, not per pixel.
    p->Apply();
    return p;
}

// Presses the "SHOP" button and keeps it held, to show the pressed look.
class HoldPressed : public engine::Component {
public:
    void Start() override {
        // Looks on its own object, so it has to be added to the button itself; without a Button it
        // does nothing.
        if (auto* b = GetComponent<engine::Button>()) {
            engine::PointerEventData e;
            // Enter comes before down, the order a real pointer would give. No up or exit follows,
            // so nothing here ends the press.
            b->OnPointerEnter(e);
            b->OnPointerDown(e);
        }
    }
};

// The debug tools' look: a small frame-rate window drawn by the immediate-mode GUI.
class FpsWindow : public engine::Component {
public:
    void OnGUI() override {
        const auto& s = world().screen();
        // A negative coordinate means "not placed yet" and is replaced by the bottom right corner
        // with a margin of 10: on a 1280 by 720 screen, x 1110 and y 632. The returned rectangle
        // is kept, so a dragged window stays where it was put. Each axis is tested by itself, so
        // one dragged below 0 goes back to its default.
        window_ = engine::GUI::Window(7, {window_.x < 0 ? s.width - 170.0f : window_.x,
                                          window_.y < 0 ? s.height - 88.0f : window_.y, 160, 78},
                                      [this](int) {
                                          engine::GUI::Label({10, 24, 140, 24}, "60.0 FPS");
                                          if (engine::GUI::Button({10, 48, 140, 24}, "CONSOLE"))
                                              engine::Trace::Emit("widget", "gui CONSOLE");
                                          // The drag strip takes y 0 to 24, the label 24 to 48 and
                                          // the button 48 to 72, so dragging never competes with
                                          // the button.
                                          engine::GUI::DragWindow({0, 0, 160, 24});
                                      },
                                      "DEBUG");
    }

private:
    engine::Rect window_{-1, -1, 160, 78};
};

void BuildTopBar(engine::World& w) {
    auto* canvasObj = w.CreateObject("CanvasTop");
    canvasObj->AddComponent<engine::RectTransform>();
    // Above the window's dimmer: the counters stay readable while it is open.
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 3;
    auto* bar = w.CreateObject("bar", canvasObj);
    auto* barRect = bar->AddComponent<engine::RectTransform>();
    // Stretched between the left and right edges and hung from the top. A sizeDelta of -24 makes
    // the bar that much narrower than its canvas, 12 at each side, and the offset of -12 leaves
    // the same gap above.
    barRect->anchorMin = {0, 1};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {0.5f, 1};
    barRect->sizeDelta = {-24, 72};
    bar->SetLocalPosition({0, -12});
    auto* barImg = bar->AddComponent<engine::Image>();
    barImg->sprite = "top_bar";
    barImg->type = engine::ImageType::Sliced;

    // Coins, with a coin that bobs up and down.
    auto* coin = Picture(w, "coin", bar, "coin", {50, 0}, {48, 48}, {0, 0.5f});
    auto* bob = coin->gameObject().AddComponent<engine::TweenPosition>();
    // The tween sets the whole position, so x repeats the 50 the coin was placed at; only y moves,
    // from -3 to 5.
    bob->from = {50, -3};
    bob->to = {50, 5};
    bob->duration = 0.8f;
    bob->ease = engine::Ease::EaseInOut;
    bob->loop = engine::Tween::Loop::PingPong;
    bob->ignoreTimeScale = true;
    auto* coins = Label(w, "coins", bar, "12 450", {150, 0}, {150, 44}, 32, engine::TextAnchor::MiddleLeft, kGold, true);
    // Both anchors go to the left edge, like the coin's. Keeping them equal leaves the label at
    // its fixed size instead of stretching it.
    coins->gameObject().GetComponent<engine::RectTransform>()->anchorMin = {0, 0.5f};
    coins->gameObject().GetComponent<engine::RectTransform>()->anchorMax = {0, 0.5f};

    // Fuel: an icon and a bar filled to the tank's level.
    auto* fuelIcon = Picture(w, "fuel icon", bar, "icon_fuel", {300, 0}, {38, 44}, {0, 0.5f});
    (void)fuelIcon;
    auto* back = Picture(w, "fuel back", bar, "bar_back", {440, 0}, {220, 30}, {0, 0.5f});
    back->type = engine::ImageType::Sliced;
    // Created with no size because the stretch below sets it: the bar's back less 4 on every side.
    auto* fill = Picture(w, "fuel fill", &back->gameObject(), "white", {0, 0}, {0, 0});
    fill->gameObject().GetComponent<engine::RectTransform>()->Stretch({4, 4}, {4, 4});
    fill->color = Color::Bytes(255, 150, 40);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    // Chosen to agree with the "7 / 10" written below; nothing links the two, so change them
    // together.
    fill->fillAmount = 0.7f;
    Label(w, "fuel text", &back->gameObject(), "7 / 10", {0, 1}, {200, 26}, 20, engine::TextAnchor::MiddleCenter,
          Color::White(), true);

    // The wheel's countdown: a radial fill around the time left.
    auto* ring = Picture(w, "timer ring", bar, "ring", {-210, 0}, {56, 56}, {1, 0.5f});
    // Three pictures share one centre, from the outside in: the 56 ring, this 50 disc cut to its
    // fill amount, and a 36 ring over its middle. The amount is fixed and not worked out from the
    // clock text.
    auto* sweep = Picture(w, "timer", &ring->gameObject(), "disc", {0, 0}, {50, 50});
    sweep->type = engine::ImageType::Filled;
    sweep->fillMethod = engine::FillMethod::Radial360;
    sweep->fillOrigin = 2;
    sweep->fillAmount = 0.65f;
    auto* inner = Picture(w, "timer hole", &ring->gameObject(), "ring", {0, 0}, {36, 36});
    inner->color = Color(1, 1, 1, 0.9f);
    auto* clock = Label(w, "time", bar, "04:21", {-140, 0}, {100, 40}, 28, engine::TextAnchor::MiddleRight, kPale, true);
    clock->gameObject().GetComponent<engine::RectTransform>()->anchorMin = {1, 0.5f};
    clock->gameObject().GetComponent<engine::RectTransform>()->anchorMax = {1, 0.5f};
    auto* pause = MenuButton(w, "pause", bar, "button_blue", "II", {-44, 0}, {60, 52});
    pause->gameObject().GetComponent<engine::RectTransform>()->anchorMin = {1, 0.5f};
    pause->gameObject().GetComponent<engine::RectTransform>()->anchorMax = {1, 0.5f};
}

// The dimmer and the window have canvases of their own, with orders 1 and 2, so the window is
// drawn over the dimmer and both stay below the top bar's 3.
void BuildWindow(engine::World& w) {
    // The dimmer between the screen behind and the window.
    auto* dimObj = w.CreateObject("CanvasDim");
    dimObj->AddComponent<engine::RectTransform>();
    dimObj->AddComponent<engine::Canvas>()->sortingOrder = 1;
    auto* dim = w.CreateObject("dim", dimObj);
    dim->AddComponent<engine::RectTransform>()->Stretch();
    dim->AddComponent<engine::Image>()->color = Color(0.02f, 0.04f, 0.1f, 0.45f);

    auto* canvasObj = w.CreateObject("CanvasSettings");
    canvasObj->AddComponent<engine::RectTransform>();
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 2;
    // Lowered by 40 to clear the top bar: on a canvas 720 high the window starts 130 from the top,
    // while the bar ends at 84.
    auto* win = Rect(w, "window", canvasObj, {0.5f, 0.5f}, {0, -40}, {860, 540});
    auto* winImg = win->AddComponent<engine::Image>();
    winImg->sprite = "panel";
    winImg->type = engine::ImageType::Sliced;

    Label(w, "title", win, "SETTINGS", {0, 226}, {500, 64}, 46, engine::TextAnchor::MiddleCenter, kGold, true);
    auto* close = MenuButton(w, "close", win, "button_red", "X", {398, 238}, {60, 60});
    (void)close;

    // Left: switches and a slider.
    SettingRow(w, win, "icon_sound", "SOUND", 140, true);
    SettingRow(w, win, "icon_music", "MUSIC", 72, false);
    SettingRow(w, win, "icon_tilt", "TILT CONTROLS", 4, true);
    Label(w, "volume label", win, "VOLUME", {-225, -58}, {320, 34}, 24);
    // The slider is put together from the outside in: the track, an inset area holding the fill,
    // and another holding the knob. The Slider component comes last, when both rectangles it
    // steers exist, and gets them before its value is set.
    auto* sliderObj = Rect(w, "volume", win, {0.5f, 0.5f}, {-205, -100}, {340, 26});
    auto* track = sliderObj->AddComponent<engine::Image>();
    track->sprite = "bar_back";
    track->type = engine::ImageType::Sliced;
    auto* fillArea = w.CreateObject("fill area", sliderObj);
    fillArea->AddComponent<engine::RectTransform>()->Stretch({4, 4}, {4, 4});
    auto* fill = w.CreateObject("fill", fillArea);
    fill->AddComponent<engine::RectTransform>()->Stretch();
    auto* fillImg = fill->AddComponent<engine::Image>();
    fillImg->sprite = "bar_fill";
    fillImg->type = engine::ImageType::Sliced;
    fillImg->raycastTarget = false;
    auto* handleArea = w.CreateObject("handle area", sliderObj);
    // Inset by 12 at each end, so the knob's travel stops short of the track's ends. The knob is
    // 44 wide and still reaches 10 past them.
    handleArea->AddComponent<engine::RectTransform>()->Stretch({12, 0}, {12, 0});
    auto* knob = Rect(w, "knob", handleArea, {0, 0.5f}, {0, 0}, {44, 44});
    knob->AddComponent<engine::Image>()->sprite = "slider_knob";
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    slider->handleRect = knob->GetComponent<engine::RectTransform>();
    slider->SetValue(0.7f, false);

    // Right: the leaderboard in a scroll view.
    Picture(w, "cup", win, "icon_cup", {92, 150}, {40, 40});
    Label(w, "board title", win, "FRIENDS", {225, 150}, {220, 40}, 28, engine::TextAnchor::MiddleLeft, kGold, true);
    auto* view = Rect(w, "board", win, {0.5f, 0.5f}, {205, -10}, {370, 270});
    auto* viewImg = view->AddComponent<engine::Image>();
    viewImg->color = Color(0.04f, 0.07f, 0.13f, 0.55f);
    // Cuts the list off at the view's edges; the content is taller than the view.
    view->AddComponent<engine::RectMask>();
    // Six rows of 74 plus 10 make 454, against a view of 270, so 184 can be scrolled. The anchor
    // and pivot at the top make y 0 the start of the list. The 6 here, the loop's limit and both
    // arrays must change together.
    auto* content = Rect(w, "content", view, {0.5f, 1}, {0, 0}, {350, 6 * 74.0f + 10}, {0.5f, 1});
    const char* names[] = {"Bolt", "Mira", "You", "Grizzly", "Tanker", "Dusty"};
    const int scores[] = {36, 31, 27, 22, 17, 9};
    for (int i = 0; i < 6; ++i) {
        // Rows are 66 high with centres 74 apart, leaving gaps of 8. The first spans 13 to 79
        // below the content's top, the last 383 to 449.
        auto* row = Rect(w, names[i], content, {0.5f, 1}, {0, -46.0f - 74 * i}, {340, 66});
        auto* bg = row->AddComponent<engine::Image>();
        bg->sprite = "row";
        bg->type = engine::ImageType::Sliced;
        // Wrapped in a string so that the letters are compared; two plain char pointers would
        // compare addresses.
        if (std::string(names[i]) == "You") bg->sprite = "row_highlight";
        row->AddComponent<engine::Button>();
        Label(w, "rank", row, std::to_string(i + 1), {-145, 0}, {40, 40}, 28, engine::TextAnchor::MiddleCenter, kGold, true);
        auto* face = Rect(w, "avatar", row, {0.5f, 0.5f}, {-95, 0}, {52, 52});
        auto* raw = face->AddComponent<engine::RawImage>();
        // Each row gets a picture of its own, held by shared pointer, so it outlives this
        // function.
        raw->texture = Avatar(i);
        raw->raycastTarget = false;
        Picture(w, "frame", face, "avatar_frame", {0, 0}, {56, 56});
        Label(w, "name", row, names[i], {10, 0}, {150, 40}, 26);
        Label(w, "level", row, "Level " + std::to_string(scores[i]), {105, 0}, {110, 40}, 20,
              engine::TextAnchor::MiddleRight, Color::Bytes(180, 200, 230));
    }
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content->GetComponent<engine::RectTransform>();
    scroll->horizontal = false;
    // Moving the content up by 40 hides the top 27 of the first row, which starts 13 down.
    content->SetLocalPosition({0, 40});  // scrolled a little: the list runs on under the edges

    // Bottom: three buttons, one held down and one that cannot be pressed yet.
    auto* play = MenuButton(w, "play", win, "button", "PLAY", {-250, -205}, {220, 78});
    play->onClick.AddListener([] { engine::Trace::Emit("widget", "click PLAY"); });
    auto* shop = MenuButton(w, "shop", win, "button_blue", "SHOP", {0, -205}, {220, 78});
    // Goes on the button's own object, where HoldPressed looks for it.
    shop->gameObject().AddComponent<HoldPressed>();
    auto* locked = MenuButton(w, "locked", win, "button_grey", "GARAGE", {250, -205}, {220, 78});
    locked->interactable = false;
    // The caption moves 22 to the right to make room for the lock, which covers x -97 to -59 of a
    // button reaching from -110 to 110.
    locked->gameObject().FindChild("caption")->SetLocalPosition({22, 2});
    Picture(w, "lock", &locked->gameObject(), "icon_lock", {-78, 2}, {38, 38});

    // A "NEW" badge on the shop button that pulses, played by an animator.
    auto* badgeObj = Rect(w, "badge", &shop->gameObject(), {1, 1}, {-14, -6}, {74, 36});
    auto* badgeImg = badgeObj->AddComponent<engine::Image>();
    badgeImg->sprite = "badge";
    badgeImg->type = engine::ImageType::Sliced;
    badgeImg->raycastTarget = false;
    Label(w, "new", badgeObj, "NEW", {0, 1}, {74, 30}, 20, engine::TextAnchor::MiddleCenter, Color::White(), true);
    auto pulse = std::make_shared<engine::AnimationClip>();
    pulse->name = "pulse";
    pulse->length = 0.8f;
    pulse->wrapMode = engine::WrapMode::Loop;
    // Both axes have the same keys, so the badge grows evenly, from 74 by 36 to about 85 by 41 at
    // 0.4 seconds. The last key equals the first and falls on the clip's length, so the loop
    // restarts without a jump.
    pulse->Curve("", engine::AnimProperty::ScaleX, {{0, 1}, {0.4f, 1.15f}, {0.8f, 1}});
    pulse->Curve("", engine::AnimProperty::ScaleY, {{0, 1}, {0.4f, 1.15f}, {0.8f, 1}});
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState("Pulse", pulse);
    auto* animator = badgeObj->AddComponent<engine::Animator>();
    animator->controller = ctl;
    // Keeps the pulse running when the game's time scale is 0, as ignoreTimeScale does for the
    // tweens.
    animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
}

// The second toolkit: the version label and a star on a panel that fades in.
void BuildVersionPanel(engine::World& w) {
    auto* root = w.CreateObject("UI Root");
    auto* uiRoot = root->AddComponent<engine::UIRoot>();
    uiRoot->manualHeight = 720;
    uiRoot->manualWidth = 1280;
    auto* panelObj = w.CreateObject("version panel", root);
    auto* corner = panelObj->AddComponent<engine::UIAnchor>();
    corner->side = {0, 0};
    corner->offset = {80, 30};
    auto* panel = panelObj->AddComponent<engine::UIPanel>();
    panel->sortingOrder = 3;
    // Sits on the panel and not on the star or the label, so one tween fades both in together over
    // half a second.
    auto* fade = panelObj->AddComponent<engine::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.5f;
    fade->ignoreTimeScale = true;
    auto* starObj = w.CreateObject("star", panelObj);
    auto* star = starObj->AddComponent<engine::UISprite>();
    star->spriteName = "star";
    star->width = star->height = 30;
    star->depth = 1;
    auto* labelObj = w.CreateObject("version", panelObj);
    labelObj->SetLocalPosition({140, 0});
    auto* label = labelObj->AddComponent<engine::UILabel>();
    label->text = "GRUMBOLD  v0.1";
    label->fontSize = 18;
    label->width = 240;
    label->height = 24;
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->color = Color(1, 1, 1, 0.85f);
    // Switched on because the event trigger on the same object needs the label to be hit by the
    // pointer.
    label->raycastTarget = true;
    labelObj->AddComponent<engine::UIEventTrigger>()->onClick.AddListener(
        [] { engine::Trace::Emit("widget", "click version"); });
}

}  // namespace

// The backdrop goes in first and the widgets follow. The debug window needs no canvas, only an
// object whose component draws it in OnGUI.
void BuildWidgetCheck(engine::World& w) {
    BuildMenuBackdrop(w);
    BuildTopBar(w);
    BuildWindow(w);
    BuildVersionPanel(w);
    w.CreateObject("debug gui")->AddComponent<FpsWindow>();
}

}  // namespace grumbold
