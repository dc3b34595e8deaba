#pragma once
#include "engine/event/Multicast.h"

namespace engine {

/// What a widget raises (a button's click, a toggle's or slider's new value,
/// a tween's end): the engine's multicast event.
template <class... Args>
using UIEvent = Multicast<Args...>;

}  // namespace engine
