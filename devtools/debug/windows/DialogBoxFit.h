#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GridLayoutGroup;
}

namespace Plonkar::DebugModule::DebugWindows {

/// Sizes a debug dialog to its question and button grid, within a share of
/// the screen; past that share the grid shrinks its cells instead.
class DialogBoxFit : public engine::Component {
public:
    engine::Handle<engine::GridLayoutGroup> grid;
    /// Canvas units the dialog has beside its grid: across, and above and
    /// below it (the question's room included).
    float marginX = 60, marginY = 166;
    float minWidth = 640;
    float maxWidthShare = 0.84f, maxHeightShare = 0.9f;

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

}  // namespace Plonkar::DebugModule::DebugWindows
