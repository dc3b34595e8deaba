/*
 * Emits one trace per caller-owned flag; a touch by another tag leaves the flag unset, so a later
 * player contact still counts.
 */
#include "race/world/HazardTrace.h"

#include "engine/log/Trace.h"
#include "race/world/ObjectActor.h"

namespace grumbold {

void TraceHazardOnce(bool& traced, std::string_view tag, const char* kind) {
    if (traced || !IsPlayerCarTag(tag)) return;
    traced = true;
    engine::Trace::Emit("hazard", kind);
}

}  // namespace grumbold
