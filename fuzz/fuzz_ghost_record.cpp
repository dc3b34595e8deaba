// The ghost record ("<header> x y a|x y a|..."): any text is either refused
// or read into a record whose own text reads back as the same record.
#include "vehicles/ghost/GhostRecord.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using grumbold::GhostRecord;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto record = GhostRecord::Parse(text);
    if (!record) return 0;
    if (record->frames.empty()) std::abort();
    for (const auto& f : record->frames)
        if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.angle)) std::abort();
    // Written again, it keeps its header and its frames to the written precision.
    auto again = GhostRecord::Parse(record->Text());
    if (!again || again->Header() != record->Header() || again->frames.size() != record->frames.size()) std::abort();
    if (GhostRecord::Parse(again->Text()) != again) std::abort();
    return 0;
}
