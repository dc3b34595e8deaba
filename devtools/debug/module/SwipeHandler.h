#pragma once
#include "engine/event/Multicast.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "devtools/debug/DebugSettings.h"

#include <vector>

namespace Plonkar::DebugModule {

/// Tells a swipe of several fingers down (`onShow`) or up (`onHide`): at
/// least `minTouchCount` fingers, every one followed since it touched down,
/// each moved at least kShareOfHeight of the screen's height that way. While
/// the fingers stay there, the event is raised again every frame.
class SwipeHandler : public engine::Component {
public:
    using myDelegate = engine::Multicast<>;
    enum class Direction { Down, Up };
    struct FollowedTouch {
        int fingerId;
        engine::Vec2 start;  ///< screen pixels from the top-left
    };
    static constexpr float kShareOfHeight = 0.2f;

    int minTouchCount = DebugSettings::kDefaultTouches;
    /// In the order the fingers touched down.
    std::vector<FollowedTouch> allTouches;
    myDelegate onShow, onHide;

    void SetTouchCount(int touchCount) { minTouchCount = touchCount; }
    void Update() override;
    bool checkSwipe(Direction direction) const;
};

}  // namespace Plonkar::DebugModule
