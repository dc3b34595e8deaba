#pragma once
#include "menus/framework/building/ScreenLayout.h"

/// A window in the middle of a screen: on a portrait screen, which shows
/// more height at the same width, it grows to use the width.
class PortraitFit : public ScreenLayout {
public:
    float portraitScale = 1.3f;

protected:
    void Fit(bool portrait) override;
};
