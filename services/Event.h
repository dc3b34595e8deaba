#pragma once
#include "engine/event/Multicast.h"

namespace services {

/// The service wrappers' events: the engine's multicast event.
template <class... Args>
using Event = engine::Multicast<Args...>;

}  // namespace services
