/*
 * Sets the object's scale from the screen's shape; a square screen gets 1.
 */
#include "menus/framework/PortraitFit.h"

#include "engine/scene/World.h"

void PortraitFit::Fit() {
    const auto& screen = world().screen();
    const float s = screen.height > screen.width ? portraitScale : 1;
    gameObject().SetLocalScale({s, s});
}
