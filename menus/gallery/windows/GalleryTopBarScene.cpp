/*
 * Builds the gallery's top bar and its bitcoin window, and keeps the bar fitted to the screen. The
 * builders create the widgets and store them in the GalleryCanvasViewWindows they are given,
 * through which their texts, visibility and clicks can be handled later. The bar's two halves are
 * also handed to a layout component on the canvas, together with the tournament's two objects,
 * which have to exist before the bar is built. That component sets their places again every frame,
 * so a position given to them elsewhere does not last.
 */
#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/framework/building/WindowBuilder.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/windows/GalleryWindowsScenes.h"

#include <memory>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

// The row's centre, 128 units below the top edge. The builder and the landscape layout share it.
constexpr float kRowY = -128;

// The two halves of the bar: the purse on the left, the buttons on the
// right, in one row on a landscape screen and one above the other, larger,
// on a portrait one. The tournament's pair goes on the row below the bar's
// title, at the left: beside the play-time gift bar on a landscape screen,
// beside the buttons on a portrait one.
class TopBarLayout : public engine::Component {
public:
    // Each handle is tested on its own in Fit, so a missing or destroyed part leaves the others in
    // place.
    engine::Handle<Object> purse, buttons, tournament, tournamentLevels;
    float portraitScale = 1.5f, portraitTournamentScale = 1.25f;
    void Start() override { Fit(); }
    // Fitting every frame follows a rotated or resized screen without any notice of the change;
    // Start covers the time before the first late update.
    void LateUpdate() override { Fit(); }

private:
    void Fit() {
        const auto& screen = world().screen();
        // A square screen counts as landscape.
        const bool portrait = screen.height > screen.width;
        const float s = portrait ? portraitScale : 1;
        if (auto* p = purse.Get()) {
            p->SetLocalScale({s, s});
            p->SetLocalPosition({0, portrait ? -150.0f : kRowY});
        }
        // With the scale of 1.5 this gives -300. The purse, centred at -150 and 90 high, ends at
        // -195, and the buttons, 105 high, begin at -247.5, so the rows stay apart. A larger scale
        // moves the second row further down.
        const float buttonsY = -150.0f - 100 * s;
        if (auto* b = buttons.Get()) {
            b->SetLocalScale({s, s});
            b->SetLocalPosition({0, portrait ? buttonsY : kRowY});
        }
        const float t = portrait ? portraitTournamentScale : 1;
        // The left margin grows with the pair's scale: 20 on landscape, 25 on portrait at 1.25.
        const float y = portrait ? buttonsY : kGiftBarRowY, left = 20 * t;
        if (auto* o = tournament.Get()) {
            o->SetLocalScale({t, t});
            // Half the scaled width is added because the position is that of the middle; the
            // button's left edge then lies at the margin.
            o->SetLocalPosition({left + kTournamentButton.x / 2 * t, y});
        }
        if (auto* o = tournamentLevels.Get()) {
            o->SetLocalScale({t, t});
            // The second object starts 8 units after the first one's right edge, and that gap is
            // scaled with them.
            o->SetLocalPosition({left + (kTournamentButton.x + 8 + kTournamentLevels.x / 2) * t, y});
        }
    }
};

// A counter on a pill: its icon and its number; a button when it leads somewhere.
engine::Text* Pill(World& w, Object* row, const char* name, const char* icon, float x, float width,
                   engine::Button** button = nullptr) {
    // The caller chooses the kind of pill: given a place to store a button it gets a clickable
    // one, otherwise a plain picture. Both paths leave their object here, so the icon and number
    // are built the same way.
    engine::Object* pill = nullptr;
    if (button) {
        *button = build::Button(w, name, row, "counter_pill", {x, 0}, {width, 56});
        pill = &(*button)->gameObject();
    } else {
        pill = &build::Picture(w, name, row, "counter_pill", {x, 0}, {width, 56})->gameObject();
    }
    // Keeps the icon's centre 28 units inside the left end at any width: a pill of 140 puts it at
    // -42.
    build::Picture(w, "icon", pill, icon, {-width / 2 + 28, 0}, {42, 42});
    // The number gets what the icon and margins leave, 76 units in a pill of 140. This label is
    // returned, since it is the part that changes.
    return build::Label(w, "value", pill, "0", {14, 1}, {width - 64, 44}, 28, "", build::kGold);
}

// A round icon button of the bar with a small caption under its icon; a
// picture behind the icon when `behind` is given.
engine::Button* IconButton(World& w, Object* row, const char* name, const char* icon, float x, const char* caption,
                           const char* key, const char* behind = nullptr) {
    constexpr engine::Vec2 kSize{84, 70};
    constexpr float kCaptionSize = 15;
    auto* b = build::Button(w, name, row, "button_blue", {x, 0}, kSize);
    auto* art = build::Stretch(w, "Art", &b->gameObject());
    // Built before the icon so that it lies behind it, and hidden until something switches it on.
    if (behind) build::Picture(w, "glow", art, behind, {0, 8}, {80, 80})->gameObject().SetActive(false);
    build::Picture(w, "icon", art, icon, {0, 8}, {44, 44});
    // A child of the button, not of the art, so animating the art leaves the caption still. The
    // fortune timer is found by this name.
    build::Label(w, "caption", &b->gameObject(), caption, {0, -24}, {build::CaptionWidth(kSize.x, kCaptionSize), 20},
                 kCaptionSize, key, Color::White());
    return b;
}

}  // namespace

// Builds the bitcoin window with placeholders in its changing labels; the real values are written
// through the handles stored here.
void BuildGalleryBitCoinPanel(World& w, Object* root, GalleryCanvasViewWindows& windows) {
    auto window = build::Window(w, "BitCoinPanel", root, {700, 440}, "BITCOINS", "BITCOINS");
    windows.BitCoinPanel = window.root;
    // The close and refresh buttons are stored as objects, not as Button components, so code that
    // wants their clicks has to get the component first.
    windows.BtnX = &window.close->gameObject();
    auto* b = window.board;
    build::Picture(w, "icon", b, "icon_bitcoin", {-230, 60}, {110, 110});
    build::Label(w, "yours", b, "YOUR BITCOINS", {80, 110}, {380, 36}, 24, "YOUR BITCOINS");
    windows.txtYourCoinValueBit = build::Label(w, "bit", b, "0", {80, 70}, {400, 44}, 34, "", build::kGold);
    // Both dollar labels start with the shared no-price text, so an unknown price is not shown as
    // zero.
    const char* noPrice = GalleryCanvasViewWindows::kNoPrice;
    windows.txtYourCoinValueDola = build::Label(w, "dollars", b, noPrice, {80, 26}, {400, 40}, 28, "");
    build::Label(w, "worth", b, "ONE BITCOIN", {-160, -40}, {260, 32}, 22, "ONE BITCOIN");
    windows.txtCoinValueDola = build::Label(w, "value", b, noPrice, {-160, -76}, {260, 36}, 26, "", build::kGold);
    build::Label(w, "until", b, "UPDATE IN", {140, -40}, {300, 32}, 22, "UPDATE IN");
    windows.txtTimerBit = build::Label(w, "timer", b, "--:--:--:--", {140, -76}, {300, 36}, 26, "");
    // The same countdown: shown once, under "UPDATE IN".
    windows.txtTimerPVP = windows.txtTimerBit;
    auto* refresh = build::Button(w, "btnRefresh", b, "button", {0, -172}, {240, 66}, "REFRESH", "REFRESH", 28);
    windows.btnRefresh = &refresh->gameObject();
}

// Builds the purse and the buttons, then leaves their placing to the layout.
// windows.tournamentButton and windows.TurnireButton are read here, so they must be set before
// this call; set later, they would not reach the layout.
void BuildGalleryTopBar(World& w, Object* canvas, GalleryCanvasViewWindows& windows) {
    auto* layout = canvas->AddComponent<TopBarLayout>();
    auto* purse = build::Rect(w, "Purse", canvas, {0, kRowY}, {660, 60}, {0, 1});
    // With the pivot at the left end, the larger portrait scale grows the purse rightwards and
    // keeps its left end on the screen's edge. The buttons use the mirrored pivot at the right.
    purse->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
    layout->purse = purse;
    // Placed from the bar's left end.
    auto lx = [](float fromLeft) { return fromLeft - 330; };
    engine::Button* fuelButton = nullptr;
    // The row is 660 wide and its children are placed from its middle, so 90 from the left end
    // becomes 90 - 330 = -240.
    windows.txtFuel = Pill(w, purse, "fuel", "icon_fuel", lx(90), 140, &fuelButton);
    windows.btnFuelShop = fuelButton;
    // The infinity sign lies over the fuel number, at almost the same place, and neither is hidden
    // here. Whoever updates the fuel has to show one and hide the other.
    windows.fuelInfinity =
        &build::Label(w, "infinity", &fuelButton->gameObject(), "\u221E", {14, 3}, {76, 48}, 40, "", build::kGold)
             ->gameObject();
    engine::Button* coinsButton = nullptr;
    windows.txtCoins = Pill(w, purse, "coins", "coin", lx(260), 180, &coinsButton);
    // Pill would give this label 116 units centred at 14. Narrowed to 80 and moved to 4, it ends
    // at 44 and leaves room for the plus, which begins at 51.
    windows.txtCoins->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x = 80;
    windows.txtCoins->gameObject().SetLocalPosition({4, 1});
    build::Picture(w, "plus", &coinsButton->gameObject(), "icon_plus", {68, 0}, {34, 34});
    windows.btnShop = coinsButton;
    // No button is asked for, so the rocket counter is only a picture and cannot be clicked.
    windows.txtRocket = Pill(w, purse, "rockets", "icon_rocket", lx(415), 120);
    engine::Button* bitButton = nullptr;
    windows.txtBitCoins = Pill(w, purse, "bitcoins", "icon_bitcoin", lx(565), 160, &bitButton);
    windows.btnBitCoins = bitButton;

    auto* buttons = build::Rect(w, "Buttons", canvas, {0, kRowY}, {620, 70}, {1, 1});
    buttons->GetComponent<engine::RectTransform>()->pivot = {1, 0.5f};
    layout->buttons = buttons;
    layout->tournament = windows.tournamentButton;
    // The layout moves objects while this handle is to a component, so its object is taken, and
    // only if the component exists.
    if (auto* levels = windows.TurnireButton.Get()) layout->tournamentLevels = &levels->gameObject();
    // Placed from the bar's right end.
    auto at = [](float fromRight) { return 310 - fromRight; };
    // This button and the plain log-in button below share one place in the row, so at most one of
    // them should be active at a time.
    auto* loginReward = build::Button(w, "fb_btnLoginReward", buttons, "button", {at(360), 0}, {150, 70});
    build::Picture(w, "icon", &loginReward->gameObject(), "icon_friends", {-44, 4}, {44, 44});
    build::Label(w, "Text", &loginReward->gameObject(), "LOG IN", {22, 2}, {86, 40}, 24, "LOG IN", Color::White());
    auto* badge = build::Picture(w, "reward", &loginReward->gameObject(), "reward_badge", {0, -38}, {110, 32});
    windows.fb_rewardText =
        build::Label(w, "amount", &badge->gameObject(), "+0", {0, 1}, {90, 26}, 20, "", build::kGold);
    windows.fb_btnLoginReward = &loginReward->gameObject();
    // "NEW" over the button on the visit the player reaches a new stage.
    auto* ribbon = build::Picture(w, "fbNewObj", &loginReward->gameObject(), "badge", {58, 30}, {64, 28});
    build::Label(w, "Text", &ribbon->gameObject(), "NEW", {0, 1}, {56, 24}, 18, "NEW", Color::White());
    ribbon->gameObject().SetActive(false);
    windows.fbNewObj = &ribbon->gameObject();
    windows.fb_btnLoginRewardButton = loginReward;
    auto* login = build::Button(w, "fb_btnLogin", buttons, "button", {at(360), 0}, {150, 70});
    build::Picture(w, "icon", &login->gameObject(), "icon_friends", {-44, 4}, {44, 44});
    build::Label(w, "Text", &login->gameObject(), "LOG IN", {22, 2}, {86, 40}, 24, "LOG IN", Color::White());
    windows.fb_btnLogin = &login->gameObject();
    windows.fb_btnLoginButton = login;
    // Both start hidden; the choice between them is made later through the handles.
    for (auto* o : {&loginReward->gameObject(), &login->gameObject()}) o->SetActive(false);

    windows.btnChallenges = IconButton(w, buttons, "btnChallenges", "icon_challenges", at(230), "TASKS", "TASKS");
    auto* fortune = IconButton(w, buttons, "btnFortune", "icon_wheel", at(140), "", "", "wheel_glow");
    // The wheel's picture turns while a spin is free.
    auto* wheel = fortune->gameObject().FindChild("Art")->FindChild("icon");
    wheel->SetName("Button");
    auto spin = std::make_shared<engine::AnimationClip>();
    spin->name = "Spin";
    spin->length = 4;
    spin->wrapMode = engine::WrapMode::Loop;
    // One full turn in 4 seconds, 90 degrees a second, ending where it began so the loop is
    // smooth. The empty path turns the wheel's own object, leaving the glow and caption still.
    spin->Curve("", engine::AnimProperty::Rotation, {{0, 0}, {4, -360}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Spin", spin);
    auto* animator = wheel->AddComponent<engine::Animator>();
    animator->controller = controller;
    // Disabled at first, so the wheel stands still until a spin is free.
    animator->SetEnabled(false);
    windows.btnFortune = fortune;
    // The caption was built empty with an empty key because it serves as the countdown's text.
    windows.fortuneTimer = fortune->gameObject().FindChild("caption")->GetComponent<engine::Text>();

    auto* carShop = IconButton(w, buttons, "btnCarShop", "icon_garage", at(50), "CARS", "CARS");
    windows.btnCarShop = carShop;
    auto* upgrade = build::Picture(w, "upgrade", &carShop->gameObject(), "badge", {32, 26}, {30, 26});
    build::Label(w, "mark", &upgrade->gameObject(), "!", {0, 1}, {24, 24}, 20, "", Color::White());
    auto pulse = std::make_shared<engine::AnimationClip>();
    pulse->name = "Pulse";
    pulse->length = 0.8f;
    pulse->wrapMode = engine::WrapMode::Loop;
    // Both axes swell to 1.25 and return to 1 together, so the badge keeps its shape.
    pulse->Curve("", engine::AnimProperty::ScaleX, {{0, 1}, {0.4f, 1.25f}, {0.8f, 1}});
    pulse->Curve("", engine::AnimProperty::ScaleY, {{0, 1}, {0.4f, 1.25f}, {0.8f, 1}});
    auto badgeController = std::make_shared<engine::AnimatorController>();
    badgeController->AddState("Pulse", pulse);
    auto* badgeAnimator = upgrade->gameObject().AddComponent<engine::Animator>();
    badgeAnimator->controller = badgeController;
    windows.animatorCarShopUpgAvailable = badgeAnimator;
    // Unlike the wheel's, this animator is left enabled; hiding the badge's object is what keeps
    // the mark from showing until an upgrade is available.
    upgrade->gameObject().SetActive(false);

    // Groups the two buttons so that one switch shows or hides both. Inside it they are placed
    // from the group's own middle: at -42 and 46 with a width of 84 each, they leave a gap of 4.
    auto* global = build::Rect(w, "globalBtn", buttons, {at(530), 0}, {170, 70});
    windows.globalBtn = global;
    windows.btnLeaderboard = IconButton(w, global, "btnLeaderboard", "icon_leaderboard", -42, "TOP", "TOP");
    windows.btnAchievements = IconButton(w, global, "btnAchievements", "icon_achievements", 46, "AWARDS", "AWARDS");
    // Hidden until code holding globalBtn turns the pair on.
    global->SetActive(false);
}
