/*
 * Builds the intro comic in code: a camera, a canvas with four captioned pages, five decorative
 * bursts and a button over the whole screen. The pages go to a ComixView, which shows and hides
 * them through their shared animator controller, and the bursts go to a ComicsController, which
 * plays them on its own timeline. A tap on the button plays a sound and asks the view for the next
 * page. RegisterComixScene ties the builder to the scene name.
 */
#include "race/comix/ComixScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "race/comix/ComicsController.h"
#include "race/comix/ComixView.h"

#include <memory>
#include <string>

namespace grumbold {

namespace {

using engine::AnimProperty;
using engine::Color;
using engine::Vec2;

const Color kInk = Color::Bytes(42, 26, 12);

// One page: the sprite of its picture, the text key of its caption and the caption's text.
struct Page {
    const char* art;
    const char* key;
    const char* text;
};

// The order here is the reading order, since BuildComix adds the pages to the view one after
// another.
const Page kPages[] = {
    {"comix_1", "Comix1", "Grumbold's old truck has not left the garage in years..."},
    {"comix_2", "Comix2", "...until the rival gang roars past, rockets blazing, and snatches the golden cup!"},
    {"comix_3", "Comix3", "Grumbold fills the tank and straps on the nitro."},
    {"comix_4", "Comix4", "Now to the start line. Win the cup back!"},
};

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

/// A page's animator: it pops in when shown; the trigger "Hide" slides it
/// off to the left, fading, and switches it off.
std::shared_ptr<const engine::AnimatorController> PageAnimator() {
    auto show = Clip("Show", 0.3f);
    // The page grows from 85% past its full size to 103% at 0.2 s and settles at 100% at 0.3 s,
    // while the fade-in is already over at 0.15 s.
    show->Curve("", AnimProperty::ScaleX, {{0, 0.85f}, {0.2f, 1.03f}, {0.3f, 1}});
    show->Curve("", AnimProperty::ScaleY, {{0, 0.85f}, {0.2f, 1.03f}, {0.3f, 1}});
    show->Curve("", AnimProperty::Alpha, {{0, 0}, {0.15f, 1}});
    auto hide = Clip("Hide", 0.35f);
    hide->Curve("", AnimProperty::PositionX, {{0, 0}, {0.35f, -1400}});
    hide->Curve("", AnimProperty::Alpha, {{0, 1}, {0.35f, 0}});
    // The switch-off is keyed at 0.35 s, where the slide and the fade end too, so the page is not
    // cut off halfway.
    hide->Curve("", AnimProperty::Active, {{0, 1}, {0.35f, 0}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("Hide", engine::AnimatorController::ParameterType::Trigger);
    c->AddState("Show", show).AddState("Hidden", hide);
    engine::AnimatorController::Transition t;
    // This is the single transition, so a page that has gone to Hidden has no way back to Show.
    t.from = "Show";
    t.to = "Hidden";
    t.conditions.push_back({engine::AnimatorController::Condition::Mode::If, "Hide", 0});
    c->AddTransition(t);
    return c;
}

// The frame is the page's root: picture, plate and caption hang under it, so the animator on it
// moves, scales and switches them together. The controller is shared between pages, while each
// page has an Animator of its own.
engine::Object* MakePage(engine::World& w, engine::Object* canvas, const Page& page,
                         const std::shared_ptr<const engine::AnimatorController>& animator) {
    auto* frame = build::Picture(w, std::string("Picture ") + page.art, canvas, "comix_frame", {0, 30}, {1140, 600});
    engine::Object* o = &frame->gameObject();
    build::Picture(w, "Art", o, page.art, {0, 0}, {1104, 552});
    auto* plate = build::Picture(w, "Caption", o, "comix_caption", {-180, -250}, {720, 84});
    build::Label(w, "Text", &plate->gameObject(), page.text, {0, 0}, {690, 72}, 30, page.key, kInk, true);
    o->AddComponent<engine::Animator>()->controller = animator;
    // Pages start switched off; ComixView::MoveNext activates them one at a time, and the pop-in
    // belongs to that moment.
    o->SetActive(false);
    return o;
}

/// A burst that pops up on a corner of the board.
engine::Animation* Flourish(engine::World& w, engine::Object* canvas, Vec2 at, Vec2 anchor, float size) {
    auto* star = build::Picture(w, "Flourish", canvas, "star", at, {size, size}, anchor);
    auto* anim = star->gameObject().AddComponent<engine::Animation>();
    auto pop = Clip("pop", 0.4f);
    pop->Curve("", AnimProperty::ScaleX, {{0, 0}, {0.3f, 1.2f}, {0.4f, 1}});
    pop->Curve("", AnimProperty::ScaleY, {{0, 0}, {0.3f, 1.2f}, {0.4f, 1}});
    anim->AddClip(pop);
    // ComicsController calls Play without a clip name, so the clip has to be set as the default.
    anim->defaultClip = "pop";
    // Zero scale hides the burst until its turn and matches the clip's first key, so nothing jumps
    // when it starts.
    star->gameObject().SetLocalScale({0, 0});
    return anim;
}

void BuildComix(engine::World& w) {
    engine::Object* camObject = w.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<engine::Camera>()->backgroundColor = Color::Bytes(43, 58, 92);

    engine::Object* canvas = build::Canvas(w, "Comix canvas", 0);

    auto* view = w.CreateObject("_comix")->AddComponent<ComixView>();
    auto animator = PageAnimator();
    // The pages must be in the list before ComixView::Start runs: with an empty list its first
    // MoveNext would leave for the race at once.
    for (const Page& page : kPages) view->images.emplace_back(MakePage(w, canvas, page, animator));

    engine::Object* hint = build::Rect(w, "Tap", canvas, {-220, 44}, {380, 60}, {1, 0});
    build::Label(w, "Text", hint, "TAP TO CONTINUE", {0, 0}, {380, 60}, 30, "TapToContinue", Color::White(), true);

    auto* controller = w.CreateObject("_comics controller")->AddComponent<ComicsController>();
    // The list order is the playing order: top left, top right, bottom left, bottom right, top
    // centre. The fourth sits at height 130 instead of 60 because the tap hint shares its corner.
    controller->animationList = {Flourish(w, canvas, {70, -60}, {0, 1}, 90), Flourish(w, canvas, {-70, -60}, {1, 1}, 90),
                                 Flourish(w, canvas, {70, 60}, {0, 0}, 70), Flourish(w, canvas, {-70, 130}, {1, 0}, 70),
                                 Flourish(w, canvas, {0, -40}, {0.5f, 1}, 60)};

    // The whole screen turns the page.
    auto* tapArea = build::Stretch(w, "Next", canvas);
    auto* catcher = tapArea->AddComponent<engine::Image>();
    // A fully transparent image draws nothing but still gives the button an area to receive taps.
    catcher->color = Color::Clear();
    // The listener holds a handle rather than the pointer, so a tap after the view is gone does
    // nothing.
    engine::Handle<ComixView> handle(view);
    auto* pageTurner = tapArea->AddComponent<engine::Button>();
    pageTurner->takesQuickTaps = true;  // a reader turns pages as fast as they like
    pageTurner->onClick.AddListener([handle] {
        if (auto* v = handle.Get()) {
            v->OnBtnPushAudio();
            v->OnBtnNextClick();
        }
    });
}

}  // namespace

void RegisterComixScene(engine::World& world) { world.scenes().Register("Comix", BuildComix); }

}  // namespace grumbold
