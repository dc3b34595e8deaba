// The shop tutorial's overlay over the garage: the dimmer, a copy of the
// armor row lifted over the real one (its buy button buys armor, as the
// row's own does), the race button over Play (or Levels), the coin and fuel
// amounts over the purse's, the hint bubbles and the fuel can that jumps as
// the race starts. The copies follow the garage's widgets on the screen,
// landscape or portrait.
#include "menus/garage/TutorialShopScene.h"

#include "core/language/LanguageRuntime.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/lite/UIEventTrigger.h"
#include "engine/ui/lite/UILabel.h"
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/lite/UIPanel.h"
#include "engine/ui/lite/UIRoot.h"
#include "engine/ui/lite/UISprite.h"
#include "menus/garage/TutorialShop.h"
#include "menus/garage/UIShopView.h"
#include "menus/framework/building/UIParts.h"

#include <memory>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

const Color kInk = Color::Bytes(70, 40, 0);
const Color kGold = Color::Bytes(255, 214, 90);

bool Portrait(const engine::World& w) { return w.screen().height > w.screen().width; }

// Keeps its object over a widget of the garage's canvas: at the widget's
// middle and scaled so that `height` units of its own cover the widget's height.
class FollowWidget : public engine::Component {
public:
    engine::Handle<Object> target;
    engine::Handle<engine::UIRoot> root;
    float height = 100;
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply() {
        auto* t = target.Get();
        auto* r = root.Get();
        if (!t || !r) return;
        const engine::Rect box = engine::UILayout::ScreenBounds(*t);
        const float s = r->PixelScale();
        const auto& screen = world().screen();
        const Vec2 centre{box.x + box.width / 2, box.y + box.height / 2};
        gameObject().SetLocalPosition({(centre.x - screen.width * 0.5f) / s, (screen.height * 0.5f - centre.y) / s});
        const float k = height > 0 ? box.height / (s * height) : 1;
        gameObject().SetLocalScale({k, k});
    }
};

// A hint's place beside what it points at, one for each screen shape.
class OrientedPlace : public engine::Component {
public:
    Vec2 landscape, portrait;
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply() { gameObject().SetLocalPosition(Portrait(world()) ? portrait : landscape); }
};

// The race button's caption: what the garage's own button there says; and
// its hint's words, a race or, with no level chosen, the way to one.
class CaptionOfShown : public engine::Component {
public:
    std::vector<engine::Handle<engine::Button>> buttons;
    engine::Handle<engine::UILabel> label, hint;
    std::string toRace, toLevels;
    void LateUpdate() override {
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            auto* b = buttons[k].Get();
            if (!b || !b->gameObject().activeSelf()) continue;
            if (auto* caption = b->gameObject().FindChild("Text"))
                if (auto* text = caption->GetComponent<engine::Text>(); text && label.Get()) label->text = text->text;
            // The last button is the way to the levels.
            if (auto* h = hint.Get()) h->text = k + 1 == buttons.size() ? toLevels : toRace;
            return;
        }
    }
};

std::string Word(const std::string& key) { return LanguageRuntime::Current().Text(key).value_or(key); }

engine::UISprite* Sprite(World& w, const std::string& name, Object* parent, const std::string& sprite, Vec2 at,
                         Vec2 size, int depth, bool sliced = false) {
    return AddUISprite(w, name, parent, sprite, at, size, depth, sliced);
}

engine::UILabel* Label(World& w, const std::string& name, Object* parent, const std::string& text, Vec2 at, Vec2 size,
                       float fontSize, int depth, Color color) {
    return AddUILabel(w, name, parent, text, at, size, fontSize, depth, color);
}

Object* Follower(World& w, const std::string& name, Object* parent, engine::UIRoot* root, Object* target,
                 float height) {
    auto* o = w.CreateObject(name, parent);
    auto* follow = o->AddComponent<FollowWidget>();
    follow->root = root;
    follow->target = target;
    follow->height = height;
    return o;
}

// A speech bubble with its words, placed beside what it speaks of per screen shape.
Object* Hint(World& w, const std::string& name, Object* parent, const std::string& words, Vec2 size, Vec2 landscape,
             Vec2 portrait, int depth) {
    auto* hint = w.CreateObject(name, parent);
    auto* place = hint->AddComponent<OrientedPlace>();
    place->landscape = landscape;
    place->portrait = portrait;
    Sprite(w, "bubble", hint, "tutorial_bubble", {0, 0}, size, depth, true);
    Label(w, "text", hint, Word(words), {0, 0}, {size.x - 36, size.y - 24}, 26, depth + 1, kInk);
    return hint;
}

// A hand pointing down at `at`, its fingertip there.
void Hand(World& w, Object* parent, Vec2 at, int depth) {
    const float y = at.y + 50;
    auto* hand = Sprite(w, "hand", parent, "tutorial_hand", {at.x, y}, {56, 66}, depth);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Point";
    clip->length = 0.8f;
    clip->wrapMode = engine::WrapMode::Loop;
    clip->Curve("", engine::AnimProperty::PositionY, {{0, y}, {0.4f, y + 14}, {0.8f, y}});
    auto* animation = hand->gameObject().AddComponent<engine::Animation>();
    animation->AddClip(clip);
    animation->defaultClip = clip->name;
    animation->playAutomatically = true;
    animation->ignoreTimeScale = true;
}

// The veil covers exactly the screen, whatever its shape.
class FillScreen : public engine::Component {
public:
    engine::Handle<engine::UIRoot> root;
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply() {
        auto* r = root.Get();
        auto* sprite = gameObject().GetComponent<engine::UISprite>();
        if (!r || !sprite) return;
        const Vec2 size = r->ScreenSize();
        sprite->width = size.x;
        sprite->height = size.y;
    }
};

// The price the garage's own row shows.
class PriceCopy : public engine::Component {
public:
    engine::Handle<engine::Text> from;
    engine::Handle<engine::UILabel> to;
    void LateUpdate() override {
        if (from.Get() && to.Get()) to->text = from->text;
    }
};

}  // namespace

void BuildTutorialShop(World& w, UIShopView& view) {
    auto* root = w.CreateObject("TutorialShop");
    auto* uiRoot = root->AddComponent<engine::UIRoot>();
    uiRoot->manualHeight = 720;
    uiRoot->manualWidth = 1280;
    auto* tutorial = root->AddComponent<TutorialShop>();
    auto* overlay = w.CreateObject("overlay", root);
    overlay->AddComponent<engine::UIPanel>()->sortingOrder = 40;

    // The dimmer: over the whole screen, taking every touch the lifted widgets do not.
    auto* dim = w.CreateObject("transperent", overlay);
    auto* veil = Sprite(w, "veil", dim, "white", {0, 0}, {1280, 720}, 0);
    veil->gameObject().AddComponent<FillScreen>()->root = uiRoot;
    veil->color = Color(0.02f, 0.04f, 0.1f, 0.66f);
    veil->raycastTarget = true;
    dim->SetActive(false);
    tutorial->transperent = dim;

    // The armor row, lifted: drawn under the dimmer until the tutorial raises it.
    Object* armorRow = view.Armor.Upg.Get() ? view.Armor.Upg->gameObject().parent() : nullptr;
    auto* row = Follower(w, "armorRow", overlay, uiRoot, armorRow, 66);
    auto* panel = w.CreateObject("showPanel", row);
    const int low = -TutorialShop::kLift + 2;
    Sprite(w, "row", panel, "row", {0, 0}, {596, 66}, low, true);
    Sprite(w, "icon", panel, "icon_armor", {-264, 0}, {50, 50}, low + 1);
    auto* name = Label(w, "name", panel, Word("ARMOR"), {-168, 1}, {128, 40}, 24, low + 1, Color::Bytes(232, 238, 248));
    name->alignment = engine::TextAnchor::MiddleLeft;
    for (int j = 0; j < 5; ++j)
        Sprite(w, "socket" + std::to_string(j), panel, "lamp_off", {-80.0f + 26 * j, 0}, {22, 22}, low + 1);
    Sprite(w, "plate", panel, "counter_pill", {114, 0}, {136, 46}, low + 1, true);
    Sprite(w, "coin", panel, "coin", {67, 0}, {36, 36}, low + 2);
    auto* price = Label(w, "Price", panel, "", {137, 1}, {82, 38}, 26, low + 2, kGold);
    Sprite(w, "ring", panel, "tutorial_ring", {246, 0}, {96, 96}, low + 3);
    auto* buy = Sprite(w, "Upg", panel, "buy_plus", {246, 0}, {78, 60}, low + 2);
    buy->raycastTarget = true;
    engine::Handle<UIShopView> garage(&view);
    buy->gameObject().AddComponent<engine::UIEventTrigger>()->onClick.AddListener([garage] {
        if (auto* g = garage.Get()) g->HealthUpgrade();
    });
    auto* copy = panel->AddComponent<PriceCopy>();
    copy->from = view.Armor.Price;
    copy->to = price;
    tutorial->showPanel = panel;
    Hand(w, panel, {246, 0}, low + 4);
    auto* upgradeHint =
        Hint(w, "textUpgrade", row, "Buy your first upgrade: armor!", {330, 110}, {-480, 0}, {-20, 145}, 6);
    upgradeHint->SetActive(false);
    tutorial->textUpgrade = upgradeHint;

    // The race step: the button over Play (Levels after a result) and its hint.
    auto* play = Follower(w, "playButton", overlay, uiRoot, view.Race.Get() ? &view.Race->gameObject() : nullptr, 110);
    auto* race = w.CreateObject("raceButton", play);
    auto* raceSprite = Sprite(w, "button", race, "button", {0, 0}, {340, 110}, 6, true);
    raceSprite->raycastTarget = true;
    auto* caption = Label(w, "Text", race, Word("PLAY"), {0, 2}, {300, 80}, 44, 7, Color::White());
    auto* captions = race->AddComponent<CaptionOfShown>();
    captions->buttons = {view.Race, view.RACEAD, view.Levels};
    captions->label = caption;
    engine::Handle<TutorialShop> self(tutorial);
    raceSprite->gameObject().AddComponent<engine::UIEventTrigger>()->onClick.AddListener([self, garage] {
        if (auto* t = self.Get()) t->OnStartThroughTutorial();
        auto* g = garage.Get();
        if (!g) return;
        const bool chosen = (g->Race.Get() && g->Race->gameObject().activeSelf()) ||
                            (g->RACEAD.Get() && g->RACEAD->gameObject().activeSelf());
        if (chosen)
            g->OnRace();
        else
            g->OnLevels();
    });
    race->SetActive(false);
    tutorial->raceButton = race;
    Hand(w, race, {0, 30}, 8);
    auto* raceHint = Hint(w, "textRace", play, "Now off to a race!", {300, 100}, {-360, 10}, {0, 150}, 6);
    captions->hint = raceHint->FindChild("text")->GetComponent<engine::UILabel>();
    captions->toRace = Word("Now off to a race!");
    captions->toLevels = Word("Now pick a level to race!");
    raceHint->SetActive(false);
    tutorial->textRace = raceHint;

    // The purse's amounts, over the dimmer.
    Object* coinsLabel = view.coinsLabel.Get() ? &view.coinsLabel->gameObject() : nullptr;
    auto* coins = Follower(w, "coinsLabel", overlay, uiRoot, coinsLabel, 44);
    auto* coinsText = Label(w, "coins", coins, "0", {0, 0}, {110, 44}, 30, 6, kGold);
    coinsText->gameObject().SetActive(false);
    tutorial->coins = coinsText;
    Object* fuelPill = view.FueLabel.Get() ? view.FueLabel->gameObject().parent() : nullptr;
    auto* fuel = Follower(w, "fuelPill", overlay, uiRoot, fuelPill, 54);
    auto* fuelText = Label(w, "fuelObject", fuel, "0", {14, 1}, {96, 44}, 30, 6, kGold);
    // The plate and the icon show with the amount, in the race step.
    Sprite(w, "plate", &fuelText->gameObject(), "counter_pill", {-14, -1}, {156, 54}, 5, true);
    Sprite(w, "icon", &fuelText->gameObject(), "icon_fuel", {-68, -1}, {32, 40}, 6);
    fuelText->gameObject().SetActive(false);
    tutorial->fuelObject = fuelText;
    auto* energyHint =
        Hint(w, "textEnergy", fuel, "Every race takes fuel from the tank.", {300, 100}, {-90, -100}, {-90, -100}, 6);
    energyHint->SetActive(false);
    tutorial->textEnergy = energyHint;

    // The fuel can that jumps off the purse as the race starts.
    auto* can = w.CreateObject("fuelAnimObject", fuel);
    Sprite(w, "can", can, "icon_fuel", {0, 0}, {48, 60}, 8);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "FuelJump";
    clip->length = 0.8f;
    clip->Curve("", engine::AnimProperty::PositionY, {{0, 0}, {0.3f, -70}, {0.8f, -40}});
    clip->Curve("", engine::AnimProperty::ScaleX, {{0, 0.6f}, {0.3f, 1.6f}, {0.8f, 1}});
    clip->Curve("", engine::AnimProperty::ScaleY, {{0, 0.6f}, {0.3f, 1.6f}, {0.8f, 1}});
    auto* animation = can->AddComponent<engine::Animation>();
    animation->AddClip(clip);
    animation->defaultClip = clip->name;
    animation->ignoreTimeScale = true;
    can->SetActive(false);
    tutorial->fuelAnimObject = animation;
}
