#pragma once
// Small builders for screens made of the second widget toolkit (UISprite,
// UILabel): one object with one widget, placed in its parent's units.
#include "engine/render/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/lite/UILabel.h"
#include "engine/ui/lite/UISprite.h"

#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

/// A sprite of `size` at `at` under `parent`; `sliced` stretches its middle only.
engine::UISprite* AddUISprite(engine::World& w, const std::string& name, engine::Object* parent,
                              const std::string& sprite, engine::Vec2 at, engine::Vec2 size, int depth, bool sliced);

/// A bold label of `size` at `at` under `parent`.
engine::UILabel* AddUILabel(engine::World& w, const std::string& name, engine::Object* parent,
                            const std::string& text, engine::Vec2 at, engine::Vec2 size, float fontSize, int depth,
                            engine::Color color);
