/*
 * Puts a menu window together from the WidgetBuilder helpers and returns it hidden, with the parts
 * a caller needs to show it, fill it and wire its close button.
 */
#include "menus/framework/building/WindowBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/building/PortraitFit.h"
#include "menus/framework/building/WidgetBuilder.h"

namespace build {

BuiltWindow Window(engine::World& w, const std::string& name, engine::Object* parent, engine::Vec2 size,
                   const std::string& title, const std::string& key, float portraitScale) {
    BuiltWindow out;
    out.root = Stretch(w, name, parent);
    out.root->SetActive(false);
    Dimmer(w, out.root);
    // Carries the portrait scale for the board and all on it; the dimmer stays outside and is not
    // scaled.
    auto* fit = Rect(w, "fit", out.root, {0, 0}, size);
    fit->AddComponent<PortraitFit>()->portraitScale = portraitScale;
    out.board = &Picture(w, "board", fit, "shop_panel", {0, 0}, size)->gameObject();
    // The width leaves 20 units between the title's box and the close button.
    if (!title.empty() || !key.empty())
        Label(w, "title", out.board, title, {0, size.y / 2 - 44}, {size.x - 200, 60}, 40, key, kGold);
    // Its edges lie 8 units inside the board's: 44 - 72 / 2.
    out.close = Button(w, "close", out.board, "button_red", {size.x / 2 - 44, size.y / 2 - 44}, {72, 72}, "X", "", 36);
    return out;
}

}  // namespace build
