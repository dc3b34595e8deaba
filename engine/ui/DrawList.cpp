#include "engine/ui/DrawList.h"

namespace engine {

Vec2 EstimateText(std::string_view text, float pixelSize, bool bold) {
    std::size_t glyphs = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++glyphs;  // count UTF-8 lead bytes only
    return {static_cast<float>(glyphs) * pixelSize * (bold ? 0.6f : 0.55f), pixelSize * 1.2f};
}

}  // namespace engine
