#pragma once
// The trace line of a window that opens or closes: `window NAME open|close`.
// Header-only, so that every screen and window of the game (menus, race and
// the SDK wrappers' prompts) traces it the same way.
#include "engine/log/Trace.h"

#include <string>

inline void TraceWindow(const std::string& name, bool open) {
    engine::Trace::Emit("window", name + (open ? " open" : " close"));
}
