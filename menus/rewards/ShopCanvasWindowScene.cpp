/*
 * Builds the shop window's widget tree in one pass and stores its parts in the fields of
 * ShopWindowView, which drives them afterwards. Small helpers make the repeated pieces and hand
 * back what the view must hold. Build order is also draw order: a later sibling covers an earlier
 * one. The view and the model rely on object names, on the first text under a button and on the
 * order of the button lists set here, so these must change together.
 */
#include "menus/rewards/ShopCanvasWindowScene.h"

#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/animation/Tween.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/rewards/ShopAnimatorCrl.h"
#include "menus/rewards/ShopWindowView.h"

#include <memory>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

const Color kInk = Color::Bytes(30, 42, 66);
const Color kGreenInk = Color::Bytes(255, 255, 255);

// The panel pops in (scales up and fades in) and shrinks away; each clip's
// end tells the view.
std::shared_ptr<engine::AnimatorController> PanelAnimation() {
    // "IN" and "OUT" are the triggers ShopWindowView::SetMainPanel sets, and "onEndAnim" is the
    // message ShopAnimatorCrl listens for; without it the panel would stay active after closing.
    // IN overshoots: scale 0.7 at the start, 1.04 at 0.2 s, 1 at 0.3 s, with the fade done by 0.15
    // s.
    return build::TriggeredClips({
        build::ScaleFadeClip("IN", 0.3f, "window", {{0, 0.7f}, {0.2f, 1.04f}, {0.3f, 1}}, {{0, 0}, {0.15f, 1}}, "onEndAnim"),
        build::ScaleFadeClip("OUT", 0.2f, "window", {{0, 1}, {0.2f, 0.8f}}, {{0, 1}, {0.2f, 0}}, "onEndAnim"),
    });
}

// Adds an endless scale swing between 1 and the given factor. It starts disabled;
// ShopWindowView::PlayTweenIcon enables the one on the shown tab and disables the other.
engine::TweenScale* Pulse(Object* o, float to) {
    auto* t = o->AddComponent<engine::TweenScale>();
    t->from = {1, 1};
    t->to = {to, to};
    t->duration = 0.7f;
    t->ease = engine::Ease::EaseInOut;
    t->loop = engine::Tween::Loop::PingPong;
    t->ignoreTimeScale = true;
    t->SetEnabled(false);
    return t;
}

// A tab on the window's right edge; most of it hides behind the board, so
// only the part beside the board takes touches: the hidden part lies under
// the packs' cards. The tab's place (which the view moves) is its art's centre.
engine::Button* Tab(World& w, const char* name, Object* window, float y, const char* icon, const char* key) {
    // For the tab built at x 460, the art is centred there and spans 350 to 570, while the board
    // ends at 450. The touch area spans 440 to 570, so both share the right edge. That holds only
    // while kTouchWidth - kHidden is half of kArtWidth: 130 - 20 = 110.
    constexpr float kArtWidth = 220, kTouchWidth = 130, kHidden = 20;  // of the touch area, behind the board
    auto* b = build::Button(w, name, window, "", {460, y}, {kTouchWidth, 124});
    b->GetComponent<engine::RectTransform>()->pivot = {kHidden / kTouchWidth, 0.5f};
    // The button's own image stays invisible; the art becomes targetGraphic below, and that is
    // what SwitchMainPanelBtns tints.
    b->GetComponent<engine::Image>()->color = engine::Color::Clear();
    // Children are placed from the middle of the touch area.
    const float toArtCentre = kHidden - kTouchWidth / 2;
    b->targetGraphic = build::Picture(w, "art", &b->gameObject(), "shop_tab", {toArtCentre, 0}, {kArtWidth, 124});
    build::Picture(w, "icon", &b->gameObject(), icon, {toArtCentre + 50, 12}, {64, 64});
    build::Label(w, "label", &b->gameObject(), key, {toArtCentre + 50, -38}, {120, 28}, 20, key, kInk);
    return b;
}

// The header pills: coin balance and fuel.
engine::Text* Counter(World& w, const char* name, Object* window, Vec2 at, const char* icon) {
    auto* pill = build::Picture(w, name, window, "counter_pill", at, {190, 54});
    build::Picture(w, "icon", &pill->gameObject(), icon, {-72, 0}, {46, 46});
    return build::Label(w, "value", &pill->gameObject(), "0", {16, 1}, {130, 44}, 30, "", build::kGold, true,
                        engine::TextAnchor::MiddleCenter);
}

// A fuel pack for coins: a card with the amount, a jerrycan and the price on
// a plate. The price is the card's first label.
struct PackSlot {
    // Its object name is the pack's number, which OnBuyFuelClick parses.
    engine::Button* button;
    engine::Text* amount;
};
// The card sits in a slot object of its own, which lets the refill countdown share pack 1's place
// as a sibling. The number becomes the button's name, so it must be a decimal pack number starting
// at 1. canScale resizes only the jerrycan.
PackSlot FuelPack(World& w, Object* content, const char* number, float x, float canScale) {
    auto* slot = build::Rect(w, std::string("slot") + number, content, {x, -28}, {188, 300});
    auto* button = build::Button(w, number, slot, "shop_card", {0, 0}, {188, 300});
    auto* card = &button->gameObject();
    build::Picture(w, "can", card, "jerrycan", {0, 22}, {96 * canScale, 112 * canScale});
    // SetFuelsButtonActive finds this plate by the name "backdrop" to give it the active colour;
    // under another name it would turn white like the other images.
    build::Picture(w, "backdrop", card, "price_plate", {0, -104}, {160, 58});
    build::Picture(w, "coin", card, "coin", {-52, -104}, {36, 36});
    // Must stay ahead of the amount label, because RefreshFuelItems writes the price into the
    // first text it finds under the button.
    build::Label(w, "Text", card, "0", {18, -103}, {104, 44}, 30, "", kGreenInk);
    auto* amount = build::Label(w, "amount", card, "0", {14, 112}, {110, 46}, 36, "", kInk);
    build::Picture(w, "drop", card, "icon_fuel", {-44, 112}, {30, 36});
    return {button, amount};
}

}  // namespace

// Leaves the coins tab active and the fuel tab, the countdowns and the message window inactive.
// The panel itself stays active until the model's constructor calls Init, which hides it.
void BuildShopCanvasWindow(World& w) {
    auto* root = build::Canvas(w, "ShopCanvasWindow", build::CanvasLayer::Window);
    auto* view = root->AddComponent<ShopWindowView>();
    view->Pressed = Color::Bytes(255, 236, 160);
    view->Original = Color::Bytes(142, 160, 190);
    view->FuelActiveBtnColor = Color::Bytes(92, 196, 64);
    view->FuelInActiveBtnColor = Color::Bytes(140, 144, 152);

    auto* panel = build::Stretch(w, "MainPanel", root);
    panel->AddComponent<engine::CanvasGroup>();
    auto* animator = panel->AddComponent<engine::Animator>();
    animator->controller = PanelAnimation();
    animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    panel->AddComponent<ShopAnimatorCrl>()->view = view;
    view->_mainPanel = panel;
    build::Dimmer(w, panel, 0.6f);

    // The shift of 70 to the left roughly centres board and tabs together: they span -450 to 570
    // around the window's centre, so -520 to 500 on the panel.
    auto* window = build::Rect(w, "window", panel, {-70, -8}, {900, 560});
    // The tabs first: the board covers the part of them that does not stick out.
    view->_showGetCoinsBtn = Tab(w, "coinsTab", window, 150, "coin", "COINS");
    view->_showGetFuelBtn = Tab(w, "fuelTab", window, 10, "icon_fuel", "FUEL");
    build::Picture(w, "board", window, "shop_panel", {0, 0}, {900, 560});
    view->_coinsText = Counter(w, "coins", window, {-320, 236}, "coin");
    view->_fuelText = Counter(w, "fuel", window, {-110, 236}, "icon_fuel");
    auto* close = build::Button(w, "close", window, "button_red", {424, 254}, {70, 70}, "X", "", 34);
    view->_closeBtn = close;

    // -- the coins tab: a rewarded video for coins --
    auto* coins = build::Stretch(w, "CoinsContent", window);
    view->_getCoinsContent = coins;
    build::Label(w, "title", coins, "FREE COINS", {150, 236}, {360, 60}, 42, "FREE COINS", build::kGold);
    auto* offer = build::Picture(w, "offer", coins, "shop_card", {0, -30}, {620, 330});
    auto* pile = build::Picture(w, "pile", &offer->gameObject(), "coin_pile", {-150, 10}, {230, 192});
    // Index 1 is the coins icon and index 0 the fuel icon; PlayTweenIcon relies on this order.
    view->_tweenIcons[1] = Pulse(&pile->gameObject(), 1.06f);
    build::Label(w, "pitch", &offer->gameObject(), "Watch a video and get", {120, 98}, {320, 40}, 26,
                 "Watch a video and get", kInk, false);
    build::Picture(w, "coin", &offer->gameObject(), "coin", {52, 36}, {56, 56});
    auto* reward = build::Label(w, "amount", &offer->gameObject(), "0", {160, 36}, {170, 70}, 56, "", kInk, true,
                                engine::TextAnchor::MiddleLeft);
    view->_currencyPacksAmount = {reward};
    auto* coinsVideo = build::Button(w, "video", &offer->gameObject(), "button", {118, -76}, {300, 92});
    view->_buyCoinsBtns = {coinsVideo};
    // The watch and timer groups share the button's space, and VideoDisplay shows one while hiding
    // the other, so only one of them may start active.
    auto* coinsWatch = build::Stretch(w, "watch", &coinsVideo->gameObject());
    build::Picture(w, "icon", coinsWatch, "icon_video", {-102, 2}, {60, 52});
    build::Label(w, "label", coinsWatch, "WATCH VIDEO", {30, 2}, {210, 70}, 28, "WATCH VIDEO", Color::White());
    auto* coinsTimer = build::Stretch(w, "timer", &coinsVideo->gameObject());
    build::Label(w, "countdown", coinsTimer, "00:00", {24, 2}, {160, 50}, 34, "", Color::White());
    build::Picture(w, "icon", coinsTimer, "icon_clock", {-70, 2}, {44, 44});
    coinsTimer->SetActive(false);
    view->CoinsVideoTextObj = coinsWatch;
    view->CoinsVideoTimerObj = coinsTimer;

    // -- the fuel tab: packs 1, 3 and 4 for coins, a video, the refill countdown --
    auto* fuel = build::Stretch(w, "FuelContent", window);
    view->_getFuelContent = fuel;
    build::Label(w, "title", fuel, "GET FUEL", {150, 236}, {360, 60}, 42, "GET FUEL", build::kGold);
    // Cards 188 wide stand 204 apart, leaving gaps of 16; the row runs from -400 to 400, inside
    // the board's edges at -450 and 450.
    const float xs[] = {-306, -102, 102, 306};
    PackSlot pack1 = FuelPack(w, fuel, "1", xs[0], 0.8f);
    // The refill countdown takes pack 1's place while the tank refills.
    auto* timer = build::Button(w, "refill", pack1.button->gameObject().parent(), "shop_card",
                                {0, 0}, {188, 300});
    // This must be the first text under the timer button, where Update writes the running
    // countdown; the "NEXT FUEL IN" label has to come after it.
    build::Label(w, "countdown", &timer->gameObject(), "00:00", {0, -104}, {160, 50}, 36, "", kInk);
    build::Picture(w, "can", &timer->gameObject(), "jerrycan_empty", {0, 22}, {96 * 0.8f, 112 * 0.8f});
    auto* fill = build::Picture(w, "fill", &timer->gameObject(), "jerrycan_fill", {0, 22}, {96 * 0.8f, 112 * 0.8f});
    // The fill lies over the empty jerrycan at the same place and size, so fillAmount decides how
    // much of the can looks full; Update sets it from the refill times.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Vertical;
    fill->fillAmount = 0;
    build::Label(w, "next", &timer->gameObject(), "NEXT FUEL IN", {0, -62}, {170, 30}, 18, "NEXT FUEL IN", kInk);
    view->_fuelTimerBtn = timer;
    view->_jerrycanFill = fill;
    timer->gameObject().SetActive(false);

    // The fuel video's card.
    auto* videoSlot = build::Rect(w, "slotVideo", fuel, {xs[1], -28}, {188, 300});
    auto* fuelVideo = build::Button(w, "video", videoSlot, "shop_card", {0, 0}, {188, 300});
    auto* videoCan = build::Picture(w, "can", &fuelVideo->gameObject(), "jerrycan", {0, 30}, {86, 100});
    view->_tweenIcons[0] = Pulse(&videoCan->gameObject(), 1.08f);
    build::Picture(w, "plate", &fuelVideo->gameObject(), "button", {0, -104}, {164, 60});
    auto* fuelWatch = build::Stretch(w, "watch", &fuelVideo->gameObject());
    build::Picture(w, "icon", fuelWatch, "icon_video", {-46, -104}, {42, 37});
    build::Label(w, "label", fuelWatch, "FREE", {18, -103}, {90, 44}, 28, "FREE", Color::White());
    auto* fuelTimer = build::Stretch(w, "timer", &fuelVideo->gameObject());
    build::Label(w, "countdown", fuelTimer, "00:00", {14, -103}, {110, 44}, 28, "", Color::White());
    build::Picture(w, "icon", fuelTimer, "icon_clock", {-52, -104}, {34, 34});
    fuelTimer->SetActive(false);
    view->FuelVideoTextObj = fuelWatch;
    view->FuelVideoTimerObj = fuelTimer;
    auto* videoAmount = build::Label(w, "amount", &fuelVideo->gameObject(), "0", {14, 112}, {110, 46}, 36, "", kInk);
    build::Picture(w, "drop", &fuelVideo->gameObject(), "icon_fuel", {-44, 112}, {30, 36});

    PackSlot pack3 = FuelPack(w, fuel, "3", xs[2], 0.95f);
    PackSlot pack4 = FuelPack(w, fuel, "4", xs[3], 1.1f);
    // The order ties the view and the model together: entry i belongs to pack i + 1, so the button
    // named "3" sits at entry 2 and shows Prices()[2]. Entry 1 is the video, which is not bought
    // with coins and is left out of kPackEntries.
    view->_buyFuelBtns = {pack1.button, fuelVideo, pack3.button, pack4.button};
    view->_fuelValues = {pack1.amount, videoAmount, pack3.amount, pack4.amount};
    fuel->SetActive(false);

    // The switch to the other tab, bottom left; it shows the other tab's icon.
    auto* sw = build::Button(w, "switch", window, "round_button", {-420, -250}, {104, 104});
    // The view looks the two icons up by the paths "Art/coins" and "Art/fuel", so these three
    // names must stay.
    auto* art = build::Stretch(w, "Art", &sw->gameObject());
    build::Picture(w, "coins", art, "coin", {0, 2}, {60, 60});
    build::Picture(w, "fuel", art, "icon_fuel", {0, 2}, {50, 58});
    view->_showCoinsFuelNewButton = sw;

    // The window that tells no video is there.
    auto* videoWindow = build::Rect(w, "videoWindow", panel, {0, 0}, {520, 300});
    build::Dimmer(w, videoWindow, 0.3f)->gameObject().GetComponent<engine::RectTransform>()->Stretch({-400, -300},
                                                                                                    {-400, -300});
    build::Picture(w, "board", videoWindow, "panel", {0, 0}, {520, 300});
    build::Picture(w, "icon", videoWindow, "icon_video_off", {0, 64}, {110, 88});
    build::Label(w, "message", videoWindow, "No video to watch right now. Please try again later.", {0, -24},
                 {460, 70}, 24, "No video to watch right now. Please try again later.", build::kPale, false);
    view->_closeVideoWindowBtn = build::Button(w, "ok", videoWindow, "button", {0, -104}, {180, 64}, "OK", "OK");
    videoWindow->SetActive(false);
    view->_videoWindow = videoWindow;
}
