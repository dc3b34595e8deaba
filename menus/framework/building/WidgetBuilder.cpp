/*
 * Builds menu widgets and their animations in code. The widget helpers create an object under a
 * parent and return the object or component the caller goes on to set up. The larger ones stand on
 * the smaller: Picture and Label start from Rect, Button and TitleBar from Picture and Label,
 * Dimmer from Stretch. Clips made by ScaleFadeClip can be handed to TriggeredClips, whose
 * controller starts each one by its name.
 */
#include "menus/framework/building/WidgetBuilder.h"

#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"

namespace build {

engine::Object* Canvas(engine::World& w, const std::string& name, int sortingOrder, engine::Object* parent) {
    auto* o = w.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->referenceResolution = {1280, 720};
    return o;
}

engine::Object* Canvas(engine::World& w, const std::string& name, CanvasLayer layer, engine::Object* parent) {
    // The 0 only fills the parameter; the layer's own order replaces it on the next line.
    auto* o = Canvas(w, name, 0, parent);
    o->GetComponent<engine::Canvas>()->sortingOrder = SortingOrder(layer);
    return o;
}

engine::Object* Rect(engine::World& w, const std::string& name, engine::Object* parent, engine::Vec2 pos,
                     engine::Vec2 size, engine::Vec2 anchor) {
    auto* o = w.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->SetAnchor(anchor, size);
    o->SetLocalPosition(pos);
    return o;
}

engine::Object* Stretch(engine::World& w, const std::string& name, engine::Object* parent) {
    auto* o = w.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

engine::Image* Picture(engine::World& w, const std::string& name, engine::Object* parent, const std::string& sprite,
                       engine::Vec2 pos, engine::Vec2 size, engine::Vec2 anchor) {
    auto* img = Rect(w, name, parent, pos, size, anchor)->AddComponent<engine::Image>();
    img->sprite = sprite;
    // A plain picture lets touches through to what lies behind it; Button turns this on again for
    // its own picture.
    img->raycastTarget = false;
    // Info is asked only about a sprite the catalogue has; an empty or unknown name keeps the
    // image's default type.
    if (!sprite.empty() && engine::SpriteCatalogue::Shared().Has(sprite) &&
        engine::SpriteCatalogue::Shared().Info(sprite).sliced())
        img->type = engine::ImageType::Sliced;
    return img;
}

engine::Text* Label(engine::World& w, const std::string& name, engine::Object* parent, const std::string& text,
                    engine::Vec2 pos, engine::Vec2 size, float fontSize, const std::string& key, engine::Color color,
                    bool bold, engine::TextAnchor align) {
    // No anchor is passed, so a label is placed from its parent's centre.
    auto* t = Rect(w, name, parent, pos, size)->AddComponent<engine::Text>();
    t->text = text;
    t->localizationKey = key;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = align;
    return t;
}

engine::Button* Button(engine::World& w, const std::string& name, engine::Object* parent, const std::string& sprite,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& caption, const std::string& key,
                       float fontSize) {
    auto* img = Picture(w, name, parent, sprite, pos, size);
    img->raycastTarget = true;
    auto* button = img->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = img;
    button->colors.disabled = engine::Color(0.6f, 0.6f, 0.6f, 0.75f);
    // A key alone is enough for a caption; with neither, the button has no "Text" child.
    if (!caption.empty() || !key.empty()) {
        auto* text = Label(w, "Text", &img->gameObject(), caption, {0, 2}, size, fontSize, key, engine::Color::White());
        // Comes to 0.4 of the font size: a button 220 wide at size 32 keeps 12.8 clear on each
        // side and leaves 194.4 for the caption.
        const float margin = (size.x - CaptionWidth(size.x, fontSize)) / 2;
        text->gameObject().GetComponent<engine::RectTransform>()->Stretch({margin, 0}, {margin, 0});
    }
    return button;
}

std::shared_ptr<engine::AnimationClip> ScaleFadeClip(const std::string& name, float length, const std::string& target,
                                                     std::vector<engine::Keyframe> scale,
                                                     std::vector<engine::Keyframe> alpha, const std::string& event) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    // The X curve gets the keys before the Y curve, because the move there gives `scale` away.
    clip->Curve(target, engine::AnimProperty::ScaleX, scale);
    clip->Curve(target, engine::AnimProperty::ScaleY, std::move(scale));
    // The empty path fades the animated object itself even when `target` names a child.
    clip->Curve("", engine::AnimProperty::Alpha, std::move(alpha));
    if (!event.empty()) clip->Event(length, event);
    return clip;
}

std::shared_ptr<engine::AnimatorController> TriggeredClips(std::vector<std::shared_ptr<engine::AnimationClip>> clips) {
    using Controller = engine::AnimatorController;
    auto ctl = std::make_shared<Controller>();
    ctl->AddState("Idle", nullptr);
    ctl->defaultState = "Idle";
    for (auto& clip : clips) {
        // Copied before the move below empties `clip`. The state, its trigger and the condition
        // share this name, so clip names must differ from each other and from "Idle", and no clip
        // may be null.
        const std::string name = clip->name;
        ctl->AddState(name, std::move(clip));
        ctl->AddParameter(name, Controller::ParameterType::Trigger);
        ctl->AddTransition({"", name, {{Controller::Condition::Mode::If, name}}});
    }
    return ctl;
}

engine::Image* TitleBar(engine::World& w, engine::Object* canvas, const std::string& title, const std::string& key,
                        TitleRoom room) {
    // Anchored to the top edge: a centre 48 down and a height of 76 leave 10 units above the bar.
    auto* bar = Picture(w, "bar", canvas, "top_bar", {0, -48}, {1240, 76}, {0.5f, 1});
    // The label is centred in its room: left -300 and right 100 give a centre of -100 and a width
    // of 400.
    Label(w, "title", &bar->gameObject(), title, {(room.left + room.right) / 2, 2}, {room.right - room.left, 60}, 40,
          key, kGold);
    return bar;
}

engine::Image* Dimmer(engine::World& w, engine::Object* parent, float alpha) {
    // Stretched rather than given a size, so it needs no knowledge of how large the parent is.
    auto* o = Stretch(w, "dimmer", parent);
    auto* img = o->AddComponent<engine::Image>();
    img->color = engine::Color(0.02f, 0.04f, 0.1f, alpha);
    img->raycastTarget = true;
    return img;
}

}  // namespace build
