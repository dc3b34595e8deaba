#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace grumbold {

class CanvasWindows;

/// On the booster offer's panel: hands the end of its closing animation to
/// the race windows overlay above it.
class WatchAd_getBoosterAnimator : public engine::Component {
public:
    engine::Handle<CanvasWindows> canvasWindows;

    void EndAnimIn() {}
    void EndAnimOut();

    void Start() override;
    bool OnMessage(std::string_view name, const std::any& argument) override;
};

}  // namespace grumbold
