#pragma once

namespace engine {

/// ALSA prints its own complaints (no card, unknown PCM) straight to stderr
/// while SDL probes for a device; from now on they are info lines of the log.
void RouteAlsaMessagesToLog();

}  // namespace engine
