#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class FortuneView;

/// Beside the wheel's win animation: the animation's last event,
/// "EndAnimPrizeEvent", has the window pay the prize.
class prizeAnimator : public engine::Component {
public:
    /// Found among the parents on the first frame.
    engine::Handle<FortuneView> fortuneView;

    void Start() override;
    void EndAnimPrizeEvent();
    bool OnMessage(std::string_view name, const std::any& argument) override;
};
