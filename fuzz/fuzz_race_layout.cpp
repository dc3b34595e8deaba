// Race layout files: any text is read or refused with a reason, never a
// crash; a layout that is read keeps the promises the scene builder relies on.
#include "race/scenes/RaceLayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto layout = grumbold::ReadRaceLayout(text, &error);
    if (!layout) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (!(layout->finish.x > layout->start.x)) std::abort();
    if (layout->location < 1 || layout->location > 5) std::abort();
    for (const auto& s : layout->segments) {
        if (s.points.size() < 2) std::abort();
        for (std::size_t i = 1; i < s.points.size(); ++i)
            if (!(s.points[i].x > s.points[i - 1].x) || !(s.points[i].y > s.bottom)) std::abort();
    }
    return 0;
}
