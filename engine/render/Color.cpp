/*
 * Reads colours from text and samples colour keys. Parse trims white space, tries the names, which
 * must match in lower case, and then takes hex digits of either case after a '#'; other text gives
 * nullopt.
 */
#include "engine/render/Color.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text == "white") return White();
    if (text == "black") return Black();
    if (text == "clear" || text == "transparent") return Clear();
    if (text == "red") return Color(1, 0, 0);
    if (text == "green") return Color(0, 1, 0);
    if (text == "blue") return Color(0, 0, 1);
    if (text == "grey" || text == "gray") return Color(0.5f, 0.5f, 0.5f);
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    int d[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test runs first, so a ninth digit is refused before it could be written past
        // d.
        if (i >= 8 || (d[i] = HexDigit(text[i])) < 0) return std::nullopt;
    }
    if (text.size() == 3 || text.size() == 4) {
        // A single digit stands for itself doubled: 8 becomes 8 * 17 = 136, the same as "88".
        int a = text.size() == 4 ? d[3] * 17 : 255;
        return Bytes(d[0] * 17, d[1] * 17, d[2] * 17, a);
    }
    if (text.size() == 6 || text.size() == 8) {
        int a = text.size() == 8 ? d[6] * 16 + d[7] : 255;
        return Bytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], a);
    }
    return std::nullopt;
}

// Keys must be in ascending t; outside their range the end colours hold. Between keys at 0.2 and
// 0.6, t = 0.3 gives f = 0.25.
Color EvaluateGradient(const ColorKey* keys, int count, float t) {
    if (count <= 0) return Color::White();
    if (t <= keys[0].t) return keys[0].color;
    for (int i = 1; i < count; ++i) {
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float f = span > 0 ? (t - keys[i - 1].t) / span : 1.0f;
            return Color::Lerp(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys[count - 1].color;
}

}  // namespace engine
