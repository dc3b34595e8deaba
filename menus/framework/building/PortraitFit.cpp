/*
 * Scales the object for the shape ScreenLayout reports, setting 1 again on landscape.
 */
#include "menus/framework/building/PortraitFit.h"

#include "engine/scene/Object.h"

void PortraitFit::Fit(bool portrait) {
    const float s = portrait ? portraitScale : 1;
    gameObject().SetLocalScale({s, s});
}
