#pragma once
#include "engine/event/Multicast.h"

namespace services {

/// The service wrappers' events: the engine's multicast event.
template <class... Args>
using Event = engine::Multicast<Args...>;
/// The event of a named delegate type.
template <class Delegate>
using EventOf = engine::MulticastOf<Delegate>;

}  // namespace services
