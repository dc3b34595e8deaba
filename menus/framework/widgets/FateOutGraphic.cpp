/*
 * Remembers the sprites it finds and overwrites their whole colour, so a tint set earlier is not
 * kept.
 */
#include "menus/framework/widgets/FateOutGraphic.h"

#include "engine/scene/Object.h"

void FateOutGraphic::Start() {
    fadedSprites.clear();
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::UISprite>(true)) {
        fadedSprites.emplace_back(sprite);
        sprite->color = engine::Color(1, 1, 1, 0);
    }
}
