#pragma once
#include "engine/event/Multicast.h"

namespace grumbold {

/// The car's events: the engine's multicast event.
template <class... Args>
using Multicast = engine::Multicast<Args...>;

}  // namespace grumbold
