#pragma once
// Small builders for the start-up screens' widgets.
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"

#include <string>

namespace engine {
class World;
class Object;
class Image;
class Text;
class Button;
}  // namespace engine

namespace startup_ui {

/// A screen canvas at the game's reference resolution.
engine::Object* Canvas(engine::World& w, const std::string& name, int sortingOrder = 0);
/// A rectangle at an anchor point of the parent, of a size.
engine::Object* Rect(engine::World& w, engine::Object* parent, const std::string& name, engine::Vec2 anchor,
                     engine::Vec2 size, engine::Vec2 offset = {});
/// A rectangle over the whole parent.
engine::Object* Stretch(engine::World& w, engine::Object* parent, const std::string& name);
engine::Image* Image(engine::Object* o, const std::string& sprite, engine::Color color = engine::Color::White());
engine::Text* Text(engine::Object* o, const std::string& text, float size, engine::Color color = engine::Color::White(),
                   const std::string& key = "");

}  // namespace startup_ui
