#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/lite/UIRoot.h"

/// Keeps the second toolkit's design height fitting the screen: screens
/// wider than widthRatio:heightRatio use `targetHeight`, narrower ones more,
/// so the width in design units never shrinks.
class UIRootAdjustment : public engine::Component {
public:
    int targetHeight = 800;
    float widthRatio = 3;
    float heightRatio = 4.5f;
    engine::Handle<engine::UIRoot> mRoot;

    /// The design height for a screen of w x h pixels.
    int DesignHeight(int w, int h) const;

    void Awake() override { mRoot = GetComponent<engine::UIRoot>(); }
    void Update() override;
};
