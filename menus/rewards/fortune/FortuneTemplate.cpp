/*
 * Builds the whole wheel window in code and registers the builder as a template.
 * BuildCanvasFortune reads the settings, puts Fortune and FortuneView on the root, and passes both
 * to BuildWheel and BuildPanel, which create the objects and fill in the handles. The number of
 * sectors decides the angles, the label widths and the names of the disc and highlight pictures.
 * Object names matter as much as handles: the animation curves and the panel lookup find their
 * targets by name. Siblings are created from back to front.
 */
#include "menus/rewards/fortune/FortuneTemplate.h"

#include "core/language/LocalizationObjectReferences.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/widgets/PushBtn.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/rewards/fortune/Fortune.h"
#include "menus/rewards/fortune/FortuneLayout.h"
#include "menus/rewards/fortune/FortuneSettings.h"
#include "menus/rewards/fortune/FortuneView.h"
#include "menus/rewards/fortune/UprightWidget.h"
#include "menus/rewards/fortune/prizeAnimator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

using engine::AnimProperty;
using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;
using SectorType = FortuneSector::SectorType;

constexpr float kDisc = 500;        // the turning disc's side
// The disc's picture: wider, for the ring of it under the rim (552 texels
// at 512 to kDisc).
constexpr float kDiscPicture = kDisc * 552 / 512;
// The disc's picture above comes to 500 * 552 / 512, about 539, so the rim still reaches over its
// edge.
constexpr float kRim = 600;         // the rim round it
const Color kInk = Color::Bytes(58, 26, 8);
// Serves as the tint of the buttons and the video icon while they are disabled.
const Color kDimmed = Color::Bytes(120, 124, 134);
// What the rim's shadow (black at 0.3) leaves of a colour under it.
const Color kUnderShadow = Color::Bytes(178, 178, 178);

// -- animations --

// The window pops in from a little smaller and shrinks away as it fades;
// the exit's end switches it off.
std::shared_ptr<engine::AnimatorController> WindowAnimation() {
    // The scale is aimed at "fit", the child that holds the wheel and the panel. The dimmer stands
    // beside it and so keeps its full size during the pop.
    return build::TriggeredClips({
        build::ScaleFadeClip("OnShow", 0.25f, "fit", {{0, 0.85f}, {0.18f, 1.03f}, {0.25f, 1}}, {{0, 0}, {0.2f, 1}}),
        build::ScaleFadeClip("OnHide", 0.2f, "fit", {{0, 1}, {0.2f, 0.9f}}, {{0, 1}, {0.2f, 0}}, "HideEvent"),
    });
}

// The prize rises over the wheel in a burst of light; the clip's end pays it.
std::shared_ptr<engine::AnimatorController> WinAnimation() {
    // The curves address "backglow" and "Art" by the names BuildWheel gives the children of "Win";
    // renaming one there means renaming it here.
    auto win = std::make_shared<engine::AnimationClip>();
    win->name = "Win";
    win->length = 1.8f;
    win->Curve("backglow", AnimProperty::Rotation, {{0, 0}, {1.8f, 90}});
    win->Curve("backglow", AnimProperty::ScaleX, {{0, 0.4f}, {0.35f, 1}});
    win->Curve("backglow", AnimProperty::ScaleY, {{0, 0.4f}, {0.35f, 1}});
    win->Curve("backglow", AnimProperty::Alpha, {{0, 0}, {0.25f, 1}, {1.5f, 1}, {1.8f, 0}});
    win->Curve("Art", AnimProperty::ScaleX, {{0, 0.2f}, {0.3f, 1.2f}, {0.45f, 1}});
    win->Curve("Art", AnimProperty::ScaleY, {{0, 0.2f}, {0.3f, 1.2f}, {0.45f, 1}});
    win->Curve("Art", AnimProperty::Alpha, {{0, 0}, {0.2f, 1}, {1.55f, 1}, {1.8f, 0}});
    // Placed at the very end of the clip, where both alpha curves have reached 0. Lengthening the
    // clip means moving this event and the last alpha keys with it.
    win->Event(1.8f, "EndAnimPrizeEvent");
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState("Win", win);
    ctl->defaultState = "Win";
    return ctl;
}

// A counter's icon swells twice while the prize is counted in.
std::shared_ptr<engine::AnimatorController> BumpAnimation() {
    auto bump = std::make_shared<engine::AnimationClip>();
    bump->name = "Bump";
    bump->length = 0.5f;
    // Looping gives the clip no end of its own: two swells take one second, and the animator has
    // to be disabled to stop them.
    bump->wrapMode = engine::WrapMode::Loop;
    bump->Curve("", AnimProperty::ScaleX, {{0, 1}, {0.2f, 1.35f}, {0.5f, 1}});
    bump->Curve("", AnimProperty::ScaleY, {{0, 1}, {0.2f, 1.35f}, {0.5f, 1}});
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState("Bump", bump);
    ctl->defaultState = "Bump";
    return ctl;
}

// Unscaled time keeps the window moving while the game's time stands still, as the spins do. The
// prize and counter animators start disabled because their only state is the default one and would
// play as soon as the window is built.
engine::Animator* AddAnimator(Object* o, std::shared_ptr<engine::AnimatorController> controller, bool enabled) {
    auto* a = o->AddComponent<engine::Animator>();
    a->controller = std::move(controller);
    a->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    a->SetEnabled(enabled);
    return a;
}

// A spline-free ease-out: the wheel leaves at about the fake spin's speed
// and settles without a jolt.
engine::AnimationCurve EaseOut() {
    // Samples 1 - (1 - t)^2, which has a slope of 2 at the start and 0 at the end: half the time
    // covers 0.75 of the angle.
    engine::AnimationCurve c{"", AnimProperty::Rotation, {}};
    constexpr int kKeys = 24;
    // The loop includes kKeys, giving 25 keys with both ends. The last one must be exactly 1,
    // since SpinRoutine rests the wheel at Evaluate(1) times the full angle and a smaller value
    // would stop it short of the drawn sector.
    for (int i = 0; i <= kKeys; ++i) {
        const float t = static_cast<float>(i) / kKeys;
        c.keys.push_back({t, 1 - (1 - t) * (1 - t)});
    }
    return c;
}

// -- the wheel --

struct Labels {
    // A component of the window's root; this struct is only a helper while the window is being
    // built.
    LocalizationObjectReferences* references;
    // Returns its argument, so a label can be registered and stored in one expression. Numbers and
    // countdowns are not registered, as they hold no words to translate.
    engine::Text* Add(engine::Text* t) {
        references->Pairs.push_back({t->localizationKey, t});
        return t;
    }
};

/// The radii of a sector's icon and amount: the amount reads upright, so it
/// keeps clear of the rim where the wedge lies on its side.
constexpr float kIconRadius = 118, kAmountRadius = 186;

// The position is in the sector's own frame, where up is the middle of the wedge, so the same
// offset suits every sector.
engine::Text* Amount(World& w, Object* parent, const std::string& text, float labelWidth) {
    auto* label = build::Label(w, "amount", parent, text, {0, kAmountRadius}, {labelWidth, 40}, 32, "", kInk);
    label->gameObject().AddComponent<UprightWidget>();
    return label;
}

/// A sector's prize in its wedge: an icon nearer the hub, the amount nearer the rim.
void Prize(World& w, Object* parent, SectorType kind, int amount, float labelWidth) {
    // Anything but fuel gets the coin, so a Discount must not be passed as such; BuildSectors
    // draws it separately and calls this with Coins for its second face.
    if (kind == SectorType::Fuel) build::Picture(w, "icon", parent, "jerrycan", {0, kIconRadius}, {46, 54});
    else build::Picture(w, "icon", parent, "coin", {0, kIconRadius}, {56, 56});
    Amount(w, parent, std::to_string(amount), labelWidth);
}

void BuildSectors(World& w, Object* wheel, Fortune& fortune, const FortuneSettings& settings) {
    const int n = static_cast<int>(settings.sectors.size());
    // A wedge is 2 * r * sin(pi / n) wide at radius r, and the label width uses 1.7 in place of 2
    // to leave a margin. Eight sectors give 1.7 * 186 * 0.383, about 121, which is cut to 110;
    // twelve give about 82.
    const float span = 360.0f / static_cast<float>(n);
    // The width of a wedge where the amounts stand, with a margin.
    const float labelWidth =
        std::min(110.0f, 1.7f * kAmountRadius * std::sin(std::numbers::pi_v<float> / static_cast<float>(n)));
    // The highlight is drawn for one wedge angle, so each sector count needs a picture of its own,
    // as does the disc.
    const std::string highlightSprite = "fortune_highlight" + std::to_string(n);
    for (int k = 0; k < n; ++k) {
        const auto& data = settings.sectors[static_cast<std::size_t>(k)];
        // The square is as large as the disc and shares its centre, so turning it swings its
        // contents round the hub into their wedge. Sector 3 of 8 is turned by -135 degrees.
        auto* o = build::Rect(w, "sector " + std::to_string(k), wheel, {0, 0}, {kDisc, kDisc});
        // Local up points at the sector's centre.
        o->SetLocalRotation(-span * static_cast<float>(k));
        auto* sector = o->AddComponent<FortuneSector>();
        sector->sectorType = data.sectorType;
        sector->amount = data.amount;
        auto* lit = build::Picture(w, "highlight", o, highlightSprite, {0, 0}, {kDisc, kDisc});
        lit->gameObject().SetActive(false);
        // Replaces the single empty handle the component starts with. Element 0 is the normal
        // highlight, and a Discount sector adds the one for its coins as element 1.
        sector->imageToActivate = {&lit->gameObject()};
        if (data.sectorType == SectorType::Discount) {
            // "1": the discount; "2": the coins it becomes for a profile that owns car 3.
            auto* discount = build::Stretch(w, "1", o);
            build::Picture(w, "icon", discount, "fortune_tag", {0, kIconRadius}, {64, 52});
            Amount(w, discount, "-" + std::to_string(data.amount) + "%", labelWidth);
            auto* coins = build::Stretch(w, "2", o);
            Prize(w, coins, SectorType::Coins, Fortune::kDiscountCoins, labelWidth);
            // Both faces lie in the same wedge, so only one may be active at a time; the discount
            // is the one shown at first.
            coins->SetActive(false);
            auto* litCoins = build::Picture(w, "highlight coins", o, highlightSprite, {0, 0}, {kDisc, kDisc});
            litCoins->gameObject().SetActive(false);
            sector->imageToActivate.push_back(&litCoins->gameObject());
        } else {
            Prize(w, o, data.sectorType, data.amount, labelWidth);
        }
        fortune.sectors.emplace_back(sector);
        // Filled in the same pass as sectors, so index k means the same sector in both. The clamp
        // matters because the weight is stored in a byte, where 300 would wrap to 44.
        fortune.weight.push_back(static_cast<std::uint8_t>(std::clamp(data.weight, 0, FortuneSettings::kMaxWeight)));
    }
}

Object* BuildWheel(World& w, Object* fit, Fortune& fortune, FortuneView& view, const FortuneSettings& settings) {
    auto* area = build::Rect(w, "wheelArea", fit, {-250, 0}, {kRim, kRim});
    const int n = static_cast<int>(settings.sectors.size());
    // The rim's shadow lies under the disc, and the disc and its prizes are
    // shaded as the shadow over them shaded them: the same picture, and the
    // turning disc's opaque middle covers what is under it, so a spinning
    // frame draws neither the shadow nor the backdrop there again.
    build::Picture(w, "shadow", area, "fortune_rim_shadow", {0, 0}, {kRim, kRim});
    auto* disc = build::Picture(w, "wheel", area, "fortune_disc" + std::to_string(n), {0, 0},
                                {kDiscPicture, kDiscPicture});
    // The disc itself is what turns. The rim, hub and pointer are its siblings, so they stand
    // still.
    fortune.wheelTransform = &disc->gameObject();
    BuildSectors(w, &disc->gameObject(), fortune, settings);
    // Has to run after BuildSectors and must include inactive objects, or the highlights and the
    // hidden coins face would later appear unshaded. It multiplies the colours, so a second pass
    // would darken them again. Black at 0.3 leaves 0.7 of a colour, and 255 * 0.7 is about 178.
    for (auto* g : disc->gameObject().GetComponentsInChildren<engine::Graphic>(true)) g->color = g->color * kUnderShadow;
    build::Picture(w, "rim", area, "fortune_rim", {0, 0}, {kRim, kRim});
    build::Picture(w, "hub", area, "fortune_hub", {0, 0}, {104, 104});
    build::Picture(w, "pointer", area, "fortune_pointer", {0, 262}, {72, 90});
    // Half a sector cancels the -1/2 of the landing rule, so the wheel rests on sector k at k *
    // 360 / n. For sector 3 of 8 that is 135 degrees, which undoes the sector's own -135 and
    // brings it upright under the pointer.
    fortune.ZeroSectorAngle = 180.0f / static_cast<float>(n);
    // With eight sectors the wheel stops up to 0.8 * 22.5 = 18 degrees off the centre. At 1 or
    // more the pointer could reach a neighbour.
    fortune.omission = 0.8f;
    // Turns the fake spin by 9 degrees a frame, which is 540 a second at 60 frames. A landing of
    // 1080 degrees in 4 seconds leaves at 2 * 1080 / 4 = 540 on the ease-out curve, so the change
    // is not seen.
    fortune.startSpeed = 900;
    fortune.SpinCurve = EaseOut();

    // The win animation over the wheel.
    auto* win = build::Rect(w, "Win", area, {0, 0}, {480, 480});
    view.winAnimator = AddAnimator(win, WinAnimation(), false);
    win->AddComponent<prizeAnimator>();
    auto* glow = build::Picture(w, "backglow", win, "fortune_rays", {0, 0}, {480, 480});
    glow->gameObject().SetActive(false);
    auto* art = build::Rect(w, "Art", win, {0, 0}, {340, 130});
    // Lets the clip's single alpha curve on "Art" fade the plate, the icons and the amount
    // together.
    art->AddComponent<engine::CanvasGroup>();
    build::Picture(w, "plate", art, "reward_badge", {0, 0}, {340, 120});
    // The coin and the jerrycan share one spot and would overlap if both were shown.
    build::Picture(w, "coin", art, "coin", {-100, 0}, {84, 84});
    build::Picture(w, "fuel", art, "jerrycan", {-100, 0}, {70, 82});
    build::Label(w, "amount", art, "", {40, 2}, {210, 90}, 64, "", build::kGold);
    art->SetActive(false);
    return area;
}

// -- the panel --

engine::Text* Counter(World& w, const char* name, Object* panel, Vec2 at, const char* icon, engine::Animator** bump) {
    // Hands back two things: the value's text as the result and the icon's animator through bump,
    // which is written without a check and so must not be null.
    auto* pill = build::Picture(w, name, panel, "counter_pill", at, {200, 56});
    auto* picture = build::Picture(w, "icon", &pill->gameObject(), icon, {-74, 0}, {46, 46});
    *bump = AddAnimator(&picture->gameObject(), BumpAnimation(), false);
    return build::Label(w, "value", &pill->gameObject(), "0", {18, 1}, {136, 44}, 30, "", build::kGold);
}

/// A button whose look sits on children, which the window tints: a clear
/// touch area with the art "Art/backdrop" under it.
engine::Button* ArtButton(World& w, const std::string& name, Object* parent, const char* backdrop, Vec2 at,
                          Vec2 size) {
    auto* b = build::Button(w, name, parent, "white", at, size);
    auto* hit = b->GetComponent<engine::Image>();
    // Alpha 0 hides the image but leaves it in place to receive the touch.
    hit->color = Color(1, 1, 1, 0);
    b->transition = engine::Selectable::Transition::None;
    auto* art = build::Stretch(w, "Art", &b->gameObject());
    build::Picture(w, "backdrop", art, backdrop, {0, 0}, size);
    b->gameObject().AddComponent<PushBtn>();
    return b;
}

engine::Button* StopButton(World& w, const std::string& name, Object* panel, Vec2 at, Vec2 size, Labels& labels,
                           FortuneView& view) {
    // Given the same place and size as the start button it belongs to, and switched off below, so
    // the two can take turns on one spot.
    auto* stop = ArtButton(w, name, panel, "button_red", at, size);
    labels.Add(build::Label(w, "Text", &stop->gameObject(), "STOP", {0, 2}, {size.x - 40, size.y - 20}, 40, "STOP",
                            Color::White()));
    // The listener holds a handle instead of the raw pointer, so a press after the view is gone
    // does nothing.
    engine::Handle<FortuneView> self(&view);
    stop->onClick.AddListener([self] {
        if (auto* v = self.Get()) v->StopFakeSpin();
    });
    stop->gameObject().SetActive(false);
    return stop;
}

engine::Text* Countdown(World& w, Object* button) {
    auto* timer = build::Label(w, "timer", button, "00:00:00", {22, 2}, {240, 56}, 36, "", Color::White());
    // The clock is a child of the timer, so switching the timer on or off takes it along.
    build::Picture(w, "clock", &timer->gameObject(), "icon_clock", {-150, 0}, {44, 44});
    timer->gameObject().SetActive(false);
    return timer;
}

void BuildPanel(World& w, Object* fit, Fortune& fortune, FortuneView& view, Labels& labels,
                const FortuneSettings& settings) {
    auto* panel = build::Rect(w, "panel", fit, {330, 0}, {520, 640});
    build::Picture(w, "board", panel, "shop_panel", {0, 0}, {520, 640});
    labels.Add(build::Label(w, "title", panel, "WHEEL OF FORTUNE", {-20, 262}, {380, 56}, 38, "WHEEL OF FORTUNE",
                            build::kGold));
    auto* close = build::Button(w, "close", panel, "button_red", {236, 292}, {72, 72}, "X", "", 34);
    close->gameObject().AddComponent<PushBtn>();
    fortune.btnClose = close;

    engine::Animator* coinsBump = nullptr;
    engine::Animator* fuelBump = nullptr;
    view.txtCoins = Counter(w, "coins", panel, {-112, 180}, "coin", &coinsBump);
    view.txtFuel = Counter(w, "fuel", panel, {112, 180}, "icon_fuel", &fuelBump);
    view.winAnimatorCoins = coinsBump;
    view.winAnimatorFuel = fuelBump;
    // A child of the fuel number: switching that object off would hide this sign too, so the
    // number has to be cleared in another way while the sign is shown.
    auto* inf = build::Label(w, "inf", &view.txtFuel->gameObject(), "\u221E", {0, 0}, {136, 44}, 54, "", build::kGold);
    inf->gameObject().SetActive(false);
    view.inf = &inf->gameObject();

    const Vec2 size{420, 112};
    // The free spin: caption and the count of free spins, or the countdown.
    auto* free = ArtButton(w, "free", panel, "button", {0, 56}, size);
    view.txtFreeText = labels.Add(build::Label(w, "caption", &free->gameObject(), "FREE SPIN", {-30, 2}, {300, 64}, 40,
                                               "FREE SPIN", Color::White()));
    view.txtFreeTimer = Countdown(w, &free->gameObject());
    auto* badge = build::Picture(w, "badge", &free->gameObject(), "badge", {168, 0}, {64, 64});
    view.Freespins = build::Label(w, "count", &badge->gameObject(), "1", {0, 2}, {48, 44}, 32, "", Color::White());
    view.btnFree = free;
    view.btnFreeStop = StopButton(w, "freeStop", panel, {0, 56}, size, labels, view);

    // The video spin.
    auto* video = ArtButton(w, "video", panel, "button_blue", {0, -76}, size);
    auto* videoIcon = build::Picture(w, "icon", &video->gameObject(), "icon_video", {-156, 2}, {70, 60});
    view.ItmFree = {videoIcon};
    view.txtVideoText = labels.Add(build::Label(w, "caption", &video->gameObject(), "VIDEO SPIN", {34, 2}, {300, 64},
                                                40, "VIDEO SPIN", Color::White()));
    view.txtVideoTimer = Countdown(w, &video->gameObject());
    view.btnVideo = video;
    view.btnVideoStop = StopButton(w, "videoStop", panel, {0, -76}, size, labels, view);

    // The spin for coins, with its price.
    auto* buy = ArtButton(w, "buy", panel, "fortune_button_gold", {0, -208}, size);
    labels.Add(build::Label(w, "caption", &buy->gameObject(), "SPIN", {-80, 2}, {180, 64}, 40, "SPIN", kInk));
    build::Picture(w, "coin", &buy->gameObject(), "coin", {48, 0}, {52, 52});
    // The caption and view.pTicketPrice below take the same setting, so the price shown and the
    // price the view works with agree. A change to one needs the other.
    view.txtCoinsText = build::Label(w, "price", &buy->gameObject(), std::to_string(settings.pTicketPrice), {134, 2},
                                     {120, 56}, 38, "", kInk);
    view.btnBuy = buy;
    view.btnBuyStop = StopButton(w, "buyStop", panel, {0, -208}, size, labels, view);
    view.pTicketPrice = settings.pTicketPrice;

    // White leaves the art's own colours as they are, so enabled buttons look as drawn.
    view.btnFreeEnabled = view.btnVideoEnabled = view.btnCoinsEnabled = view.btnStopEnabled = Color::White();
    view.itmVideoEnabled = Color::White();
    view.btnFreeDisabled = view.btnVideoDisabled = view.btnCoinsDisabled = view.btnStopDisabled = kDimmed;
    view.itmVideoDisabled = kDimmed;
}

Object* BuildCanvasFortune(World& w) {
    // Read once for each window built. Nothing keeps a reference to this local copy, since the
    // values are copied into components and labels.
    const FortuneSettings settings = FortuneSettings::Load();
    auto* root = build::Canvas(w, Fortune::kTemplateName, build::CanvasLayer::Window);
    root->AddComponent<engine::CanvasGroup>();
    auto* fortune = root->AddComponent<Fortune>();
    auto* view = root->AddComponent<FortuneView>();
    // The two components refer to each other, so both must exist before either link is set.
    fortune->fortuneView = view;
    view->fortune = fortune;
    Labels labels{root->AddComponent<LocalizationObjectReferences>()};
    // Enabled from the start, unlike the other animators, because its clips wait for their
    // triggers.
    view->windowAnimator = AddAnimator(root, WindowAnimation(), true);
    // Created before "fit", so it lies behind the wheel and the panel.
    build::Dimmer(w, root, 0.6f);

    auto* fit = build::Stretch(w, "fit", root);
    auto* layout = fit->AddComponent<FortuneLayout>();
    layout->wheel = BuildWheel(w, fit, *fortune, *view, settings);
    BuildPanel(w, fit, *fortune, *view, labels, settings);
    // BuildPanel returns nothing, so the panel is looked up by its name and only after that call.
    // With another name the handle would stay empty, and FortuneLayout would pass over the panel
    // without a message.
    layout->panel = fit->FindChild("panel");
    return root;
}

}  // namespace

// Only stores the builder under its name; the window's objects are created when the template is
// used, so this has to run before the window is first opened.
void RegisterFortuneTemplate(World& world) { world.templates().Register(Fortune::kTemplateName, BuildCanvasFortune); }
