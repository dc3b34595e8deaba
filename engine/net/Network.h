#pragma once

namespace engine {

/// Whether this machine has a network interface that is up, not the
/// loopback, and holds an address: the platform's reachability test.
bool SystemHasNetwork();

}  // namespace engine
