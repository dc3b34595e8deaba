#pragma once
// The race set-up's calls into the level world (shadows, parallax) and into
// the rocket-hit mini view and the tutorial, which are not in the game yet:
// their calls do nothing.
#include "race/world/ParallaxSystem.h"
#include "race/world/ShadowPool.h"

namespace grumbold {

struct TutorialInterface {
    /// The first-race tutorial runs; it comes with the tutorial itself.
    static bool isTutorial() { return false; }
};

}  // namespace grumbold
