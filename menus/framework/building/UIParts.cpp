/*
 * Makes one object per call under `parent`, places it and puts a single widget on it, then returns
 * that widget for further settings.
 */
#include "menus/framework/building/UIParts.h"

#include "engine/scene/World.h"

engine::UISprite* AddUISprite(engine::World& w, const std::string& name, engine::Object* parent,
                              const std::string& sprite, engine::Vec2 at, engine::Vec2 size, int depth, bool sliced) {
    auto* o = w.CreateObject(name, parent);
    o->SetLocalPosition(at);
    auto* s = o->AddComponent<engine::UISprite>();
    s->spriteName = sprite;
    s->width = size.x;
    s->height = size.y;
    s->depth = depth;
    // Otherwise the sprite keeps the fill type it was created with.
    if (sliced) s->fill.type = engine::ImageType::Sliced;
    return s;
}

engine::UILabel* AddUILabel(engine::World& w, const std::string& name, engine::Object* parent,
                            const std::string& text, engine::Vec2 at, engine::Vec2 size, float fontSize, int depth,
                            engine::Color color) {
    auto* o = w.CreateObject(name, parent);
    o->SetLocalPosition(at);
    auto* l = o->AddComponent<engine::UILabel>();
    l->text = text;
    l->width = size.x;
    l->height = size.y;
    l->fontSize = fontSize;
    // There is no parameter for this; a caller wanting plain text changes the returned label.
    l->bold = true;
    l->depth = depth;
    l->color = color;
    return l;
}
