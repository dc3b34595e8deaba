#pragma once
// The race set-up's calls into the level world (shadows, parallax) and the
// tutorial, in one place.
#include "race/tutorial/TutorialInterface.h"
#include "race/world/parallax/ParallaxSystem.h"
#include "race/world/shadows/ShadowPool.h"
