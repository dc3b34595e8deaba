/*
 * Picks the sprite to show from the running time, so animations with equal rate and sprite count
 * stay in step.
 */
#include "menus/framework/widgets/ImageSpriteAnimation.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cmath>

engine::Image* ImageSpriteAnimation::img() {
    if (!_img.Get()) _img = GetComponent<engine::Image>();
    return _img.Get();
}

void ImageSpriteAnimation::Update() {
    // Set again each frame, so clearing play alone does not stop a looping animation.
    if (loop) play = true;
    const auto& time = world().time();
    if ((!IgnoreTimeScale && time.timeScale == 0) || !play) return;
    if (Sprites.empty()) {
        engine::Log::Error("Sprite list is empty!");
        return;
    }
    const auto count = static_cast<long long>(Sprites.size());
    // At 2.37 seconds, 10 frames per second and 4 sprites, frame 23 gives index 3, the last
    // sprite; without loop, playing ends there.
    const auto index = static_cast<std::size_t>(
        static_cast<long long>(std::trunc(time.realtimeSinceStartup * FrameRate)) % count);
    if (auto* image = img()) image->overrideSprite = Sprites[index];
    if (index == Sprites.size() - 1 && !loop) play = false;
}
