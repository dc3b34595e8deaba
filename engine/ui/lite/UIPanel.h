#pragma once
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

/// A layer of the second toolkit: its widgets draw together, by their depth,
/// and fade with its alpha. Panels draw by sorting order, then depth; at the
/// same sorting order canvases come first. With clipping on, nothing under it
/// shows or is touched outside `clipRegion` (centre and size in its frame).
class UIPanel : public Component {
public:
    float alpha = 1;
    int depth = 0;
    int sortingOrder = 0;
    bool clipping = false;
    Rect clipRegion{0, 0, 100, 100};  ///< x, y: the centre

    /// The alpha of this panel times that of the panels above it.
    float FinalAlpha() const;
};

}  // namespace engine
