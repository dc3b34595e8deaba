#pragma once
// The race set-up's calls into the level world (shadows, parallax) and into
// the rocket-hit mini view and the tutorial, which are not in the game yet:
// their calls do nothing.
#include "race/tutorial/TutorialInterface.h"
#include "race/world/ParallaxSystem.h"
#include "race/world/ShadowPool.h"

namespace grumbold {

struct UIMini {
    static void Show() {}
    static void Hide() {}
};

struct UIMiniCameraCanvas {
    static void SetOnStart() {}
};

}  // namespace grumbold
