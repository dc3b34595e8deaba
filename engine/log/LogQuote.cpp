#include "engine/log/LogQuote.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

/// The length of the UTF-8 sequence at `at` and its code point; 0 when the
/// bytes there are not one (overlong, a surrogate, past U+10FFFF, cut short).
std::size_t Utf8At(std::string_view text, std::size_t at, std::uint32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t size = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) size = 2, code = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) size = 3, code = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) size = 4, code = lead & 0x07, least = 0x10000;
    else return 0;
    if (at + size > text.size()) return 0;
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return size;
}

/// Characters that end a line or turn the text's direction in a terminal or
/// an editor, though they are not ASCII controls.
bool IsLayoutControl(std::uint32_t code) {
    return (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029 || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

/// How one character (or one stray byte) at `at` is written, and how many
/// bytes of the text it stands for.
std::string Escaped(std::string_view text, std::size_t at, std::size_t& used) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    used = 1;
    char buf[16];
    switch (c) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        case '"': return "\\\"";
        case '\\': return "\\\\";
        default: break;
    }
    if (c >= 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
    if (c >= 0x80) {
        std::uint32_t code = 0;
        if (std::size_t size = Utf8At(text, at, code)) {
            used = size;
            if (!IsLayoutControl(code)) return std::string(text.substr(at, size));
            std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(code));
            return buf;
        }
    }
    std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(c));
    return buf;
}

}  // namespace

std::string LogQuote(std::string_view text, std::size_t length) {
    std::string out = "\"";
    std::size_t shown = 0, at = 0;
    while (at < text.size()) {
        std::size_t used = 0;
        const std::string piece = Escaped(text, at, used);
        // A UTF-8 character is one character, whatever its bytes.
        const std::size_t width = used > 1 && piece.size() == used ? 1 : piece.size();
        if (shown + width > length) break;
        out += piece;
        shown += width;
        at += used;
    }
    out += '"';
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
