#pragma once
// A menu window in one call: a hidden full-screen holder named after the
// window, a dimmer that stops touches behind it, the board in the middle
// (larger on a portrait screen), its title and its close button.
#include "engine/math/Vec2.h"

#include <string>

namespace engine {
class World;
class Object;
class Button;
}  // namespace engine

namespace build {

struct BuiltWindow {
    engine::Object* root = nullptr;   ///< the holder, shown and hidden as the window
    engine::Object* board = nullptr;  ///< the board the content goes on
    engine::Button* close = nullptr;  ///< the red X at the board's top-right corner
};

/// `title` is shown through the language's word for `key` when given.
BuiltWindow Window(engine::World& w, const std::string& name, engine::Object* parent, engine::Vec2 size,
                   const std::string& title, const std::string& key, float portraitScale = 1.3f);

}  // namespace build
