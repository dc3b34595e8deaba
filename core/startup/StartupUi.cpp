/*
 * Creates objects with a `RectTransform` or widget already set up, so the scene builders need one
 * call for each piece. `Canvas` makes the root, `Rect` and `Stretch` make children, and `Image`
 * and `Text` add a widget to an existing object and return it for further changes.
 */
#include "core/startup/StartupUi.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"

namespace startup_ui {

engine::Object* Canvas(engine::World& w, const std::string& name, int sortingOrder) {
    auto* o = w.CreateObject(name);
    o->AddComponent<engine::RectTransform>();
    auto* c = o->AddComponent<engine::Canvas>();
    c->referenceResolution = {1280, 720};
    c->sortingOrder = sortingOrder;
    return o;
}

engine::Object* Rect(engine::World& w, engine::Object* parent, const std::string& name, engine::Vec2 anchor,
                     engine::Vec2 size, engine::Vec2 offset) {
    auto* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchor(anchor, size);
    // With the pivot in the middle, `offset` places the rectangle's centre, not a corner.
    rt->pivot = {0.5f, 0.5f};
    o->SetLocalPosition(offset);
    return o;
}

engine::Object* Stretch(engine::World& w, engine::Object* parent, const std::string& name) {
    auto* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with no size difference make the rectangle follow the parent's
    // size.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return o;
}

engine::Image* Image(engine::Object* o, const std::string& sprite, engine::Color color) {
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

engine::Text* Text(engine::Object* o, const std::string& text, float size, engine::Color color, const std::string& key) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    // Bold is the default here; a caller wanting plain text clears it on the returned widget.
    t->bold = true;
    t->color = color;
    t->localizationKey = key;
    return t;
}

}  // namespace startup_ui
